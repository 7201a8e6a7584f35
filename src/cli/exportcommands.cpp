/*
 * Implements the commands that move one folder between the collection and a file. exportFolder
 * reads the tree and finds the named folder. It then reads the folder's items, sorts them in the
 * stored order and turns them into a shown list. From that list it fills an Exporters::Job and
 * writes it through the exporter named by the format option. importFolder chooses an importer from
 * the source file's suffix and hands the file to FolderImport::run under the requested folder
 * name. Every problem goes through fail, and Success comes back only when nothing was reported.
 */
#include "cli/clisupport.h"

#include "export/exporters.h"
#include "export/folderimport.h"
#include "options/optionsvalues.h"
#include "store/settings.h"
#include "store/shownlist.h"

#include <QFileInfo>
#include <QTextStream>

namespace CliCommands {

int exportFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const ExportOptions& options = request.exports;
    const Exporters::Exporter* exporter = Exporters::byCliName(options.format);
    CollectionSession& session = target.session;
    session.readTree();
    const QString name = request.arguments.first();
    // A negative index means no folder has that name; if the tree is damaged, its fault is
    // reported instead, since the folder may lie past the bad line.
    const int index = session.tree().indexOfName(name);
    if (index < 0)
        return fail(out, err,
                    session.treeDamaged() ? session.treeFault()
                                          : QStringLiteral("Le dossier \"%1\" n'existe pas.").arg(name));
    CollectionSession::FolderItems folder = session.readFolder(index);
    // A part of a folder would pass for the whole of it in the file.
    if (!folder.error.isEmpty())
        return fail(out, err, folder.error + QStringLiteral("\nAucun fichier n'a été exporté."));
    // An empty sort request takes the order stored for the main window; key and ascending are
    // dereferenced, so storedSort must fill both.
    const SortChoice order = storedSort(target.installation, {});
    ItemSorter::sort(folder.items, *order.key, *order.ascending);
    const Settings settings(target.installation.settingsFile());
    ShownList list;
    QString error;
    // The items are moved into the shown list; if the list cannot be built, the command stops
    // before any path is checked or file written.
    if (!ShownList::fromStored(session.dataPath(), settings, std::move(folder.items), list, &error))
        return fail(out, err, error);

    Exporters::Job job{list, session.tree().at(index).name};
    // With an item option, the card row is the first row whose caption text equals the given
    // reference exactly. The loop stops once cardRow turns non-negative, so it relies on the job
    // starting with a negative cardRow.
    if (options.item) {
        for (int r = 0; r < list.rowCount() && job.cardRow < 0; ++r)
            if (list.row(r).captionText() == *options.item)
                job.cardRow = r;
        if (job.cardRow < 0)
            return fail(out, err,
                        QStringLiteral("Le dossier \"%1\" n'a pas d'élément de référence \"%2\".")
                            .arg(job.folderName, *options.item));
    }
    // Columns are chosen from the fields option only for exporters whose options carry the Columns
    // flag; other exporters leave job.columns as built.
    if ((exporter->options & Exporters::Columns) &&
        !Exporters::chooseColumns(list, options.fields, job.columns, &error))
        return fail(out, err, error);
    job.collector = PersonalInfo::read(settings);
    job.page.photos = !options.noPhotos;
    job.page.name = job.collector.nom;
    job.page.email = job.collector.email;

    // Any non-empty text from outputProblem stops the command before writing; it is given the
    // force flag and the exporter's replace question for this path.
    const QString path = Exporters::completeName(*exporter, options.out);
    if (const QString problem = outputProblem(path, request.force, Exporters::replaceQuestion(*exporter, path));
        !problem.isEmpty())
        return fail(out, err, problem);
    // The new file replaces the old one only once complete: a full disk or a
    // killed command leaves the old export as it was.
    switch (Exporters::write(*exporter, job, path, &error)) {
    case Exporters::Result::Failed:
        return fail(out, err, error);
    case Exporters::Result::NothingToWrite:
        // Nothing is what replaces it, as in the window.
        if (QFileInfo::exists(path) && !Exporters::removeOld(path, &error))
            return fail(out, err, error);
        break;
    case Exporters::Result::Written:
        break;
    }
    return Success;
}

int importFolder(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const QString source = request.arguments.first();
    // The importer is chosen by suffix alone, lowercased first, so "data.CSV" is looked up as
    // "csv"; a null result means no importer handles that suffix.
    const Exporters::Importer* importer = Exporters::importerForSuffix(QFileInfo(source).suffix().toLower());
    if (!importer)
        return fail(out, err,
                    QStringLiteral(
                        "Le fichier \"%1\" n'est ni un fichier de données (.pmf) ni un fichier CSV (.csv).")
                        .arg(shown(source)));
    CollectionSession& session = target.session;
    session.readTree();
    // Saving what could be read would drop every folder after the bad line.
    if (session.treeDamaged())
        return fail(out, err, session.treeFault() + QStringLiteral("\nAucun dossier n'a été créé."));
    // separator is filled by FolderImport::run as an out parameter; nothing here reads it
    // afterwards.
    char separator = 0;
    const FolderImport::Result result =
        FolderImport::run(session, importer->kind, source, request.exports.folder, separator);
    if (result.nameInUse)
        return fail(out, err, FolderImport::kNameInUse);
    // Every message from the import is joined one per line, and any message at all makes the exit
    // code Failure.
    QStringList messages;
    for (const CollectionSession::Outcome& message : result.messages)
        messages << message.text;
    if (!messages.isEmpty())
        return fail(out, err, messages.join(u'\n'));
    return Success;
}

} // namespace CliCommands
