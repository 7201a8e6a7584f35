/*
 * Tests ComponentStream's binary form: writing a StreamObject must give exact bytes, and reading
 * those bytes must give the same values back. The helpers build a one-property stream with a
 * chosen value, or a rich object holding every value kind. ComponentSchema stands in for the
 * receiving class: it declares properties, their defaults, collection elements and child classes.
 * With a schema, write leaves out properties equal to their defaults, and read refuses unknown
 * names. Other tests cover refusal of unwritable objects, damaged or truncated input, nesting
 * limits, and where reading stops when bytes follow the stream.
 */
#include "viewer/componentstream.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

// Needed before these types can be used in QTest::addColumn and QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(StreamValue)
Q_DECLARE_METATYPE(StreamProperty)
Q_DECLARE_METATYPE(StreamObject)

namespace {

QByteArray hex(const char* text)
{
    // Spaces only group the bytes by field in the tables below; fromHex decodes what is left two
    // digits per byte.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray shortString(const QByteArray& text)
{
    // A length byte followed by the bytes, so it only holds texts of 0 to 255 bytes; here it
    // builds names and short test strings.
    return char(text.size()) + text;
}

QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    // Low byte first: le32(4) gives 04 00 00 00 and le32(-1) gives FF FF FF FF.
    qToLittleEndian(v, b.data());
    return b;
}

// TX X with one property P holding the value whose bytes are given.
QByteArray streamWithValue(const QByteArray& valueBytes)
{
    // Signature, class and object names as short strings, the property name, its value, then one
    // zero byte ending the property list and one ending the (empty) child list.
    return "TPF0\x02TX\x01X\x01P" + valueBytes + hex("0000");
}

StreamObject objectWithValue(const StreamValue& v)
{
    // The object that writes to exactly streamWithValue of the value's bytes, so a table row can
    // be checked in both directions.
    return {"TX", "X", {{"P", v}}, {}};
}

QByteArray written(const StreamObject& o, const ComponentSchema* schema = nullptr)
{
    // On failure the error is logged and the empty array comes back, because write leaves out
    // untouched, so a comparison then fails instead of the test stopping.
    QByteArray out;
    QString error;
    if (!ComponentStream::write(o, schema, out, &error))
        qWarning("%s", qPrintable(error));
    return out;
}

// A list view column and a panel: enough of a receiver for defaults and checks.
ComponentSchema columnSchema()
{
    // Caption has no default and is therefore always written; Width 50 and Alignment taLeftJustify
    // are left out when a column holds them.
    return ComponentSchema()
        .add("Caption")
        .add("Width", StreamValue::integer(50))
        .add("Alignment", StreamValue::identifier("taLeftJustify"));
}

ComponentSchema panelSchema()
{
    // Declares every property that rich() sets, so rich() can be read back through it, checks
    // column elements against columnSchema, and accepts TButton as its only child class.
    return ComponentSchema()
        .add("Caption")
        .add("Visible", StreamValue::boolean(true))
        .add("Anchors", StreamValue::set({"akLeft", "akTop"}))
        .add("Color", StreamValue::identifier("clBtnFace"))
        .add("Tag", StreamValue::integer(0))
        .addCollection("Columns", columnSchema())
        .add("Items.Data")
        .add("Hint")
        .add("Data")
        .add("When")
        .add("Price")
        .add("Ratio")
        .add("Big")
        .add("Nothing")
        .addChild("TButton", ComponentSchema().add("Caption"));
}

QByteArray fixture(const char* name)
{
    // PELMORA_FIXTURES is the directory given at build time; a missing or unreadable file gives an
    // empty array, which the caller checks first.
    QFile f(QStringLiteral(PELMORA_FIXTURES "/componentstream/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Something of every value kind, nested, with a child: for round trips and truncation.
StreamObject rich()
{
    StreamObject child{"TButton", "Button1", {{"Caption", StreamValue::string("&OK")}}, {}};
    // The 300-character Caption needs the long-string form (over 255 bytes), Tag -70000 lies
    // outside -32768..32767 and needs four bytes, and Big needs eight, so every length form and
    // nesting path is covered.
    return StreamObject{
        "TPanel",
        "Panel1",
        {
            {"Caption", StreamValue::string(QString(300, u'x'))},
            {"Visible", StreamValue::boolean(false)},
            {"Anchors", StreamValue::set({"akLeft", "akBottom"})},
            {"Tag", StreamValue::integer(-70000)},
            {"Columns",
             StreamValue::collection({{{"Caption", StreamValue::string("Réf.")},
                                       {"Width", StreamValue::integer(50)},
                                       {"Alignment", StreamValue::identifier("taLeftJustify")}},
                                      {{"Caption", StreamValue::string("Cote")},
                                       {"Width", StreamValue::integer(120)},
                                       {"Alignment", StreamValue::identifier("taRightJustify")}}})},
            {"Items.Data", StreamValue::binary(QByteArray("\x08\0\0\0\0\0\0\0", 8))},
            {"Hint", StreamValue::wideString(QStringLiteral("€ ok"))},
            {"Data",
             StreamValue::list({StreamValue::integer(1), StreamValue::nil(), StreamValue::extended(0.1)})},
            {"When", StreamValue::date(38000.5)},
            {"Price", StreamValue::currency(12345)},
            {"Ratio", StreamValue::single(0.25f)},
            {"Big", StreamValue::integer(std::numeric_limits<qint64>::min())},
            {"Nothing", StreamValue::null()},
        },
        {child},
    };
}

} // namespace

// Each _data slot feeds rows to the test slot of the same name.
class TestComponentStream : public QObject
{
    Q_OBJECT

private slots:
    void writesValueBytes_data();
    void writesValueBytes();
    void extendedValues_data();
    void extendedValues();
    void leavesOutDefaults_data();
    void leavesOutDefaults();
    void refusesWhatItCannotWrite_data();
    void refusesWhatItCannotWrite();
    void readsEveryTag();
    void refusesDamagedStreams_data();
    void refusesDamagedStreams();
    void everyTruncationIsAnError();
    void readsWhatItWrote();
    void endsWhereTheStreamEnds();
    void receiverChecksCollectionsAndChildren();
};

void TestComponentStream::writesValueBytes_data()
{
    // Each row is written and compared byte for byte, then read back from those bytes.
    QTest::addColumn<StreamValue>("value");
    QTest::addColumn<QByteArray>("bytes");

    // Integers take the smallest form that holds them: tag 02 with one byte for -128..127, 03 with
    // two bytes, 04 with four, 13 with eight.
    QTest::newRow("0") << StreamValue::integer(0) << hex("02 00");
    QTest::newRow("127") << StreamValue::integer(127) << hex("02 7F");
    QTest::newRow("-128") << StreamValue::integer(-128) << hex("02 80");
    // 128 is one past a signed byte, so it takes two bytes, low first: 80 00.
    QTest::newRow("128") << StreamValue::integer(128) << hex("03 8000");
    QTest::newRow("-129") << StreamValue::integer(-129) << hex("03 7FFF");
    QTest::newRow("32767") << StreamValue::integer(32767) << hex("03 FF7F");
    QTest::newRow("32768") << StreamValue::integer(32768) << hex("04 00800000");
    // 40000 is 0x9C40, beyond 32767, so the four-byte form 40 9C 00 00 is used.
    QTest::newRow("40 000") << StreamValue::integer(40000) << hex("04 409C0000");
    QTest::newRow("-2^31") << StreamValue::integer(std::numeric_limits<qint32>::min()) << hex("04 00000080");
    // 2^31 is one past the largest qint32, so the eight-byte form under tag 13 is needed.
    QTest::newRow("2^31") << StreamValue::integer(qint64(1) << 31) << hex("13 0000008000000000");
    QTest::newRow("-2^31-1") << StreamValue::integer(qint64(std::numeric_limits<qint32>::min()) - 1)
                             << hex("13 FFFFFF7FFFFFFFFF");

    // 255 is the most a one-byte length holds; at 256 the tag becomes 0C with a four-byte length
    // 00 01 00 00.
    QTest::newRow("string of 255 bytes")
        << StreamValue::string(QString(255, u'a')) << hex("06 FF") + QByteArray(255, 'a');
    QTest::newRow("string of 256 bytes")
        << StreamValue::string(QString(256, u'a')) << hex("0C 00010000") + QByteArray(256, 'a');
    QTest::newRow("empty string") << StreamValue::string("") << hex("06 00");
    // Windows-1252 stores é as E9 and € as 80, one byte each, so the length is 2.
    QTest::newRow("string in Windows-1252") << StreamValue::string(QStringLiteral("é€")) << hex("06 02 E980");
    // A count of UTF-16 units (2), then each unit little-endian: U+00E9, then U+20AC.
    QTest::newRow("wide string") << StreamValue::wideString(QStringLiteral("é€"))
                                 << hex("12 02000000 E900AC20");

    QTest::newRow("identifier") << StreamValue::identifier("taRightJustify")
                                << "\x07" + shortString("taRightJustify");
    // true, false, nil and null are recognised in any case and written as their own one-byte tags
    // instead of as identifiers.
    QTest::newRow("true") << StreamValue::identifier("true") << hex("09");
    QTest::newRow("TRUE") << StreamValue::identifier("TRUE") << hex("09");
    QTest::newRow("False") << StreamValue::identifier("False") << hex("08");
    QTest::newRow("boolean false") << StreamValue::boolean(false) << hex("08");
    QTest::newRow("nil") << StreamValue::identifier("NIL") << hex("0D");
    QTest::newRow("Null") << StreamValue::identifier("null") << hex("00");

    // Each member is a short string; a zero byte ends the set, so the empty set is 0B 00.
    QTest::newRow("set") << StreamValue::set({"fsBold", "fsItalic"})
                         << "\x0B\x06"
                            "fsBold\x08"
                            "fsItalic" +
                                hex("00");
    QTest::newRow("empty set") << StreamValue::set({}) << hex("0B 00");
    QTest::newRow("binary") << StreamValue::binary("abc") << hex("0A 03000000 616263");
    QTest::newRow("empty binary") << StreamValue::binary({}) << hex("0A 00000000");
    // 01 opens the list, each value carries its own tag, and 00 closes it.
    QTest::newRow("list") << StreamValue::list({StreamValue::integer(1), StreamValue::string("a"),
                                                StreamValue::boolean(true)})
                          << hex("01 0201 060161 09 00");
    // Each element opens with 01 and closes with 00, and a final 00 closes the collection; the
    // second, empty element is just 01 00. Without a schema, Width 50 (0x32) is written.
    QTest::newRow("collection") << StreamValue::collection({{{"Caption", StreamValue::string("A")},
                                                             {"Width", StreamValue::integer(50)}},
                                                            {}})
                                << "\x0E\x01" + shortString("Caption") + hex("0601 41") +
                                       shortString("Width") + hex("0232 00 01 00 00");
    // Eight mantissa bytes, then two bytes of sign and exponent, each low first; 1.0 has the top
    // mantissa bit set and exponent 3FFF.
    QTest::newRow("extended 1") << StreamValue::extended(1.0) << hex("05 0000000000000080 FF3F");
    QTest::newRow("single 1.5") << StreamValue::single(1.5f) << hex("0F 0000C03F");
    // The row takes 15000 as currency 1.5, a scale of 10000, written as an eight-byte integer:
    // 0x3A98.
    QTest::newRow("currency 1.5") << StreamValue::currency(15000) << hex("10 983A000000000000");
    QTest::newRow("date 0.5") << StreamValue::date(0.5) << hex("11 000000000000E03F");
}

void TestComponentStream::writesValueBytes()
{
    QFETCH(StreamValue, value);
    QFETCH(QByteArray, bytes);
    // First the writer must produce exactly the row's bytes.
    QCOMPARE(written(objectWithValue(value)), streamWithValue(bytes));

    StreamObject back;
    QString error;
    // Then the reader, with no schema, must turn the same bytes back into one property.
    QVERIFY2(ComponentStream::read(streamWithValue(bytes), nullptr, back, &error), qPrintable(error));
    QCOMPARE(back.properties.size(), 1);
    // sameAs rather than ==, because rows such as identifier("TRUE") give the same bytes as
    // boolean(true), and what is read from 09 must count as the value the row started from.
    QVERIFY(back.properties[0].value.sameAs(value));
}

void TestComponentStream::extendedValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("value");

    // Rows of ten-byte extended values and the double each must read as, including exponents
    // beyond a double's range (infinity) and below it (zero).
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("1") << hex("0000000000000080 FF3F") << 1.0;
    QTest::newRow("-2.5") << hex("00000000000000A0 00C0") << -2.5;
    QTest::newRow("0.1 as the compiler writes it") << hex("CDCCCCCCCCCCCCCC FB3F") << 0.1;
    QTest::newRow("0") << hex("0000000000000000 0000") << 0.0;
    QTest::newRow("infinity") << hex("0000000000000080 FF7F") << inf;
    QTest::newRow("minus infinity") << hex("0000000000000080 FFFF") << -inf;
    QTest::newRow("beyond a double") << hex("0000000000000080 FE7F") << inf;
    QTest::newRow("below a double") << hex("0000000000000080 0100") << 0.0;
    QTest::newRow("smallest double") << hex("0000000000000080 CD3B")
                                     << std::numeric_limits<double>::denorm_min();
}

void TestComponentStream::extendedValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(double, value);
    StreamObject back;
    QString error;
    QVERIFY2(ComponentStream::read(streamWithValue("\x05" + bytes), nullptr, back, &error),
             qPrintable(error));
    // Reading must keep the Extended type, not narrow it to another real kind.
    QCOMPARE(back.properties[0].value.type(), StreamValue::Type::Extended);
    QCOMPARE(back.properties[0].value.toReal(), value);
    // The sign is checked on its own, so that minus infinity and a zero are judged by their sign
    // as well as by the comparison of values.
    QCOMPARE(std::signbit(back.properties[0].value.toReal()), std::signbit(value));

    // Every double has an exact extended form, so writing gives the same value again.
    const QByteArray again = written(objectWithValue(StreamValue::extended(value)));
    QVERIFY2(ComponentStream::read(again, nullptr, back, &error), qPrintable(error));
    // back is reused; read overwrites it with the stream written from the double.
    QCOMPARE(back.properties[0].value.toReal(), value);
}

void TestComponentStream::leavesOutDefaults_data()
{
    // stored is what must come between the object name and the final child-list end when writing
    // through panelSchema.
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<QByteArray>("stored");

    const QByteArray none = hex("00");
    // Equality to a default ignores set member order and identifier case: {akTop, akLeft} matches
    // {akLeft, akTop}, and CLBTNFACE matches clBtnFace.
    QTest::newRow("all at their defaults") << PropertyList{{"Visible", StreamValue::boolean(true)},
                                                           {"Anchors", StreamValue::set({"akTop", "akLeft"})},
                                                           {"Color", StreamValue::identifier("CLBTNFACE")},
                                                           {"Tag", StreamValue::integer(0)}}
                                           << none;
    QTest::newRow("True spelt as an identifier is the default")
        << PropertyList{{"Visible", StreamValue::identifier("true")}} << none;
    // Tag 0 drops out; Visible false stays as tag 08, and 00 ends the property list.
    QTest::newRow("one differs") << PropertyList{{"Tag", StreamValue::integer(0)},
                                                 {"Visible", StreamValue::boolean(false)}}
                                 << shortString("Visible") + hex("08 00");
    // One member more makes the set differ from the default, so the whole set is written.
    QTest::newRow("a set with a member more")
        << PropertyList{{"Anchors", StreamValue::set({"akLeft", "akTop", "akRight"})}}
        << shortString("Anchors") +
               "\x0B\x06"
               "akLeft\x05"
               "akTop\x07"
               "akRight" +
               hex("00 00");
    QTest::newRow("no default: always written")
        << PropertyList{{"Caption", StreamValue::string("")}} << shortString("Caption") + hex("0600 00");
    // A name the schema does not declare has no default to compare with, so writing keeps it
    // rather than refusing it.
    QTest::newRow("undeclared: always written") << PropertyList{{"HelpKeyword", StreamValue::integer(0)}}
                                                << shortString("HelpKeyword") + hex("0200 00");
    // Column defaults come from columnSchema: the first element loses Width 50, and the second
    // keeps Width 80 (0x50) but loses taLeftJustify.
    QTest::newRow("column width 50 left out, other widths kept")
        << PropertyList{{"Columns",
                         StreamValue::collection(
                             {{{"Caption", StreamValue::string("A")}, {"Width", StreamValue::integer(50)}},
                              {{"Width", StreamValue::integer(80)},
                               {"Alignment", StreamValue::identifier("taLeftJustify")}}})}}
        << shortString("Columns") + "\x0E\x01" + shortString("Caption") + hex("060141 00") + "\x01" +
               shortString("Width") + hex("0250 00 00 00");
}

void TestComponentStream::leavesOutDefaults()
{
    QFETCH(PropertyList, properties);
    QFETCH(QByteArray, stored);
    const ComponentSchema schema = panelSchema();
    // The trailing 00 closes the empty child list.
    QCOMPARE(written({"TPanel", "Panel1", properties, {}}, &schema),
             "TPF0\x06TPanel\x06Panel1" + stored + hex("00"));
}

void TestComponentStream::refusesWhatItCannotWrite_data()
{
    QTest::addColumn<StreamObject>("object");

    // A name must fit a one-byte length, so 256 bytes cannot be written.
    QTest::newRow("class name of 256 bytes") << StreamObject{QString(256, u'T'), "X", {}, {}};
    QTest::newRow("property name of 256 bytes")
        << StreamObject{"TX", "X", {{QString(256, u'p'), StreamValue::integer(1)}}, {}};
    // An empty name would be the single byte 00, the same byte that ends a property list.
    QTest::newRow("empty property name") << StreamObject{"TX", "X", {{"", StreamValue::integer(1)}}, {}};
    QTest::newRow("identifier of 256 bytes") << objectWithValue(StreamValue::identifier(QString(256, u'a')));
    // An empty member would also be a 00 byte, which ends a set.
    QTest::newRow("empty set member") << objectWithValue(StreamValue::set({"akLeft", ""}));
    // Null is written as 00, which would close the list early.
    QTest::newRow("Null inside a list")
        << objectWithValue(StreamValue::list({StreamValue::integer(1), StreamValue::null()}));
    // A fault in a child must fail the whole write.
    QTest::newRow("bad name in a child")
        << StreamObject{"TX", "X", {}, {{"TY", "Y", {{QString(300, u'p'), StreamValue::integer(1)}}, {}}}};
}

void TestComponentStream::refusesWhatItCannotWrite()
{
    QFETCH(StreamObject, object);
    // Preset so that the test can show a failed write leaves the output as it was.
    QByteArray out("untouched");
    QString error;
    QVERIFY(!ComponentStream::write(object, nullptr, out, &error));
    QVERIFY(error.startsWith("Impossible d'écrire le flux : "));
    QCOMPARE(out, QByteArray("untouched"));
}

void TestComponentStream::readsEveryTag()
{
    const QByteArray bytes = fixture("alltags.bin");
    QVERIFY(!bytes.isEmpty());
    StreamObject o;
    QString error;
    qsizetype end = -1;
    // end receives the offset where reading stopped; it must equal the file size, so every byte of
    // the fixture was consumed.
    QVERIFY2(ComponentStream::read(bytes, nullptr, o, &error, &end), qPrintable(error));
    QCOMPARE(end, bytes.size());

    // The fixture's properties in stream order, one per tag, plus one child.
    const StreamObject expected{
        "TThing",
        "Thing1",
        {
            {"N", StreamValue::null()},
            {"L", StreamValue::list({StreamValue::integer(5), StreamValue::string("a")})},
            {"I1", StreamValue::integer(-1)},
            {"I2", StreamValue::integer(-32768)},
            {"I4", StreamValue::integer(100000)},
            {"E", StreamValue::extended(1.0)},
            {"S", StreamValue::string("ab")},
            {"Id", StreamValue::identifier("clRed")},
            {"F", StreamValue::boolean(false)},
            {"T", StreamValue::boolean(true)},
            {"B", StreamValue::binary("\x01\x02")},
            {"Set", StreamValue::set({"fsBold"})},
            {"LS", StreamValue::string("xyz")},
            {"Nil", StreamValue::nil()},
            {"C", StreamValue::collection({{{"W", StreamValue::integer(50)}}})},
            {"Sg", StreamValue::single(1.5f)},
            {"Cu", StreamValue::currency(15000)},
            {"D", StreamValue::date(0.5)},
            {"WS", StreamValue::wideString(QStringLiteral("€"))},
            {"I8", StreamValue::integer(qint64(1) << 32)},
        },
        {{"TChild", "Child1", {}, {}}},
    };
    QCOMPARE(o.properties.size(), expected.properties.size());
    // Comparing property by property first makes a failure name the property, before the whole
    // comparison, which also covers the child.
    for (int i = 0; i < o.properties.size(); ++i) {
        QCOMPARE(o.properties[i].name, expected.properties[i].name);
        QVERIFY2(o.properties[i].value == expected.properties[i].value, qPrintable(o.properties[i].name));
    }
    QVERIFY(o == expected);
}

void TestComponentStream::refusesDamagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withReceiver");
    QTest::addColumn<QString>("error");

