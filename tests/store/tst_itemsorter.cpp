/*
 * Checks ItemSorter against fixed cases: the names each SortKey has in settings and in menus, the
 * value slot it reads, how compareTexts orders two byte strings, and how sort reorders an ItemList
 * by one key in either direction. withField builds records so that only the slot the key names can
 * decide the order, and each sorted result is checked against the positions the records had
 * before. A seeded random list then checks every adjacent pair of a sorted result against
 * compareTexts, and checks that equal texts keep their file order, descending included.
 */
#include "store/itemsorter.h"

#include <QRandomGenerator>
#include <QtTest>

// Lets SortKey be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(SortKey)

namespace {

// Record i carries text in the field the key compares; the other fields get
// values that would sort the other way, so a wrong field shows.
ItemRecord withField(SortKey key, int i, const QByteArray& text)
{
    // Every value starts as 99 - i, so records 0, 1 and 2 get "99", "98" and "97" and a sort on
    // any other slot would put later records first; 19 slots hold every field index tested here, 0
    // to 5.
    QList<QByteArray> values(19, QByteArray::number(99 - i));
    const int field = ItemSorter::valueIndex(key);
    // Reference has no value slot (valueIndex gives -1), so its text goes in the caption and the
    // values are all filler.
    if (field < 0)
        return ItemRecord(text, values);
    values[field] = text;
    // The caption is the record's position, which keeps records with equal texts distinct when
    // sorted lists are compared with the original.
    return ItemRecord(QByteArray::number(i), values);
}

} // namespace

class TestItemSorter : public QObject
{
    Q_OBJECT

private slots:
    void keyNames_data();
    void keyNames();
    void storedTextFallsBackToReference_data();
    void storedTextFallsBackToReference();
    void compareTexts_data();
    void compareTexts();
    void sort_data();
    void sort();
    void missingValueReadsEmpty_data();
    void missingValueReadsEmpty();
    void agreesWithCompareAndKeepsFileOrderOnTies_data();
    void agreesWithCompareAndKeepsFileOrderOnTies();
};

// Each row ties a key to its stored settings text, its menu caption and its value slot; Cote is
// the one key whose stored text, with a circumflex, differs from its caption.
void TestItemSorter::keyNames_data()
{
    QTest::addColumn<SortKey>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("field");
    QTest::newRow("reference") << SortKey::Reference << "Référence"
                               << "Référence" << -1;
    QTest::newRow("type") << SortKey::Type << "Type"
                          << "Type" << 0;
    QTest::newRow("annee") << SortKey::Annee << "Année"
                           << "Année" << 1;
    QTest::newRow("quantite") << SortKey::Quantite << "Quantité"
                              << "Quantité" << 5;
    QTest::newRow("cote stored with circumflex") << SortKey::Cote << "Côte"
                                                 << "Cote" << 4;
    QTest::newRow("pays") << SortKey::Pays << "Pays"
                          << "Pays" << 3;
}

void TestItemSorter::keyNames()
{
    QFETCH(SortKey, key);
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(int, field);
    QCOMPARE(ItemSorter::storedText(key), stored);
    QCOMPARE(ItemSorter::menuCaption(key), caption);
    QCOMPARE(ItemSorter::valueIndex(key), field);
    // fromStored must invert storedText for every key, the circumflexed Côte included.
    QCOMPARE(ItemSorter::fromStored(stored), key);
}

void TestItemSorter::storedTextFallsBackToReference_data()
{
    QTest::addColumn<QString>("stored");
    // Only an exact stored text selects a key: the caption spelling, an empty string, another
    // letter case or a word that names no key all give Reference.
    QTest::newRow("cote without circumflex") << "Cote";
    QTest::newRow("empty") << "";
    QTest::newRow("other case") << "type";
    QTest::newRow("etat is never a key") << "Etat";
}

void TestItemSorter::storedTextFallsBackToReference()
{
    QFETCH(QString, stored);
    QCOMPARE(ItemSorter::fromStored(stored), SortKey::Reference);
}

