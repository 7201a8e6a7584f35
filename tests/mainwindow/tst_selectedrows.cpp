/*
 * Checks SelectedRows against QItemSelectionModel::selectedRows on a 20 x 4 model. Each data row
 * selects ranges, and deselects those given a fifth value. rows() must then give the same rows in
 * ascending order, count() their number, and first() the lowest row, or -1 when none is selected.
 */
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/selectedrows.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <set>

namespace {

using Ranges = QList<QList<int>>; // top, left, bottom, right; a fifth value 1 deselects

QStringList refs(const ItemList& items)
{
    QStringList out;
    for (const ItemRecord& item : items)
        out << item.captionText();
    return out;
}

} // namespace

class TestSelectedRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own selectedRows() is the reference: the ranges must give the same rows.
    void sameRowsAsTheSelectionModel_data()
    {
        QTest::addColumn<Ranges>("ranges");
        QTest::newRow("nothing") << Ranges{};
        QTest::newRow("one row") << Ranges{{3, 0, 3, 3}};
        QTest::newRow("scattered") << Ranges{{0, 0, 0, 3}, {5, 0, 7, 3}, {19, 0, 19, 3}};
        QTest::newRow("overlapping") << Ranges{{2, 0, 8, 3}, {5, 0, 12, 3}};
        QTest::newRow("touching") << Ranges{{2, 0, 4, 3}, {5, 0, 6, 3}};
        // Only row 9 counts: row 1 lacks column 3, and rows 4 to 6 lack column 0.
        QTest::newRow("part of a row does not count") << Ranges{{1, 0, 1, 2}, {4, 1, 6, 3}, {9, 0, 9, 3}};
        // The deselected hole leaves rows 0 to 4 and 10 to 19.
        QTest::newRow("hole deselected") << Ranges{{0, 0, 19, 3}, {5, 0, 9, 3, 1}};
        QTest::newRow("everything") << Ranges{{0, 0, 19, 3}};
    }

    void sameRowsAsTheSelectionModel()
    {
        QFETCH(Ranges, ranges);
        QStandardItemModel model(20, 4);
        QItemSelectionModel selection(&model);
        for (const QList<int>& r : ranges) {
            const QItemSelection range(model.index(r[0], r[1]), model.index(r[2], r[3]));
            selection.select(range,
                             r.size() > 4 ? QItemSelectionModel::Deselect : QItemSelectionModel::Select);
        }
        QList<int> expected;
        for (const QModelIndex& index : selection.selectedRows())
            expected.append(index.row());
        // Sorted so that rows() is held to ascending order.
        std::sort(expected.begin(), expected.end());

        QCOMPARE(SelectedRows::rows(selection.selection(), model.columnCount()), expected);
        QCOMPARE(SelectedRows::count(selection.selection(), model.columnCount()), expected.size());
        // value(0, -1) gives -1 for an empty list, the answer first() must give when nothing is
        // selected.
        QCOMPARE(SelectedRows::first(selection.selection(), model.columnCount()), expected.value(0, -1));
    }
};

QTEST_GUILESS_MAIN(TestSelectedRows)
#include "tst_selectedrows.moc"
