#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class ShownList;
class QIODevice;

// The web page export: a folder page with one table row per item, or the card
// of one item. Values are written as text: "&", "<" and ">" as entities, and
// '"' too within an attribute.
namespace WebPageWriter {

// The longest side of a photo in the folder page, in pixels.
constexpr int kMaxPhotoSide = 200;

struct Page
{
    bool photos = true;
    // Collector's personal information, for the folder page.
    QString name;
    QString email;
    // Whether a photo file exists; the file system by default.
    std::function<bool(const QString& path)> photoExists;
    // A photo's size in pixels, invalid when unknown; read from the file by default.
    std::function<QSize(const QString& path)> photoSize;
};

QList<QByteArray> folderPage(const ShownList& list, const QString& folderName, const Page& page);
QList<QByteArray> itemCard(const ShownList& list, int row, const Page& page);

// Each line followed by CR LF, the last one included.
bool write(const QList<QByteArray>& lines, QIODevice& device, QString* error);

} // namespace WebPageWriter
