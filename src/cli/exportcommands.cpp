#include "cli/clisupport.h"

#include "export/csvwriter.h"
#include "export/documentwriter.h"
#include "export/exportfile.h"
#include "export/exporttable.h"
#include "export/folderimport.h"
#include "export/plaintextwriter.h"
#include "export/spreadsheetwriter.h"
#include "export/webpagewriter.h"
#include "options/optionsvalues.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "store/shownlist.h"
#include "viewer/packagewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CliCommands {

namespace {

// What a writer of the command line is given besides its device.
struct Job
{
    const ShownList& list;
    QString folder;
    WebPageWriter::Page page;
    int item = -1;      // the row whose card is asked for, or -1
    QList<int> columns; // the spreadsheet's, ticked as the options dialog ticks them
};

using Writer = bool (*)(const Job& job, QIODevice& device, QString* error);

bool document(const Job& job, QIODevice& device, QString* error)
{
    return DocumentWriter::write(ExportTable::build(job.list), device, error);
}

bool plainText(const Job& job, QIODevice& device, QString* error)
{
    return PlainTextWriter::write(ExportTable::build(job.list, ExportTable::BlankRow::AfterHeader), device,
                                  error);
}

bool dataFile(const Job& job, QIODevice& device, QString* error)
{
    return ExportFile::put(device, ListFile::serialize(job.list.rows()), error);
}

bool webPage(const Job& job, QIODevice& device, QString* error)
{
    const QList<QByteArray> lines = job.item >= 0 ? WebPageWriter::itemCard(job.list, job.item, job.page)
                                                  : WebPageWriter::folderPage(job.list, job.folder, job.page);
    return WebPageWriter::write(lines, device, error);
}

bool csv(const Job& job, QIODevice& device, QString* error)
{
    // No import has run in this process: no separator was detected.
    return CsvWriter::write(job.list, CsvWriter::kDefaultSeparator, device, error);
}

bool spreadsheet(const Job& job, QIODevice& device, QString* error)
{
    return SpreadsheetWriter::write(job.list, job.columns, device, error);
}

// By filter index less one; the standalone package (7) copies the viewer
// itself and is written apart.
const Writer kWriters[] = {document, plainText, dataFile, webPage, spreadsheet, csv, nullptr};

// The columns --fields names, by their captions in the dialog's list; all of
// them when it names none.
bool chosenColumns(const ShownList& list, const QStringList& captions, QList<int>& columns, QString* error)
{
    const QList<int> offered = SpreadsheetWriter::offeredColumns(list);
    if (captions.isEmpty()) {
        columns = offered;
        return true;
    }
    columns.clear();
    for (const QString& caption : captions) {
        const auto found = std::find_if(offered.cbegin(), offered.cend(),
                                        [&](int column) { return list.caption(column) == caption; });
        if (found == offered.cend()) {
            *error = QStringLiteral("Champ inconnu : %1.").arg(caption);
            return false;
        }
        if (!columns.contains(*found))
            columns.append(*found);
    }
    return true;
}

} // namespace

int exportFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const ExportOptions& options = request.exports;
    const ExportFile::Format* format = ExportFile::formatNamed(options.format);
    CollectionSession& session = target.session;
    session.readTree();
    const QString name = request.arguments.first();
    const int index = session.tree().indexOfName(name);
    if (index < 0)
        return fail(out, err,
                    session.treeDamaged() ? session.treeFault()
                                          : QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(name));
    CollectionSession::FolderItems folder = session.readFolder(index);
    // A part of a folder would pass for the whole of it in the file.
    if (!folder.error.isEmpty())
        return fail(out, err, folder.error + QStringLiteral("\nAucun fichier n'a été exporté."));
    const SortChoice order = storedSort(target.installation, {});
    ItemSorter::sort(folder.items, *order.key, *order.ascending);
    const Settings settings(target.installation.settingsFile());
    ShownList list;
    QString error;
    if (!ShownList::fromStored(session.dataPath(), settings, std::move(folder.items), list, &error))
        return fail(out, err, error);

    Job job{list, session.tree().at(index).name, {}, -1, {}};
    if (options.item) {
        for (int r = 0; r < list.rowCount() && job.item < 0; ++r)
            if (list.row(r).captionText() == *options.item)
                job.item = r;
        if (job.item < 0)
            return fail(out, err,
                        QStringLiteral("Le dossier \"%1\" n'a pas d'élément de référence \"%2\".")
                            .arg(job.folder, *options.item));
    }
    if (format->index == ExportFile::Spreadsheet && !chosenColumns(list, options.fields, job.columns, &error))
        return fail(out, err, error);
    const PersonalInfo info = PersonalInfo::read(settings);
    job.page.photos = !options.noPhotos;
    job.page.name = info.nom;
    job.page.email = info.email;

    const QString path = ExportFile::completeName(options.out, format->index);
    if (const QString problem = outputProblem(path, request.force, ExportFile::replaceQuestion(path, format->index));
        !problem.isEmpty())
        return fail(out, err, problem);
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.remove())
            return fail(out, err,
                        QStringLiteral("Impossible de supprimer le fichier \"%1\".").arg(shown(path)));
    }
    if (format->index == ExportFile::Package) {
        if (!PackageWriter::write(list, PackageWriter::stubPath(), job.folder, info, path, &error))
            return fail(out, err, error);
        return Success;
    }
    const Writer writer = kWriters[format->index - 1];
    if (format->index == ExportFile::Csv && !CsvWriter::hasContent(list))
        return Success;
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return writer(job, device, e); }, &error);
    return written ? Success : fail(out, err, error);
}

int importFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const QString source = request.arguments.first();
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix != u"csv" && suffix != u"pmf")
        return fail(out, err,
                    QStringLiteral(
                        "Le fichier \"%1\" n'est ni un fichier de données (.pmf) ni un fichier CSV (.csv).")
                        .arg(shown(source)));
    const auto kind = suffix == u"csv" ? FolderImport::Kind::Csv : FolderImport::Kind::DataFile;
    CollectionSession& session = target.session;
    session.readTree();
    // Saving what could be read would drop every folder after the bad line.
    if (session.treeDamaged())
        return fail(out, err, session.treeFault() + QStringLiteral("\nAucun dossier n'a été créé."));
    char separator = 0;
    const FolderImport::Result result =
        FolderImport::run(session, kind, source, request.exports.folder, separator);
    if (result.nameInUse)
        return fail(out, err, FolderImport::kNameInUse);
    QStringList messages;
    for (const CollectionSession::Outcome& message : result.messages)
        messages << message.text;
    if (!messages.isEmpty())
        return fail(out, err, messages.join(u'\n'));
    return Success;
}

} // namespace CliCommands