    // Anything not opening with the signature TPF0 is refused with the same message, including the
    // text form.
    const QString bad = QStringLiteral("Format de flux incorrect");
    const QByteArray head = "TPF0\x06TPanel\x06Panel1";
    QTest::newRow("empty") << QByteArray() << false << bad;
    QTest::newRow("short signature") << QByteArray("TPF") << false << bad;
    QTest::newRow("wrong signature") << QByteArray("TPF1\x02TX\x01X\0\0", 12) << false << bad;
    QTest::newRow("text form") << QByteArray("object Panel1: TPanel\r\nend\r\n") << false << bad;

    // Only with a receiver: the unknown name is reported with the path of the object that lacks
    // it.
    QTest::newRow("unknown property")
        << head + shortString("Colour") + hex("0201 00 00") << true
        << QStringLiteral("Erreur de lecture du flux : Panel1 n'a pas de propriété Colour.");
    QTest::newRow("unknown property in a column")
        << head + shortString("Columns") + "\x0E\x01" + shortString("Title") + hex("0600 00 00 00 00") << true
        << QStringLiteral("Erreur de lecture du flux : Panel1.Columns n'a pas de propriété Title.");
    QTest::newRow("child of an unknown class")
        << head + hex("00") + shortString("TEdit") + shortString("Edit1") + hex("00 00 00") << true
        << QStringLiteral("Erreur de lecture du flux : la classe TEdit est introuvable.");
    // Tag 0x14 is 20, which no value kind uses; no receiver is needed to refuse it.
    QTest::newRow("unknown tag") << head + shortString("Tag") + hex("14 00 00") << false
                                 << QStringLiteral("Erreur de lecture du flux : valeur de type 20 inconnue.");
    // An element must open with the list tag 01; here it opens with an integer.
    QTest::newRow("collection element without its list tag")
        << head + shortString("Columns") + hex("0E 0201 00 00 00") << false
        << QStringLiteral("Erreur de lecture du flux : élément de collection incorrect dans Panel1.Columns.");

