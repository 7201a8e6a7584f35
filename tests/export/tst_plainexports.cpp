/*
 * Tests the text exporters: the plain-text table, the CSV writer and reader, the RTF document
 * writer, export file naming, the replace question, and file writing that fails partway. The
 * helpers encode UTF-8 literals into Windows-1252 bytes, pad editor items to 19 values, and run
 * writers into an in-memory QBuffer, so whole outputs can be compared byte for byte. CSV files are
 * written and then read back through CsvReader, once with the separator given and once with 0,
 * where the reader must find it. The RTF output is parsed back into cells by rtfRows. The failure
 * tests check three things: the writer returns false, the error text is right, and the directory
 * is left empty.
 */
#include "export/csvreader.h"
#include "export/csvwriter.h"
#include "export/documentwriter.h"
#include "export/exporters.h"
#include "export/exportfile.h"
#include "export/exporttable.h"
#include "export/plaintextwriter.h"
#include "export/webpagewriter.h"
#include "exportlists.h"
#include "faildevice.h"
#include "filesizelimit.h"
#include "store/codec.h"
#include "store/listfile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected outputs are Windows-1252 bytes while the source literals are UTF-8, so accented text
// must pass through Cp1252::encode before it can match the writers' bytes.
QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

// An item as the editor writes it: 19 values.
ItemRecord editorItem(const QByteArray& reference, QList<QByteArray> firstValues)
{
    // QList::resize appends empty values up to 19 and drops any beyond, so the test gives only the
    // leading values and the rest are blank.
    firstValues.resize(19);
    return ItemRecord(reference, firstValues);
}

QByteArray plainText(const ShownList& list)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // BlankRow::AfterHeader adds the blank line under the header that the plain-text tests expect.
    // The default used by documentTable adds no such row.
    PlainTextWriter::write(ExportTable::build(list, ExportTable::BlankRow::AfterHeader), buffer, nullptr);
    return buffer.data();
}

QByteArray csv(const ShownList& list, char separator)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The CSV writer takes the list directly, not an ExportTable, so it sees every value of the
    // item rather than only the table's columns.
    CsvWriter::write(list, separator, buffer, nullptr);
    return buffer.data();
}

// The cells of the RTF table rows as text, row by row.
QList<QStringList> rtfRows(const QByteArray& rtf)
{
    // Only lines starting with \pard\intbl and ending in \row are table rows; every other RTF line
    // is skipped.
    QList<QStringList> rows;
    for (const QByteArray& line : rtf.split('\n')) {
        if (!line.startsWith("\\pard\\intbl"))
            continue;
        // The control words before the first space are dropped. With no space, indexOf gives -1
        // and the whole line is kept.
        QByteArray body = line.mid(line.indexOf(' ') + 1).trimmed();
        if (!body.endsWith("\\row"))
            continue;
        // Removes the four bytes of "\row", leaving the cells, each closed by "\cell".
        body.chop(4);
        QStringList cells;
        // Cells end with "\cell "; inside them, \'hh is a Windows-1252 byte.
        QByteArray text;
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body.mid(i).startsWith("\\cell")) {
                // A cell is only emitted when its "\cell" is reached, so any text after the last
                // one is dropped.
                cells << Cp1252::decode(text);
                text.clear();
                // The loop's ++i then moves past the space after "\cell", so i += 5 plus one skips
                // all six bytes of "\cell ".
                i += 5;
                continue;
            }
            if (body.mid(i).startsWith("\\'")) {
                // The two hex digits after \' become one byte, for example \'e9 gives the byte
                // 0xE9. i += 3 plus the loop's ++i skips the backslash, the quote and both digits.
                text += char(body.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
                continue;
            }
            // Any other escaped character is taken literally, so "\\" gives a backslash and "\{"
            // gives "{". A backslash at the very end falls through and is kept as itself.
            if (body[i] == '\\' && i + 1 < body.size()) {
                text += body[++i];
                continue;
            }
            text += body[i];
        }
        rows << cells;
    }
    return rows;
}

} // namespace

// Registers the types so data-driven tests can hold ShownList and ItemRecord in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(ShownList)
Q_DECLARE_METATYPE(ItemRecord)

