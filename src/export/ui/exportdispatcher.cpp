#include "export/ui/exportdispatcher.h"

#include "common/shell.h"
#include "common/ui/prompter.h"
#include "export/csvwriter.h"
#include "export/documentwriter.h"
#include "export/exportfile.h"
#include "export/exporttable.h"
#include "export/folderimport.h"
#include "export/plaintextwriter.h"
#include "export/ui/spreadsheetexport.h"
#include "export/ui/texpform.h"
#include "export/webpagewriter.h"
#include "mainwindow/ui/tform1.h"
#include "options/optionsvalues.h"
#include "options/ui/tinfoform.h"
#include "store/listfile.h"
#include "store/shownlist.h"
#include "viewer/ui/packageexport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

using Writer = ExportDispatcher::Then (ExportDispatcher::*)(const ShownList&, const QString&);

// The directory part of a chosen file, as the dialog reopens in it.
QString directoryOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

ExportDispatcher::ExportDispatcher(Tform1& window)
    : QObject(&window), m_window(window), m_webOptions(new TExpForm(&window))
{
}

void ExportDispatcher::exportFolder(int filterIndex)
{
    // One writer per filter index.
    static const Writer writers[] = {
        &ExportDispatcher::writeDocument,    &ExportDispatcher::writePlainText,
        &ExportDispatcher::writeDataFile,    &ExportDispatcher::writeWebPage,
        &ExportDispatcher::writeSpreadsheet, &ExportDispatcher::writeCsv,
        &ExportDispatcher::writePackage,
    };
    if (m_window.selectedFolder() < 0)
        return;
    const ShownList list = m_window.shownList();
    Prompter& prompter = Prompter::instance();
    Prompter::FileChoice choice;
    choice.title = QStringLiteral("Exporter");
    choice.dir = m_window.settings().text(Keys::ExportDir);
    choice.name = m_window.selectedFolderName();
    choice.filters = ExportFile::filters();
    choice.filterIndex = filterIndex;
    const QString chosen = prompter.chooseFile(&m_window, choice);
    if (chosen.isEmpty())
        return;
    m_window.settings().setText(Keys::ExportDir, directoryOf(chosen));
    const ExportFile::Format* format = ExportFile::format(choice.filterIndex);
    if (!format)
        return;
    const QString path = ExportFile::completeName(chosen, format->index);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (prompter.message(&m_window, Prompter::Kind::Warning,
                             ExportFile::replaceQuestion(path, format->index),
                             Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
            return;
        // Whatever the writer then does, the old file is gone.
        QFile old(path);
        if (!old.remove()) {
            prompter.error(&m_window, QStringLiteral("Impossible de supprimer le fichier \"%1\".")
                                          .arg(QDir::toNativeSeparators(path)));
            return;
        }
    }
    const Writer writer = writers[format->index - 1];
    const Then then = (this->*writer)(list, path);
    if (then == Then::Stop || format->opening == ExportFile::Opening::None)
        return;
    if (then == Then::Start)
        Shell::instance().start(path);
    else
        Shell::instance().open(QUrl::fromLocalFile(path));
}

bool ExportDispatcher::tellFailure(bool written, const QString& error)
{
    if (!written)
        Prompter::instance().error(&m_window, error);
    return !written;
}

ExportDispatcher::Then ExportDispatcher::writeDocument(const ShownList& list, const QString& path)
{
    const ExportTable table = ExportTable::build(list);
    QString error;
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return DocumentWriter::write(table, device, e); }, &error);
    return tellFailure(written, error) ? Then::Stop : Then::Open;
}

ExportDispatcher::Then ExportDispatcher::writePlainText(const ShownList& list, const QString& path)
{
    const ExportTable table = ExportTable::build(list, ExportTable::BlankRow::AfterHeader);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return PlainTextWriter::write(table, device, e); },
        &error);
    QApplication::restoreOverrideCursor();
    return tellFailure(written, error) ? Then::Stop : Then::Open;
}

