#include "store/codec.h"
#include "store/cotereader.h"
#include "store/photovalue.h"
#include "store/textfold.h"

#include <QtTest>

class TestStoreTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void codecRoundTripsEveryByte();
    void codecMapsCharacters_data();
    void codecMapsCharacters();
    void firstUnencodable_data();
    void firstUnencodable();
    void coteReader_data();
    void coteReader();
    void photoSplit_data();
    void photoSplit();
    void foldsOnlyAsciiLetters();
};

void TestStoreTexts::codecRoundTripsEveryByte()
{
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
    QTest::newRow("outside the code page") << QStringLiteral("Ω😀x") << QByteArray("??x");
}

void TestStoreTexts::codecMapsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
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
    QTest::newRow("undefined bytes kept as C1")
        << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QString();
    QTest::newRow("l with stroke") << QStringLiteral("50 złotych") << QStringLiteral("ł");
    QTest::newRow("first of several") << QStringLiteral("Ω puis ł") << QStringLiteral("Ω");
    QTest::newRow("emoji is one character") << QStringLiteral("Pièce 😀 rare") << QStringLiteral("😀");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + u'x' << QString(QChar(0xD83D));
    QTest::newRow("other C1 control") << QStringLiteral("a\u0080b") << QStringLiteral("\u0080");
}

void TestStoreTexts::firstUnencodable()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QCOMPARE(Cp1252::firstUnencodable(text).toString(), first);
    QCOMPARE(Cp1252::canEncode(text), first.isEmpty());
    const QString expected =
        first.isEmpty() ? QString()
                        : QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.").arg(first);
    QCOMPARE(Cp1252::refusal(text), expected);
    // What is refused is exactly what would come back as "?".
    QCOMPARE(Cp1252::decode(Cp1252::encode(text)) == text, first.isEmpty());
}

void TestStoreTexts::coteReader_data()
{
    QTest::addColumn<QString>("cote");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    QTest::newRow("comma amount") << QStringLiteral("12,50 €") << true << 12.5;
    QTest::newRow("blanks around") << QStringLiteral("  7 CAD  ") << true << 7.0;
    QTest::newRow("empty") << QString() << true << 0.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << true << 0.0;
    QTest::newRow("negative") << QStringLiteral("-3,25 €") << true << -3.25;
    QTest::newRow("no blank") << QStringLiteral("12,50") << false << 0.0;
    QTest::newRow("not a number") << QStringLiteral("douze €") << false << 0.0;
    QTest::newRow("point is not the separator") << QStringLiteral("12.5 €") << false << 0.0;
    QTest::newRow("no digit grouping") << QStringLiteral("1\u202F000 €") << false << 0.0;
}

void TestStoreTexts::coteReader()
{
    QFETCH(QString, cote);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const auto got = CoteReader::read(cote);
    QCOMPARE(got.has_value(), readable);
    if (readable)
        QCOMPARE(*got, value);

    // The decimal separator is the user's.
    QCOMPARE(CoteReader::read(u"12.5 $", QLocale(QLocale::English, QLocale::UnitedStates)).value_or(-1),
             12.5);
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
    QCOMPARE(TextFold::foldAscii(u"FRANCE Île Ébène"), QStringLiteral("france Île Ébène"));
    QVERIFY(TextFold::equalsFolded(u"France", u"fRANCE"));
    QVERIFY(!TextFold::equalsFolded(u"Frânce", u"FRÂNCE"));
}

QTEST_GUILESS_MAIN(TestStoreTexts)
#include "tst_storetexts.moc"