void TestItemSorter::compareTexts_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("sign");
    // Texts compare byte by byte, never as numbers: '1' is below '9', so "10" and "1000" come
    // first.
    QTest::newRow("10 before 9") << QByteArray("10") << QByteArray("9") << -1;
    QTest::newRow("1000 before 999") << QByteArray("1000") << QByteArray("999") << -1;
    // An empty text is below any other, and a text that is a prefix of another is below it, as the
    // "ab" row checks from the other side.
    QTest::newRow("empty first") << QByteArray() << QByteArray("A") << -1;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 0;
    QTest::newRow("prefix first") << QByteArray("ab") << QByteArray("a") << 1;
    // ASCII letters are folded, so a to z compare equal to A to Z.
    QTest::newRow("a to z folded") << QByteArray("semeuse") << QByteArray("SEMEUSE") << 0;
    // Folding goes to upper case: 'b' becomes 'B' (0x42), below '_' (0x5F); folding to lower case
    // would keep 0x62 and put it after.
    QTest::newRow("folded before comparing") << QByteArray("b") << QByteArray("_") << -1;
    // Bytes compare unsigned, so 0xC9 is above 'Z' (0x5A); 0xE9 stays above 0xC9 because bytes
    // outside a to z are not folded.
    QTest::newRow("accented capital after Z") << QByteArray("Z") << QByteArray("\xC9") << -1;
    QTest::newRow("accented letters not folded") << QByteArray("\xE9") << QByteArray("\xC9") << 1;
    QTest::newRow("cote as text") << QByteArray("100,00 \x80") << QByteArray("20 \x80") << -1;
    // A zero byte is a character, not an end: "A" is a prefix of the two-byte "A\0" and so comes
    // first.
    QTest::newRow("zero byte is a character") << QByteArray("A") << QByteArray("A\0", 2) << -1;
    QTest::newRow("high bytes unsigned") << QByteArray("\xFF") << QByteArray("~") << 1;
}

void TestItemSorter::compareTexts()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, sign);
    // Only the sign matters, clamped to -1..1, and swapping the arguments must flip it, so the
    // order is antisymmetric.
    QCOMPARE(qBound(-1, ItemSorter::compareTexts(a, b), 1), sign);
    QCOMPARE(qBound(-1, ItemSorter::compareTexts(b, a), 1), -sign);
}

void TestItemSorter::sort_data()
{
    QTest::addColumn<SortKey>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QByteArrayList>("texts");
    // Positions in texts, in the expected order.
    QTest::addColumn<QList<int>>("order");

    // Ascending gives "", "002", "10", "1000", "9", "999"; with no ties, descending is the exact
    // reverse.
    const QByteArrayList refs{"9", "1000", "002", "999", "10", ""};
    QTest::newRow("reference ascending")
        << SortKey::Reference << true << refs << QList<int>{5, 2, 4, 1, 0, 3};
    QTest::newRow("reference descending")
        << SortKey::Reference << false << refs << QList<int>{3, 0, 1, 4, 2, 5};

    // Folded to upper case these read B, 0xC9 CU, A, Z, _X, A: "a" and "A" tie, and '_' (0x5F)
    // falls between Z and 0xC9.
    const QByteArrayList types{"b",
                               "\xC9"
                               "cu",
                               "a",
                               "Z",
                               "_x",
                               "A"};
    QTest::newRow("type ascending, equal folded texts in file order")
        << SortKey::Type << true << types << QList<int>{2, 5, 0, 3, 4, 1};
    // Descending reverses the distinct texts yet still keeps the tied "a" (2) before "A" (5), so
    // it is not a plain reversal of the ascending result.
    QTest::newRow("type descending, equal folded texts in file order")
        << SortKey::Type << false << types << QList<int>{1, 4, 3, 0, 2, 5};

    // Shorter prefixes come first ("5 franc" before "5 francs"), and the two Semeuse argent
    // spellings tie once folded, so they stay in file order.
    const QByteArrayList longTypes{"5 francs Semeuse argent", "5 francs",         "5 FRANCS SEMEUSE ARGENT",
                                   "5 francs Hercule",        "5 francs Semeuse", "5 franc"};
    QTest::newRow("type, texts sharing their first bytes")
        << SortKey::Type << true << longTypes << QList<int>{5, 1, 3, 4, 0, 2};

    // Years and quantities are compared as text too: "999" sorts after "2001", "10" before "2",
    // and the empty year comes first.
    const QByteArrayList years{"2001", "", "1960", "999"};
    QTest::newRow("annee ascending") << SortKey::Annee << true << years << QList<int>{1, 2, 0, 3};
    QTest::newRow("annee descending") << SortKey::Annee << false << years << QList<int>{3, 0, 2, 1};

    const QByteArrayList quantities{"9", "10", "2"};
    QTest::newRow("quantite ascending") << SortKey::Quantite << true << quantities << QList<int>{1, 2, 0};
    QTest::newRow("quantite descending") << SortKey::Quantite << false << quantities << QList<int>{0, 2, 1};

    // Cote compares the amount as text: "100,00" precedes "12,5" at their second byte ('0' < '2'),
    // and both precede "20".
    const QByteArrayList cotes{"20 \x80", "", "100,00 \x80", "12,5 \x80"};
    QTest::newRow("cote ascending") << SortKey::Cote << true << cotes << QList<int>{1, 2, 3, 0};
    QTest::newRow("cote descending") << SortKey::Cote << false << cotes << QList<int>{0, 3, 2, 1};

    // "allemagne" is folded and so leads, and the name starting with byte 0xC9 comes after every
    // ASCII letter.
    const QByteArrayList countries{"France", "\xC9gypte", "allemagne", "Belgique"};
    QTest::newRow("pays ascending") << SortKey::Pays << true << countries << QList<int>{2, 3, 0, 1};
    QTest::newRow("pays descending") << SortKey::Pays << false << countries << QList<int>{1, 0, 3, 2};

    // One item and no item check that sort accepts lists too short to reorder.
    QTest::newRow("one item") << SortKey::Type << false << QByteArrayList{"x"} << QList<int>{0};
    QTest::newRow("no item") << SortKey::Type << true << QByteArrayList{} << QList<int>{};
}