ExportDispatcher::Then ExportDispatcher::writeDataFile(const ShownList& list, const QString& path)
{
    QString error;
    const bool written = ExportFile::write(
        path,
        [&](QIODevice& device, QString* e) {
            return ExportFile::put(device, ListFile::serialize(list.rows()), e);
        },
        &error);
    return tellFailure(written, error) ? Then::Stop : Then::Open;
}

ExportDispatcher::Then ExportDispatcher::writeCsv(const ShownList& list, const QString& path)
{
    // An empty folder gives no file; the shell then finds nothing to open.
    if (!CsvWriter::hasContent(list))
        return Then::Open;
    const char separator = m_separator ? m_separator : CsvWriter::kDefaultSeparator;
    QString error;
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return CsvWriter::write(list, separator, device, e); },
        &error);
    return tellFailure(written, error) ? Then::Stop : Then::Open;
}

ExportDispatcher::Then ExportDispatcher::writeWebPage(const ShownList& list, const QString& path)
{
    const QList<int> selected = list.selectedRows();
    if (!m_webOptions->ask(!selected.isEmpty()))
        return Then::Stop;
    WebPageWriter::Page page;
    page.photos = m_webOptions->photos();
    page.name = m_window.personalInfo()->nom();
    page.email = m_window.personalInfo()->email();
    const QList<QByteArray> lines =
        m_webOptions->itemCard() ? WebPageWriter::itemCard(list, selected.first(), page)
                                 : WebPageWriter::folderPage(list, m_window.selectedFolderName(), page);
    QString error;
    const bool written = ExportFile::write(
        path, [&](QIODevice& device, QString* e) { return WebPageWriter::write(lines, device, e); }, &error);
    return tellFailure(written, error) ? Then::Stop : Then::Open;
}

ExportDispatcher::Then ExportDispatcher::writeSpreadsheet(const ShownList& list, const QString& path)
{
    return exportSpreadsheet(&m_window, Prompter::instance(), list, path) ? Then::Open : Then::Stop;
}

ExportDispatcher::Then ExportDispatcher::writePackage(const ShownList& list, const QString& path)
{
    const PersonalInfo info = PersonalInfo::read(m_window.settings());
    return exportPackage(&m_window, Prompter::instance(), list, m_window.selectedFolderName(), info, path)
               ? Then::Start
               : Then::Stop;
}

int ExportDispatcher::importFolder(int filterIndex, CollectionSession& session)
{
    Prompter& prompter = Prompter::instance();
    Prompter::FileChoice choice;
    choice.save = false;
    choice.title = QStringLiteral("Importer");
    choice.filters = {QStringLiteral("Fichier de données (*.pmf)"), QStringLiteral("Fichier CSV (*.csv)")};
    choice.filterIndex = filterIndex;
    for (;;) {
        choice.dir = m_window.settings().text(Keys::ImportDir);
        const QString source = prompter.chooseFile(&m_window, choice);
        if (source.isEmpty())
            return -1;
        m_window.settings().setText(Keys::ImportDir, directoryOf(source));
        const std::optional<QString> name =
            prompter.askText(&m_window, QStringLiteral("Importer des données"),
                             QStringLiteral("Nom du dossier de destination :"), QString());
        if (!name)
            return -1;
        const auto kind = choice.filterIndex == 2 ? FolderImport::Kind::Csv : FolderImport::Kind::DataFile;
        const FolderImport::Result result = FolderImport::run(session, kind, source, *name, m_separator);
        m_widestImportedLine = result.widestLine;
        if (result.nameInUse) {
            if (prompter.message(&m_window, Prompter::Kind::Warning, FolderImport::kNameInUse,
                                 Prompter::Buttons::OkCancel) == Prompter::Answer::Ok)
                continue;
            return -1;
        }
        for (const CollectionSession::Outcome& message : result.messages) {
            if (message.kind == CollectionSession::Outcome::Kind::Error)
                prompter.error(&m_window, message.text);
            else
                prompter.information(&m_window, message.text);
        }
        return result.folder;
    }
}

#include "moc_exportdispatcher.cpp"
