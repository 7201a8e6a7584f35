/*
 * Tests SpreadsheetWriter by writing a ShownList with chosen columns into bytes and reading them
 * back. readBack saves the bytes as a temporary Export.xls and returns readWorkbook's JSON
 * description, and the tests compare its cells, styles, sheet names, widths and size. listOf
 * supplies nine standard columns and two custom fields whose widths climb from 40 pixels in steps
 * of 10. The cases cover which columns are offered, cell text, cell looks, sheet name, column
 * widths, the item limit, and a device that stops accepting bytes.
 */
#include "export/spreadsheetwriter.h"
#include "store/codec.h"
#include "store/shownlist.h"

#include "xlsreader.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

using Rows = QList<QStringList>;

namespace {

// The nine standard columns and two custom fields, the reference 40 pixels
// wide and every other column 10 pixels more than the one before.
ShownList listOf(ItemList items)
{
    const QStringList captions = {"Réf.",     "Type",  "Année",     "Etat",    "Pays",  "Cote",
                                  "Quantité", "Photo", "Remarques", "Atelier", "Tirage"};
    QList<ShownList::Column> columns;
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions[c], 40 + 10 * c, false});
    return ShownList(columns, std::move(items));
}

ItemRecord item(const char* reference, QStringList values)
{
    QList<QByteArray> bytes;
    for (const QString& v : values)
        bytes.append(Cp1252::encode(v));
    return ItemRecord(Cp1252::encode(QString::fromUtf8(reference)), bytes);
}

QByteArray write(const ShownList& list, const QList<int>& columns)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // A failed write only warns and returns whatever reached the buffer, so the test then fails on
    // the read-back comparison.
    if (!SpreadsheetWriter::write(list, columns, buffer, &error))
        qWarning("write failed: %s", qPrintable(error));
    return buffer.data();
}

// The sheet as the reader finds it in the bytes.
QJsonObject readBack(const QByteArray& bytes, const QStringList& options = {})
{
    // The temporary directory is removed on return, after readWorkbook has read the file. A failed
    // open or short write gives an empty object.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Export.xls"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    return readWorkbook(path, options);
}

// Accepts the first limit bytes, then fails like a full disk.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit)
    {
        // Unbuffered makes each write reach writeData directly, so the limit applies to the
        // writer's own calls.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write that crosses the limit keeps only what fits and returns that count; the next one
        // fails. With a limit of 512, a 600-byte write keeps 512 and returns 512, and the next
        // returns -1 with the error string set.
        const qint64 room = m_limit - written.size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written.append(data, std::min(size, room));
        return std::min(size, room);
    }

private:
    qint64 m_limit;
};

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void offersAllButPhotoAndRemarks();
    void cells_data();
    void cells();
    void looks();
    void sheetNameAndWidths_data();
    void sheetNameAndWidths();
    void fullestSheet();
    void tooManyItemsWritesNothing();
    void failingDevice_data();
    void failingDevice();
};

void TestSpreadsheet::offersAllButPhotoAndRemarks()
{
    // The order on screen does not count: the list's own order does.
    const QList<ShownList::Column> columns{{9, "Atelier", 50, false},  {0, "Réf.", 40, false},
                                           {8, "Remarques", 50, true}, {7, "Photo", 50, false},
                                           {6, "Quantité", 50, false}, {1, "Type", 50, false}};
    // Ids 7 and 8 (Photo, Remarques) are left out wherever they sit on screen, and the rest come
    // back sorted by id: 9, 0, 6, 1 give {0, 1, 6, 9}.
    QCOMPARE(SpreadsheetWriter::offeredColumns(ShownList(columns, {})), QList<int>({0, 1, 6, 9}));
}