    const QString beyond =
        QStringLiteral("Erreur de lecture du flux : la longueur annoncée (%1) dépasse la fin des données.");
    // Every announced length is checked against the bytes left before anything is allocated, so a
    // 2 GiB length fails at once.
    QTest::newRow("binary of 2 GiB") << head + shortString("Data") + "\x0A" + le32(0x7FFFFFFF) + hex("00 00")
                                     << false << beyond.arg(0x7FFFFFFF);
    // Four bytes announced, three left.
    QTest::newRow("binary one byte longer than what is left")
        << head + shortString("Data") + "\x0A" + le32(4) + hex("00 00 00") << false << beyond.arg(4);
    QTest::newRow("long string of 2 GiB")
        << head + shortString("Caption") + "\x0C" + le32(0x7FFFFFFF) + hex("00 00") << false
        << beyond.arg(0x7FFFFFFF);
    // 0x40000000 UTF-16 units come to 2^31 bytes, beyond the qint32 range, so the check must hold
    // where doubling the count leaves 32 bits.
    QTest::newRow("wide string whose bytes overflow 32 bits")
        << head + shortString("Hint") + "\x12" + le32(0x40000000) + hex("0000 00 00") << false
        << beyond.arg(0x40000000);
    QTest::newRow("negative binary length")
        << head + shortString("Data") + "\x0A" + le32(-1) + hex("00 00") << false
        << QStringLiteral("Erreur de lecture du flux : longueur négative (-1).");

