/*
 * Checks that colour values and their text forms convert both ways, and that colours convert to
 * and from QColor. A value is written under a cl name when it has one, and otherwise as "$" with
 * eight upper-case hexadecimal digits. The parser also accepts names in any case, short
 * hexadecimal and signed decimal. Values in the system range take their QColor from the palette
 * that is passed in.
 */
#include "store/colortext.h"

#include <QPalette>
#include <QtTest>

class TestColorText : public QObject
{
    Q_OBJECT

private slots:
    void formatAndParse_data();
    void formatAndParse();
    void parseOtherForms_data();
    void parseOtherForms();
    void qtColours_data();
    void qtColours();
    void systemColoursFollowThePalette();
};

void TestColorText::formatAndParse_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("text");
    // The low byte holds red, so 0x000000FF is pure red. Each row must survive format then parse
    // unchanged.
    QTest::newRow("red has a name") << quint32(0x000000FF) << "clRed";
    QTest::newRow("yellow") << quint32(0x0000FFFF) << "clYellow";
    QTest::newRow("black") << quint32(0) << "clBlack";
    // A value that matches no name is written with all eight digits, leading zeros included.
    QTest::newRow("light yellow has none") << quint32(0x006FFFFF) << "$006FFFFF";
    QTest::newRow("upper-case digits") << quint32(0x00ABCDEF) << "$00ABCDEF";
    QTest::newRow("system highlight") << ColorText::kHighlight << "clHighlight";
    // These two rows pin both ends of the system range that the format names.
    QTest::newRow("first system colour") << quint32(0x80000000) << "clScrollBar";
    QTest::newRow("last system colour") << quint32(0x80000018) << "clInfoBk";
    QTest::newRow("none") << ColorText::kNone << "clNone";
}

void TestColorText::formatAndParse()
{
    QFETCH(quint32, value);
    QFETCH(QString, text);
    QCOMPARE(ColorText::format(value), text);
    QCOMPARE(ColorText::parse(text), std::optional<quint32>(value));
}

void TestColorText::parseOtherForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<quint32>>("value");
    QTest::newRow("name in any case") << "CLRED" << std::optional<quint32>(0xFF);
    QTest::newRow("short hexadecimal") << "$ff" << std::optional<quint32>(0xFF);
    QTest::newRow("decimal") << "65535" << std::optional<quint32>(0xFFFF);
    // Read as a signed 32-bit number, -2147483635 is 4294967296 - 2147483635 = 2147483661, which
    // is 0x80000000 + 13 = 0x8000000D.
    QTest::newRow("negative decimal is a system colour")
        << "-2147483635" << std::optional<quint32>(0x8000000D);
    QTest::newRow("empty") << "" << std::optional<quint32>();
    QTest::newRow("dollar alone") << "$" << std::optional<quint32>();
    // Nine digits cannot fit in 32 bits, so the text is rejected rather than cut down.
    QTest::newRow("nine digits") << "$1000000FF" << std::optional<quint32>();
    QTest::newRow("signed hexadecimal") << "$-1" << std::optional<quint32>();
    QTest::newRow("french name") << "rouge" << std::optional<quint32>();
}

void TestColorText::parseOtherForms()
{
    QFETCH(QString, text);
    QFETCH(std::optional<quint32>, value);
    QCOMPARE(ColorText::parse(text), value);
}

void TestColorText::qtColours_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<quint32>("value");
    QTest::newRow("red in the low byte") << QColor(255, 0, 0) << quint32(0x0000FF);
    QTest::newRow("blue in the high byte") << QColor(0, 0, 255) << quint32(0xFF0000);
    QTest::newRow("mixed") << QColor(0x12, 0x34, 0x56) << quint32(0x563412);
}

void TestColorText::qtColours()
{
    QFETCH(QColor, color);
    QFETCH(quint32, value);
    QCOMPARE(ColorText::fromColor(color), value);
    // An empty palette is enough here because plain colours never consult it.
    QCOMPARE(ColorText::toColor(value, QPalette()), color);
}

void TestColorText::systemColoursFollowThePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    QCOMPARE(ColorText::toColor(ColorText::kHighlight, palette), QColor(1, 2, 3));
    // A system value takes its colour from the palette's Active group.
    QCOMPARE(ColorText::toColor(0x80000005, palette), QColor(4, 5, 6)); // clWindow
    // kNone gives an invalid QColor, not black.
    QVERIFY(!ColorText::toColor(ColorText::kNone, palette).isValid());
}

QTEST_GUILESS_MAIN(TestColorText)
#include "tst_colortext.moc"
