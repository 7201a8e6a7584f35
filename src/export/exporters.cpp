/*
 * Holds the tables of export and import kinds and the lookups over them: by filter index, by
 * command-line name or suffix, and the filter lists for the dialogs. Each exporter entry points to
 * a small function that turns a Job into a call of its writer. The write function runs that
 * function inside ExportFile::write, except for two cases. The package is written by PackageWriter
 * from its path, and a CSV with no content gives no file. Helpers around this complete file names,
 * phrase the replace question and remove a replaced file.
 */
#include "export/exporters.h"

#include "export/documentwriter.h"
#include "export/exportfile.h"
#include "export/exporttable.h"
#include "export/plaintextwriter.h"
#include "export/spreadsheetwriter.h"
#include "store/listfile.h"
#include "store/shownlist.h"
#include "viewer/packagewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Exporters {

namespace {

bool document(const Job& job, QIODevice& device, QString* error)
{
    return DocumentWriter::write(ExportTable::build(job.list), device, error);
}

bool plainText(const Job& job, QIODevice& device, QString* error)
{
    // Unlike the word-processor export, the plain text gets a blank row after the header.
    return PlainTextWriter::write(ExportTable::build(job.list, ExportTable::BlankRow::AfterHeader), device,
                                  error);
}

bool dataFile(const Job& job, QIODevice& device, QString* error)
{
    return ExportFile::put(device, ListFile::serialize(job.list.rows()), error);
}

bool webPage(const Job& job, QIODevice& device, QString* error)
{
    // A card row of 0 or more makes that item's card; -1 makes the folder's page.
    const QList<QByteArray> lines = job.cardRow >= 0
                                        ? WebPageWriter::itemCard(job.list, job.cardRow, job.page)
                                        : WebPageWriter::folderPage(job.list, job.folderName, job.page);
    return WebPageWriter::write(lines, device, error);
}

bool spreadsheet(const Job& job, QIODevice& device, QString* error)
{
    // The options dialog's order, however the columns were named.
    QList<int> columns;
    // The offered columns set the order, and columns in job.columns that are not offered are
    // dropped.
    for (int column : SpreadsheetWriter::offeredColumns(job.list))
        if (job.columns.contains(column))
            columns.append(column);
    return SpreadsheetWriter::write(job.list, columns, device, error);
}

bool csv(const Job& job, QIODevice& device, QString* error)
{
    return CsvWriter::write(job.list, job.separator, device, error);
}

// The export and import tables are looked up the same ways.
template <typename Entry>
const Entry* entryAt(const QList<Entry>& table, int filterIndex)
{
    // Filter indexes count from 1, so index 1 gives table[0]. Zero, a negative index or one past
    // the end gives nullptr.
    if (filterIndex < 1 || filterIndex > table.size())
        return nullptr;
    return &table[filterIndex - 1];
}

// Linear search through a member pointer; the first match wins, so a later entry with the same
// name is never returned.
template <typename Entry>
const Entry* entryWhere(const QList<Entry>& table, QString Entry::*name, const QString& value)
{
    for (const Entry& e : table)
        if (e.*name == value)
            return &e;
    return nullptr;
}

template <typename Entry>
QStringList filtersOf(const QList<Entry>& table)
{
    QStringList out;
    for (const Entry& e : table)
        out << e.filter;
    return out;
}

} // namespace

const QList<Exporter>& all()
{
    // byId reads an entry by its position, not by its id field, so this order must follow the Id
    // values 1 to 7.
    static const QList<Exporter> table{
        {Document, QStringLiteral("doc"), QStringLiteral("Document Word (*.doc)"), QStringLiteral(".doc"),
         After::Open, NoOption, document},
        {PlainText, QStringLiteral("txt"), QStringLiteral("Document texte (*.txt)"), QStringLiteral(".txt"),
         After::Open, NoOption, plainText},
        {DataFile, QStringLiteral("pmf"), QStringLiteral("Fichier de données (*.pmf)"), QStringLiteral(".pmf"),
         After::Nothing, NoOption, dataFile},
        {WebPage, QStringLiteral("html"), QStringLiteral("Page Web (*.html, *.htm)"), QStringLiteral(".htm"),
         After::Open, ItemCard | Photos, webPage},
        {Spreadsheet, QStringLiteral("xls"), QStringLiteral("Classeur Excel (*.xls)"), QStringLiteral(".xls"),
         After::Open, Columns, spreadsheet},
        {Csv, QStringLiteral("csv"), QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral(".csv"), After::Open,
         NoOption, csv},
        {Package, QStringLiteral("exe"), QStringLiteral("Exécutable autonome (*.exe)"), QStringLiteral(".exe"),
         After::Start, NoOption, nullptr},
    };
    return table;
}

