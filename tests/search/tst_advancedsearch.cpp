/*
 * Checks AdvancedSearch in two ways: its matching rules, on single encoded values and on whole
 * item records, and its run over folders of a collection session, which appends one row per
 * matching item together with the folder it came from. Each folder test builds a folder tree and
 * item files with the Folders helper, takes the session from it and passes folder indices. The run
 * reports through an outcome whose done, kind and text fields the tests inspect, and it can call
 * back as each folder starts.
 */
#include "folderfiles.h"
#include "search/advancedsearch.h"

#include <QtTest>

using V = ItemValue::Index;

class TestAdvancedSearch : public QObject
{
    Q_OBJECT

private slots:
    void matchesValue_data();
    void matchesValue();
    void searchesItems_data();
    void searchesItems();
    void listsEachItemOnceWithItsFolder();
    void searchesTheGivenFoldersInOrder();
    void foldersWithoutFileAreSkipped();
    void emptyTreeEndsWithNoRow();
    void damagedFileStopsTheSearch();
};

void TestAdvancedSearch::matchesValue_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");

    // Without matchCase, plain letters fold and the expression may sit anywhere in the value, so
    // euro is found at the start of both EURO 2002 and Europe.
    QTest::newRow("substring, case ignored") << "euro" << false << false << "EURO 2002" << true;
    QTest::newRow("substring in Europe") << "euro" << false << false << "Europe" << true;
    QTest::newRow("case respected, EURO 2002") << "euro" << true << false << "EURO 2002" << false;
    QTest::newRow("case respected, Europe") << "euro" << true << false << "Europe" << false;
    // With matchCase, Euro finds Europe only because the leading capital agrees.
    QTest::newRow("case respected, same case") << "Euro" << true << false << "Europe" << true;
    // With exact, the whole value must equal the expression, so Euro passes under ignored case
    // while EURO 2002 fails on its extra text.
    QTest::newRow("exact, case ignored, Euro") << "euro" << false << true << "Euro" << true;
    QTest::newRow("exact refuses a longer value") << "euro" << false << true << "EURO 2002" << false;
    QTest::newRow("exact with case, other case") << "euro" << true << true << "Euro" << false;
    QTest::newRow("exact with case, same") << "Euro" << true << true << "Euro" << true;
    // The expression is used as typed, and its trailing blank has no counterpart in Euro.
    QTest::newRow("expression not trimmed") << "euro " << false << false << "Euro" << false;
    // Folding covers only plain letters: é and É stay different even with case ignored, while in
    // pièce against PIèCE the plain letters fold and the identical è matches itself.
    QTest::newRow("accented capital against small, case ignored") << "é" << false << false << "É" << false;
    QTest::newRow("accented capital against small, exact") << "é" << false << true << "É" << false;
    QTest::newRow("accented capital against small, case") << "é" << true << false << "É" << false;
    QTest::newRow("accented letters that agree") << "pièce" << false << false << "PIèCE" << true;
    QTest::newRow("euro sign") << "€€€" << false << false << "€€€" << true;
    // A character that Windows-1252 lacks in the expression does not match the literal question
    // mark in the value.
    QTest::newRow("character outside Windows-1252") << "a\u0101" << false << false << "a?" << false;
}

void TestAdvancedSearch::matchesValue()
{
    QFETCH(QString, expression);
    QFETCH(bool, matchCase);
    QFETCH(bool, exact);
    QFETCH(QString, value);
    const AdvancedSearch search(expression, matchCase, exact);
    // Values are compared as Windows-1252 bytes, so each test value is encoded before matching.
    QTEST(search.matches(Cp1252::encode(value)), "matches");
}

void TestAdvancedSearch::searchesItems_data()
{
    QTest::addColumn<ItemRecord>("item");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("matches");

    // Case is ignored for the reference too, so A-17 is found by a-17.
    QTest::newRow("reference") << item("A-17", {}) << "a-17" << true;
    // Remarks are not searched, while the photo path, custom fields and a value at index 25 are.
    QTest::newRow("only in the remarks") << item("001", {{V::Remarques, "rare euro"}}) << "euro" << false;
    QTest::newRow("photo path") << item("001", {{V::Photo, "c:/photos/euro.jpg|"}}) << "euro" << true;
    QTest::newRow("custom field") << item("001", {{ItemValue::custom(10), "euro"}}) << "euro" << true;
    QTest::newRow("value beyond the usual ones") << item("001", {{25, "euro"}}, 26) << "euro" << true;
    // Each value is matched on its own, so eu and ro held in two values never join into euro.
    QTest::newRow("across two values") << item("001", {{V::Type, "eu"}, {V::Annee, "ro"}}) << "euro" << false;
    // With no values at all, the reference alone still matches.
    QTest::newRow("item without values") << item("euro", {}, 0) << "euro" << true;
}

