/*
 * Opens the two search windows on the collection the main window shows. Both windows are created
 * once, parented to the given widget, and reused. Each click hands them the current session,
 * selection and columns; for the scenarios it also passes the captions and the symbol from the
 * currency callback.
 */
#include "search/ui/searchcontroller.h"

#include "search/ui/tfind.h"
#include "search/ui/tscenaform.h"
#include "store/collectionview.h"

SearchController::SearchController(CollectionView& view, std::function<QString()> currency,
                                   std::function<int()> topFolder, QWidget* parent)
    : QObject(parent), m_view(view), m_currency(std::move(currency)), m_topFolder(std::move(topFolder)),
      m_search(new Tfind(view.settings(), parent)), m_scenarios(new TScenaform(parent))
{
}

void SearchController::RechercheAvanceeClick()
{
    m_search->open({&m_view.session(), m_view.selectedFolder(), m_topFolder(), m_view.shownList().columns()});
}

void SearchController::ScenariosClick()
{
    // The captions of the list's columns after the reference, by value position.
    const ShownList shown = m_view.shownList();
    QStringList names;
    for (int c = 1; c < shown.columns().size(); ++c)
        names << shown.caption(c);
    m_scenarios->open(m_view.session(), names, m_currency());
}

#include "moc_searchcontroller.cpp"