const Exporter* byId(int id)
{
    return entryAt(all(), id);
}

const Exporter* byCliName(const QString& cliName)
{
    return entryWhere(all(), &Exporter::cliName, cliName);
}

QStringList filters()
{
    return filtersOf(all());
}

QString completeName(const Exporter& exporter, const QString& name)
{
    // An extension counts only after the last forward slash: for "dir.v2/list" the dot comes
    // before the slash, so the kind's extension is appended.
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > slash ? name.mid(dot) : QString();
    // The comparison is case-sensitive: "page.html" stays as it is, but for the CSV kind
    // "list.CSV" becomes "list.CSV.csv".
    if (exporter.id == WebPage && (extension == u".htm" || extension == u".html"))
        return name;
    return extension == exporter.extension ? name : name + exporter.extension;
}

QString replaceQuestion(const Exporter& exporter, const QString& path)
{
    const QString text = QStringLiteral("Remplacer le fichier \"%1\"").arg(QFileInfo(path).fileName());
    // Only the plain-text kind's text lacks the closing question mark.
    return exporter.id == PlainText ? text : text + QStringLiteral(" ?");
}

bool removeOld(const QString& path, QString* error)
{
    // On failure error is written without a null check, so callers must pass one.
    if (QFile::remove(path))
        return true;
    *error = QStringLiteral("Impossible de supprimer le fichier \"%1\".").arg(QDir::toNativeSeparators(path));
    return false;
}

bool chooseColumns(const ShownList& list, const QStringList& captions, QList<int>& columns, QString* error)
{
    const QList<int> offered = SpreadsheetWriter::offeredColumns(list);
    // Naming no caption selects every offered column, in offered order.
    if (captions.isEmpty()) {
        columns = offered;
        return true;
    }
    columns.clear();
    for (const QString& caption : captions) {
        // Captions must match exactly, and the first offered column with that caption is taken.
        const auto found = std::find_if(offered.cbegin(), offered.cend(),
                                        [&](int column) { return list.caption(column) == caption; });
        if (found == offered.cend()) {
            *error = QStringLiteral("Champ inconnu : %1.").arg(caption);
            return false;
        }
        // A caption named twice keeps only its first place.
        if (!columns.contains(*found))
            columns.append(*found);
    }
    return true;
}

Result write(const Exporter& exporter, const Job& job, const QString& path, QString* error)
{
    // The package skips ExportFile::write; its toDevice entry is nullptr.
    if (exporter.id == Package) {
        // An empty stubPath falls back to the installed viewer's path.
        const QString stub = job.stubPath.isEmpty() ? PackageWriter::stubPath() : job.stubPath;
        return PackageWriter::write(job.list, stub, job.folderName, job.collector, path, error) ? Result::Written
                                                                                                 : Result::Failed;
    }
    // An empty folder gives no CSV file at all.
    if (exporter.id == Csv && !CsvWriter::hasContent(job.list))
        return Result::NothingToWrite;
    // The kind's toDevice writes into the device that ExportFile opens, and its reason comes back
    // through error.
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return exporter.toDevice(job, device, e); }, error);
    return written ? Result::Written : Result::Failed;
}

const QList<Importer>& importers()
{
    // importerAt counts from 1 in this order, matching the open dialog's filter list.
    static const QList<Importer> table{
        {FolderImport::Kind::DataFile, QStringLiteral("Fichier de données (*.pmf)"), QStringLiteral("pmf")},
        {FolderImport::Kind::Csv, QStringLiteral("Fichier CSV (*.csv)"), QStringLiteral("csv")},
    };
    return table;
}

QStringList importFilters()
{
    return filtersOf(importers());
}

const Importer* importerAt(int filterIndex)
{
    return entryAt(importers(), filterIndex);
}

const Importer* importerForSuffix(const QString& lowerSuffix)
{
    return entryWhere(importers(), &Importer::suffix, lowerSuffix);
}

} // namespace Exporters