void TestSpreadsheet::cells_data()
{
    QTest::addColumn<ItemList>("items");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<Rows>("expected");

    const QList<int> standard{0, 1, 2, 3, 4, 5, 6};
    const QStringList header{"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité"};
    // Even with no items, the header row is written.
    QTest::newRow("empty folder: the header alone") << ItemList{} << standard << Rows{header};
    QTest::newRow("items in display order")
        << ItemList{item("002", {"Franc", "1960", "TTB", "France", "12,5 €", "2"}),
                    item("001", {"Écu", "1726", "TB", "France", "300 €", "1"})}
        << standard
        << Rows{header,
                {"002", "Franc", "1960", "TTB", "France", "12,5 €", "2"},
                {"001", "Écu", "1726", "TB", "France", "300 €", "1"}};
    QTest::newRow("chosen columns in list order")
        << ItemList{item("001", {"Franc", "1960", "TTB", "France", "12,5 €"})} << QList<int>{0, 5}
        << Rows{{"Réf.", "Cote"}, {"001", "12,5 €"}};
    // Column c reads the item's value c - 1, since column 0 is the reference. Column 9 therefore
    // takes the ninth value, "Paris".
    QTest::newRow("first custom field is list column 9")
        << ItemList{item("001", {"", "", "", "", "", "", "a.jpg", "note", "Paris", "500"})}
        << QList<int>{0, 9, 10} << Rows{{"Réf.", "Atelier", "Tirage"}, {"001", "Paris", "500"}};
    // An empty reference, a whitespace-only value and a value past the item's end each become a
    // single space.
    QTest::newRow("empty reference, blank and missing values")
        << ItemList{item("", {"   ", "", "\t"})} << QList<int>{0, 1, 2, 3, 4}
        << Rows{{"Réf.", "Type", "Année", "Etat", "Pays"}, {" ", " ", " ", " ", " "}};
    // Values that are not wholly blank keep their leading and trailing blanks.
    QTest::newRow("other values untrimmed") << ItemList{item(" 7", {" Franc  "})} << QList<int>{0, 1}
                                            << Rows{{"Réf.", "Type"}, {" 7", " Franc  "}};
    // Each CR LF pair becomes a lone LF, while lone CRs and lone LFs stay as they are.
    QTest::newRow("line breaks become line feeds")
        << ItemList{item("001", {"Franc\r\nSemeuse\r\n\r\nargent", "a\rb\nc"})} << QList<int>{0, 1, 2}
        << Rows{{"Réf.", "Type", "Année"}, {"001", "Franc\nSemeuse\n\nargent", "a\rb\nc"}};
    QTest::newRow("every character of the code page")
        << ItemList{item("Œ1", {"Pièce “à” 5 €", "ÿ¤‰", "Ça coûte 2 €"})} << QList<int>{0, 1, 2, 3}
        << Rows{{"Réf.", "Type", "Année", "Etat"}, {"Œ1", "Pièce “à” 5 €", "ÿ¤‰", "Ça coûte 2 €"}};
}

void TestSpreadsheet::cells()
{
    QFETCH(ItemList, items);
    QFETCH(QList<int>, columns);
    QFETCH(Rows, expected);

    const QJsonObject book = readBack(write(listOf(items), columns));
    // sheetTexts gives each row's cell texts, header first.
    QCOMPARE(sheetTexts(book), expected);
    // Numbers included, every cell is a text.
    for (const QJsonValue& row : book.value("cells").toArray())
        for (const QJsonValue& cell : row.toArray())
            QCOMPARE(cell.toObject().value("type").toString(), QStringLiteral("text"));
}

void TestSpreadsheet::looks()
{
    // Each cell is checked against the same font, size, borders and alignment. Only the header
    // row, r == 0, has the solid FFFF00 fill.
    const QJsonObject book =
        readBack(write(listOf({item("001", {"Franc", "", "", "", "12,5 €"})}), {0, 1, 5}));
    const QJsonArray rows = book.value("cells").toArray();
    QCOMPARE(rows.size(), 2);
    const QJsonArray greyBorders{"808080", "808080", "808080", "808080"};
    const QJsonArray thinBorders{1, 1, 1, 1};
    for (int r = 0; r < rows.size(); ++r) {
        for (const QJsonValue& value : rows[r].toArray()) {
            const QJsonObject cell = value.toObject();
            QCOMPARE(cell.value("font").toString(), QStringLiteral("Tahoma"));
            // 8 * 20 = 160 is an 8-point font, since the height is in twentieths of a point.
            QCOMPARE(cell.value("height").toInt(), 8 * 20);
            QCOMPARE(cell.value("borders").toArray(), thinBorders);
            QCOMPARE(cell.value("borderColours").toArray(), greyBorders);
            QCOMPARE(cell.value("horizontal").toInt(), 0); // general
            QCOMPARE(cell.value("vertical").toInt(), 2);   // bottom
            if (r == 0) {
                QCOMPARE(cell.value("fill").toInt(), 1); // solid
                QCOMPARE(cell.value("fillColour").toString(), QStringLiteral("FFFF00"));
                QCOMPARE(cell.value("fillBackground").toString(), QStringLiteral("000000"));
            } else {
                QCOMPARE(cell.value("fill").toInt(), 0);
            }
        }
    }
}

