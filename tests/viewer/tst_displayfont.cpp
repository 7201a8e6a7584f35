/*
 * Tests DisplayFont and PoliceFile, the code that turns a font setting into the bytes of a
 * Police.pm file and back. The tests build files in three ways: through serialize, from fixture
 * files, and from hand-made byte arrays that wrap a property stream in a header. They check the
 * bytes written, round trips through parse, and errors for damaged input, each of which must leave
 * the target font untouched. They also check conversion to and from QFont and point sizes, and
 * load and save against real files in a temporary directory.
 */
#include "options/displayfont.h"
#include "options/policefile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

// Registering the type lets DisplayFont be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(DisplayFont)

namespace {

// Spaces only help readability and are stripped before decoding, so "00 3010" gives three bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Prefixes the text with a single length byte, so "fdBoth" becomes the byte 6 followed by six
// characters.
QByteArray shortString(const QByteArray& text)
{
    return char(text.size()) + text;
}

// Reads a stored reference file from the component stream fixtures directory.
QByteArray fixture(const char* name)
{
    return readAll(QStringLiteral(PELMORA_FIXTURES "/componentstream/") + name);
}

// These 17 bytes, plus the 4-byte length, make the 21-byte header that the tests slice at offset
// 21.
const QByteArray kHeaderStart = hex("FF 0A00") + "TFONTDIALOG" + hex("00 3010");

// A Police.pm whose stream holds the given properties after the two names.
QByteArray policeWith(const QByteArray& properties)
{
    // The two zero bytes end the property list and the object. With no properties the stream is 4
    // + 12 + 12 + 2 = 30 bytes.
    const QByteArray stream =
        "TPF0" + shortString("TFontDialog") + shortString("FontDialog1") + properties + hex("00 00");
    QByteArray length(4, '\0');
    // The stream length is stored as a little-endian 32-bit value between the header start and the
    // stream.
    qToLittleEndian(quint32(stream.size()), length.data());
    return kHeaderStart + length + stream;
}

// Color and charset default to the values a fresh DisplayFont uses, so most rows name only a font,
// a height and a style.
DisplayFont font(const QString& name, int height, DisplayFont::Styles style = {},
                 quint32 color = DisplayFont::kWindowText, int charset = DisplayFont::kDefaultCharset)
{
    DisplayFont f;
    f.name = name;
    f.height = height;
    f.style = style;
    f.color = color;
    f.charset = charset;
    return f;
}

} // namespace

class TestDisplayFont : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void writesTheDefaultFontExactly();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void readsADesignerFile();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void everyTruncationFailsAndKeepsTheFont();
    void pointsAndPixels_data();
    void pointsAndPixels();
    void toAndFromQFont();
    void missingFileIsNotAnError();
    void savesAndLoads();
    void failedSaveReportsTheFile();
};

void TestDisplayFont::defaults()
{
    const DisplayFont start;
    QCOMPARE(start.name, QStringLiteral("Tahoma"));
    QCOMPARE(start.height, -11);
    QCOMPARE(start.pointSize(), 8);
    QCOMPARE(start.color, DisplayFont::kWindowText);
    QCOMPARE(start.style, DisplayFont::Styles());

    // Each field starts away from its default, so the comparisons prove that restoreFactoryFont
    // resets them.
    DisplayFont restored = font("Verdana", -16, DisplayFont::Bold | DisplayFont::Italic, 0x0000FF);
    restored.minFontSize = 9;
    restored.restoreFactoryFont();
    QCOMPARE(restored.name, QStringLiteral("MS Sans Serif"));
    QCOMPARE(restored.height, -11);
    QCOMPARE(restored.pointSize(), 8);
    QCOMPARE(restored.color, DisplayFont::kWindowText);
    QCOMPARE(restored.style, DisplayFont::Styles());
    QCOMPARE(restored.minFontSize, 9); // the dialog's own settings are not the font
}

