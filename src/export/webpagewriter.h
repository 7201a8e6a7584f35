#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class ShownList;
class QIODevice;

// The web page export: a folder page with one table row per item, or the card
// of one item. Values go into the page as they stand, markup included.
namespace WebPageWriter {

// Where the credit line's link leads.
extern const QString kProductAddress;

struct Page
{
    bool photos = true;
    // Collector's personal information, for the folder page.
    QString name;
    QString email;
    // Whether a photo file exists; the file system by default.
    std::function<bool(const QString& path)> photoExists;
};

QList<QByteArray> folderPage(const ShownList& list, const QString& folderName, const Page& page);
QList<QByteArray> itemCard(const ShownList& list, int row, const Page& page);

// Each line followed by CR LF, the last one included.
bool write(const QList<QByteArray>& lines, QIODevice& device, QString* error);

} // namespace WebPageWriter
