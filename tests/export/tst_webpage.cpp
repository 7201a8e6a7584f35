/*
 * Tests the web page writer. folderPage and itemCard build page lines from a ShownList and a Page
 * of options, and write sends those lines to a device. pages compares the output with fixture
 * files line by line. The other tests read the output back through a Python HTML parser and check
 * its JSON: rows, element names, images, links, title and text. Photo existence and size usually
 * come from lambdas set on the Page. When they are left unset, the size is read from the image
 * file itself.
 */
#include "export/webpagewriter.h"
#include "exportlists.h"
#include "store/codec.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Turns a UTF-8 literal into the Cp1252 bytes that item values are stored in.
QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

// One item of each kind of photo value and a short one; "a.jpg" and
// "b2.jpg" are the only photos that exist.
ShownList folder()
{
    // Nine values for the first item, one for the second and eight for the third.
    QList<QByteArray> first = {cp("Pièce"), "1950",        "TB",  "France",     cp("2,5 €"),
                               "1",         "a.jpg|b.jpg", "rem", "<b>gras</b>"};
    // Only the second photo of this pair exists, so a card for this item has just one photo to
    // show.
    QList<QByteArray> third = {"Jeton", "1900", "", "", "", "2", "manque.jpg|b2.jpg", ""};
    return standardList({ItemRecord("001", first), ItemRecord("002", {"Billet"}), ItemRecord("003", third)},
                        {"Atelier"});
}

// write's result is ignored here, so a failed write yields whatever bytes it produced.
QByteArray pageBytes(const QList<QByteArray>& lines)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WebPageWriter::write(lines, buffer, nullptr);
    return buffer.data();
}