void TestDisplayFont::writesTheDefaultFontExactly()
{
    // A default font must serialize byte for byte to the stored fixture.
    const QByteArray bytes = PoliceFile::serialize(DisplayFont());
    QCOMPARE(bytes, fixture("police-default.pm"));
    // The length field reads CF 00 00 00, the little-endian form of 0xCF.
    QCOMPARE(bytes.first(21), kHeaderStart + hex("CF000000"));
    // The whole file is the 21-byte header plus the 207 stream bytes that the length field
    // announces, 228 in all.
    QCOMPARE(bytes.size(), 21 + 0xCF);
}

void TestDisplayFont::readsBackWhatItWrote_data()
{
    QTest::addColumn<DisplayFont>("written");

    QTest::newRow("default") << DisplayFont();
    DisplayFont factory;
    factory.restoreFactoryFont();
    QTest::newRow("factory") << factory;
    QTest::newRow("every style") << font("Verdana", -16,
                                         DisplayFont::Bold | DisplayFont::Italic | DisplayFont::Underline |
                                             DisplayFont::StrikeOut);
    QTest::newRow("named colour and charset") << font("Arial", -13, DisplayFont::Italic, 0x0000FF, 204);
    QTest::newRow("colour and charset without names") << font("Arial", -12, {}, 0x00123456, 3);
    // A colour with its high bit set must still round-trip when no colour name matches it.
    QTest::newRow("system colour without name") << font("Arial", -12, {}, 0x80000019);
    // A name longer than 255 characters checks that long names survive a round trip.
    QTest::newRow("name of 300 characters") << font(QString(300, u'n'), -11);
    QTest::newRow("accented name") << font(QStringLiteral("Garamond Éd."), -15);
    // Characters that Windows-1252 cannot encode must still come back unchanged.
    QTest::newRow("name outside Windows-1252") << font(QStringLiteral("文泉驿正黑"), -15);
    DisplayFont limits;
    limits.minFontSize = 0;
    limits.maxFontSize = 72;
    limits.options = DisplayFont::Effects | DisplayFont::AnsiOnly | DisplayFont::ApplyButton;
    QTest::newRow("size limits and options") << limits;
}

void TestDisplayFont::readsBackWhatItWrote()
{
    QFETCH(DisplayFont, written);
    // The target starts with values different from every row, so a parse that skips a field makes
    // the comparison fail.
    DisplayFont back = font("Courier", -20, DisplayFont::Bold, 0x00FF00, 0);
    QString error;
    // A size limit of 0 is the default and is not written: it reads as the limit in force.
    if (written.minFontSize == 0)
        back.minFontSize = 0;
    // The error text becomes the failure message, so a failed parse reports why.
    QVERIFY2(PoliceFile::parse(PoliceFile::serialize(written), back, &error), qPrintable(error));
    QCOMPARE(back, written);
}

void TestDisplayFont::readsADesignerFile()
{
    DisplayFont f;
    f.minFontSize = 6;
    f.maxFontSize = 20;
    QString error;
    // The file sets only some properties. Its minFontSize and maxFontSize are preset to show that
    // absent properties keep the values in force.
    QVERIFY2(PoliceFile::parse(fixture("police-lefttop.pm"), f, &error), qPrintable(error));
    QCOMPARE(f.charset, 0);
    QCOMPARE(f.color, quint32(0x000080)); // clMaroon
    QCOMPARE(f.height, -13);
    QCOMPARE(f.name, QStringLiteral("Verdana"));
    QCOMPARE(f.style, DisplayFont::Bold | DisplayFont::Underline);
    QCOMPARE(f.options, DisplayFont::Options(DisplayFont::Effects | DisplayFont::LimitSize));
    // Absent from the file: the values in force stay.
    QCOMPARE(f.minFontSize, 6);
    QCOMPARE(f.maxFontSize, 20);
}