void TestItemSorter::sort()
{
    QFETCH(SortKey, key);
    QFETCH(bool, ascending);
    QFETCH(QByteArrayList, texts);
    QFETCH(QList<int>, order);
    ItemList items;
    for (int i = 0; i < texts.size(); ++i)
        items.append(withField(key, i, texts[i]));
    // Keeps the unsorted copy so that each expected position can be looked up by its place in
    // texts.
    const ItemList original = items;

    ItemSorter::sort(items, key, ascending);

    QCOMPARE(items.size(), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(items[i], original[order[i]]);
}

void TestItemSorter::missingValueReadsEmpty_data()
{
    QTest::addColumn<SortKey>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("shortAt");
    QTest::newRow("quantite ascending: first") << SortKey::Quantite << true << 0;
    QTest::newRow("quantite descending: last") << SortKey::Quantite << false << 2;
    QTest::newRow("pays ascending: first") << SortKey::Pays << true << 0;
}

void TestItemSorter::missingValueReadsEmpty()
{
    QFETCH(SortKey, key);
    QFETCH(bool, ascending);
    QFETCH(int, shortAt);
    // The middle record has only three values, so slot 5 (Quantite) and slot 3 (Pays) lie past its
    // end and read as empty.
    ItemList items{withField(key, 0, "5"), ItemRecord("short", {"Type", "1960", "TB"}),
                   withField(key, 2, "1")};

    ItemSorter::sort(items, key, ascending);

    // An empty value is the smallest text, so the short record comes first ascending and last
    // descending.
    QCOMPARE(items[shortAt].caption(), QByteArrayView("short"));
    // Sorting reads the missing slot without adding it: the record still has three values.
    QCOMPARE(items[shortAt].valueCount(), 3);
}

void TestItemSorter::agreesWithCompareAndKeepsFileOrderOnTies_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::newRow("ascending") << true;
    QTest::newRow("descending") << false;
}

void TestItemSorter::agreesWithCompareAndKeepsFileOrderOnTies()
{
    QFETCH(bool, ascending);
    // Few letters and long shared beginnings give many ties and many texts
    // that differ only after their first eight bytes.
    QRandomGenerator random(1234);
    // The literal is split after \x80 so that "0" is not read as one more hex digit, and the size
    // is passed so exactly these nine bytes are taken.
    const QByteArray letters("aAbB \xE9\xC9\x80"
                             "0",
                             9);
    ItemList items;
    // The seed is fixed, so these 3000 records are the same on every run.
    for (int i = 0; i < 3000; ++i) {
        QByteArray text = random.bounded(2) ? QByteArray("5 francs ") : QByteArray();
        const int extra = random.bounded(4);
        for (int k = 0; k < extra; ++k)
            text.append(letters[random.bounded(int(letters.size()))]);
        // The caption is the file position i, used below to check that ties keep file order.
        items.append(ItemRecord(QByteArray::number(i), {text}));
    }

    ItemSorter::sort(items, SortKey::Type, ascending);

    for (int i = 1; i < items.size(); ++i) {
        // Every neighbouring pair must be in order for the direction, c <= 0 ascending and c >= 0
        // descending; a failure prints its index.
        const int c = ItemSorter::compareTexts(items[i - 1].value(0), items[i].value(0));
        QVERIFY2(ascending ? c <= 0 : c >= 0, qPrintable(QString::number(i)));
        // Equal texts must keep increasing captions, which makes the sort stable in both
        // directions.
        if (c == 0)
            QVERIFY(items[i - 1].caption().toInt() < items[i].caption().toInt());
    }
}

QTEST_GUILESS_MAIN(TestItemSorter)
#include "tst_itemsorter.moc"
