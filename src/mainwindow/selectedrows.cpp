/*
 * Reduces a selection to the rows that are selected whole. spans keeps only the ranges that run
 * from column 0 to the last column, then sorts and merges them; rows and count both build on
 * spans.
 */
#include "mainwindow/selectedrows.h"

#include <QItemSelection>

#include <algorithm>
#include <utility>

namespace {

// Whole-row ranges as [top, bottom] spans, sorted and merged: ranges may
// overlap or touch after the collector extends a selection.
QList<std::pair<int, int>> spans(const QItemSelection& selection, int columnCount)
{
    QList<std::pair<int, int>> all;
    all.reserve(selection.size());
    for (const QItemSelectionRange& range : selection) {
        // A range counts only when it covers every column; a partial range, such as a single cell,
        // is ignored.
        if (range.isValid() && range.left() == 0 && range.right() >= columnCount - 1)
            all.append({range.top(), range.bottom()});
    }
    std::sort(all.begin(), all.end());
    QList<std::pair<int, int>> merged;
    for (const auto& span : std::as_const(all)) {
        // Spans [2,3], [4,6] and [5,8] become [2,8]: a span starting at or before the previous
        // bottom + 1 is joined to it.
        if (!merged.isEmpty() && span.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

} // namespace

namespace SelectedRows {

QList<int> rows(const QItemSelection& selection, int columnCount)
{
    const QList<std::pair<int, int>> merged = spans(selection, columnCount);
    QList<int> out;
    // count runs spans once more, so the merge happens twice, and the output is reserved at its
    // exact size.
    out.reserve(count(selection, columnCount));
    for (const auto& [top, bottom] : merged)
        for (int row = top; row <= bottom; ++row)
            out.append(row);
    return out;
}

qsizetype count(const QItemSelection& selection, int columnCount)
{
    qsizetype total = 0;
    for (const auto& [top, bottom] : spans(selection, columnCount))
        total += bottom - top + 1;
    return total;
}

int first(const QItemSelection& selection, int columnCount)
{
    // No merge is needed here: the topmost whole-row range's top is already the first row, and -1
    // means none qualified.
    int top = -1;
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid() && range.left() == 0 && range.right() >= columnCount - 1 &&
            (top < 0 || range.top() < top))
            top = range.top();
    }
    return top;
}

} // namespace SelectedRows
