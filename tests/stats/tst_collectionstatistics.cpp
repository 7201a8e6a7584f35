#include "folderfiles.h"
#include "stats/collectionstatistics.h"
#include "stats/generalnumber.h"
#include "store/codec.h"
#include "store/cotereader.h"

#include <QtTest>

using Kind = CollectionSession::Outcome::Kind;

class TestCollectionStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void generalFormat_data();
    void generalFormat();
    void tenThousandthsFormat_data();
    void tenThousandthsFormat();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void twoFolderExample();
    void thirdsRoundDown();
    void typesFoldOnlyPlainLetters_data();
    void typesFoldOnlyPlainLetters();
    void zeroTotalValueGivesZeroPercent();
    void rowsFollowTheLocaleOrder();
    void foldersWithoutItemsHaveNoRow();
    void wrongQuantityAddsNothing();
    void exactAmounts_data();
    void exactAmounts();
    void totalsAddExactDecimals_data();
    void totalsAddExactDecimals();
    void unreadableCoteStopsEverything();
    void unreadableCoteNamesItsItem_data();
    void unreadableCoteNamesItsItem();
    void refusals_data();
    void refusals();
    void stepsComeInOrder();
};

void TestCollectionStatistics::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestCollectionStatistics::generalFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << 12.5 << "12,5";
    QTest::newRow("whole") << 40.0 << "40";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -3.25 << "-3,25";
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0,3";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteen digits round") << 1234567890123456.0 << "1,23456789012346E15";
    QTest::newRow("ten to the fifteenth") << 1e15 << "1E15";
    QTest::newRow("just below") << 999999999999999.0 << "999999999999999";
    QTest::newRow("ten to the minus five") << 1e-5 << "0,00001";
    QTest::newRow("below ten to the minus five") << 9.5e-6 << "9,5E-6";
    QTest::newRow("no thousands separator") << 1500.0 << "1500";
}

void TestCollectionStatistics::generalFormat()
{
    QFETCH(double, value);
    QTEST(GeneralNumber::format(value), "shown");
}

void TestCollectionStatistics::tenThousandthsFormat_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << Q_INT64_C(125000) << "12,5";
    QTest::newRow("whole") << Q_INT64_C(400000) << "40";
    QTest::newRow("zero") << Q_INT64_C(0) << "0";
    QTest::newRow("negative") << Q_INT64_C(-32500) << "-3,25";
    QTest::newRow("one ten-thousandth") << Q_INT64_C(1) << "0,0001";
    QTest::newRow("fifteen digits") << Q_INT64_C(1234567890123450000) << "123456789012345";
    QTest::newRow("sixteenth digit rounds up") << Q_INT64_C(12345678901234567) << "1234567890123,46";
    QTest::newRow("sixteenth digit below half") << Q_INT64_C(12345678901234547) << "1234567890123,45";
    QTest::newRow("rounding carries") << Q_INT64_C(99999999999999999) << "10000000000000";
    QTest::newRow("highest") << std::numeric_limits<qint64>::max() << "922337203685478";
    QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-922337203685478";
    QTest::newRow("tiny") << Q_INT64_C(-3) << "-0,0003";
}

void TestCollectionStatistics::tenThousandthsFormat()
{
    QFETCH(qint64, value);
    QTEST(GeneralNumber::formatTenThousandths(value), "shown");
}

void TestCollectionStatistics::roundsHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("12.5") << 12.5 << 12.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("33.33") << 100.0 / 3 << 33.0;
    QTest::newRow("66.67") << 200.0 / 3 << 67.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
}

void TestCollectionStatistics::roundsHalfToEven()
{
    QFETCH(double, value);
    QTEST(GeneralNumber::roundHalfEven(value), "rounded");
}

