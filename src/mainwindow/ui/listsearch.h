#pragma once

#include "mainwindow/quicksearch.h"

#include <QObject>

#include <functional>

class FindBox;
class ItemListModel;
class ItemListView;
class QWidget;

// The searches of the item list that select the row found: the quick
// search of the find box, and the search by reference.
class ListSearch : public QObject
{
    Q_OBJECT

public:
    // listShown says whether the item list is in sight; the searches do nothing while it is not.
    ListSearch(ItemListView* list, const ItemListModel* model, std::function<bool()> listShown,
               QWidget* parent);

    FindBox* findBox() const { return m_box; }

public slots:
    void RechercheRapideClick();
    void FindDialogFind(const QString& text);
    void RechercheParReferenceClick();

private:
    ItemListView* m_list;
    const ItemListModel* m_model;
    std::function<bool()> m_listShown;
    QWidget* m_parent;
    FindBox* m_box;
    QuickSearch m_search;
};
