/*
 * Writes a folder's table, a single item card, or one of two fixed lists as a PDF. Each command
 * paints through writePdf, which hands writeOutput a callback that sets up a QPdfWriter on the
 * output device and calls a paint function. Table output goes through printTable, which sets A4
 * landscape with 10 mm margins before TablePages::print. The folder commands first call
 * readShownFolder to get the sorted shown list and the folder's name. printEntries loads a list
 * file and prints it as a fixed table.
 */
#include "cli/clisupport.h"

#include "export/exporttable.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/weblink.h"
#include "print/itemcard.h"
#include "print/printtable.h"
#include "print/tablepages.h"
#include "store/collectionfiles.h"
#include "store/fielddefinitions.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "store/shownlist.h"
#include "store/wholenumber.h"

#include "store/safefile.h"
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <QTextStream>

#include <functional>

namespace CliCommands {

namespace {

// The margins the printer keeps on every side.
constexpr qreal kTableMarginMm = 10;

// Paints onto a PDF that replaces the file named by --pdf only once it is whole.
int writePdf(const Request& request, const std::function<bool(QPdfWriter&, QString*)>& paint, QTextStream& out,
             QTextStream& err)
{
    // The lambda captures problem by reference and paint fills it; it is read only after
    // writeOutput has returned.
    QString problem;
    // An empty text back from writeOutput means the file was written; otherwise it holds the
    // reason the output failed.
    const QString error = writeOutput(request.print.pdf, request, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setTitle(TablePrintSettings::kJobName);
        writer.setCreator(QStringLiteral("Pelmora"));
        return paint(writer, &problem);
    });
    // What stopped the painting says more than the file that was not written.
    return error.isEmpty() ? Success : fail(out, err, problem.isEmpty() ? error : problem);
}

// A table on A4 landscape, the way the printer is set after start-up.
int printTable(const PrintTable& table, const TablePrintSettings& settings, const Request& request,
               QTextStream& out, QTextStream& err)
{
    return writePdf(
        request,
        [&](QPdfWriter& writer, QString* problem) {
            // The layout is set on the writer before TablePages::print paints, so every page is A4
            // landscape with 10 mm on each side.
            writer.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                            QMarginsF(kTableMarginMm, kTableMarginMm, kTableMarginMm, kTableMarginMm),
                            QPageLayout::Millimeter));
            return TablePages::print(table, settings, writer, problem);
        },
        out, err);
}

// The folder's items in the order and columns the main window shows them;
// false with the reason written when the window would have nothing to print.
bool readShownFolder(Target& target, const QString& name, ShownList& list, QString* folderName,
                     QTextStream& out, QTextStream& err, int* code)
{
    QString error;
    const int index = findFolder(target.session, name, &error);
    if (index < 0) {
        *code = fail(out, err, error);
        return false;
    }
    // Any error while reading the folder ends the command with that error, before the empty check
    // and before any sorting.
    CollectionSession::FolderItems folder = target.session.readFolder(index);
    if (!folder.error.isEmpty()) {
        *code = fail(out, err, folder.error);
        return false;
    }
    *folderName = target.session.tree().at(index).name;
    // An empty folder fails with its own message, so no PDF is written for it.
    if (folder.items.isEmpty()) {
        *code =
            fail(out, err,
                 QStringLiteral("Le dossier \"%1\" est vide : il n'y a rien à imprimer.").arg(*folderName));
        return false;
    }
    const SortChoice order = storedSort(target.installation, {});
    ItemSorter::sort(folder.items, *order.key, *order.ascending);
    // A damaged Columns.pmm gives the columns that could be read, as on screen.
    const Settings settings(target.installation.settingsFile());
    ShownList::fromStored(target.session.dataPath(), settings, std::move(folder.items), list, &error);
    return true;
}