void TestDisplayFont::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QString bad = QStringLiteral("Format de flux incorrect");
    // Most rows damage a valid default file at one point and reuse the rest of its bytes.
    const QByteArray good = PoliceFile::serialize(DisplayFont());
    QTest::newRow("empty") << QByteArray() << bad;
    QTest::newRow("first byte not 0xFF") << "\xFE" + good.mid(1) << bad;
    QTest::newRow("type 11") << good.first(1) + hex("0B00") + good.mid(3) << bad;
    // The type is read as a little-endian value, so 10 placed in the high byte is a different type
    // and is refused.
    QTest::newRow("type 10 on its high byte") << good.first(1) + hex("000A") + good.mid(3) << bad;
    // Skipping the 21 header bytes leaves a stream that starts at its signature, with no header at
    // all.
    QTest::newRow("bare stream without header") << good.mid(21) << bad;
    // Bytes 21 to 24 hold the signature, and only TPF0 is accepted.
    QTest::newRow("header, then no signature") << good.first(21) + "TPF1" + good.mid(25) << bad;
    QTest::newRow("name without its end")
        << hex("FF 0A00") + "TFONTDIALOG"
        << QStringLiteral("Erreur de lecture du flux : l'en-tête de ressource est incomplet.");

    // Each row from here on has a valid header and signature. Only the named property is wrong, so
    // the error names the object or the property.
    QTest::newRow("property a font dialog does not have")
        << policeWith(shortString("Device") + "\x07" + shortString("fdBoth"))
        << QStringLiteral("Erreur de lecture du flux : FontDialog1 n'a pas de propriété Device.");
    const QString badValue =
        QStringLiteral("Erreur de lecture du flux : valeur incorrecte pour la propriété %1.");
    QTest::newRow("height as a text")
        << policeWith(shortString("Font.Height") + hex("0602") + "11") << badValue.arg("Font.Height");
    QTest::newRow("height beyond 32 bits")
        << policeWith(shortString("Font.Height") + hex("13 0000000001000000")) << badValue.arg("Font.Height");
    QTest::newRow("unknown style") << policeWith(shortString("Font.Style") + "\x0B" +
                                                 shortString("fsShadow") + hex("00"))
                                   << badValue.arg("Font.Style");
    QTest::newRow("unknown colour name")
        << policeWith(shortString("Font.Color") + "\x07" + shortString("clMauve"))
        << badValue.arg("Font.Color");
    QTest::newRow("unknown charset name")
        << policeWith(shortString("Font.Charset") + "\x07" + shortString("KLINGON_CHARSET"))
        << badValue.arg("Font.Charset");
    QTest::newRow("charset beyond a byte")
        << policeWith(shortString("Font.Charset") + hex("03 0001")) << badValue.arg("Font.Charset");
    QTest::newRow("name as a number")
        << policeWith(shortString("Font.Name") + hex("0201")) << badValue.arg("Font.Name");
}

void TestDisplayFont::refusesDamagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // A font unlike the default shows whether a failed parse wrote anything into it.
    DisplayFont f = font("Courier", -20);
    const DisplayFont before = f;
    QString why;
    QVERIFY(!PoliceFile::parse(bytes, f, &why));
    QCOMPARE(why, error);
    // Parsing must be all or nothing: on any failure the font stays exactly as it was before.
    QCOMPARE(f, before);
}

void TestDisplayFont::everyTruncationFailsAndKeepsTheFont()
{
    // The length field is not what ends the stream: a cut anywhere must still fail.
    const QByteArray whole = PoliceFile::serialize(font("Verdana", -16, DisplayFont::Bold));
    // Every prefix from the empty array up to one byte short is tried, and each must fail with a
    // message and no change to the default font.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        DisplayFont f;
        QString error;
        // The cut length is the failure message, so a passing truncation is easy to find.
        QVERIFY2(!PoliceFile::parse(whole.first(n), f, &error), qPrintable(QString::number(n)));
        QVERIFY(!error.isEmpty());
        QCOMPARE(f, DisplayFont());
    }
}

void TestDisplayFont::pointsAndPixels_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("points");

    // The sizes the font dialog offers, 8 to 12 points.
    QTest::newRow("8 pt") << 11 << 8;
    QTest::newRow("9 pt") << 12 << 9;
    QTest::newRow("10 pt") << 13 << 10;
    QTest::newRow("11 pt") << 15 << 11;
    QTest::newRow("12 pt") << 16 << 12;
}

