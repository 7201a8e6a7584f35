/*
 * Runs the two searches of the item list and selects the row found. The quick search goes through
 * the find box, whose findNext signal reaches FindDialogFind, and keeps its state in m_search
 * between finds. The search by reference asks for a prefix each time. Every entry point first
 * checks listShown and does nothing while the list is hidden.
 */
#include "mainwindow/ui/listsearch.h"

#include "common/ui/prompter.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/findbox.h"
#include "mainwindow/ui/itemlistview.h"

ListSearch::ListSearch(ItemListView* list, const ItemListModel* model, std::function<bool()> listShown,
                       QWidget* parent)
    : QObject(parent), m_list(list), m_model(model), m_listShown(std::move(listShown)), m_parent(parent),
      m_box(new FindBox(parent))
{
    connect(m_box, &FindBox::findNext, this, &ListSearch::FindDialogFind);
}

void ListSearch::RechercheRapideClick()
{
    if (!m_listShown())
        return;
    // m_search is restarted only here, each time the box is opened.
    m_search.restart();
    m_box->show();
    m_box->raise();
    m_box->activateWindow();
}

void ListSearch::FindDialogFind(const QString& text)
{
    // The find box searches the item list only, which the list panes hide.
    if (!m_listShown())
        return;
    // The selection is cleared before searching, so a failed search leaves no row selected.
    m_list->clearSelection();
    const int row = m_search.findNext(m_model->items(), text);
    if (row >= 0)
        m_list->selectOnly(row);
    else
        Prompter::instance().information(m_box, QuickSearch::notFoundMessage(text));
}

void ListSearch::RechercheParReferenceClick()
{
    if (!m_listShown())
        return;
    const auto prefix =
        Prompter::instance().askText(m_parent, QStringLiteral("Chercher un élément"),
                                     QStringLiteral("Référence de l'élément recherché :"), QString());
    // A cancelled prompt gives no value and ends the search with the selection untouched.
    if (!prefix)
        return;
    m_list->clearSelection();
    const int row = QuickSearch::findReference(m_model->items(), *prefix);
    if (row >= 0)
        m_list->selectOnly(row);
    else
        Prompter::instance().information(m_parent, QuickSearch::referenceNotFoundMessage(*prefix));
}

#include "moc_listsearch.cpp"