// The row whose reference is ref as typed, or else the same whole number.
int findReference(const ShownList& list, const QString& ref)
{
    // The search runs in two passes, and each keeps the first match in row order. The exact
    // caption text is tried first. Only if no caption equals the typed text does the second pass
    // compare captions that WholeNumber::read turns into the same number.
    for (int r = 0; r < list.rowCount(); ++r)
        if (list.row(r).captionText() == ref)
            return r;
    // When the reference does not read as a whole number, the second pass is skipped and -1 is
    // returned.
    const std::optional<int> number = WholeNumber::read(ref);
    if (number)
        for (int r = 0; r < list.rowCount(); ++r)
            if (WholeNumber::read(list.row(r).captionText()) == number)
                return r;
    return -1;
}

int printEntries(const QString& path, const QStringList& captions, const QString& title, const QString& empty,
                 const Request& request, QTextStream& out, QTextStream& err)
{
    ItemList entries;
    QString error;
    // Only a Failed load stops here; any other status goes on with the entries that were read.
    if (ListFile::LoadFromFile(entries, path, &error) == ListFile::LoadStatus::Failed)
        return fail(out, err, error);
    // The caller's empty message is reported instead of printing a table with no rows.
    if (entries.isEmpty())
        return fail(out, err, empty);
    // The table's columns come from the given captions, and fixedList supplies the settings for
    // the given title.
    return printTable(PrintTable::fromEntries(captions, entries), TablePrintSettings::fixedList(title),
                      request, out, err);
}

} // namespace

int print(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    ShownList list;
    QString folderName;
    int code = Success;
    if (!readShownFolder(target, request.arguments.first(), list, &folderName, out, err, &code))
        return code;
    TablePrintSettings settings;
    // Without a title option, the folder's name is the title.
    settings.title = request.print.title.value_or(folderName);
    settings.showTitle = !request.print.noTitle;
    settings.showDate = !request.print.noDate;
    settings.showPageNumber = !request.print.noPageNumbers;
    settings.fit = !request.print.noFit;
    // The borders value maps as "none" to None and "simple" to Thin; "double", the default when
    // the option is absent, and any other word give Thick.
    const QString borders = request.print.borders.value_or(QStringLiteral("double"));
    settings.borders = borders == u"none"     ? TablePrintSettings::Borders::None
                       : borders == u"simple" ? TablePrintSettings::Borders::Thin
                                              : TablePrintSettings::Borders::Thick;
    return printTable(PrintTable::fromExport(ExportTable::build(list)), settings, request, out, err);
}

int printCard(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    ShownList list;
    QString folderName;
    int code = Success;
    if (!readShownFolder(target, request.arguments.first(), list, &folderName, out, err, &code))
        return code;
    // The reference is the second argument, so at least two arguments are required here.
    const QString ref = request.arguments.at(1);
    const int row = findReference(list, ref);
    if (row < 0)
        return fail(
            out, err,
            QStringLiteral("Le dossier \"%1\" n'a pas d'élément de référence \"%2\".").arg(folderName, ref));
    FieldDefinitionList fields;
    QString error;
    FieldDefinitions::read(fields, target.session.dataPath(), &error);
    const ItemCard card = ItemCard::build(list, row, fields);
    return writePdf(
        request, [&](QPdfWriter& writer, QString* problem) { return card.print(writer, problem); }, out, err);
}

int printToBuy(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    // The to-buy list is read from the collection's data path.
    return printEntries(CollectionFiles::buysFile(target.session.dataPath()), BuyEntry::captions(),
                        TablePrintSettings::kBuyTitle,
                        QStringLiteral("La liste À acheter est vide : il n'y a rien à imprimer."), request,
                        out, err);
}

int printLinks(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    // The web links are read from the installation's data root, not from the collection's data
    // path.
    return printEntries(CollectionFiles::websFile(target.installation.dataRoot()), WebLink::captions(),
                        TablePrintSettings::kWebTitle,
                        QStringLiteral("La liste des liens Web est vide : il n'y a rien à imprimer."),
                        request, out, err);
}

} // namespace CliCommands
