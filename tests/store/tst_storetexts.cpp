/*
 * Tests three text helpers of the store. Cp1252 converts between QString and the single-byte
 * encoding of stored values, and PhotoValue::split cuts a photo value at its first bar. TextFold
 * folds only ASCII letters for case-blind comparison and holds the byte table used for sorting.
 * The folding test checks each TextFold entry point against the others and against the codec, so
 * the QString path, the byte path and kFoldTable must agree. initTestCase sets a French default
 * locale before any test runs.
 */
#include "store/codec.h"
#include "store/photovalue.h"
#include "store/textfold.h"

#include <QtTest>

class TestStoreTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any test, so locale-dependent code sees the same locale on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void codecRoundTripsEveryByte();
    void codecMapsCharacters_data();
    void codecMapsCharacters();
    void firstUnencodable_data();
    void firstUnencodable();
    void photoSplit_data();
    void photoSplit();
    void foldsOnlyAsciiLetters();
    void folding_data();
    void folding();
    void orderingFold_data();
    void orderingFold();
};

void TestStoreTexts::codecRoundTripsEveryByte()
{
    // Each byte from 0 to 255 must decode to exactly one character and encode back unchanged,
    // including the bytes the code page leaves undefined.
    QByteArray every(256, '\0');
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    const QString text = Cp1252::decode(every);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Cp1252::encode(text), every);
}

void TestStoreTexts::codecMapsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("euro") << QStringLiteral("12,5 €") << QByteArray("12,5 \x80");
    QTest::newRow("accents") << QStringLiteral("Année Côte Œuvre")
                             << QByteArray("Ann\xE9"
                                           "e C\xF4te \x8C"
                                           "uvre");
    QTest::newRow("quotes and dashes")
        << QStringLiteral("‘’“”–—…") << QByteArray("\x91\x92\x93\x94\x96\x97\x85");
    // Each character outside the code page becomes one '?', even the emoji that takes two UTF-16
    // units.
    QTest::newRow("outside the code page") << QStringLiteral("Ω😀x") << QByteArray("??x");
}

void TestStoreTexts::codecMapsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
    // Decoding is compared only when nothing was replaced, since '?' cannot give back the
    // character it replaced.
    if (!bytes.contains('?'))
        QCOMPARE(Cp1252::decode(bytes), text);
    QCOMPARE(Cp1252::canEncode(text), !bytes.contains('?'));
}

void TestStoreTexts::firstUnencodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first"); // empty: the whole text can be stored
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("Latin-1") << QStringLiteral("Année côte ÿ × ¤ «»") << QString();
    QTest::newRow("0x80 to 0x9F") << QStringLiteral("12 € Œuvre œ Š š Ž ž Ÿ ƒ ‰ ™ † • …") << QString();
    // The undefined bytes decode to C1 characters of the same value, so these characters can be
    // stored.
    QTest::newRow("undefined bytes kept as C1")
        << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QString();
    QTest::newRow("l with stroke") << QStringLiteral("50 złotych") << QStringLiteral("ł");
    QTest::newRow("first of several") << QStringLiteral("Ω puis ł") << QStringLiteral("Ω");
    QTest::newRow("emoji is one character") << QStringLiteral("Pièce 😀 rare") << QStringLiteral("😀");
    // A lone high surrogate is refused on its own, without the letter after it.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + u'x' << QString(QChar(0xD83D));
    // U+0080 is refused because byte 0x80 decodes to the euro sign.
    QTest::newRow("other C1 control") << QStringLiteral("a\u0080b") << QStringLiteral("\u0080");
}

void TestStoreTexts::firstUnencodable()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QCOMPARE(Cp1252::firstUnencodable(text).toString(), first);
    QCOMPARE(Cp1252::canEncode(text), first.isEmpty());
    // The message quotes the first unencodable character and is empty when the whole text can be
    // stored.
    const QString expected =
        first.isEmpty() ? QString()
                        : QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.").arg(first);
    QCOMPARE(Cp1252::refusal(text), expected);
    // What is refused is exactly what would come back as "?".
    QCOMPARE(Cp1252::decode(Cp1252::encode(text)) == text, first.isEmpty());
}

void TestStoreTexts::photoSplit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("hasSecond");
    QTest::newRow("first only") << "C:\\a.jpg"
                                << "C:\\a.jpg"
                                << "" << false;
    // hasSecond is true whenever a bar is present, even with nothing after it, and false without
    // one. Further bars stay in the second part.
    QTest::newRow("second only") << "|C:\\b.jpg"
                                 << ""
                                 << "C:\\b.jpg" << true;
    QTest::newRow("split at the first bar") << "a|b|c"
                                            << "a"
                                            << "b|c" << true;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << false;
    QTest::newRow("first then empty second") << "C:\\Photos\\a.jpg|"
                                             << "C:\\Photos\\a.jpg"
                                             << "" << true;
}

void TestStoreTexts::photoSplit()
{
    QFETCH(QString, value);
    const PhotoValue p = PhotoValue::split(value);
    QTEST(p.first, "first");
    QTEST(p.second, "second");
    QTEST(p.hasSecond, "hasSecond");
}

void TestStoreTexts::foldsOnlyAsciiLetters()
{
    // Only A to Z change; accented capitals such as Î and É stay as they are.
    QCOMPARE(TextFold::foldAscii(u"FRANCE Île Ébène"), QStringLiteral("france Île Ébène"));
    QVERIFY(TextFold::equalsFolded(u"France", u"fRANCE"));
    QVERIFY(!TextFold::equalsFolded(u"Frânce", u"FRÂNCE"));
}