// The page as Python's HTML parser reads it (readhtml.py beside this file).
QJsonObject readBack(const QByteArray& page)
{
    // The directory and the file are removed on return, after Python has finished with them.
    QTemporaryDir dir;
    QFile file(dir.filePath("page.htm"));
    // Any failure returns an empty object, and the callers' checks then fail.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return {};
    file.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(HTML_READER), file.fileName()});
    // Waits up to 60 seconds and logs Python's stderr when it fails or exits nonzero.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QList<QStringList> rowsOf(const QJsonObject& page)
{
    QList<QStringList> rows;
    // Cells that are not strings read as empty text.
    for (const QJsonValue& row : page.value("rows").toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// Values a collector may well import from elsewhere, each with markup.
const QString kHostileType = QStringLiteral("<script>alert(\"x\")</script>");
// Holds an ampersand, quotes and angle brackets, all of which must reach the src attribute
// unchanged.
const QString kHostilePhoto = QStringLiteral("/photos/R&D \"1\"<2>.jpg");

ShownList hostileFolder()
{
    const QList<QByteArray> values = {
        Cp1252::encode(kHostileType),  "A<B", "R&D &amp;",  "\"guillemets\"", cp("1 > 0 €"), "1",
        Cp1252::encode(kHostilePhoto), "",    "<b>gras</b>"};
    // The reference and the custom caption carry markup too.
    return standardList({ItemRecord("<i>1</i>", values)}, {"<u>Atelier</u>"});
}

} // namespace

class TestWebPage : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<int>("card"); // the row whose card is written, or -1
        QTest::addColumn<bool>("photos");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder with photos and name") << -1 << true << "Jean Dupont"
                                                     << "folder-photos.htm";
        // A name made only of spaces.
        QTest::newRow("folder without photos, blank name") << -1 << false << "   "
                                                           << "folder-nophotos.htm";
        // Row 2 is item 003, whose first photo is missing. Row 1 is the short item 002, and row 0
        // is shown with photos off.
        QTest::newRow("card, second photo only") << 2 << true << ""
                                                 << "card-second-photo.htm";
        QTest::newRow("card, short item, no photo") << 1 << true << ""
                                                    << "card-short.htm";
        QTest::newRow("card, photos unticked") << 0 << false << ""
                                               << "card-nophotos.htm";
    }
    void pages()
    {
        QFETCH(int, card);
        QFETCH(bool, photos);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        WebPageWriter::Page page;
        page.photos = photos;
        page.name = name;
        page.email = "jd@example.org";
        // Only "a.jpg" has a size; every other path gets an invalid QSize.
        page.photoExists = [](const QString& path) { return path == u"a.jpg" || path == u"b2.jpg"; };
        page.photoSize = [](const QString& path) { return path == u"a.jpg" ? QSize(400, 300) : QSize(); };
        const ShownList list = folder();
        const QList<QByteArray> lines = card < 0 ? WebPageWriter::folderPage(list, "Monnaies", page)
                                                 : WebPageWriter::itemCard(list, card, page);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(WebPageWriter::write(lines, buffer, nullptr));
        const QByteArray written = buffer.data();

        QFile file(QStringLiteral(PELMORA_FIXTURES "/export/") + expected);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray wanted = file.readAll();
        // Lines end in CRLF. Splitting on '\n' keeps each '\r', so line ends are compared too.
        QVERIFY(written.endsWith("</div></body></html>\r\n"));
        const QList<QByteArray> got = written.split('\n');
        const QList<QByteArray> want = wanted.split('\n');
        // Compares up to the shorter length so the message names the first differing line, then
        // checks the line counts.
        for (qsizetype k = 0; k < std::min(got.size(), want.size()); ++k)
            QVERIFY2(got[k] == want[k],
                     qPrintable(QStringLiteral("line %1: %2").arg(k + 1).arg(Cp1252::decode(got[k]))));
        QCOMPARE(got.size(), want.size());
    }

    // Read back as a browser would: the values are text, never elements.
    void markupInValuesIsShownAsText_data()
    {
        QTest::addColumn<bool>("card");
        QTest::newRow("folder page") << false;
        QTest::newRow("item card") << true;
    }
    void markupInValuesIsShownAsText()
    {
        QFETCH(bool, card);
        WebPageWriter::Page page;
        page.name = QStringLiteral("<b>Jean</b> & fils");
        page.email = QStringLiteral("jd\"@example.org");
        // Every photo exists and is 100 by 100, so the one photo path is written as an image.
        page.photoExists = [](const QString&) { return true; };
        page.photoSize = [](const QString&) { return QSize(100, 100); };
        const ShownList list = hostileFolder();
        const QJsonObject read =
            readBack(pageBytes(card ? WebPageWriter::itemCard(list, 0, page)
                                    : WebPageWriter::folderPage(list, "<Pièces> & co", page)));
        QVERIFY(!read.isEmpty());
        const QStringList elements = read.value("elements").toVariant().toStringList();
        // Any of these among the parsed elements would mean a value was written as markup.
        for (const char* element : {"script", "i", "u"})
            QVERIFY2(!elements.contains(element), element);
        const QStringList captions = {"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité"};
        const QStringList values = {"<i>1</i>",       kHostileType, "A<B", "R&D &amp;",
                                    "\"guillemets\"", "1 > 0 €",    "1"};
        const QList<QStringList> rows = rowsOf(read);
        if (card) {
            // The card's title is the type, a space and the year.
            QCOMPARE(read.value("title").toString(), kHostileType + " A<B");
            for (int c = 0; c < captions.size(); ++c)
                QCOMPARE(rows.value(c + 1), (QStringList{captions[c], values[c]}));
            QCOMPARE(rows.value(captions.size() + 1), (QStringList{"<u>Atelier</u>", "<b>gras</b>"}));
        } else {
            QCOMPARE(read.value("title").toString(), QStringLiteral("<Pièces> & co"));
            // Row 1 is the header and row 2 the item. The Photo cell has no text because the photo
            // is an image.
            QCOMPARE(rows.value(1), (captions + QStringList{"Photo", "<u>Atelier</u>"}));
            QCOMPARE(rows.value(2), (values + QStringList{"", "<b>gras</b>"}));
            QVERIFY(read.value("text").toString().contains("<b>Jean</b> & fils"));
            QCOMPARE(read.value("links").toArray().first().toString(),
                     QStringLiteral("mailto:jd\"@example.org"));
        }
        const QJsonArray images = read.value("images").toArray();
        QCOMPARE(images.size(), 1);
        // The parser undoes the escaping, so the src reads back exactly as stored.
        QCOMPARE(images.first().toObject().value("src").toString(), kHostilePhoto);
    }

    // Within 200 pixels each way, the shape kept; never enlarged.
    void folderPagePhotosFitTheTable_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown"); // invalid: no size written
        // The longer side is scaled to 200. 4000×3000 gives 200×150 and 500×1000 gives 100×200.
        // For 3000×2 the height works out below one and is kept at 1.
        QTest::newRow("wide") << QSize(4000, 3000) << QSize(200, 150);
        QTest::newRow("tall") << QSize(500, 1000) << QSize(100, 200);
        QTest::newRow("square") << QSize(201, 201) << QSize(200, 200);
        QTest::newRow("a thin strip keeps a pixel") << QSize(3000, 2) << QSize(200, 1);
        QTest::newRow("small, as it is") << QSize(120, 80) << QSize(120, 80);
        QTest::newRow("exactly 200") << QSize(200, 50) << QSize(200, 50);
        QTest::newRow("unreadable") << QSize() << QSize();
    }
    void folderPagePhotosFitTheTable()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        WebPageWriter::Page page;
        page.photoExists = [](const QString&) { return true; };
        page.photoSize = [size](const QString&) { return size; };
        // Two photo paths that both exist give two images.
        const ShownList list = standardList({ItemRecord("1", {"t", "", "", "", "", "1", "p.jpg|q.jpg"})});
        for (bool card : {false, true}) {
            const QJsonObject read = readBack(pageBytes(card ? WebPageWriter::itemCard(list, 0, page)
                                                             : WebPageWriter::folderPage(list, "F", page)));
            const QJsonArray images = read.value("images").toArray();
            QCOMPARE(images.size(), 2);
            for (const QJsonValue& image : images) {
                const QJsonObject attributes = image.toObject();
                // The card shows the photos at their full size.
                if (card || !shown.isValid()) {
                    // With no valid size, or on a card, the image has neither width nor height.
                    QVERIFY(!attributes.contains("width") && !attributes.contains("height"));
                    continue;
                }
                QCOMPARE(attributes.value("width").toString(), QString::number(shown.width()));
                QCOMPARE(attributes.value("height").toString(), QString::number(shown.height()));
            }
        }
    }

    void photoSizeIsReadFromTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("grande.png");
        // A 640×480 image, so the folder page must scale it to 200×150.
        QImage(640, 480, QImage::Format_RGB32).save(path);
        WebPageWriter::Page page;
        // The real file's path is stored Cp1252-encoded, like any other value.
        const ShownList list =
            standardList({ItemRecord("1", {"t", "", "", "", "", "1", Cp1252::encode(path)})});
        const QJsonObject image = readBack(pageBytes(WebPageWriter::folderPage(list, "F", page)))
                                      .value("images")
                                      .toArray()
                                      .first()
                                      .toObject();
        QCOMPARE(image.value("width").toString(), QStringLiteral("200"));
        QCOMPARE(image.value("height").toString(), QStringLiteral("150"));
    }

    // No link to an address that is not the program's.
    void creditLineNamesTheProgramWithoutLink()
    {
        WebPageWriter::Page page;
        // Both page kinds, built with a default Page.
        for (const QList<QByteArray>& lines :
             {WebPageWriter::folderPage(folder(), "F", page), WebPageWriter::itemCard(folder(), 0, page)}) {
            const QJsonObject read = readBack(pageBytes(lines));
            QCOMPARE(read.value("links").toArray(), QJsonArray());
            // The doubled space is part of the expected text.
            QVERIFY(read.value("text").toString().contains(
                QStringLiteral("les fonctions d'exportation du logiciel  Pelmora 6")));
        }
    }

    void cardTitleIsTypeAndYear()
    {
        const QList<QByteArray> lines = WebPageWriter::itemCard(folder(), 0, {});
        // Type and year of the first item, compared as Cp1252 bytes.
        QVERIFY(lines.contains(cp("<title>Pièce 1950</title>")));
    }
};

QTEST_APPLESS_MAIN(TestWebPage)
#include "tst_webpage.moc"
