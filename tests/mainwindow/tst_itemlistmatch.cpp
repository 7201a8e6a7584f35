/*
 * Builds an ItemListModel whose type values are Cp1252 bytes, and checks that its own match
 * override returns exactly the indexes given by the QAbstractTableModel base search over the
 * decoded texts. The cases cover letter case, accents, the oe ligature, characters with and
 * without a byte of their own, wrap-around from the start row, empty text, the reference column, a
 * record with no values and a column past every value.
 */
#include "mainwindow/itemlistmodel.h"
#include "store/codec.h"

#include <QtTest>

namespace {

ItemRecord item(const char* reference, const QString& type)
{
    // Each record has two values: the type encoded to Cp1252, and 1960.
    return ItemRecord(reference, {Cp1252::encode(type), "1960"});
}

} // namespace

// The search of a key typed in the list, answered from the stored bytes,
// against the model's own search over the decoded texts.
class TestItemListMatch : public QObject
{
    Q_OBJECT

private slots:
    void sameAnswersAsTheDecodedSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("column");
        QTest::newRow("letter, other case") << "É" << 0 << 1;
        QTest::newRow("accent unlike the plain letter") << "e" << 0 << 1;
        QTest::newRow("from the start row down") << "e" << 2 << 1;
        QTest::newRow("wraps to the top") << "é" << 4 << 1;
        QTest::newRow("oe ligature") << "Œ" << 0 << 1;
        QTest::newRow("y with diaeresis") << "ÿ" << 0 << 1;
        QTest::newRow("micro sign") << "µ" << 0 << 1;
        QTest::newRow("greek mu, no byte of its own") << "μ" << 0 << 1;
        QTest::newRow("several keys") << "ÉCU D" << 0 << 1;
        QTest::newRow("nothing starts so") << "zz" << 3 << 1;
        QTest::newRow("empty text") << "" << 3 << 1;
        QTest::newRow("reference column") << "b" << 0 << 0;
        QTest::newRow("value past a short record") << "19" << 0 << 2;
        // The records hold at most two values, shown in columns 1 and 2, so column 6 holds no
        // value in any row.
        QTest::newRow("a column past every value") << "" << 1 << 6;
    }
    void sameAnswersAsTheDecodedSearch()
    {
        QFETCH(QString, text);
        QFETCH(int, startRow);
        QFETCH(int, column);
        ItemListModel model;
        model.setItems({item("a1", "écu"), item("B2", "Écu d'or"), item("c3", "ecu"), item("d4", "œuvre"),
                        item("e5", "Ÿ"), item("f6", "µ-monnaie"), ItemRecord("g7", {})});
        const QModelIndex start = model.index(startRow, column);
        const QModelIndexList fast = model.match(start, Qt::DisplayRole, text);
        // Naming the base class skips the override, giving the reference answer over the decoded
        // display texts.
        const QModelIndexList decoded = model.QAbstractTableModel::match(start, Qt::DisplayRole, text);
        QCOMPARE(fast, decoded);
    }
};

QTEST_GUILESS_MAIN(TestItemListMatch)
#include "tst_itemlistmatch.moc"
