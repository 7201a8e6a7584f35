/*
 * Carries out folder creation, renaming, deletion and drag moves by asking CollectionSession to do
 * each one, then telling the Window interface what to redraw, select and report. While treeLocked
 * is true, each command still calls the session, with an empty name or a null out-pointer, and
 * only reports the outcome it returns. Names are asked through Prompter, and a deletion is
 * confirmed only when TForm9 asks for it. When an outcome sets reload, the command reports it and
 * skips its own redrawing.
 */
#include "mainwindow/ui/foldercommands.h"

#include "common/ui/prompter.h"
#include "itemdialogs/ui/tform9.h"

FolderCommands::FolderCommands(CollectionSession& session, Window& window, const TForm9& confirmations,
                               QWidget* parent)
    : QObject(parent), m_session(session), m_window(window), m_confirmations(confirmations), m_parent(parent)
{
}

std::optional<QString> FolderCommands::askNewFolderName(const QString& title, const QString& prompt,
                                                        int parent)
{
    QString initial;
    // Loops until the session accepts the name, the user cancels, or the check says not to ask
    // again. A refused answer is offered again as the starting text.
    for (;;) {
        const std::optional<QString> answer = Prompter::instance().askText(m_parent, title, prompt, initial);
        if (!answer)
            return std::nullopt;
        const CollectionSession::Outcome check = m_session.checkNewFolderName(*answer, parent);
        // Every check is reported, so a refusal's message appears before the prompt reopens.
        m_window.report(check);
        if (check.done)
            return answer;
        if (!check.askAgain)
            return std::nullopt;
        initial = *answer;
    }
}

void FolderCommands::create(int parent, const QString& title, const QString& prompt)
{
    // With the tree locked, no name is asked: the session's answer to an empty name is reported
    // and nothing is redrawn.
    if (m_session.treeLocked()) {
        m_window.report(m_session.createFolder(QString(), parent));
        return;
    }
    const auto name = askNewFolderName(title, prompt, parent);
    if (!name)
        return;
    int index = -1;
    const CollectionSession::Outcome created = m_session.createFolder(*name, parent, &index);
    // A negative index means no folder was made, so only the outcome is shown.
    if (index < 0) {
        m_window.report(created);
        return;
    }
    // A top-level folder (parent -1) is rebuilt with the current selection kept. A sub-folder is
    // rebuilt with its parent current, and then the parent's branch is opened so the new folder
    // shows.
    m_window.fillTree(parent >= 0 ? parent : m_window.selectedFolder());
    if (parent >= 0)
        m_window.expandParentOf(index);
    m_window.selectFolder(index);
    m_window.refillFolderList();
    m_window.report(created);
    if (m_session.tree().count() == 1)
        m_window.selectFolder(0);
}

void FolderCommands::DossierClick()
{
    create(-1, QStringLiteral("Créer un nouveau dossier"), QStringLiteral("Nom du dossier :"));
}

void FolderCommands::SousdossierClick()
{
    const int parent = m_window.selectedFolder();
    if (parent < 0) {
        // A sub-folder needs a selected parent; without one, the session's kNoParent message is
        // shown and no name is asked.
        Prompter::instance().information(m_parent, CollectionSession::kNoParent);
        return;
    }
    create(parent, QStringLiteral("Créer un sous-dossier"), QStringLiteral("Nom du sous-dossier :"));
}

void FolderCommands::Renommer1Click()
{
    const int index = m_window.selectedFolder();
    if (index < 0)
        return;
    if (m_session.treeLocked()) {
        m_window.report(m_session.renameFolder(index, QString()));
        return;
    }
    const QString current = m_session.tree().at(index).name;
    // Cancelling the prompt yields the current name, so a cancel still goes through renameFolder
    // as a rename to the same name.
    const QString name = Prompter::instance()
                             .askText(m_parent, QStringLiteral("Renommer le dossier"),
                                      QStringLiteral("Nom du dossier :"), current)
                             .value_or(current);
    const CollectionSession::Outcome renamed = m_session.renameFolder(index, name);
    // The tree is renamed even when only its file could not be written.
    if (renamed.reload || m_session.tree().at(index).name != name) {
        m_window.report(renamed);
        return;
    }
    m_window.showRenamed(name);
    m_window.report(renamed);
}

void FolderCommands::Supprimer1Click()
{
    const int index = m_window.selectedFolder();
    if (index < 0)
        return;
    if (m_session.treeLocked()) {
        m_window.report(m_session.deleteFolder(index));
        return;
    }
    const QString name = m_session.tree().at(index).name;
    if (m_confirmations.confirmFolderDeletion()) {
        // The wording depends on whether the folder has sub-folders.
        const QString question =
            QStringLiteral("Etes-vous sûr de vouloir supprimer le dossier \"") + name +
            (m_session.tree().hasChildren(index) ? QStringLiteral("\" et tous ses sous-dossiers ?")
                                                 : QStringLiteral("\" et tout son contenu ?"));
        if (!Prompter::instance().confirm(m_parent, question, Prompter::Kind::Warning))
            return;
    }
    // An unchanged folder count after deleteFolder means nothing was removed, and the selected
    // folder is shown again as it was.
    const int before = m_session.tree().count();
    const CollectionSession::Outcome deleted = m_session.deleteFolder(index);
    if (deleted.reload) {
        m_window.report(deleted);
        return;
    }
    if (m_session.tree().count() == before) {
        m_window.report(deleted);
        m_window.showSelectedFolder();
        return;
    }
    // The folder that took its place, else the one just before it.
    const int next = index < m_session.tree().count() ? index : m_session.tree().count() - 1;
    // The tree is rebuilt with no current folder, and then next is selected. For example, deleting
    // index 4 of five folders gives next 3. Deleting the only folder gives -1, and then the empty
    // selection is shown.
    m_window.fillTree(-1);
    if (next >= 0)
        m_window.selectFolder(next);
    else
        m_window.showSelectedFolder();
    m_window.refillFolderList();
    m_window.report(deleted);
}

void FolderCommands::TreeViewEndDrag(int target)
{
    const int dragged = m_window.selectedFolder();
    if (dragged < 0)
        return;
    if (m_session.treeLocked()) {
        // The view may already show the drop: put it back as the tree is.
        m_window.fillTree(dragged);
        // No index is asked back, because nothing moves while the tree is locked.
        m_window.report(m_session.moveFolder(dragged, target, nullptr));
        return;
    }
    // moved starts at dragged, so it still names the dragged folder if moveFolder does not set it.
    int moved = dragged;
    const CollectionSession::Outcome outcome = m_session.moveFolder(dragged, target, &moved);
    if (outcome.reload) {
        m_window.report(outcome);
        return;
    }
    // The selection stays on the moved folder, whose items stay loaded.
    m_window.fillTree(moved);
    // Only a completed move opens the new parent; otherwise the tree is just redrawn with the
    // folder current.
    if (outcome.done)
        m_window.expandParentOf(moved);
    m_window.report(outcome);
    m_window.refillFolderList();
}

#include "moc_foldercommands.cpp"
