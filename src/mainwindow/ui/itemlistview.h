#pragma once

#include <QTableView>

#include <functional>

class ItemListModel;

// The selected folder's items: whole rows selected, Photo and Remarques kept
// out of sight, cells edited in place where the model lets them.
class ItemListView : public QTableView
{
    Q_OBJECT

public:
    ItemListView(ItemListModel* model, QWidget* parent);

    // Ascending, each row once.
    QList<int> selectedRows() const;
    // The topmost selected row, or -1.
    int firstSelectedRow() const;
    qsizetype selectedCount() const;
    // Selects row alone, made current and scrolled to.
    void selectOnly(int row);
    // Runs remove, which takes rows out of the list, keeping the scrolling,
    // and the focus on the row that took the place of the first one.
    void removeKeepingPlace(const QList<int>& rows, const std::function<void()>& remove);
    // Runs reread, which fills the list again, then selects the same items,
    // found by their reference, at the same scrolling.
    void rereadKeepingPlace(const std::function<void()>& reread);

private:
    ItemListModel* m_model;
};
