#pragma once

class ItemListModel;
class QAbstractItemView;

// The item list's side of a refused in-place edit: the reason is shown once
// the cell editor has closed, then the cell opens again holding what the
// collector typed, so that nothing typed is lost and nothing is written.
namespace CellEditRefusal {

// view shows model; the connection lives as long as view.
void install(QAbstractItemView* view, ItemListModel* model);

} // namespace CellEditRefusal
