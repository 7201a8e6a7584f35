/*
 * Keeps the on-screen column order as list-file records whose captions are column indexes, and
 * checks it before use. load rejects any stored order that is not a permutation of the columns,
 * and loadOrRebuild then writes the natural order back. arrange applies an order to the columns on
 * display.
 */
#include "store/columnorder.h"

#include "store/collectionfiles.h"
#include "store/itemrecord.h"
#include "store/listfile.h"
#include "store/wholenumber.h"

namespace ColumnOrder {

QList<int> natural(int columnCount)
{
    QList<int> order;
    order.reserve(columnCount);
    for (int c = 0; c < columnCount; ++c)
        order.append(c);
    return order;
}

QList<ItemRecord> toList(const QList<int>& order)
{
    QList<ItemRecord> records;
    records.reserve(order.size());
    for (int column : order) {
        ItemRecord r;
        r.setCaptionText(QString::number(column));
        records.append(r);
    }
    return records;
}

QList<int> fromList(const QList<ItemRecord>& records)
{
    QList<int> order;
    order.reserve(records.size());
    for (const ItemRecord& r : records)
        order.append(WholeNumber::read(r.captionText()).value_or(-1));
    return order;
}

bool isComplete(const QList<int>& order, int columnCount)
{
    // With the size equal, in-range indexes that never repeat must cover every column: {0, 2, 2}
    // for three columns fails at the second 2.
    if (order.size() != columnCount)
        return false;
    QList<bool> seen(columnCount, false);
    for (int column : order) {
        if (column < 0 || column >= columnCount || seen[column])
            return false;
        seen[column] = true;
    }
    return true;
}

bool save(const QList<int>& order, const QString& dataPath, QString* error)
{
    return ListFile::SaveToFile(toList(order), CollectionFiles::orderFile(dataPath), error);
}

std::optional<QList<int>> load(int columnCount, const QString& dataPath)
{
    QList<ItemRecord> records;
    QString ignored;
    // The error text is dropped; any status other than Loaded, a missing file included, gives
    // nothing.
    if (ListFile::LoadFromFile(records, CollectionFiles::orderFile(dataPath), &ignored) !=
        ListFile::LoadStatus::Loaded)
        return std::nullopt;
    QList<int> order = fromList(records);
    if (!isComplete(order, columnCount))
        return std::nullopt;
    return order;
}

bool loadOrRebuild(QList<int>& order, int columnCount, const QString& dataPath, QString* error)
{
    if (std::optional<QList<int>> stored = load(columnCount, dataPath)) {
        order = std::move(*stored);
        return true;
    }
    order = natural(columnCount);
    return save(order, dataPath, error);
}

QList<int> arrange(const QList<int>& displayed, const QList<int>& order)
{
    QList<int> result = displayed;
    // Walking backwards leaves the first record at the far left: displayed {0, 1, 2, 3} with order
    // {2, 0} moves 0, then 2, giving {2, 0, 1, 3}.
    for (qsizetype k = order.size() - 1; k >= 0; --k) {
        const qsizetype at = result.indexOf(order[k]);
        if (at >= 0)
            result.move(at, 0);
    }
    return result;
}

} // namespace ColumnOrder