void TestCollectionStatistics::twoFolderExample()
{
    Folders folders("A\nB\n");
    folders.write("A", {object("Franc", "1", "10,00 €"), object("Euro", "2", "5,00 €")});
    folders.write("B", {object("Mark", "1", "0 €")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QCOMPARE(stats.totalObjectsText(), QString("4"));
    QCOMPARE(stats.typeCountText(), QString("3"));
    QCOMPARE(stats.totalValueText(), QString("20 €"));
    QCOMPARE(stats.rows().size(), 2);
    QCOMPARE(stats.rows()[0].cells, QStringList({"A", "3", "75 %", "20 €", "100 %"}));
    QCOMPARE(stats.rows()[1].cells, QStringList({"B", "1", "25 %", "0 €", "0 %"}));
}

void TestCollectionStatistics::thirdsRoundDown()
{
    Folders folders("A\nB\nC\n");
    for (const char* f : {"A", "B", "C"})
        folders.write(f, {object("x", "1", "1 €")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    for (const CollectionStatistics::Row& row : stats.rows()) {
        QCOMPARE(row.cells[2], QString("33 %"));
        QCOMPARE(row.cells[4], QString("33 %"));
    }
}

void TestCollectionStatistics::typesFoldOnlyPlainLetters_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("types");
    QTest::newRow("Euro and EURO") << "Euro"
                                   << "EURO" << 1;
    QTest::newRow("Euro and Éuro") << "Euro"
                                   << "Éuro" << 2;
    QTest::newRow("éuro and Éuro") << "éuro"
                                   << "Éuro" << 2;
    QTest::newRow("two empty types") << ""
                                     << "" << 1;
}

void TestCollectionStatistics::typesFoldOnlyPlainLetters()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    Folders folders("A\nB\n");
    folders.write("A", {object(first, "1")});
    folders.write("B", {object(second, "1")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QTEST(stats.typeCount(), "types");
}

void TestCollectionStatistics::zeroTotalValueGivesZeroPercent()
{
    Folders folders("A\nB\n");
    folders.write("A", {object("x", "2")});
    folders.write("B", {object("y", "1", "0 CAD")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("CAD").done);
    QCOMPARE(stats.totalValueText(), QString("0 CAD"));
    for (const CollectionStatistics::Row& row : stats.rows())
        QCOMPARE(row.cells[4], QString("0 %"));
}

void TestCollectionStatistics::rowsFollowTheLocaleOrder()
{
    Folders folders("zèbre\nÉtats\nalpha\nEssai\nécus\n");
    for (const char* f : {"zèbre", "États", "alpha", "Essai", "écus"})
        folders.write(QString::fromUtf8(f), {object("x", "1")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QStringList order;
    for (const CollectionStatistics::Row& row : stats.rows())
        order << row.folder;
    QCOMPARE(order, QStringList({"alpha", "écus", "Essai", "États", "zèbre"}));
}

void TestCollectionStatistics::foldersWithoutItemsHaveNoRow()
{
    Folders folders("SansFichier\nVide\nPlein\n");
    folders.write("Vide", {});
    folders.write("Plein", {object("x", "1", "2,5 €")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QCOMPARE(stats.rows().size(), 1);
    QCOMPARE(stats.rows()[0].cells, QStringList({"Plein", "1", "100 %", "2,5 €", "100 %"}));
}

void TestCollectionStatistics::wrongQuantityAddsNothing()
{
    Folders folders("A\n");
    folders.write("A", {object("x", "deux", "10 €"), object("y", "3", "1,5 €"), object("z", "1", "")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QCOMPARE(stats.totalObjects(), 4);
    QCOMPARE(stats.totalValueText(), QString("4,5 €"));
    QCOMPARE(stats.typeCount(), 3);
}

// How the totals read a Cote: whole ten-thousandths, or only a double when too large.
void TestCollectionStatistics::exactAmounts_data()
{
    QTest::addColumn<QString>("cote");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("tenThousandths");
    QTest::addColumn<double>("large");
    QTest::newRow("decimal") << "12,5 €" << true << Q_INT64_C(125000) << 0.0;
    QTest::newRow("negative") << "-0,0001 CAD" << true << Q_INT64_C(-1) << 0.0;
    QTest::newRow("fifth decimal rounds away from zero") << "-2,00005 €" << true << Q_INT64_C(-20001) << 0.0;
    QTest::newRow("fifth decimal below half") << "2,000049 €" << true << Q_INT64_C(20000) << 0.0;
    QTest::newRow("empty") << "" << true << Q_INT64_C(0) << 0.0;
    QTest::newRow("blanks around") << " 7\t €" << true << Q_INT64_C(70000) << 0.0;
    QTest::newRow("exponent, through the locale") << "1,5E3 €" << true << Q_INT64_C(15000000) << 0.0;
    QTest::newRow("largest kept exact")
        << "99999999999999,9999 €" << true << Q_INT64_C(999999999999999999) << 0.0;
    QTest::newRow("too large") << "100000000000000 €" << true << Q_INT64_C(0) << 1e14;
    QTest::newRow("no blank") << "12" << false << Q_INT64_C(0) << 0.0;
    QTest::newRow("point instead of comma") << "12.5 €" << false << Q_INT64_C(0) << 0.0;
    QTest::newRow("no digit") << "- €" << false << Q_INT64_C(0) << 0.0;
}

void TestCollectionStatistics::exactAmounts()
{
    QFETCH(QString, cote);
    QFETCH(bool, read);
    const std::optional<CoteReader::ExactAmount> amount =
        CoteReader::StoredReader().exact(Cp1252::encode(cote));
    QCOMPARE(bool(amount), read);
    if (!read)
        return;
    QTEST(amount->tenThousandths, "tenThousandths");
    QTEST(amount->large.value_or(0), "large");
}

// Sums of plain amounts that a double gets wrong in its fifteenth digit.
void TestCollectionStatistics::totalsAddExactDecimals_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("cote");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("total");
    QTest::newRow("sixty tenths") << ""
                                  << "0,1 €" << 60 << "6 €";
    QTest::newRow("cents") << ""
                           << "0,01 €" << 82 << "0,82 €";
    QTest::newRow("two decimals") << ""
                                  << "2,55 €" << 33 << "84,15 €";
    QTest::newRow("above one") << ""
                               << "1,1 €" << 56 << "61,6 €";
    QTest::newRow("cents after millions") << "3730000 €"
                                          << "0,01 €" << 23 << "3730000,23 €";
    QTest::newRow("after a million and a half") << "1510000 €"
                                                << "0,36 €" << 49 << "1510017,64 €";
    QTest::newRow("four decimals") << ""
                                   << "0,0001 €" << 3 << "0,0003 €";
    QTest::newRow("fifth decimal rounds") << ""
                                          << "0,00005 €" << 2 << "0,0002 €";
}

void TestCollectionStatistics::totalsAddExactDecimals()
{
    QFETCH(QString, first);
    QFETCH(QString, cote);
    QFETCH(int, items);
    ItemList list;
    if (!first.isEmpty())
        list << object("x", "1", first);
    for (int i = 0; i < items; ++i)
        list << object("x", "1", cote);
    Folders folders("A\n");
    folders.write("A", list);
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QTEST(stats.totalValueText(), "total");
    QTEST(stats.rows()[0].cells[3], "total");
}

void TestCollectionStatistics::unreadableCoteStopsEverything()
{
    Folders folders("A\nB\n");
    folders.write("A", {object("x", "1", "5 €")});
    // Even an item that adds nothing stops the figures when its Cote is unreadable.
    folders.write("B", {object("y", "zéro", "12")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    const auto outcome = stats.compute("€");
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.kind, Kind::Error);
    QCOMPARE(outcome.text, QString("\"12\" n'est pas une valeur monétaire valable.\n"
                                   "Dossier \"B\", élément 001."));
}

void TestCollectionStatistics::unreadableCoteNamesItsItem_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("cote");
    QTest::addColumn<QString>("message");
    QTest::newRow("top folder")
        << "Euros\n"
        << "7"
        << "\"7\" n'est pas une valeur monétaire valable.\nDossier \"Euros\", élément 042.";
    QTest::newRow("sub-folder") << "France\n\tEuros\n"
                                << "12.5 €"
                                << "\"12.5 €\" n'est pas une valeur monétaire valable.\n"
                                   "Dossier \"Euros\", élément 042.";
}

// The first item that cannot be read is named, the items before it read well.
void TestCollectionStatistics::unreadableCoteNamesItsItem()
{
    QFETCH(QString, tree);
    QFETCH(QString, cote);
    Folders folders(tree);
    folders.write("Euros", {item("041", {{ItemValue::Quantite, "1"}, {ItemValue::Cote, "2 €"}}),
                            item("042", {{ItemValue::Quantite, "1"}, {ItemValue::Cote, cote}}),
                            item("043", {{ItemValue::Quantite, "1"}, {ItemValue::Cote, "x"}})});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    const auto outcome = stats.compute("€");
    QCOMPARE(outcome.kind, Kind::Error);
    QTEST(outcome.text, "message");
}

void TestCollectionStatistics::refusals_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<ItemList>("items");
    QTest::addColumn<QString>("message");
    const ItemList one{object("x", "1")};
    QTest::newRow("empty tree, with a file") << "" << one << CollectionStatistics::kNoFolder;
    QTest::newRow("no object") << "A\n" << ItemList{} << CollectionStatistics::kNoObject;
    QTest::newRow("quantities of zero") << "A\n"
                                        << ItemList{object("x", "0")} << CollectionStatistics::kNoObject;
    // The objects are counted before any Cote is read.
    QTest::newRow("no object, unreadable Cote")
        << "A\n"
        << ItemList{object("x", "", "7")} << CollectionStatistics::kNoObject;
}

void TestCollectionStatistics::refusals()
{
    QFETCH(QString, tree);
    QFETCH(ItemList, items);
    Folders folders(tree);
    folders.write("A", items);
    CollectionStatistics stats;
    const auto outcome = stats.read(folders.session());
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.kind, Kind::Information);
    QTEST(outcome.text, "message");
}

void TestCollectionStatistics::stepsComeInOrder()
{
    Folders folders("A\n");
    folders.write("A", {object("x", "1", "1 €")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QList<int> steps;
    QVERIFY(stats.compute("€", [&](int s) { steps << s; }).done);
    QCOMPARE(steps, QList<int>({1, 2, 3}));
}

QTEST_GUILESS_MAIN(TestCollectionStatistics)
#include "tst_collectionstatistics.moc"