    const QString deep = QStringLiteral("Erreur de lecture du flux : trop de niveaux imbriqués.");
    // 100 list tags in a row, then their closings: refused for depth before the end is reached.
    QTest::newRow("lists nested 100 deep")
        << head + shortString("Data") + QByteArray(100, '\x01') + QByteArray(100, '\0') + hex("00 00")
        << false << deep;
    QByteArray children;
    for (int i = 0; i < 100; ++i)
        children += shortString("TX") + shortString("X") + hex("00");
    // 00 ends Panel1's properties, each child opens inside the previous one, and 101 zero bytes
    // close the 100 child lists and Panel1's own.
    QTest::newRow("children nested 100 deep")
        << head + hex("00") + children + QByteArray(101, '\0') << false << deep;
}

void TestComponentStream::refusesDamagedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withReceiver);
    QFETCH(QString, error);
    const ComponentSchema schema = panelSchema();
    // Preset so that the test can show a failed read leaves the object as it was.
    StreamObject o{"untouched", {}, {}, {}};
    QString why;
    QVERIFY(!ComponentStream::read(bytes, withReceiver ? &schema : nullptr, o, &why));
    QCOMPARE(why, error);
    QCOMPARE(o.className, QStringLiteral("untouched"));
}

void TestComponentStream::everyTruncationIsAnError()
{
    const ComponentSchema schema = panelSchema();
    // Written without a schema; reading with panelSchema still passes, because it declares every
    // property of rich().
    const QByteArray whole = written(rich());
    QVERIFY(!whole.isEmpty());
    StreamObject o;
    QString error;
    QVERIFY2(ComponentStream::read(whole, &schema, o, &error), qPrintable(error));
    // Every strict prefix, from no bytes to all but the last, must fail with an error; clearing
    // error each turn keeps an earlier message from passing the check.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        error.clear();
        QVERIFY2(!ComponentStream::read(whole.first(n), &schema, o, &error), qPrintable(QString::number(n)));
        QVERIFY(!error.isEmpty());
    }
}

