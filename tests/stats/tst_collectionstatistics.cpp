/*
 * Checks CollectionStatistics on small folder sets written by Folders. read takes a session and
 * refuses one with no folder or no object; compute then totals the objects, types and values in a
 * currency and builds one row per folder with items. A row's cells are the folder, its object
 * count, its share of objects, its value and its share of value. Values add up as exact decimals,
 * and an unreadable Cote stops compute with an error naming the folder and the item. The tests
 * also check type counting, the French order of the rows and the progress steps compute reports.
 */
#include "folderfiles.h"
#include "stats/collectionstatistics.h"
#include "store/codec.h"

#include <QtTest>

using Kind = CollectionSession::Outcome::Kind;

class TestCollectionStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoFolderExample();
    void thirdsRoundDown();
    void typesFoldOnlyPlainLetters_data();
    void typesFoldOnlyPlainLetters();
    void zeroTotalValueGivesZeroPercent();
    void rowsFollowTheLocaleOrder();
    void foldersWithoutItemsHaveNoRow();
    void wrongQuantityAddsNothing();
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
    // Rows are sorted, and amounts written, under the French default locale, decimal comma
    // included.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestCollectionStatistics::twoFolderExample()
{
    Folders folders("A\nB\n");
    // In A, Franc 1 × 10 € and Euro 2 × 5 € make 3 objects worth 20 €; in B there is one Mark at 0
    // €.
    folders.write("A", {object("Franc", "1", "10,00 €"), object("Euro", "2", "5,00 €")});
    folders.write("B", {object("Mark", "1", "0 €")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    // There are 4 objects in all and 3 types (Franc, Euro, Mark), and the value drops needless
    // decimals, giving 20 € and not 20,00 €.
    QCOMPARE(stats.totalObjectsText(), QString("4"));
    QCOMPARE(stats.typeCountText(), QString("3"));
    QCOMPARE(stats.totalValueText(), QString("20 €"));
    QCOMPARE(stats.rows().size(), 2);
    // A holds 3 of 4 objects, 75 %, and 20 of 20 €, 100 %; B holds 1 of 4, 25 %, and 0 of 20 €, 0
    // %.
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
        // Each share is 1/3 and comes out as 33 %, so the three rows add up to 99 %, not 100 %.
        QCOMPARE(row.cells[2], QString("33 %"));
        QCOMPARE(row.cells[4], QString("33 %"));
    }
}

void TestCollectionStatistics::typesFoldOnlyPlainLetters_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("types");
    // Euro and EURO fold into one type, but an accented É is folded neither with E nor with é, so
    // those pairs stay two types.
    QTest::newRow("Euro and EURO") << "Euro"
                                   << "EURO" << 1;
    QTest::newRow("Euro and Éuro") << "Euro"
                                   << "Éuro" << 2;
    QTest::newRow("éuro and Éuro") << "éuro"
                                   << "Éuro" << 2;
    // Two empty types count as one type, not none.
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
    // A's item has no Cote at all and B's is 0 CAD, so the total is 0 and every value share reads
    // 0 %.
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
    // The French order sets accents and case aside at first, so écus sorts as ecus before essai,
    // and États as etats before zèbre.
    QCOMPARE(order, QStringList({"alpha", "écus", "Essai", "États", "zèbre"}));
}

void TestCollectionStatistics::foldersWithoutItemsHaveNoRow()
{
    // SansFichier has no file and Vide has an empty one; neither gets a row, so Plein holds 100 %
    // of both.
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
    // deux is not a number, so x adds no object and none of its 10 €, and z's empty Cote adds no
    // value. That gives 3 + 1 = 4 objects and a value of 3 × 1,5 = 4,5 €, while x still counts as
    // a type.
    folders.write("A", {object("x", "deux", "10 €"), object("y", "3", "1,5 €"), object("z", "1", "")});
    CollectionStatistics stats;
    QVERIFY(stats.read(folders.session()).done);
    QVERIFY(stats.compute("€").done);
    QCOMPARE(stats.totalObjects(), 4);
    QCOMPARE(stats.totalValueText(), QString("4,5 €"));
    QCOMPARE(stats.typeCount(), 3);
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
    // A large first amount leaves a double fewer digits for the cents that follow: 3730000 + 23 ×
    // 0,01 must still end in ,23.
    QTest::newRow("cents after millions") << "3730000 €"
                                          << "0,01 €" << 23 << "3730000,23 €";
    QTest::newRow("after a million and a half") << "1510000 €"
                                                << "0,36 €" << 49 << "1510017,64 €";
    QTest::newRow("four decimals") << ""
                                   << "0,0001 €" << 3 << "0,0003 €";
    // Each 0,00005 is taken to four decimals as 0,0001, so two of them make 0,0002.
    QTest::newRow("fifth decimal rounds") << ""
                                          << "0,00005 €" << 2 << "0,0002 €";
}

void TestCollectionStatistics::totalsAddExactDecimals()
{
    QFETCH(QString, first);
    QFETCH(QString, cote);
    QFETCH(int, items);
    ItemList list;
    // An empty first adds no leading item.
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
    // With a single folder, its row's value cell shows the same total.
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
    // read accepts the data, and only compute, which reads the Cotes, fails.
    const auto outcome = stats.compute("€");
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.kind, Kind::Error);
    // The message quotes the Cote as written, then names the folder and the item, here 001.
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
    // Euros, indented by a tab under France, is a sub-folder, and the message names it alone,
    // without France.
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
    // 043's Cote x is unreadable too, but compute stops at 042.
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
    // The tree is empty although A has a file, so read finds no folder.
    QTest::newRow("empty tree, with a file") << "" << one << CollectionStatistics::kNoFolder;
    QTest::newRow("no object") << "A\n" << ItemList{} << CollectionStatistics::kNoObject;
    // A quantity of 0 leaves no object, just as having no item does.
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
    // These are refusals from read, of kind Information, not errors.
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
    // compute calls the callback once per step, numbered 1, 2 and 3 in that order.
    QVERIFY(stats.compute("€", [&](int s) { steps << s; }).done);
    QCOMPARE(steps, QList<int>({1, 2, 3}));
}

// Nothing is painted here, so the test runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestCollectionStatistics)
#include "tst_collectionstatistics.moc"
