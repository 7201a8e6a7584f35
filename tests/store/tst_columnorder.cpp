/*
 * Checks how the saved column order is read and rebuilt, and how it is applied to the displayed
 * columns. The order lives in Order.pmo as a list file in which each record's caption is a column
 * index and no values are stored. loadOrRebuild keeps a stored order only when it names each
 * column exactly once. In any other case it writes the natural order back to the file and still
 * returns it. arrange moves the columns that are displayed so they follow a saved order.
 */
#include "store/columnorder.h"
#include "store/itemrecord.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Encodes a 32-bit number as four little-endian bytes, which is how the list file stores its
// numbers.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Builds the bytes of an order file whose records carry only a caption each.
QByteArray orderFile(const QList<QByteArray>& captions)
{
    ItemList records;
    for (const QByteArray& c : captions)
        records.append(ItemRecord(c, {}));
    return ListFile::serialize(records);
}

} // namespace

class TestColumnOrder : public QObject
{
    Q_OBJECT

private slots:
    void naturalOrderBytesForANewCollection();
    void loadOrRebuild_data();
    void loadOrRebuild();
    void failedRebuildStillGivesTheNaturalOrder();
    void arrange_data();
    void arrange();
};

void TestColumnOrder::naturalOrderBytesForANewCollection()
{
    QTemporaryDir dir;
    QList<int> order;
    QString error;
    // The data path passed in must end with a slash, because Order.pmo is placed directly inside
    // it.
    QVERIFY2(ColumnOrder::loadOrRebuild(order, 9, dir.path() + u'/', &error), qPrintable(error));
    QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // Nine records without values: 20 bytes of numbers and a one-digit caption each.
    QByteArray expected = le32(8 + 9 * 22) + le32(9);
    for (char digit = '0'; digit <= '8'; ++digit)
        expected +=
            le32(0) + le32(-1) + le32(-1) + le32(0) + le32(0) + QByteArray(1, 1) + QByteArray(1, digit);
    QCOMPARE(readAll(dir.filePath("Order.pmo")), expected);
}

void TestColumnOrder::loadOrRebuild_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<bool>("rewritten");

    const QList<int> natural10{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A valid order is returned as stored, and the file is left byte for byte untouched.
    QTest::newRow("a full order is kept as stored")
        << orderFile({"0", "2", "1", "9", "3", "4", "5", "6", "7", "8"}) << 10
        << QList<int>{0, 2, 1, 9, 3, 4, 5, 6, 7, 8} << false;
    // Too few or too many entries both lead to the natural order, which is then written back.
    QTest::newRow("9 entries for 10 columns")
        << orderFile({"0", "1", "2", "3", "4", "5", "6", "7", "8"}) << 10 << natural10 << true;
    QTest::newRow("11 entries for 10 columns")
        << orderFile({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) << 10 << natural10 << true;
    QTest::newRow("a duplicate leaves a column without its record")
        << orderFile({"0", "1", "2", "3", "4", "5", "6", "7", "8", "8"}) << 10 << natural10 << true;
    QTest::newRow("an index beyond the columns")
        << orderFile({"0", "1", "2", "3", "4", "5", "6", "7", "8", "12"}) << 10 << natural10 << true;
    QTest::newRow("a caption that is not a number")
        << orderFile({"0", "1", "2", "3", "4", "5", "6", "7", "8", "neuf"}) << 10 << natural10 << true;
    QTest::newRow("an empty list") << orderFile({}) << 10 << natural10 << true;
    // The header claims 400 bytes and 3 records, but the file ends after its 8 header bytes.
    QTest::newRow("a damaged file") << (le32(400) + le32(3)) << 10 << natural10 << true;
}

void TestColumnOrder::loadOrRebuild()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, columns);
    QFETCH(QList<int>, order);
    QFETCH(bool, rewritten);

    QTemporaryDir dir;
    const QString path = dir.filePath("Order.pmo");
    writeFile(path, stored);

    // The list starts with stale content to show that the load replaces it rather than appending
    // to it.
    QList<int> got{5, 5, 5};
    QString error;
    QVERIFY2(ColumnOrder::loadOrRebuild(got, columns, dir.path() + u'/', &error), qPrintable(error));
    QCOMPARE(got, order);
    // A rebuild after bad data is not reported as an error. Only a failed write is.
    QVERIFY(error.isEmpty());
    QList<QByteArray> captions;
    for (int c : order)
        captions.append(QByteArray::number(c));
    // When the order is rebuilt, the file must hold exactly the natural order in the same
    // list-file form.
    QCOMPARE(readAll(path), rewritten ? orderFile(captions) : stored);
}

void TestColumnOrder::failedRebuildStillGivesTheNaturalOrder()
{
    QTemporaryDir dir;
    QList<int> order;
    QString error;
    // The directory does not exist, so the write fails and false is returned. The caller still
    // gets a usable natural order, and the error names the file.
    QVERIFY(!ColumnOrder::loadOrRebuild(order, 9, dir.filePath("absent") + u'/', &error));
    QCOMPARE(order, ColumnOrder::natural(9));
    QVERIFY2(error.contains("Order.pmo"), qPrintable(error));
}

void TestColumnOrder::arrange_data()
{
    QTest::addColumn<QList<int>>("displayed");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<int>>("result");

    QTest::newRow("natural to natural")
        << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 2, 3} << QList<int>{0, 1, 2, 3};
    // When every column is named, the result is the saved order whatever the starting arrangement.
    QTest::newRow("any start gives the order")
        << QList<int>{3, 0, 2, 1} << QList<int>{1, 3, 0, 2} << QList<int>{1, 3, 0, 2};
    // 99 and -1 match no column and are skipped. Columns 1 and 3 are not named, so they follow in
    // their displayed order.
    QTest::newRow("a record naming no column is skipped")
        << QList<int>{0, 1, 2, 3} << QList<int>{2, 99, 0, -1} << QList<int>{2, 0, 1, 3};
    // The second 3 is ignored, so columns 0 and 2 fill the remaining places.
    QTest::newRow("the first of duplicates decides")
        << QList<int>{0, 1, 2, 3} << QList<int>{3, 1, 3} << QList<int>{3, 1, 0, 2};
    QTest::newRow("unnamed columns follow in their order")
        << QList<int>{0, 1, 2, 3, 4} << QList<int>{4, 2} << QList<int>{4, 2, 0, 1, 3};
    QTest::newRow("an empty order moves nothing")
        << QList<int>{2, 0, 1} << QList<int>{} << QList<int>{2, 0, 1};
}

void TestColumnOrder::arrange()
{
    QFETCH(QList<int>, displayed);
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, result);
    QCOMPARE(ColumnOrder::arrange(displayed, order), result);
}

QTEST_GUILESS_MAIN(TestColumnOrder)
#include "tst_columnorder.moc"