void TestDisplayFont::pointsAndPixels()
{
    QFETCH(int, pixels);
    QFETCH(int, points);
    // Heights are stored as negative pixel counts, so 8 points gives -11.
    QCOMPARE(DisplayFont::heightForPoints(points), -pixels);
    // The table must hold in both directions: pixels back to points directly, and through QFont.
    QCOMPARE(font("Tahoma", -pixels).pointSize(), points);
    QCOMPARE(font("Tahoma", -pixels).toQFont().pointSize(), points);
}

void TestDisplayFont::toAndFromQFont()
{
    for (const QString& name : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")}) {
        // The same values are tried with two family names. Both must come back unchanged, so the
        // family string passes through as given.
        const DisplayFont f = font(name, -11, DisplayFont::Bold | DisplayFont::StrikeOut, 0x0000FF, 238);
        const QFont q = f.toQFont();
        QCOMPARE(q.families(), QStringList{name});
        QCOMPARE(q.pointSize(), 8);
        QVERIFY(q.bold());
        QVERIFY(!q.italic());
        QVERIFY(!q.underline());
        QVERIFY(q.strikeOut());

        DisplayFont back;
        // Colour and charset are preset because setFont is expected to take only the name, size
        // and style from the QFont.
        back.color = 0x0000FF;
        back.charset = 238;
        back.setFont(q);
        QCOMPARE(back, f);
    }

    DisplayFont f;
    QFont chosen(QStringLiteral("Verdana"));
    chosen.setPointSize(12);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setWeight(QFont::DemiBold); // below the system's bold
    f.setFont(chosen);
    QCOMPARE(f.name, QStringLiteral("Verdana"));
    // 12 points maps to -16, the same pair as in the points and pixels table.
    QCOMPARE(f.height, -16);
    QCOMPARE(f.style, DisplayFont::Italic | DisplayFont::Underline);
    // setFont leaves colour at its default because a QFont carries none.
    QCOMPARE(f.color, DisplayFont::kWindowText);
}

void TestDisplayFont::missingFileIsNotAnError()
{
    QTemporaryDir dir;
    DisplayFont f = font("Courier", -20);
    QString error;
    // A file that does not exist gives the Missing status rather than Failed.
    QCOMPARE(PoliceFile::load(f, dir.filePath(PoliceFile::kFileName), &error),
             PoliceFile::LoadStatus::Missing);
    QVERIFY(error.isEmpty());
    // A missing file must also leave the font as it was.
    QCOMPARE(f, font("Courier", -20));
}

void TestDisplayFont::savesAndLoads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(PoliceFile::kFileName);
    const DisplayFont saved = font("Verdana", -13, DisplayFont::Italic, 0x00808000);
    QString error;
    QVERIFY2(PoliceFile::save(saved, path, &error), qPrintable(error));
    // save must write exactly the bytes that serialize produces.
    QCOMPARE(readAll(path), PoliceFile::serialize(saved));

    DisplayFont loaded;
    QCOMPARE(PoliceFile::load(loaded, path, &error), PoliceFile::LoadStatus::Loaded);
    QCOMPARE(loaded, saved);

    // Putting four bytes in front pushes the 0xFF marker away from the start, so the format check
    // fails at once.
    writeFile(path, "TPF0" + PoliceFile::serialize(saved));
    QCOMPARE(PoliceFile::load(loaded, path, &error), PoliceFile::LoadStatus::Failed);
    QCOMPARE(error, QStringLiteral("Format de flux incorrect"));
    // A failed load must leave the font from the earlier successful load.
    QCOMPARE(loaded, saved);
}

void TestDisplayFont::failedSaveReportsTheFile()
{
    QTemporaryDir dir;
    // The absent subdirectory is never created, so the file cannot be opened for writing.
    const QString path = dir.filePath("absent/Police.pm");
    QString error;
    QVERIFY(!PoliceFile::save(DisplayFont(), path, &error));
    // The error must name the file so the user can tell which file failed.
    QVERIFY(error.contains("Police.pm"));
}

// Runs each private slot as a test. The moc include that follows is needed because Q_OBJECT is
// declared in this source file.
QTEST_MAIN(TestDisplayFont)
#include "tst_displayfont.moc"