class TestPlainExports : public QObject
{
    Q_OBJECT

private slots:
    // The rows show the naming rule: the format's extension is appended unless the name already
    // ends with it in exact case. ".TXT" and ".HTML" still get an extension, while web pages
    // accept both ".html" and ".htm". A dot in a directory name does not count as an extension,
    // and the package format keeps ".exe".
    void completeName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::newRow("text, no extension") << "/d/inventaire" << 2 << "/d/inventaire.txt";
        QTest::newRow("text, upper case") << "/d/inventaire.TXT" << 2 << "/d/inventaire.TXT.txt";
        QTest::newRow("text, already") << "/d/inventaire.txt" << 2 << "/d/inventaire.txt";
        QTest::newRow("text, another format's") << "/d/liste.csv" << 2 << "/d/liste.csv.txt";
        QTest::newRow("csv, dot in the directory") << "/d/a.b/liste" << 6 << "/d/a.b/liste.csv";
        QTest::newRow("data file, upper case") << "/d/x.PMF" << 3 << "/d/x.PMF.pmf";
        QTest::newRow("document") << "/d/x" << 1 << "/d/x.doc";
        QTest::newRow("web, html") << "/d/page.html" << 4 << "/d/page.html";
        QTest::newRow("web, htm") << "/d/page.htm" << 4 << "/d/page.htm";
        QTest::newRow("web, htm5") << "/d/page.htm5" << 4 << "/d/page.htm5.htm";
        QTest::newRow("web, HTML") << "/d/page.HTML" << 4 << "/d/page.HTML.htm";
        QTest::newRow("spreadsheet") << "/d/x" << 5 << "/d/x.xls";
        QTest::newRow("package") << "/d/x.exe" << 7 << "/d/x.exe";
    }
    void completeName()
    {
        QFETCH(QString, chosen);
        QFETCH(int, index);
        QFETCH(QString, written);
        // byId is dereferenced directly, so every index in the rows must be a known exporter id.
        QCOMPARE(Exporters::completeName(*Exporters::byId(index), chosen), written);
    }

    // Only the file name appears in the question, not its directory. The plain-text exporter's
    // question has no trailing " ?", while the document and web page ones do.
    void replaceQuestion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        QTest::newRow("plain text") << 2 << "Remplacer le fichier \"inv.txt\"";
        QTest::newRow("document") << 1 << "Remplacer le fichier \"inv.txt\" ?";
        QTest::newRow("web page") << 4 << "Remplacer le fichier \"inv.txt\" ?";
    }
    void replaceQuestion()
    {
        QFETCH(int, index);
        QFETCH(QString, question);
        QCOMPARE(Exporters::replaceQuestion(*Exporters::byId(index), "/home/moi/inv.txt"), question);
    }

    // Each column is padded to its widest cell plus one blank. "2,5 €" is five bytes in
    // Windows-1252, so Cote is five wide and its header becomes "Cote" followed by two blanks. The
    // header line is 44 bytes without its CR LF, and so is the blank line. The photo and remark
    // values appear nowhere.
    void plainTextColumns()
    {
        const ShownList list = standardList({editorItem(
            "001", {cp("Pièce"), "1950", "TB", "France", cp("2,5 €"), "1", "photo.jpg", "remarque"})});
        const QByteArray expected = cp("Réf. Type  Année Etat Pays   Cote  Quantité \r\n") +
                                    QByteArray(44, ' ') + "\r\n" +
                                    cp("001  Pièce 1950  TB   France 2,5 € 1        \r\n");
        QCOMPARE(plainText(list), expected);
    }

    void plainTextOfEmptyFolder()
    {
        // The final CR LF leaves an empty piece after split, which makes three pieces for a header
        // and a blank line only.
        const QList<QByteArray> lines = plainText(standardList({})).split('\n');
        QCOMPARE(lines.size(), 3); // header, blanks, and nothing after the last CR LF
        QCOMPARE(lines[0], cp("Réf. Type Année Etat Pays Cote Quantité \r"));
        // lines[0] still ends with its '\r', so size() - 1 is the header width that the blank line
        // must match.
        QCOMPARE(lines[1], QByteArray(lines[0].size() - 1, ' ') + '\r');
        QCOMPARE(lines[2], QByteArray());
    }

    void plainTextCustomFieldsAndShortItems()
    {
        // A custom column after the remarks, an item lacking values.
        const ShownList list = standardList({editorItem("1", {"T"}), itemOf("2", {"U", "V"})}, {"Atelier"});
        const QList<QByteArray> lines = plainText(list).split('\n');
        QCOMPARE(lines[0], cp("Réf. Type Année Etat Pays Cote Quantité Atelier \r"));
        QCOMPARE(lines[3], "2    U    V" + QByteArray(37, ' ') + "\r");
        QVERIFY(!plainText(list).contains("Photo"));
    }

    // No header line is written. The rows show that at most one value per column follows the
    // reference: nine with the standard columns and ten with one custom column, even though editor
    // items hold 19. An item with fewer values is not padded.
    void csvLines_data()
    {
        QTest::addColumn<ShownList>("list");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("file");
        const ItemRecord coin =
            editorItem("001", {cp("Pièce"), "1950", "", "", cp("2,5 €"), "1", "a.jpg|b.jpg", "rem", ""});
        // Nine values for nine columns: the ninth is the first custom field's, empty.
        QTest::newRow("editor item, nine columns")
            << standardList({coin}) << ',' << cp("001,Pièce,1950,,,\"2,5 €\",1,a.jpg|b.jpg,rem,\r\n");
        QTest::newRow("separator in force")
            << standardList({coin}) << ';' << cp("001;Pièce;1950;;;2,5 €;1;a.jpg|b.jpg;rem;\r\n");
        QTest::newRow("fewer values than columns")
            << standardList({itemOf("002", {"a", "b"}), itemOf("003", {})}) << ','
            << QByteArray("002,a,b\r\n003\r\n");
        QTest::newRow("a custom column adds a value")
            << standardList({editorItem("4", {"t"})}, {"Atelier"}) << ',' << QByteArray("4,t,,,,,,,,,\r\n");
    }
    void csvLines()
    {
        QFETCH(ShownList, list);
        QFETCH(char, separator);
        QFETCH(QByteArray, file);
        QCOMPARE(csv(list, separator), file);
    }

    // No items, or items without any column, give nothing to write. One item with no values does
    // count as content.
    void csvOfEmptyFolderHasNoContent()
    {
        QVERIFY(!CsvWriter::hasContent(standardList({})));
        QVERIFY(!CsvWriter::hasContent(ShownList({}, {itemOf("1", {})})));
        QVERIFY(CsvWriter::hasContent(standardList({itemOf("1", {})})));
    }

    void csvQuotesOnlyWhatNeedsIt_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("separator") << ',' << cp("3,5 €") << cp("\"3,5 €\"");
        QTest::newRow("another separator's comma") << ';' << cp("3,5 €") << cp("3,5 €");
        QTest::newRow("semicolon") << ';' << QByteArray("a;b") << QByteArray("\"a;b\"");
        QTest::newRow("tab") << '\t' << QByteArray("a\tb") << QByteArray("\"a\tb\"");
        QTest::newRow("quotes doubled")
            << ',' << QByteArray("le \"beau\"") << QByteArray("\"le \"\"beau\"\"\"");
        QTest::newRow("CR LF") << ',' << QByteArray("l1\r\nl2") << QByteArray("\"l1\r\nl2\"");
        QTest::newRow("lone LF") << ',' << QByteArray("l1\nl2") << QByteArray("\"l1\nl2\"");
        QTest::newRow("lone CR") << ',' << QByteArray("l1\rl2") << QByteArray("\"l1\rl2\"");
        QTest::newRow("blanks and other marks")
            << ',' << QByteArray(" a|b ; 'c' ") << QByteArray(" a|b ; 'c' ");
        QTest::newRow("empty") << ',' << QByteArray() << QByteArray();
    }
    void csvQuotesOnlyWhatNeedsIt()
    {
        QFETCH(char, separator);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, written);
        const QByteArray s(1, separator);
        // The same value is tried in the middle of a line and as the reference, and it must be
        // quoted the same way in both places.
        QCOMPARE(csv(standardList({itemOf("1", {"a", value, "b"})}), separator),
                 "1" + s + "a" + s + written + s + "b\r\n");
        // The reference as well.
        QCOMPARE(csv(standardList({itemOf(value, {"a"})}), separator), written + s + "a\r\n");
    }

    // Exported, then imported as a new folder's items: the same bytes back,
    // whatever the values hold and whether the separator is known or found.
    void csvReadsBackWhatItWrote_data()
    {
        // Each row packs values with separators, quotes or line breaks, so the reader must undo
        // the writer's quoting exactly.
        QTest::addColumn<char>("separator");
        QTest::addColumn<ItemList>("items");
        const QByteArray remark = cp("trouvée à Lyon,\r\nrue \"des Marchands\"");
        QTest::newRow("comma in a Cote") << ','
                                         << ItemList{itemOf("001", {"Franc", "1950", cp("3,5 €"), "x"}),
                                                     itemOf("002", {"Sou", "1850", cp("2,5 €"), "y"})};
        QTest::newRow("two-line remark, then a last value")
            << ',' << ItemList{itemOf("001", {"Franc", remark, "z"}), itemOf("002", {"Sou", "a", "z"})};
        QTest::newRow("awkward last value")
            << ',' << ItemList{itemOf("001", {"a", remark}), itemOf("002", {"b", cp("1,5 €")})};
        QTest::newRow("awkward reference")
            << ',' << ItemList{itemOf("A,1", {"a", "b"}), itemOf("\"B\"", {"c", "d"})};
        QTest::newRow("quotes alone and at the ends")
            << ',' << ItemList{itemOf("1", {"\"", "\"vu\"", "x"}), itemOf("2", {"\"\"", "a\"", "x"})};
        QTest::newRow("line breaks of every kind")
            << ',' << ItemList{itemOf("1", {"a\rb", "c\nd", "\r\n", "x"}), itemOf("2", {"e", "f", "g", "x"})};
        QTest::newRow("semicolons") << ';'
                                    << ItemList{itemOf("1", {"a;b", cp("3,5 €"), remark, "x"}),
                                                itemOf("2", {"c", "d;e;f", "g", "x"})};
        QTest::newRow("tabs") << '\t'
                              << ItemList{itemOf("1", {"a\tb", remark, "x"}), itemOf("2", {"c", "d", "x"})};
    }
    void csvReadsBackWhatItWrote()
    {
        QFETCH(char, separator);
        QFETCH(ItemList, items);
        QTemporaryDir dir;
        const QString path = dir.filePath("export.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed before reading so that every byte reaches the disk.
        QVERIFY(CsvWriter::write(standardList(items), separator, file, nullptr));
        file.close();
        // char(0) asks the reader to detect the separator. read sets used either way, and it must
        // come out equal to the separator that was written.
        for (const char known : {separator, char(0)}) {
            char used = known;
            CsvReader::Result read;
            QVERIFY(CsvReader::read(path, used, read, nullptr));
            QCOMPARE(used, separator);
            QCOMPARE(read.items.size(), items.size());
            for (qsizetype i = 0; i < items.size(); ++i) {
                QCOMPARE(read.items[i].caption(), items[i].caption());
                QCOMPARE(read.items[i].values(), items[i].values());
            }
        }
    }

    // As the rows show, a candidate wins when it appears the same number of times in both lines,
    // and doubled ones are not counted. A larger count beats an earlier candidate, ';' is tried
    // before '|' on a tie, and a lone line gives 0.
    void detectSeparator_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<char>("separator");
        QTest::newRow("semicolons agree, commas do not")
            << QByteArray("a;b;c;d,e") << QByteArray("a;b;c;d,e,f") << ';';
        QTest::newRow("one line") << QByteArray("a,b,c") << QByteArray() << char(0);
        QTest::newRow("doubled ones do not count") << QByteArray("a,,b") << QByteArray("c,,d") << char(0);
        QTest::newRow("tie: the first candidate") << QByteArray("a|b;c") << QByteArray("d|e;f") << ';';
        QTest::newRow("more wins over earlier") << QByteArray("a,b\tc\td") << QByteArray("e,f\tg\th") << '\t';
        QTest::newRow("hash") << QByteArray("a#b") << QByteArray("c#d") << '#';
        QTest::newRow("bar") << QByteArray("a|b|c,d") << QByteArray("c|d|e") << '|';
    }
    void detectSeparator()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(char, separator);
        QCOMPARE(CsvReader::detectSeparator(first, second), separator);
    }

    // The first field is the reference and the rest are values. A trailing separator adds no empty
    // value, but a trailing "" does add one. Doubled quotes read as one, and quoted line breaks
    // are kept. Text after a closing quote is dropped, and an unclosed quote runs to the end of
    // the line.
    void parseLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QList<QByteArray>>("values");
        QTest::newRow("quoted separator")
            << QByteArray("A1;\"x;y\";z") << QByteArray("A1") << QList<QByteArray>{"x;y", "z"};
        QTest::newRow("ends with the separator")
            << QByteArray("A1;B;") << QByteArray("A1") << QList<QByteArray>{"B"};
        QTest::newRow("doubled quote reads as one")
            << QByteArray("\"a\"\"b\";c") << QByteArray("a\"b") << QList<QByteArray>{"c"};
        QTest::newRow("doubled quote in the last field")
            << QByteArray("A;\"x\"\"y\"") << QByteArray("A") << QList<QByteArray>{"x\"y"};
        QTest::newRow("line break in a quoted field")
            << QByteArray("A;\"l1\r\nl2\";z") << QByteArray("A") << QList<QByteArray>{"l1\r\nl2", "z"};
        QTest::newRow("no separator") << QByteArray("\"tout\"") << QByteArray("tout") << QList<QByteArray>{};
        QTest::newRow("quoted last field")
            << QByteArray("A;\"B\"") << QByteArray("A") << QList<QByteArray>{"B"};
        QTest::newRow("last field only quotes")
            << QByteArray("A;\"\"") << QByteArray("A") << QList<QByteArray>{""};
        QTest::newRow("empty fields") << QByteArray(";;x") << QByteArray() << QList<QByteArray>{"", "x"};
        QTest::newRow("text after the closing quote is dropped")
            << QByteArray("\"a\"bc;d") << QByteArray("a") << QList<QByteArray>{"d"};
        QTest::newRow("unclosed quote")
            << QByteArray("A;\"b;c") << QByteArray("A") << QList<QByteArray>{"b;c"};
    }
    void parseLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, reference);
        QFETCH(QList<QByteArray>, values);
        const ItemRecord item = CsvReader::parseLine(line, ';');
        QCOMPARE(item.caption(), QByteArrayView(reference));
        QCOMPARE(item.values(), values);
        // Items parsed from a CSV line carry imageIndex -1.
        QCOMPARE(item.imageIndex, -1);
    }

    void readKeepsTheSeparatorFound()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The lines end in CR LF, a lone LF, a lone CR and CR LF, and all four must split into
        // separate items. The first two lines have three ';' each but one and two commas, so ';'
        // is found.
        f.write("1;a;b;c,d\r\n2;e;f;g,h,i\n3\r4;\xE9t\xE9\r\n");
        f.close();
        char separator = 0;
        CsvReader::Result result;
        QVERIFY(CsvReader::read(path, separator, result, nullptr));
        QCOMPARE(separator, ';');
        QCOMPARE(result.items.size(), 4);
        // Once ';' is chosen, the commas in "g,h,i" stay inside a single value.
        QCOMPARE(result.items[1].values(), (QList<QByteArray>{"e", "f", "g,h,i"}));
        // The non-ASCII bytes come back unchanged, without any re-encoding.
        QCOMPARE(result.items[3].value(0), QByteArrayView("\xE9t\xE9"));
        // The widest line has four fields, counting its reference: "1;a;b;c,d" and "2;e;f;g,h,i".
        QCOMPARE(result.widestLine, 4);
        // Once found, no detection: the comma file is read with ';'.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("1,2\r\n3,4\r\n");
        f.close();
        QVERIFY(CsvReader::read(path, separator, result, nullptr));
        QCOMPARE(result.items[0].captionText(), QStringLiteral("1,2"));
        // A missing file makes read return false.
        QVERIFY(!CsvReader::read(dir.filePath("none.csv"), separator, result, nullptr));
    }

    void documentTable()
    {
        // The braces and the backslash must be escaped in the RTF, and rtfRows unescapes them. The
        // custom column Atelier follows Quantité, while Photo and Remarques are not table columns.
        const ShownList list = standardList(
            {editorItem("001", {cp("Pièce {1}"), "1950", "", "", cp("2,5 €"), "1", "p.jpg", "rem"}),
             itemOf("002", {"a\\b"})},
            {"Atelier"});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(DocumentWriter::write(ExportTable::build(list), buffer, nullptr));
        const QByteArray rtf = buffer.data();
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        const QList<QStringList> rows = rtfRows(rtf);
        // ExportTable::build with its default adds no blank row, unlike plainText's AfterHeader.
        QCOMPARE(rows.size(), 3); // the header and the two items, no blank row
        QCOMPARE(rows[0],
                 (QStringList{"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Atelier"}));
        QCOMPARE(rows[1], (QStringList{"001", "Pièce {1}", "1950", "", "", "2,5 €", "1", ""}));
        // Item 002 has one value, so its six remaining cells are empty.
        QCOMPARE(rows[2], (QStringList{"002", "a\\b", "", "", "", "", "", ""}));
    }

    void writerOnFailingDevice_data()
    {
        // These ids match the exporter ids used in completeName_data: 1 document, 2 plain text, 4
        // web page, 6 CSV.
        QTest::addColumn<int>("writer");
        QTest::newRow("document") << 1;
        QTest::newRow("plain text") << 2;
        QTest::newRow("csv") << 6;
        QTest::newRow("web page") << 4;
    }
    void writerOnFailingDevice()
    {
        QFETCH(int, writer);
        QList<ItemRecord> items;
        // Two hundred items give every format thousands of bytes to write, well past the size the
        // failing device is built with.
        for (int i = 0; i < 200; ++i)
            items << editorItem(QByteArray::number(i), {"type", "1950"});
        const ShownList list = standardList(items);
        FailDevice device(500);
        QString error;
        // It starts true, so an id missing from the switch fails QVERIFY(!written).
        bool written = true;
        switch (writer) {
        case 1:
            written = DocumentWriter::write(ExportTable::build(list), device, &error);
            break;
        case 2:
            written = PlainTextWriter::write(ExportTable::build(list), device, &error);
            break;
        case 4:
            written = WebPageWriter::write(WebPageWriter::folderPage(list, "F", {}), device, &error);
            break;
        case 6:
            written = CsvWriter::write(list, ',', device, &error);
            break;
        }
        QVERIFY(!written);
        // All four formats must return false and report the same message.
        QCOMPARE(error, QStringLiteral("le disque est plein"));
    }

    void failedWriteLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.txt");
        QString error;
        // The callback writes a few bytes and then refuses, which exercises cleanup after a
        // partial write.
        QVERIFY(!ExportFile::write(
            path,
            [](QIODevice& device, QString* e) {
                ExportFile::put(device, "début", e);
                return false;
            },
            &error));
        QVERIFY(!QFile::exists(path));
        // Hidden files are listed too, so nothing may be left behind under any name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The error must name the file that could not be written.
        QVERIFY2(error.contains("liste.txt"), qPrintable(error));
    }

    // A writer's refusal that is a sentence of its own ends with one full stop.
    void refusalEndsWithOneFullStop()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("classeur.xls");
        QString error;
        QVERIFY(!ExportFile::write(
            path,
            [](QIODevice&, QString* e) {
                *e = "Un classeur ne peut recevoir que 65535 éléments : ce dossier en compte 100000.";
                return false;
            },
            &error));
        // The refusal already ends with a full stop. The prefix "Impossible d'enregistrer le
        // fichier" with the quoted path is put in front of it, and no second full stop is added.
        QCOMPARE(error, QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : Un classeur ne peut recevoir "
                                       "que 65535 éléments : ce dossier en compte 100000.")
                            .arg(path));
    }

    void fullDiskLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("liste.txt");
        // underFileSizeLimit is given 4096 while the callback tries to write 1000 × 100 = 100000
        // bytes. The lambda's outcome comes back as bytes: "written", or "failed:" followed by the
        // error.
        const QByteArray answer = underFileSizeLimit(4096, [&] {
            QString error;
            const bool written = ExportFile::write(
                path,
                [](QIODevice& device, QString* e) {
                    for (int i = 0; i < 1000; ++i)
                        if (!ExportFile::put(device, QByteArray(100, 'x'), e))
                            return false;
                    return true;
                },
                &error);
            return (written ? QByteArray("written") : QByteArray("failed:")) + error.toUtf8();
        });
        QVERIFY2(answer.startsWith("failed:"), answer.constData());
        // A size overrun must be reported as "le fichier est trop grand", and as before no file
        // may remain.
        QVERIFY2(answer.contains("le fichier est trop grand"), answer.constData());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// Runs the tests without an application object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestPlainExports)
#include "tst_plainexports.moc"
