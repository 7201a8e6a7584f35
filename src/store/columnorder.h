#pragma once

#include "store/collectionfiles.h"

#include <QList>
#include <QString>

#include <optional>

class ItemRecord;

// The order of the list columns on screen, kept in Order.pmo: one list file
// record per column, from left to right, whose caption is the column index.
namespace ColumnOrder {

inline const QString& kFileName = CollectionFiles::kOrder;

// 0, 1, ..., columnCount - 1.
QList<int> natural(int columnCount);

QList<ItemRecord> toList(const QList<int>& order);
// The column each record names; -1 for a caption that is not a whole number.
QList<int> fromList(const QList<ItemRecord>& records);

// True when order names every column of 0 to columnCount - 1 exactly once.
// A duplicate or an index outside the columns means some column has no
// record of its own, so the order does not describe the list.
bool isComplete(const QList<int>& order, int columnCount);

bool save(const QList<int>& order, const QString& dataPath, QString* error);

// Order.pmo when it is complete for columnCount columns; nothing when it is
// missing, unreadable or not complete. Writes nothing.
std::optional<QList<int>> load(int columnCount, const QString& dataPath);

// Reads Order.pmo into order. When it is missing, unreadable or not complete
// for columnCount columns, order becomes the natural order and is written
// back without a word; false only when that write fails, order then holding
// the natural order all the same.
bool loadOrRebuild(QList<int>& order, int columnCount, const QString& dataPath, QString* error);

// The display order (column indexes from left to right) that results from
// taking displayed and moving, from the last record of order to the first,
// the column each record names to the far left. Records that name no
// displayed column are skipped; of duplicates, the first one decides.
QList<int> arrange(const QList<int>& displayed, const QList<int>& order);

} // namespace ColumnOrder
