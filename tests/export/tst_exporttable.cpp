#include "export/exporttable.h"
#include "store/shownlist.h"

#include <QtTest>

namespace {

// The nine standard columns and one custom field, shown in a changed order:
// the table keeps the columns' own order, not the order on screen.
ShownList listOf(ItemList rows)
{
    const QStringList captions = {"Réf.", "Type",     "Année", "Etat",      "Pays",
                                  "Cote", "Quantité", "Photo", "Remarques", "Atelier"};
    QList<ShownList::Column> columns;
    for (int c : {0, 9, 1, 2, 3, 4, 5, 6, 7, 8})
        columns.append({c, captions[c], 80, c == 8});
    return ShownList(columns, std::move(rows));
}

ItemRecord item(const char* ref, int valueCount)
{
    QList<QByteArray> values;
    for (int v = 0; v < valueCount; ++v)
        values.append(QByteArray("v") + QByteArray::number(v));
    return ItemRecord(ref, values);
}

} // namespace

class TestExportTable : public QObject
{
    Q_OBJECT

private slots:
    void dropsPhotoAndRemarks()
    {
        const ExportTable table = ExportTable::build(listOf({item("001", 19), item("002", 3)}));
        QCOMPARE(table.columns(), QList<int>({0, 1, 2, 3, 4, 5, 6, 9}));
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.text(0, 0), QStringLiteral("Réf."));
        QCOMPARE(table.text(0, 6), QStringLiteral("Quantité"));
        QCOMPARE(table.text(0, 7), QStringLiteral("Atelier"));
        // The reference, values 0-5, then 8 on: every value the item holds.
        QCOMPARE(table.cell(1, 6).toByteArray(), QByteArray("v5"));
        QCOMPARE(table.cell(1, 7).toByteArray(), QByteArray("v8"));
        QCOMPARE(table.cell(1, 1 + 19 - 3).toByteArray(), QByteArray("v18"));
        QVERIFY(table.cell(1, 1 + 19 - 2).isEmpty());
        QCOMPARE(table.cell(2, 5).toByteArray(), QByteArray());
        // A whole row in one walk gives the same cells, as many as the columns.
        QList<QByteArrayView> cells;
        for (int r = 0; r < table.rowCount(); ++r) {
            table.rowCells(r, cells);
            QCOMPARE(cells.size(), table.columnCount());
            for (int c = 0; c < table.columnCount(); ++c)
                QCOMPARE(cells[c].toByteArray(), table.cell(r, c).toByteArray());
        }
        table.rowCells(2, cells);
        QCOMPARE(cells.value(3).toByteArray(), QByteArray("v2"));
        QVERIFY(cells.value(4).isEmpty());
    }

    void blankRowOnlyWhenAsked()
    {
        const ExportTable table = ExportTable::build(listOf({}), ExportTable::BlankRow::AfterHeader);
        QCOMPARE(table.rowCount(), 2);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(table.cell(1, c).toByteArray(), QByteArray(" "));
        QCOMPARE(ExportTable::build(listOf({})).rowCount(), 1);
    }

    void captionsKeepTheirBytes()
    {
        // Captions are decoded text; the table holds what a file would.
        const ExportTable table = ExportTable::build(listOf({}));
        QCOMPARE(table.cell(0, 2).toByteArray(), QByteArray("Ann\xE9"
                                                            "e"));
    }
};

QTEST_APPLESS_MAIN(TestExportTable)
#include "tst_exporttable.moc"