void TestComponentStream::readsWhatItWrote()
{
    const StreamObject original = rich();
    const QByteArray bytes = written(original);
    StreamObject back;
    QString error;
    QVERIFY2(ComponentStream::read(bytes, nullptr, back, &error), qPrintable(error));
    QVERIFY(back == original);
    // Writing what was read must give the same bytes again.
    QCOMPARE(written(back), bytes);

    // Through the receiver the defaults drop out on writing and are simply absent on reading.
    const ComponentSchema schema = panelSchema();
    // Through the schema, the default Width and Alignment of the first column drop out, so the
    // result is shorter.
    const QByteArray lean = written(original, &schema);
    QVERIFY(lean.size() < bytes.size());
    QVERIFY2(ComponentStream::read(lean, &schema, back, &error), qPrintable(error));
    // The first column, which held Réf., 50 and taLeftJustify, now keeps only its Caption.
    const PropertyList columns = back.property(u"Columns")->elements().at(0);
    QCOMPARE(columns.size(), 1); // Width 50 and taLeftJustify were defaults
    QCOMPARE(back.children.size(), 1);
}

void TestComponentStream::endsWhereTheStreamEnds()
{
    // The package carries a trailer after its stream.
    const QByteArray stream = written(rich());
    StreamObject o;
    qsizetype end = -1;
    // 1032 bytes follow the stream here; reading stops at the stream's own end without any error
    // text being asked for.
    QVERIFY(ComponentStream::read(stream + QByteArray(1032, '\x07'), nullptr, o, nullptr, &end));
    QCOMPARE(end, stream.size());
}

