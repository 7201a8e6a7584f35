/*
 * Sets up the main item table over an ItemListModel and gives it the row-based helpers the
 * commands use. Selection queries go through SelectedRows with the model's column count.
 * removeKeepingPlace and rereadKeepingPlace wrap a caller's change to the model: they note the
 * scroll position, current cell and selection before it and restore them after. Cells are edited
 * by a click on a selected cell or by the edit key, and CellEditRefusal is installed over the
 * model.
 */
#include "mainwindow/ui/itemlistview.h"

#include "mainwindow/itemlistmodel.h"
#include "mainwindow/selectedrows.h"
#include "mainwindow/ui/celleditrefusal.h"
#include "store/listcolumns.h"
#include "store/settings.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>

ItemListView::ItemListView(ItemListModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("ListView"));
    setModel(model);
    model->setBaseFont(font());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // The header asks whether each column is selected whole before drawing
    // it, a walk down every row once everything is selected; its sections
    // are never selected here, so it gets a selection of its own.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model, this));
    // Default widths come from the fallback of each column's setting key, for the first
    // kSettingsKept columns only.
    for (int c = 0; c < ListColumns::kSettingsKept; ++c)
        setColumnWidth(c, Keys::coloun(c).fallback.toInt());
    // Photo and Remarques are kept with the item but never shown as columns.
    setColumnHidden(ItemListModel::kPhotoColumn, true);
    setColumnHidden(ItemListModel::kRemarksColumn, true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    CellEditRefusal::install(this, model);
}

QList<int> ItemListView::selectedRows() const
{
    return SelectedRows::rows(selectionModel()->selection(), m_model->columnCount());
}

int ItemListView::firstSelectedRow() const
{
    return SelectedRows::first(selectionModel()->selection(), m_model->columnCount());
}

qsizetype ItemListView::selectedCount() const
{
    return SelectedRows::count(selectionModel()->selection(), m_model->columnCount());
}

void ItemListView::selectOnly(int row)
{
    // columnAt(0) is the column at the left edge of the viewport, or -1 when there is none, so the
    // new current cell stays in horizontal view.
    const QModelIndex index = m_model->index(row, qMax(0, columnAt(0)));
    // With Rows, ClearAndSelect selects that whole row alone and makes it current.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ItemListView::removeKeepingPlace(const QList<int>& rows, const std::function<void()>& remove)
{
    if (rows.isEmpty())
        return;
    // Scattered rows are removed with one reset, which forgets where the
    // collector was.
    const int scrolled = verticalScrollBar()->value();
    // The column is clamped to 0 when there is no current index, whose column is -1.
    const int column = std::max(0, currentIndex().column());
    remove();
    if (m_model->rowCount() > 0) {
        // The current row goes where the first removed row was, or to the last row when that is
        // now past the end. For example, removing rows 8 and 9 of 10 leaves 8 rows, so row 7
        // becomes current.
        const QModelIndex current = m_model->index(std::min(rows.first(), m_model->rowCount() - 1), column);
        // NoUpdate moves the current index without selecting anything.
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    verticalScrollBar()->setValue(scrolled);
}

void ItemListView::rereadKeepingPlace(const std::function<void()>& reread)
{
    QSet<QByteArray> selected;
    // Rows are remembered by their caption bytes rather than by number. After the reread, every
    // row sharing a remembered caption is selected.
    for (const QModelIndex& row : selectionModel()->selectedRows())
        selected.insert(m_model->items().at(row.row()).caption().toByteArray());
    const QModelIndex current = currentIndex();
    const QByteArray currentItem =
        current.isValid() ? m_model->items().at(current.row()).caption().toByteArray() : QByteArray();
    const int scrolled = verticalScrollBar()->value();
    reread();
    // Items are found again by their reference, wherever the other program put them.
    QItemSelection rows;
    int currentRow = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QByteArray reference = m_model->items().at(row).caption().toByteArray();
        if (selected.contains(reference))
            rows.select(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
        // Only the first row with the old current caption becomes current. A null currentItem,
        // meaning there was no current row, matches nothing.
        if (currentRow < 0 && !currentItem.isNull() && reference == currentItem)
            currentRow = row;
    }
    if (currentRow >= 0)
        selectionModel()->setCurrentIndex(m_model->index(currentRow, std::max(0, current.column())),
                                          QItemSelectionModel::NoUpdate);
    // ClearAndSelect replaces whatever selection the reread left; an empty selection simply clears
    // it.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // The scroll value is put back last, after the current index and the selection have been set.
    verticalScrollBar()->setValue(scrolled);
}

#include "moc_itemlistview.cpp"