// stored: a value as a file holds it; typed: what it is compared with.
void TestStoreTexts::folding_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("equal");
    QTest::newRow("A to Z") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                            << "abcdefghijklmnopqrstuvwxyz" << true;
    QTest::newRow("a to z against capitals") << "abcdefghijklmnopqrstuvwxyz"
                                             << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << true;
    // These signs sit 32 apart like the letters, just before A and a or just after Z and z, and
    // must not fold.
    QTest::newRow("at sign is not a backquote") << "@"
                                                << "`" << false;
    QTest::newRow("bracket is not a brace") << "["
                                            << "{" << false;
    QTest::newRow("boundaries unchanged") << "@[`{"
                                          << "@[`{" << true;
    QTest::newRow("accented capital") << "É"
                                      << "é" << false;
    // Builds U+00C0 to U+00DE and each character plus 32. These Latin-1 capitals are not folded,
    // so they match only themselves.
    QString capitals, smalls;
    for (char16_t c = 0xC0; c <= 0xDE; ++c) {
        capitals += QChar(c);
        smalls += QChar(char16_t(c + 32));
    }
    QTest::newRow("Latin-1 capitals") << capitals << smalls << false;
    QTest::newRow("Latin-1 capitals themselves") << capitals << capitals << true;
    QTest::newRow("euro") << "12 €"
                          << "12 €" << true;
    QTest::newRow("undefined byte") << QString(QChar(0x81)) << QString(QChar(0x81)) << true;
    QTest::newRow("lengths differ") << "ab"
                                    << "a" << false;
    QTest::newRow("empty") << ""
                           << "" << true;
    // A typed "ł" would encode to '?', yet it must not match a stored '?'.
    QTest::newRow("unencodable against a question mark") << "?"
                                                         << "ł" << false;
}

void TestStoreTexts::folding()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, equal);
    QCOMPARE(TextFold::equalsFolded(stored, typed), equal);
    QCOMPARE(TextFold::equalsFolded(typed, stored), equal);
    QCOMPARE(TextFold::foldAscii(stored) == TextFold::foldAscii(typed), equal);
    // Starts longer than any result, so the comparison below also checks that foldAsciiInto
    // replaces the whole content instead of writing over its start.
    QByteArray folded("left over from a longer value");
    TextFold::foldAsciiInto(Cp1252::encode(stored), folded);
    QCOMPARE(folded, Cp1252::encode(TextFold::foldAscii(stored)));
    // The display rules compare decoded bytes: "ł" does not match a stored "?".
    QCOMPARE(TextFold::storedEqualsFolded(Cp1252::encode(stored), QStringView(TextFold::foldAscii(typed))),
             equal);
    // Each folded byte must equal kFoldTable at the stored byte, so the table and foldAscii agree
    // on every byte tested.
    for (qsizetype i = 0; i < folded.size(); ++i)
        QCOMPARE(TextFold::kFoldTable[quint8(Cp1252::encode(stored)[i])], quint8(folded[i]));
    // Bytes compare as texts only where the typed text can be stored.
    if (Cp1252::canEncode(typed)) {
        const QByteArray wanted = Cp1252::encode(TextFold::foldAscii(typed));
        QCOMPARE(folded == wanted, equal);
        QCOMPARE(TextFold::storedEqualsFolded(Cp1252::encode(stored), wanted), equal);
        // Appending "-x" checks the prefix test against QString::startsWith on the folded texts.
        QCOMPARE(TextFold::storedStartsWithFolded(Cp1252::encode(stored + QStringLiteral("-x")), wanted),
                 TextFold::foldAscii(stored + QStringLiteral("-x")).startsWith(TextFold::foldAscii(typed)));
    }
}

// Lists sort on the capital letters: the six signs between Z and a come after them.
void TestStoreTexts::orderingFold_data()
{
    QTest::addColumn<char>("first");
    QTest::addColumn<char>("second");
    QTest::addColumn<int>("order");
    QTest::newRow("a as A") << 'a' << 'A' << 0;
    QTest::newRow("z as Z") << 'z' << 'Z' << 0;
    QTest::newRow("b before underscore") << 'b' << '_' << -1;
    QTest::newRow("B before underscore") << 'B' << '_' << -1;
    QTest::newRow("z before bracket") << 'z' << '[' << -1;
    QTest::newRow("Z before backquote") << 'Z' << '`' << -1;
    QTest::newRow("at sign before a") << '@' << 'a' << -1;
    QTest::newRow("brace after z") << '{' << 'z' << 1;
    QTest::newRow("digit before letter") << '9' << 'A' << -1;
    // The byte 0xC9 stays apart from 0xE9 and sorts first.
    QTest::newRow("accented capital apart") << char(0xC9) << char(0xE9) << -1;
}

void TestStoreTexts::orderingFold()
{
    QFETCH(char, first);
    QFETCH(char, second);
    QFETCH(int, order);
    const int a = TextFold::kOrderingFold[quint8(first)];
    const int b = TextFold::kOrderingFold[quint8(second)];
    // Turns the two table entries into -1, 0 or 1 for comparison with the expected order.
    QCOMPARE((a > b) - (a < b), order);
}

QTEST_GUILESS_MAIN(TestStoreTexts)
#include "tst_storetexts.moc"
