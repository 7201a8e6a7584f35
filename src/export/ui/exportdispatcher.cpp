/*
 * Drives every export and import from the window. exportFolder asks for a target file, stores its
 * directory in the settings, finds the exporter for the filter in force, asks before replacing an
 * existing file and removes it, then hands over to write. write gathers the kind's own options and
 * either delegates to the spreadsheet or package export or calls Exporters::write. importFolder
 * loops on the open dialog and a name prompt around FolderImport::run. m_separator is shared
 * state: an import may set it, and later imports and CSV exports reuse it.
 */
#include "export/ui/exportdispatcher.h"

#include "common/shell.h"
#include "common/ui/prompter.h"
#include "export/exporters.h"
#include "export/ui/packageexport.h"
#include "export/ui/spreadsheetexport.h"
#include "export/ui/texpform.h"
#include "options/optionsvalues.h"
#include "options/ui/tinfoform.h"
#include "store/collectionsession.h"
#include "store/collectionview.h"
#include "store/shownlist.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The directory part of a chosen file, as the dialog reopens in it.
QString directoryOf(const QString& path)
{
    // absolutePath drops the file name, so "C:/a/b.csv" is stored as "C:\a" on Windows.
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

// The web page options form is made once, with the window as its Qt parent.
ExportDispatcher::ExportDispatcher(CollectionView& view, const TInfoform& infos, QWidget* parent)
    : QObject(parent), m_view(view), m_infos(infos), m_parent(parent), m_webOptions(new TExpForm(parent))
{
}

void ExportDispatcher::exportFolder(int filterIndex)
{
    if (m_view.selectedFolder() < 0)
        return;
    // The list is copied here, before any dialog runs; every writer below works from this copy.
    const ShownList list = m_view.shownList();
    Prompter& prompter = Prompter::instance();
    Prompter::FileChoice choice;
    choice.title = QStringLiteral("Exporter");
    choice.dir = m_view.settings().text(Keys::ExportDir);
    choice.name = m_view.selectedFolderName();
    choice.filters = Exporters::filters();
    choice.filterIndex = filterIndex;
    const QString chosen = prompter.chooseFile(m_parent, choice);
    if (chosen.isEmpty())
        return;
    // The directory is stored even when the export then stops at the replace question or fails.
    m_view.settings().setText(Keys::ExportDir, directoryOf(chosen));
    // The filter index is read after the dialog ran; an index with no exporter ends the export
    // without a message.
    const Exporters::Exporter* exporter = Exporters::byId(choice.filterIndex);
    if (!exporter)
        return;
    // The existence check and the write both use the completed name, not the one typed in the
    // dialog.
    const QString path = Exporters::completeName(*exporter, chosen);
    // QFileInfo::exists follows links and is false for a broken one, so isSymLink catches a
    // dangling link at that path.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (prompter.message(m_parent, Prompter::Kind::Warning, Exporters::replaceQuestion(*exporter, path),
                             Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
            return;
        // Whatever the writer then does, the old file is gone.
        QString error;
        if (!Exporters::removeOld(path, &error)) {
            prompter.error(m_parent, error);
            return;
        }
    }
    // write returns false on a cancel or a failure already shown, so nothing is opened then.
    if (!write(*exporter, list, path) || exporter->after == Exporters::After::Nothing)
        return;
    // After::Start hands the path to Shell's start; any other remaining value opens it as a local
    // file URL.
    if (exporter->after == Exporters::After::Start)
        Shell::instance().start(path);
    else
        Shell::instance().open(QUrl::fromLocalFile(path));
}

bool ExportDispatcher::write(const Exporters::Exporter& exporter, const ShownList& list, const QString& path)
{
    Exporters::Job job{list, m_view.selectedFolderName()};
    switch (exporter.id) {
    // The options form is told whether rows are selected; with an item card, only the first
    // selected row is used.
    case Exporters::WebPage: {
        const QList<int> selected = list.selectedRows();
        if (!m_webOptions->ask(!selected.isEmpty()))
            return false;
        job.page.photos = m_webOptions->photos();
        // The boxes of the personal information window, even before they are saved.
        job.page.name = m_infos.nom();
        job.page.email = m_infos.email();
        if (m_webOptions->itemCard())
            job.cardRow = selected.first();
        break;
    }
    case Exporters::Spreadsheet:
        // The spreadsheet and the package return here with their own prompts and error boxes,
        // skipping the wait cursor and Exporters::write below.
        return exportSpreadsheet(m_parent, Prompter::instance(), list, path);
    case Exporters::Package:
        // The package takes the saved personal information, not the window's boxes the web page
        // reads.
        return exportPackage(m_parent, Prompter::instance(), list, job.folderName,
                             PersonalInfo::read(m_view.settings()), path);
    case Exporters::Csv:
        // 0 means no separator detected yet; the job then keeps its own.
        if (m_separator)
            job.separator = m_separator;
        break;
    default:
        break;
    }
    // Only plain text gets the wait cursor: its writer walks the whole table twice.
    const bool slow = exporter.id == Exporters::PlainText;
    if (slow)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const Exporters::Result result = Exporters::write(exporter, job, path, &error);
    if (slow)
        QApplication::restoreOverrideCursor();
    // An empty folder gives no CSV file; the shell then finds nothing to open.
    if (result == Exporters::Result::Failed) {
        Prompter::instance().error(m_parent, error);
        return false;
    }
    return true;
}

int ExportDispatcher::importFolder(int filterIndex)
{
    Prompter& prompter = Prompter::instance();
    Prompter::FileChoice choice;
    choice.save = false;
    choice.title = QStringLiteral("Importer");
    choice.filters = Exporters::importFilters();
    choice.filterIndex = filterIndex;
    // The loop repeats only after a name in use and an OK; the directory is reread each turn, so
    // the dialog reopens where the last source was.
    for (;;) {
        choice.dir = m_view.settings().text(Keys::ImportDir);
        const QString source = prompter.chooseFile(m_parent, choice);
        if (source.isEmpty())
            return -1;
        m_view.settings().setText(Keys::ImportDir, directoryOf(source));
        // An empty name passes here; run then returns no folder and no message, so -1 comes back
        // silently.
        const std::optional<QString> name =
            prompter.askText(m_parent, QStringLiteral("Importer des données"),
                             QStringLiteral("Nom du dossier de destination :"), QString());
        if (!name)
            return -1;
        const Exporters::Importer* importer = Exporters::importerAt(choice.filterIndex);
        // An index with no importer falls back to a data file.
        const auto kind = importer ? importer->kind : FolderImport::Kind::DataFile;
        const FolderImport::Result result = FolderImport::run(m_view.session(), kind, source, *name, m_separator);
        // Overwritten on every run, a refused one included.
        m_widestImportedLine = result.widestLine;
        if (result.nameInUse) {
            if (prompter.message(m_parent, Prompter::Kind::Warning, FolderImport::kNameInUse,
                                 Prompter::Buttons::OkCancel) == Prompter::Answer::Ok)
                continue;
            return -1;
        }
        // Messages are shown in order: errors as error boxes, any other kind as information.
        for (const CollectionSession::Outcome& message : result.messages) {
            if (message.kind == CollectionSession::Outcome::Kind::Error)
                prompter.error(m_parent, message.text);
            else
                prompter.information(m_parent, message.text);
        }
        return result.folder;
    }
}

#include "moc_exportdispatcher.cpp"
