#pragma once

#include <QList>

class QItemSelection;

// The rows selected whole, read from the selection's ranges: with a million
// rows selected this costs a million ints, never a model index per row.
namespace SelectedRows {

// Ascending, each row once.
QList<int> rows(const QItemSelection& selection, int columnCount);
qsizetype count(const QItemSelection& selection, int columnCount);
// The topmost, or -1.
int first(const QItemSelection& selection, int columnCount);

} // namespace SelectedRows
