#pragma once

#include "export/csvwriter.h"
#include "export/folderimport.h"
#include "export/webpagewriter.h"
#include "store/personalinfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class ShownList;

// Every kind of export and import the window and pelmora-cli offer, each
// declared once: its names, its extension and the writer that makes its file.
namespace Exporters {

// The save dialog's filter indexes, from 1; a new kind goes at the end.
enum Id
{
    Document = 1,
    PlainText = 2,
    DataFile = 3,
    WebPage = 4,
    Spreadsheet = 5,
    Csv = 6,
    Package = 7,
};

// What the window does with the file once written; the command line does none.
enum class After
{
    Nothing,
    Open,
    // A package is a program: it is started.
    Start,
};

// The command line's options a kind takes.
enum Option
{
    NoOption = 0,
    ItemCard = 1, // --item
    Photos = 2,   // --no-photos
    Columns = 4,  // --fields
};

// What a writer is given besides its file: the list shown in the window, or
// the stored one sorted as the command line reads it.
struct Job
{
    Job(const ShownList& list, const QString& folderName = {}) : list(list), folderName(folderName) {}

    const ShownList& list;
    QString folderName;
    // The web page's options and the collector's name and address on it.
    WebPageWriter::Page page;
    // The row whose card the web page is, -1 for the folder's page.
    int cardRow = -1;
    // The spreadsheet's columns; written in the order the options dialog lists them.
    QList<int> columns;
    char separator = CsvWriter::kDefaultSeparator;
    // Written into a package's trailer.
    PersonalInfo collector;
    // The viewer a package is made from; empty for the installed one.
    QString stubPath;
};

struct Exporter
{
    Id id;
    QString cliName;
    // As the save dialog lists it.
    QString filter;
    QString extension;
    After after;
    int options;
    // Writes the whole file to device; nullptr for the package, written from its path.
    bool (*toDevice)(const Job& job, QIODevice& device, QString* error);
};

// In filter index order.
const QList<Exporter>& all();
// nullptr outside the table.
const Exporter* byId(int id);
const Exporter* byCliName(const QString& cliName);
QStringList filters();

// The name with the kind's extension appended unless it already ends with
// it, compared exactly; a web page keeps ".htm" or ".html".
QString completeName(const Exporter& exporter, const QString& name);
// The question asked, or the refusal given, when the file already exists.
QString replaceQuestion(const Exporter& exporter, const QString& path);
// Removes the file an export replaces; false with the reason when it stays.
bool removeOld(const QString& path, QString* error);

// The spreadsheet's columns named by their captions in the options dialog's
// list; all of them when none is named.
bool chooseColumns(const ShownList& list, const QStringList& captions, QList<int>& columns, QString* error);

enum class Result
{
    Written,
    // A CSV of no column or no row: no file at all.
    NothingToWrite,
    Failed,
};
// Writes the file whole, aside and renamed once complete; on failure no file
// is left under its name and error says why.
Result write(const Exporter& exporter, const Job& job, const QString& path, QString* error);

struct Importer
{
    FolderImport::Kind kind;
    // As the open dialog lists it.
    QString filter;
    // Lower case, without the dot.
    QString suffix;
};

// In the open dialog's filter order.
const QList<Importer>& importers();
QStringList importFilters();
// nullptr outside the table.
const Importer* importerAt(int filterIndex);
const Importer* importerForSuffix(const QString& lowerSuffix);

} // namespace Exporters