void TestComponentStream::receiverChecksCollectionsAndChildren()
{
    const ComponentSchema schema = panelSchema();
    // Names are matched without case; Width belongs only to column elements, not to the panel.
    QVERIFY(schema.accepts(u"caption"));
    QVERIFY(!schema.accepts(u"Width"));
    QVERIFY(schema.elements(u"Columns")->accepts(u"Width"));
    // Child classes are matched without case too, and only TButton is declared.
    QVERIFY(schema.child(u"tbutton"));
    QVERIFY(!schema.child(u"TEdit"));
    QCOMPARE(*schema.defaultValue(u"Tag"), StreamValue::integer(0));
    // Caption was declared with no default, so none comes back.
    QVERIFY(!schema.defaultValue(u"Caption"));

    // Property names are not case-sensitive for the receiver either.
    const QByteArray bytes = "TPF0\x06TPanel\x06Panel1" + shortString("caption") + hex("0600 00 00");
    StreamObject o;
    QString error;
    QVERIFY2(ComponentStream::read(bytes, &schema, o, &error), qPrintable(error));
    QVERIFY(o.property(u"Caption"));
}

// Runs the tests under a QCoreApplication, with no widgets needed.
QTEST_GUILESS_MAIN(TestComponentStream)
#include "tst_componentstream.moc"
