/*
 * Takes a snapshot of the item list as the user sees it: its columns in on-screen order, each with
 * caption, width and hidden flag, along with the model's items and the selected rows.
 */
#include "mainwindow/ui/shownlistview.h"

#include "mainwindow/itemlistmodel.h"
#include "mainwindow/selectedrows.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

ShownList shownListOf(const QTableView& view, const ItemListModel& model)
{
    const QHeaderView* header = view.horizontalHeader();
    const QStringList captions = model.captions();
    QList<ShownList::Column> columns;
    columns.reserve(header->count());
    for (int visual = 0; visual < header->count(); ++visual) {
        // Screen position is mapped to model column, so a column the user moved is listed where it
        // is shown.
        const int column = header->logicalIndex(visual);
        // A column with no caption gets an empty one from QStringList::value.
        columns.append(
            {column, captions.value(column), header->sectionSize(column), header->isSectionHidden(column)});
    }
    // As the item commands see it: a row counts when it is selected whole.
    QList<int> selected;
    // Without a selection model, no row counts as selected.
    if (const QItemSelectionModel* selection = view.selectionModel())
        selected = SelectedRows::rows(selection->selection(), model.columnCount());
    return ShownList(std::move(columns), model.items(), std::move(selected));
}
