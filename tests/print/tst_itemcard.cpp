/*
 * Tests ItemCard's layout by building a card from a one-item ShownList and painting it at scale
 * 1.0 onto a RecordingDevice page. The checks then find texts, filled rules, frames and images by
 * their coordinates. folderList builds the list and fills in the custom field definitions the card
 * is built with, and Painted does the painting once per test. initTestCase writes two small PNGs
 * into a temporary folder, so the photo value can name real files next to one that does not exist.
 * fileName checks the proposed PDF name without painting anything.
 */
#include "print/itemcard.h"
#include "recordingdevice.h"
#include "store/shownlist.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Nine standard columns, then one per custom field, captioned Champ n.
ShownList folderList(const QString& photo, const QList<int>& kinds, FieldDefinitionList* fields,
                     const QString& reference = QStringLiteral("001"))
{
    QList<ShownList::Column> columns;
    const QStringList captions{"Référence", "Type",     "Année", "Etat",     "Pays",
                               "Cote",      "Quantité", "Photo", "Remarques"};
    for (int c = 0; c < captions.size(); ++c)
        columns << ShownList::Column{c, captions[c], 60, false};
    // Eight values for the nine standard columns: the reference is not among them but is set as
    // the caption text below. The photo column takes the photo string as given, which may hold two
    // names separated by '|'.
    QList<QByteArray> values{"Semeuse", "1960", "SUP", "France", "2,5 \x80", "3", photo.toLocal8Bit(), ""};
    for (int n = 0; n < kinds.size(); ++n) {
        const QString title = QStringLiteral("Champ %1").arg(n + 1);
        // Custom columns take indexes from 9 on, right after the standard ones. Each one adds a
        // matching FieldDefinition of the given kind and a value "valeur n".
        columns << ShownList::Column{9 + n, title, 50, false};
        FieldDefinition field;
        field.title = title;
        field.kind = kinds[n];
        *fields << field;
        values << QStringLiteral("valeur %1").arg(n + 1).toLatin1();
    }
    ItemRecord item("", values);
    item.setCaptionText(reference);
    return ShownList(columns, {item});
}

struct Painted
{
    // The device takes the card's own page size, so recorded coordinates are those of the card.
    RecordingDevice device{ItemCard::kPageWidth, ItemCard::kPageHeight};
    explicit Painted(const ItemCard& card)
    {
        QPainter painter(&device);
        // Painting happens in the constructor, and the painter ends when it leaves scope, so the
        // device holds the whole card before any check runs.
        card.paint(painter, 1.0);
    }
    // Both rectangles are rounded to integer QRects before they are compared, which absorbs
    // sub-pixel offsets. A frame and a filled rule in the same place are told apart only by
    // filled.
    bool hasShape(const QRectF& r, bool filled) const
    {
        for (const RecordingDevice::Shape& s : device.shapes())
            if (s.filled == filled && (s.rect.toRect() == r.toRect()))
                return true;
        return false;
    }
    // Keeps only unfilled frames exactly 21 pixels high whose left edge rounds to left, and
    // returns their rounded widths in drawing order.
    QList<int> frameWidthsAt(int left) const
    {
        QList<int> widths;
        for (const RecordingDevice::Shape& s : device.shapes())
            if (!s.filled && qRound(s.rect.left()) == left && qRound(s.rect.height()) == 21)
                widths << qRound(s.rect.width());
        return widths;
    }
};

} // namespace

class TestItemCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(photo("recto.png")));
        QVERIFY(picture.save(photo("verso.png")));
    }

    void photoBlock_data()
    {
        QTest::addColumn<QString>("photoValue");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("headingTop"); // -1: no photo block
        QTest::addColumn<QList<int>>("frameLefts");

        const QString recto = photo("recto.png");
        const QString verso = photo("verso.png");
        const QString missing = photo("absente.png");
        // With no photo value, or with both named files missing, neither the heading nor any image
        // is drawn.
        QTest::newRow("no photo") << QString() << QList<int>{} << -1 << QList<int>{};
        QTest::newRow("photo files missing") << missing + "|" + missing << QList<int>{} << -1 << QList<int>{};
        // A single photo gets one frame at left 237 whichever side it comes from, as the next two
        // rows check; two photos sit side by side at 89 and 385.
        QTest::newRow("first only, no custom field") << recto << QList<int>{} << 377 << QList<int>{237};
        QTest::newRow("second only is centred") << "|" + verso << QList<int>{} << 377 << QList<int>{237};
        QTest::newRow("missing first leaves the second centred")
            << missing + "|" + verso << QList<int>{} << 377 << QList<int>{237};
        QTest::newRow("both side by side")
            << recto + "|" + verso << QList<int>{} << 377 << QList<int>{89, 385};
        // Custom fields push the photo block down. One field puts the heading at 463 instead of
        // 377, and three fields at 523, so the first field adds 86 and each further field adds 30.
        QTest::newRow("one custom field") << recto << QList<int>{0} << 463 << QList<int>{237};
        QTest::newRow("three custom fields")
            << recto + "|" + verso << QList<int>{0, 1, 0} << 523 << QList<int>{89, 385};
        // The expression gives 733 - (570 - 600) = 763, the same as 377 + 86 + 10 × 30 for eleven
        // fields.
        QTest::newRow("eleven custom fields")
            << recto << QList<int>(11, 0) << 733 - (570 - 30 * 20) << QList<int>{237};
    }

    void photoBlock()
    {
        QFETCH(QString, photoValue);
        QFETCH(QList<int>, kinds);
        QFETCH(int, headingTop);
        QFETCH(QList<int>, frameLefts);

        FieldDefinitionList fields;
        const Painted page(ItemCard::build(folderList(photoValue, kinds, &fields), 0, fields));
        const QList<RecordingDevice::Text> heading = page.device.textsNamed("Photo :");
        // The heading appears exactly when a photo block is expected, and there is one image per
        // expected frame.
        QCOMPARE(heading.isEmpty(), headingTop < 0);
        QCOMPARE(page.device.images().size(), frameLefts.size());
        if (headingTop < 0)
            return;
        QCOMPARE(heading.size(), 1);
        QCOMPARE(qRound(heading[0].box.left()), 79);
        QVERIFY2(qAbs(heading[0].box.top() - headingTop) <= 1,
                 qPrintable(QString::number(heading[0].box.top())));
        // A filled rule 601 wide and 2 high lies 17 pixels below the heading top, starting at the
        // left margin of 79.
        QVERIFY(page.hasShape(QRectF(79, headingTop + 17, 601, 2), true));
        for (int i = 0; i < frameLefts.size(); ++i) {
            // Each frame is 289 by 215 and starts 42 pixels below the heading top. Images are
            // matched to frames by index, so they must be drawn in frame order; each image lies
            // inside its frame and shares its rounded centre.
            const QRectF frame(frameLefts[i], headingTop + 42, 289, 215);
            QVERIFY2(page.hasShape(frame, false), qPrintable(QString::number(frameLefts[i])));
            QVERIFY(frame.contains(page.device.images().at(i)));
            QCOMPARE(page.device.images().at(i).center().toPoint(), frame.center().toPoint());
        }
    }

    void customRows_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("boxWidths");

        QTest::newRow("none") << QList<int>{} << QList<int>{};
        QTest::newRow("text, number, date, amount")
            << QList<int>{0, 1, 2, 3} << QList<int>{341, 120, 120, 120};
    }

    void customRows()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, boxWidths);

        FieldDefinitionList fields;
        const Painted page(ItemCard::build(folderList(QString(), kinds, &fields), 0, fields));
        // Custom value boxes start at 285, one pixel left of the general ones at 286, which keeps
        // the two groups apart in frameWidthsAt. A text field gets the 341-wide box and the other
        // three kinds get 120.
        QCOMPARE(page.frameWidthsAt(285), boxWidths);
        const bool heading = !kinds.isEmpty();
        QCOMPARE(page.device.textsNamed("Informations supplémentaires :").size(), heading ? 1 : 0);
        // The filled rule at y 377 under the custom heading exists only when there is at least one
        // custom field.
        QCOMPARE(page.hasShape(QRectF(79, 377, 601, 2), true), heading);
        for (int n = 0; n < kinds.size(); ++n) {
            QCOMPARE(page.device.textsNamed(QStringLiteral("Champ %1 :").arg(n + 1)).size(), 1);
            // A custom value has no leading blank, unlike the general ones.
            QCOMPARE(page.device.textsNamed(QStringLiteral("valeur %1").arg(n + 1)).size(), 1);
        }
    }

    void generalInformation()
    {
        FieldDefinitionList fields;
        const Painted page(ItemCard::build(folderList(QString(), {}, &fields), 0, fields));
        // Type and year joined by a blank form the title, which is drawn bold in dark green.
        const QList<RecordingDevice::Text> title = page.device.textsNamed("Semeuse 1960");
        QCOMPARE(title.size(), 1);
        QCOMPARE(title[0].color, QColor(0, 0x80, 0));
        QVERIFY(title[0].font.bold());
        // The six general value boxes at left 286, in drawing order.
        QCOMPARE(page.frameWidthsAt(286), (QList<int>{341, 120, 120, 136, 120, 73}));
        const QList<RecordingDevice::Text> quantity = page.device.textsNamed("Quantité :");
        QCOMPARE(quantity.size(), 1);
        QCOMPARE(qRound(quantity[0].box.left()), 91);
        QVERIFY(qAbs(quantity[0].box.top() - 311) <= 1);
        // General values are matched here with their leading blank, since textsNamed compares the
        // whole text.
        QCOMPARE(page.device.textsNamed(" SUP").size(), 1);
        QCOMPARE(page.device.textsNamed("Informations générales :").size(), 1);
    }

    // A print to a file proposes a name inside the chosen folder, whatever the reference holds.
    void fileName_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("name");

        QTest::newRow("plain") << "A-12"
                               << "Fiche A-12.pdf";
        QTest::newRow("accents and blanks kept") << "Réf 7 bis"
                                                 << "Fiche Réf 7 bis.pdf";
        // Slash, backslash, each of the nine characters in the next row and a tab all become one
        // underscore each, while accents and blanks stay.
        QTest::newRow("separators") << "12/3\\4"
                                    << "Fiche 12_3_4.pdf";
        QTest::newRow("the nine forbidden") << "a:*?\"<>|b"
                                            << "Fiche a_______b.pdf";
        QTest::newRow("control character") << "x\ty"
                                           << "Fiche x_y.pdf";
    }

    void fileName()
    {
        QFETCH(QString, reference);
        QFETCH(QString, name);
        FieldDefinitionList fields;
        QCOMPARE(ItemCard::build(folderList(QString(), {}, &fields, reference), 0, fields).fileName(), name);
    }

private:
    QString photo(const QString& name) const { return m_dir.filePath(name); }

    // Lives as long as the test object, so the PNGs written in initTestCase stay on disk until the
    // last test has run.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestItemCard)
#include "tst_itemcard.moc"
