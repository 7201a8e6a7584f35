/*
 * Checks the printed statistics report. Folders written on disk are read into CollectionStatistics
 * and computed, then turned into a StatisticsReport, with a ScriptedRandom giving the slice
 * colours. The report is printed to a PDF, whose word boxes come from pdftotext -bbox and are
 * converted from points to millimetres, so positions can be compared with the layout's
 * millimetres. It is also painted onto an image, where pixel counts of known colours show that
 * every folder has its slice.
 */
#include "../print/pdftext.h"
#include "folderfiles.h"
#include "imagepixels.h"
#include "scriptedrandom.h"
#include "stats/collectionstatistics.h"
#include "stats/statisticsreport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Word
{
    QString text;
    // In millimetres, converted from the points pdftotext reports.
    QRectF mm; // on the page, from its top-left corner
};

// The words of the first page of a PDF with their boxes, as pdftotext finds them.
QList<Word> words(const QString& path)
{
    // Runs pdftotext on the file; a failed run or a non-zero exit gives an empty list.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!text.waitForFinished() || text.exitCode() != 0)
        return {};
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    // Millimetres per point: 72 points make 25.4 mm.
    const double mm = 25.4 / 72;
    auto it = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                   QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))});
    }
    return found;
}

// The nth word reading text.
QRectF at(const QList<Word>& all, const QString& text, int nth = 0)
{
    // nth counts matching words from 0, so nth = 1 is the second match; with too few matches the
    // result is an empty QRectF.
    for (const Word& w : all)
        if (w.text == text && nth-- == 0)
            return w.mm;
    return {};
}

} // namespace

// The report of two folders: A with 3 objects worth 20 €, B with 1 worth nothing.
class TestStatisticsReport : public QObject
{
    Q_OBJECT

private slots:
    // Every test reads and writes amounts such as "10,00 €" under the French locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void pageLayout()
    {
        Folders folders("A\nB\n");
        // A holds 1 × 10 + 2 × 5 = 20 € in 3 objects and B 1 object, so the pie shows A at 75 and
        // B at 25 out of 4 objects.
        folders.write("A", {object("Franc", "1", "10,00 €"), object("Euro", "2", "5,00 €")});
        folders.write("B", {object("Mark", "1", "0 €")});
        CollectionStatistics statistics;
        QVERIFY(statistics.read(folders.session()).done);
        QVERIFY(statistics.compute("€").done);
        ScriptedRandom random;
        const StatisticsReport report = StatisticsReport::build(statistics, random);
        QCOMPARE(report.pie().points.size(), 2);
        // Two slices, so two colour bounds.
        QCOMPARE(random.bounds, QList<quint32>(2, 65535));

        const QString path = folders.path() + "report.pdf";
        {
            QPdfWriter writer(path);
            QString error;
            QVERIFY2(report.print(writer, &error), qPrintable(error));
        }
        QCOMPARE(pdfInfo(path, "Pages"), QString("1"));
        QVERIFY(pdfInfo(path, "Page size").contains("(A4)"));
        const QList<Word> all = words(path);
        QVERIFY(!all.isEmpty());
        // The title centred in its band, below the top margin.
        const QRectF title = at(all, "Statistiques").united(at(all, "collection"));
        QVERIFY2(qAbs(title.center().x() - 105) < 2, qPrintable(QString::number(title.center().x())));
        // Inside a band that starts at the 10 mm top margin and is 10.6 mm high, with 1 mm to
        // spare.
        QVERIFY(title.top() >= 10 && title.bottom() <= 10 + 10.6 + 1);
        // Texts hang from the positions given in millimetres.
        auto near = [](const QRectF& box, double left, double top) {
            // Within 1 mm horizontally, and with its top from 0.5 mm above to 2.5 mm below the
            // given position.
            return qAbs(box.left() - left) < 1.0 && box.top() >= top - 0.5 && box.top() < top + 2.5;
        };
        QVERIFY(near(at(all, "Statistiques", 1), 12.7, 33.9));
        QVERIFY(near(at(all, "Nombre"), 20.9, 43.7));
        QVERIFY(near(at(all, "4"), 110.3, 43.7));
        QVERIFY(near(at(all, "Nombre", 1), 20.9, 52.7));
        QVERIFY(near(at(all, "3"), 110.3, 52.7));
        QVERIFY(near(at(all, "Valeur"), 20.9, 61.4));
        QVERIFY(near(at(all, "20"), 110.3, 61.1));
        QVERIFY(near(at(all, "Pourcentages"), 12.7, 84.7));
        // The pie's marks lie inside its frame.
        const QRectF pie(36.0, 84.7, 137.8, 74.3);
        for (const char* mark : {"A", "75", "B", "25"})
            QVERIFY2(pie.contains(at(all, mark)), mark);
    }

    // One slice for each row of the statistics, on a page and in its PDF.
    void everyRowHasASlice_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("seven") << 7;
        QTest::newRow("eight") << 8;
        QTest::newRow("twelve") << 12;
    }
    void everyRowHasASlice()
    {
        QFETCH(int, count);
        Folders folders;
        QString tree;
        for (int i = 1; i <= count; ++i) {
            // Names of two digits, F01 to F12, so each name is a word of its own.
            const QString name = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
            tree += name + u'\n';
            folders.write(name, {object("x", "1", "1 €")});
        }
        folders.setTree(tree);
        CollectionStatistics statistics;
        QVERIFY(statistics.read(folders.session()).done);
        QVERIFY(statistics.compute("€").done);
        ScriptedRandom random;
        for (int i = 1; i <= count; ++i)
            random.numbers.enqueue(quint32(20 * i) | (100u << 8));
        const StatisticsReport report = StatisticsReport::build(statistics, random);

        // A4 at 4 dots to the millimetre.
        QImage page(QSize(840, 1188), QImage::Format_RGB32);
        page.setDotsPerMeterX(4000);
        page.setDotsPerMeterY(4000);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paint(painter, 4);
        painter.end();
        // Every folder has its slice, and no grey slice stands for others (a
        // few pixels of that grey are the edges of texts).
        const int slice = pixelsOf(page, QColor(20, 100, 0));
        QVERIFY(slice > 100);
        for (int i = 2; i <= count; ++i)
            QVERIFY2(pixelsOf(page, QColor(20 * i, 100, 0)) > slice / 2, qPrintable(QString::number(i)));
        QVERIFY(pixelsOf(page, ChartSeries::kOthersColour) < slice / 10);

        const QString path = folders.path() + "report.pdf";
        {
            QPdfWriter writer(path);
            QString error;
            QVERIFY2(report.print(writer, &error), qPrintable(error));
        }
        const QList<Word> all = words(path);
        const QRectF pie(36.0, 84.7, 137.8, 74.3);
        QList<QRectF> names;
        for (int i = 1; i <= count; ++i) {
            const QRectF name = at(all, QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY2(!name.isEmpty() && pie.contains(name), qPrintable(QString::number(i)));
            // No two name boxes may overlap.
            for (const QRectF& other : std::as_const(names))
                QVERIFY(!name.intersects(other));
            names << name;
        }
    }
};

QTEST_MAIN(TestStatisticsReport)
#include "tst_statisticsreport.moc"
