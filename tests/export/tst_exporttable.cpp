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
        QCOMPARE(table.row(1).size(), 1 + 19 - 2);
        QCOMPARE(table.cell(1, 6), QByteArray("v5"));
        QCOMPARE(table.cell(1, 7), QByteArray("v8"));
        QCOMPARE(table.row(2), QList<QByteArray>({"002", "v0", "v1", "v2"}));
        QCOMPARE(table.cell(2, 5), QByteArray());
    }

    void blankRowOnlyWhenAsked()
    {
        const ExportTable table = ExportTable::build(listOf({}), ExportTable::BlankRow::AfterHeader);
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.row(1), QList<QByteArray>(8, " "));
        QCOMPARE(ExportTable::build(listOf({})).rowCount(), 1);
    }

    void captionsKeepTheirBytes()
    {
        // Captions are decoded text; the table holds what a file would.
        const ExportTable table = ExportTable::build(listOf({}));
        QCOMPARE(table.cell(0, 2), QByteArray("Ann\xE9"
                                              "e"));
    }
};

QTEST_APPLESS_MAIN(TestExportTable)
#include "tst_exporttable.moc"
