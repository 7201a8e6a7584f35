/*
 * Runs delete, copy and move on the rows selected in an ItemListView. The session does the work,
 * and the Window interface reports, saves and rereads. Deleting and moving need a selected folder
 * that is not damaged, while copying needs only a selected folder. Copy and move first write any
 * pending changes, skipped for a damaged folder when copying, then ask TForm3 for a destination; a
 * negative choice becomes a cancelled outcome.
 */
#include "mainwindow/ui/itemcommands.h"

#include "common/ui/prompter.h"
#include "itemdialogs/ui/tform3.h"
#include "itemdialogs/ui/tform9.h"
#include "mainwindow/ui/itemlistview.h"

ItemCommands::ItemCommands(CollectionSession& session, Window& window, ItemListView* list,
                           const TForm9& confirmations, QWidget* parent)
    : QObject(parent), m_session(session), m_window(window), m_list(list), m_confirmations(confirmations),
      m_parent(parent), m_chooser(new TForm3(parent))
{
}

bool ItemCommands::editable() const
{
    return m_window.selectedFolder() >= 0 && !m_window.folderDamaged();
}

void ItemCommands::deleteSelected()
{
    if (!editable())
        return;
    const QList<int> rows = m_list->selectedRows();
    const QString question =
        rows.size() < 2 ? QStringLiteral("Etes-vous sûr de vouloir supprimer cet élément de la liste ?")
                        : QStringLiteral("Etes-vous sûr de vouloir supprimer ces éléments de la liste ?");
    // The question is skipped when the options do not ask for it. removeKeepingPlace runs the
    // session's removal inside the lambda and then restores the current row and the scrolling.
    if (!m_confirmations.confirmItemDeletion() || Prompter::instance().confirm(m_parent, question))
        m_list->removeKeepingPlace(rows, [&] { m_window.report(m_session.removeItems(rows)); });
}

void ItemCommands::copClick()
{
    if (!m_list->selectionModel()->hasSelection() || m_window.selectedFolder() < 0 ||
        (!m_window.folderDamaged() && !m_window.saveCurrentFolder()))
        return;
    // Copying out of a damaged folder is allowed: it rescues what could be read.
    const QList<int> rows = m_list->selectedRows();
    const int folder = m_chooser->choose(TForm3::Mode::Copy, m_session.tree());
    showCopiedOrMoved(folder >= 0 ? m_session.copyItems(rows, folder)
                                  : CollectionSession::Outcome::cancelled());
}

void ItemCommands::depClick()
{
    if (!m_list->selectionModel()->hasSelection() || !editable() || !m_window.saveCurrentFolder())
        return;
    const QList<int> rows = m_list->selectedRows();
    const int folder = m_chooser->choose(TForm3::Mode::Move, m_session.tree());
    // Choosing the folder already shown ends the command without reporting anything.
    if (folder == m_window.selectedFolder())
        return;
    showCopiedOrMoved(folder >= 0 ? m_session.moveItems(rows, folder)
                                  : CollectionSession::Outcome::cancelled());
}

void ItemCommands::showCopiedOrMoved(const CollectionSession::Outcome& outcome)
{
    // The list is shown afresh, nothing selected, as when it is read again.
    if (outcome.reload)
        m_window.rereadKeepingPlace();
    // The selection is cleared whether or not the list was reread.
    m_list->clearSelection();
    m_window.report(outcome);
}

#include "moc_itemcommands.cpp"
