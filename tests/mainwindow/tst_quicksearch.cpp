/*
 * Checks QuickSearch on item lists built in memory. findNext finds the next item whose value
 * equals a whole typed text, and findReference finds the first item whose reference begins with a
 * prefix. The messages are the French texts shown when nothing is found. Successive findNext calls
 * on one object share its position: each search continues after the last hit and wraps to the top
 * after the last item. It keeps answering -1 until the text changes or restart() is called. The
 * helpers give each item 19 empty values and fill only those a test needs.
 */
#include "mainwindow/quicksearch.h"

#include <QtTest>

namespace {

// Ten items whose Etat (value 2) is TB for rows 2 and 7 only.
ItemList etats(int count)
{
    ItemList items;
    for (int i = 0; i < count; ++i) {
        // Value 0 holds the type and value 2 the Etat; the other values stay empty.
        QList<QByteArray> values(19);
        values[0] = "Pièce";
        values[2] = (i == 2 || i == 7) ? "TB" : "SUP";
        // The reference is the row number padded to three digits, so row 7 becomes "007".
        items.append(ItemRecord(QByteArray::number(i).rightJustified(3, '0'), values));
    }
    return items;
}

ItemRecord typed(const char* ref, const QByteArray& type)
{
    QList<QByteArray> values(19);
    values[0] = type;
    return ItemRecord(ref, values);
}

} // namespace

class TestQuickSearch : public QObject
{
    Q_OBJECT

private slots:
    void wrapsAfterTheLastItem();
    void repeatsNotFoundUntilTheTextChanges();
    void wholeValues_data();
    void wholeValues();
    void neverSearchesTheReference();
    void positionPastTheEnd();
    void reference_data();
    void reference();
    void messages();
};

void TestQuickSearch::wrapsAfterTheLastItem()
{
    const ItemList items = etats(8); // item 7 is the last
    QuickSearch search;
    QCOMPARE(search.findNext(items, "tb"), 2);
    QCOMPARE(search.findNext(items, "tb"), 7);
    // The hit was on the last item, so the position has wrapped to 0 instead of standing at 8. The
    // next search then starts from the top and finds row 2.
    QCOMPARE(search.position(), 0);
    QCOMPARE(search.findNext(items, "tb"), 2);
}

void TestQuickSearch::repeatsNotFoundUntilTheTextChanges()
{
    const ItemList items = etats(10);
    QuickSearch search;
    QCOMPARE(search.findNext(items, "tb"), 2);
    QCOMPARE(search.findNext(items, "tb"), 7);
    // The search from row 8 reaches the end of the ten items without a hit, so it gives -1 rather
    // than wrapping back to row 2.
    QCOMPARE(search.findNext(items, "tb"), -1);
    QCOMPARE(search.findNext(items, "TB"), -1); // the same text once folded
    // The repeated not-found leaves the position after the last hit, 7 + 1.
    QCOMPARE(search.position(), 8);
    QCOMPARE(search.findNext(items, "sup"), 0); // a new text starts from the top
    QCOMPARE(search.findNext(items, "tb"), 2);
    search.findNext(items, "tb");
    search.restart(); // the find box opened again
    QCOMPARE(search.findNext(items, "tb"), 2);
}

void TestQuickSearch::wholeValues_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    // Only the whole value counts: "Franc" is just the start of "Franc semeuse".
    QTest::newRow("part of a value") << QByteArray("Franc semeuse") << "Franc" << false;
    QTest::newRow("a to z folded") << QByteArray("FRANC") << "franc" << true;
    QTest::newRow("accents not folded") << QByteArray("FRANC \xC9") << QString::fromUtf8("franc é") << false;
    QTest::newRow("accents equal") << QByteArray("Pi\xE8"
                                                 "ce")
                                   << QString::fromUtf8("PIèCE") << true;
    QTest::newRow("blanks count") << QByteArray(" Franc") << "Franc" << false;
    QTest::newRow("euro sign") << QByteArray("\x80") << QString::fromUtf8("€") << true;
    // A character the files cannot hold would be written as "?": it must not match one.
    QTest::newRow("unencodable") << QByteArray("?") << QString::fromUtf8("ł") << false;
}

void TestQuickSearch::wholeValues()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, text);
    QFETCH(bool, found);
    // Item "autre" never equals any of the texts, so a match can only be row 1.
    const ItemList items{typed("001", "autre"), typed("002", type)};
    QuickSearch search;
    QCOMPARE(search.findNext(items, text), found ? 1 : -1);
}

void TestQuickSearch::neverSearchesTheReference()
{
    const ItemList items{typed("005", "Franc")};
    QuickSearch search;
    // The reference is not among the values findNext looks at; only findReference sees it.
    QCOMPARE(search.findNext(items, "005"), -1);
    QCOMPARE(QuickSearch::findReference(items, "005"), 0);
}

void TestQuickSearch::positionPastTheEnd()
{
    ItemList items = etats(10);
    QuickSearch search;
    search.findNext(items, "tb");
    search.findNext(items, "tb"); // position 8
    // The stored position 8 now lies beyond the five remaining items, and the search must still
    // end with -1.
    items.resize(5);              // items removed meanwhile
    QCOMPARE(search.findNext(items, "tb"), -1);
}

void TestQuickSearch::reference_data()
{
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("row");
    const QStringList refs{"010", "005", "002", "5"};
    QTest::newRow("not a beginning") << QStringList{"005", "010"} << "5" << -1;
    // "005" at row 1 and "002" at row 2 both begin with "00". The first in list order wins, not
    // the lowest reference.
    QTest::newRow("first in list order") << refs << "00" << 1;
    QTest::newRow("sorted by reference") << QStringList{"002", "005", "010"} << "01" << 2;
    // "5" is not the start of "005", so only the reference "5" itself at row 3 matches.
    QTest::newRow("whole reference") << refs << "5" << 3;
    QTest::newRow("letter case aside") << QStringList{"x1", "AB-7"} << "ab" << 1;
    QTest::newRow("no trimming") << QStringList{"005"} << " 005" << -1;
    // An empty prefix begins every reference, so the first item is returned.
    QTest::newRow("empty text: the first item") << refs << "" << 0;
}

void TestQuickSearch::reference()
{
    QFETCH(QStringList, references);
    QFETCH(QString, prefix);
    QFETCH(int, row);
    ItemList items;
    for (const QString& r : references)
        items.append(typed(r.toLatin1().constData(), "x"));
    QCOMPARE(QuickSearch::findReference(items, prefix), row);
}

void TestQuickSearch::messages()
{
    // The plain message ends with a period; the reference message does not.
    QCOMPARE(QuickSearch::notFoundMessage("Bon"), QStringLiteral("Impossible de trouver \"Bon\"."));
    QCOMPARE(QuickSearch::referenceNotFoundMessage("5"),
             QStringLiteral("Impossible de trouver la référence \"5\""));
}

QTEST_GUILESS_MAIN(TestQuickSearch)
#include "tst_quicksearch.moc"