void TestAdvancedSearch::searchesItems()
{
    QFETCH(ItemRecord, item);
    QFETCH(QString, expression);
    QTEST(AdvancedSearch(expression, false, false).matches(item), "matches");
}

void TestAdvancedSearch::listsEachItemOnceWithItsFolder()
{
    Folders folders("Pièces\nBillets\n");
    // This item matches through its reference, its Type and its Pays, yet it must yield a single
    // row.
    const ItemRecord twice = item("euro", {{V::Type, "Euro"}, {V::Pays, "Europe"}});
    folders.write("Pièces", {twice, item("002", {{V::Type, "Franc"}})});
    folders.write("Billets", {item("003", {{V::Pays, "EUROPE"}, {V::Remarques, "note"}})});
    CollectionSession& session = folders.session();
    QList<AdvancedSearch::Row> rows;
    QStringList started;
    const auto outcome =
        AdvancedSearch("euro", false, false).run(session, folders.all(), rows, [&](const QString& f) {
            started << f;
        });
    QVERIFY(outcome.done);
    QCOMPARE(started, QStringList({"Pièces", "Billets"}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].folder, QString("Pièces"));
    QCOMPARE(rows[0].item, twice);
    QCOMPARE(rows[1].folder, QString("Billets"));
    // The row keeps every value, the remarks too.
    QCOMPARE(rows[1].item.valueText(V::Remarques), QString("note"));
}

void TestAdvancedSearch::searchesTheGivenFoldersInOrder()
{
    // The tab nests B under A, and the indices follow tree order, so 2 is C and 1 is B.
    Folders folders("A\n\tB\nC\n");
    for (const char* f : {"A", "B", "C"})
        folders.write(f, {item(f, {{V::Type, "x"}})});
    CollectionSession& session = folders.session();
    QList<AdvancedSearch::Row> rows;
    // Rows follow the order of the indices passed, not the tree order, and A is left out.
    QVERIFY(AdvancedSearch("x", false, false).run(session, {2, 1}, rows).done);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].folder, QString("C"));
    QCOMPARE(rows[1].folder, QString("B"));
}

void TestAdvancedSearch::foldersWithoutFileAreSkipped()
{
    // Vide gets no file, and it is passed over without any error text.
    Folders folders("Vide\nPlein\n");
    folders.write("Plein", {item("001", {{V::Type, "x"}})});
    CollectionSession& session = folders.session();
    QList<AdvancedSearch::Row> rows;
    const auto outcome = AdvancedSearch("x", false, false).run(session, folders.all(), rows);
    QVERIFY(outcome.done);
    QVERIFY(outcome.text.isEmpty());
    QCOMPARE(rows.size(), 1);
}

void TestAdvancedSearch::emptyTreeEndsWithNoRow()
{
    // With an empty tree, the Orphelin file is never reached, and the run still ends done with no
    // row.
    Folders folders;
    folders.write("Orphelin", {item("001", {{V::Type, "x"}})});
    CollectionSession& session = folders.session();
    QList<AdvancedSearch::Row> rows;
    QVERIFY(AdvancedSearch("x", false, false).run(session, folders.all(), rows).done);
    QVERIFY(rows.isEmpty());
}

void TestAdvancedSearch::damagedFileStopsTheSearch()
{
    Folders folders("A\nB\n");
    // A gets a raw, damaged file ahead of B's valid one.
    folders.writeRaw("A", QByteArray("\xff\x00\x00\x00\x01\x00\x00\x00", 8));
    folders.write("B", {item("001", {{V::Type, "x"}})});
    CollectionSession& session = folders.session();
    QList<AdvancedSearch::Row> rows;
    const auto outcome = AdvancedSearch("x", false, false).run(session, folders.all(), rows);
    // The run stops at A with an error text, so B's matching item never becomes a row.
    QVERIFY(!outcome.done);
    QCOMPARE(outcome.kind, CollectionSession::Outcome::Kind::Error);
    QVERIFY(!outcome.text.isEmpty());
    QVERIFY(rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestAdvancedSearch)
#include "tst_advancedsearch.moc"