void TestSpreadsheet::sheetNameAndWidths_data()
{
    QTest::addColumn<QList<int>>("pixels");
    QTest::addColumn<QList<int>>("widths");

    // The width is pixels × 40, so 138 gives 5520 and a hidden column gives 0. 1632 × 40 = 65280
    // is the cap, and 1633 × 40 = 65320 is clamped back down to 65280.
    QTest::newRow("pixels times 40") << QList<int>{138, 40, 1} << QList<int>{5520, 1600, 40};
    QTest::newRow("hidden column") << QList<int>{0, 60} << QList<int>{0, 2400};
    // Beyond 255 characters the 16-bit width would wrap round to a narrow column.
    QTest::newRow("widest the format holds")
        << QList<int>{1632, 1633, 5000} << QList<int>{65280, 65280, 65280};
}

void TestSpreadsheet::sheetNameAndWidths()
{
    QFETCH(QList<int>, pixels);
    QFETCH(QList<int>, widths);

    QList<ShownList::Column> columns;
    QList<int> chosen;
    for (int c = 0; c < pixels.size(); ++c) {
        // A column of 0 pixels is also marked hidden.
        columns.append({c, QStringLiteral("Champ %1").arg(c), pixels[c], pixels[c] == 0});
        chosen.append(c);
    }
    const QJsonObject book = readBack(write(ShownList(columns, {item("001", {})}), chosen));
    // The sheet name is fixed and does not depend on the columns.
    QCOMPARE(book.value("sheets").toArray(), QJsonArray{QStringLiteral("Données exportés depuis Pelmora")});
    QJsonArray expected;
    for (int w : widths)
        expected.append(w);
    QCOMPARE(book.value("widths").toArray(), expected);
}

void TestSpreadsheet::fullestSheet()
{
    // The last item goes to the sheet's last row, 65535.
    ItemList items;
    // kMaxItems items follow the header row, so the last item lands on row 65535 and the sheet has
    // 65536 rows.
    for (int i = 1; i <= SpreadsheetWriter::kMaxItems; ++i)
        items.append(ItemRecord(QByteArray::number(i), {"Franc"}));
    // "--size" is passed to readWorkbook, and this test reads the rows, columns and last entries
    // it returns.
    const QJsonObject book = readBack(write(listOf(items), {0, 1}), {"--size"});
    QCOMPARE(book.value("rows").toInt(), 65536);
    QCOMPARE(book.value("columns").toInt(), 2);
    QCOMPARE(book.value("last").toArray(), (QJsonArray{"65535", "Franc"}));
}

void TestSpreadsheet::tooManyItemsWritesNothing()
{
    // One item over the limit is refused before any byte is written, so the buffer stays empty.
    // The message counts all 65536 items.
    ItemList items(SpreadsheetWriter::kMaxItems + 1, ItemRecord("001", {"Franc"}));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!SpreadsheetWriter::write(listOf(items), {0, 1}, buffer, &error));
    QCOMPARE(error,
             QStringLiteral("Un classeur ne peut recevoir que 65535 éléments : ce dossier en compte 65536."));
    QCOMPARE(buffer.size(), 0);
}

void TestSpreadsheet::failingDevice_data()
{
    QTest::addColumn<qint64>("limit");

    // The writer must fail at every cut point: a limit of 0 fails the first write, 512 fails after
    // that many bytes, and -1 stands for the full size minus one.
    QTest::newRow("nothing") << qint64(0);
    QTest::newRow("header of the compound file") << qint64(512);
    QTest::newRow("all but the last byte") << qint64(-1);
}

void TestSpreadsheet::failingDevice()
{
    QFETCH(qint64, limit);

    const ShownList list = listOf({item("001", {"Franc"}), item("002", {"Écu"})});
    // The full size comes from a successful write of the same list, so a limit of -1 leaves out
    // only the final byte.
    const QByteArray whole = write(list, {0, 1});
    FailingDevice device(limit < 0 ? whole.size() + limit : limit);
    QString error;
    QVERIFY(!SpreadsheetWriter::write(list, {0, 1}, device, &error));
    // The device's own error string is passed through unchanged.
    QCOMPARE(error, QStringLiteral("No space left on device"));
}

// Runs the tests without an application object. The .moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_APPLESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
