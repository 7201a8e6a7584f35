#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The kinds of export a collector chooses from, and what every export does
// with its target file whatever it writes.
namespace ExportFile {

// How the shell is asked to show the file once written.
enum class Opening
{
    None,
    Maximised,
    Minimised
};

struct Format
{
    int index = 0; // the save dialog's filter index, from 1
    QString label; // the filter as the save dialog lists it
    QString extension;
    Opening opening = Opening::None;
    QString cliName; // as pelmora-cli's --format takes it
};

enum Index
{
    Document = 1,
    PlainText = 2,
    DataFile = 3,
    WebPage = 4,
    Spreadsheet = 5,
    Csv = 6,
    Package = 7,
};

// Filter indexes 1 to 7, in order.
const QList<Format>& formats();
// nullptr for an index outside 1 to 7.
const Format* format(int index);
const Format* formatNamed(const QString& cliName);
QStringList filters();

// The name with the format's extension appended unless it already ends with
// it, compared exactly; a web page keeps ".htm" or ".html".
QString completeName(const QString& name, int index);
// The question asked before an existing file is replaced.
QString replaceQuestion(const QString& path, int index);

// Writes bytes whole; false with the device's reason when it takes fewer.
bool put(QIODevice& device, QByteArrayView bytes, QString* error);

using Writer = std::function<bool(QIODevice& device, QString* error)>;
// Runs writer, then writes what it wrote as a whole file, aside and renamed
// only once complete, so that a failed export leaves no file under its name.
bool write(const QString& path, const Writer& writer, QString* error);

} // namespace ExportFile
