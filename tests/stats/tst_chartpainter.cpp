/*
 * Tests how chart series are built from collection statistics and how ChartPainter turns a series
 * and a ChartView into a picture. Series come either from real folder files through
 * CollectionStatistics and ChartSeries::build, with colours drawn from a ScriptedRandom, or
 * straight from pieOf, which sets the colours by hand. Most tests tell points apart by colour,
 * giving each one a distinct red, then count or bound the pixels of that colour in the painted
 * image. The views vary page, 3D, depth, rotation, zoom, shift and pie angle, and each test checks
 * that a setting either changes the picture or leaves it exactly as it was.
 */
#include "folderfiles.h"
#include "imagepixels.h"
#include "scriptedrandom.h"
#include "stats/chartpainter.h"
#include "stats/collectionstatistics.h"

#include <QPainter>
#include <QSet>
#include <QtTest>

namespace {

// Picture size used by most of the tests here.
const QSize kSize(640, 420);

// Folders F01 to Fnn of one object each; every colour is told apart by its red.
QList<ChartSeries> tenFolders(Folders& folders, ScriptedRandom& random, int count = 10)
{
    QString tree;
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        tree += name + u'\n';
        folders.write(name, {object("x", "1", "1 €")});
    }
    // The tree lists the folders in the order written, so the bar charts run from F01 upward.
    folders.setTree(tree);
    CollectionStatistics statistics;
    // read and then compute fill the statistics that build takes its pie figures from.
    statistics.read(folders.session());
    statistics.compute(QStringLiteral("€"));
    // Red 20, 40, ... and green 100 for the pie.
    for (int i = 1; i <= count; ++i)
        random.numbers.enqueue(quint32(20 * i) | (100u << 8));
    // Only count numbers are queued, enough for the pie's points, so tests that look at bars set
    // those colours themselves.
    return ChartSeries::build(statistics, folders.session(), QStringLiteral("€"), random);
}

QSet<QRgb> coloursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

// A pie of points named after prefix, worth counts; colours told apart by their red.
ChartSeries pieOf(const QList<int>& counts, const QString& prefix = QStringLiteral("F"))
{
    ChartSeries series;
    // A pie set up by hand, with no statistics or random draws, whose labels are the prefix plus a
    // two-digit number, such as F01 for the first point.
    series.kind = ChartSeries::Kind::Pie;
    series.marks = ChartSeries::Marks::LabelPercent;
    for (int i = 0; i < counts.size(); ++i)
        series.points.append({prefix + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                              double(counts[i]), QColor(20 * (i + 1), 100, 0)});
    return series;
}

// The pie and a bar chart: what both ways of drawing must do.
void bothKinds()
{
    QTest::addColumn<int>("chart");
    // The row value is the chart's index in build's result: 0 is the pie and 1 the object-count
    // bars.
    QTest::newRow("pie") << 0;
    QTest::newRow("bars") << 1;
}

} // namespace

class TestChartPainter : public QObject
{
    Q_OBJECT

private slots:
    // Mark texts such as 8,33 % are checked under a French default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    void randomColoursHaveNoBlue_data()
    {
        QTest::addColumn<quint32>("drawn");
        QTest::addColumn<QColor>("colour");
        // A draw's low byte gives the red and the next byte the green, with blue always 0: 0x100
        // gives green 1, and 65534 (0xFFFE) gives red 0xFE and green 0xFF.
        QTest::newRow("0") << 0u << QColor(0, 0, 0);
        QTest::newRow("red") << 0xFFu << QColor(255, 0, 0);
        QTest::newRow("green") << 0x100u << QColor(0, 1, 0);
        QTest::newRow("highest") << 65534u << QColor(0xFE, 0xFF, 0);
    }
    void randomColoursHaveNoBlue()
    {
        QFETCH(quint32, drawn);
        ScriptedRandom random;
        random.numbers.enqueue(drawn);
        QTEST(ChartSeries::randomColour(random), "colour");
        // Exactly one draw, with bound 65535, is made for one colour.
        QCOMPARE(random.bounds, QList<quint32>{65535});
    }

    // A folder with three items of Quantité 2, 0 and 5; one in the tree without file.
    void quantitiesAndItemsCountApart()
    {
        // The tree order is Zèbre, Vide, Alpha, and Vide has no file.
        Folders folders("Zèbre\nVide\nAlpha\n");
        folders.write("Zèbre", {object("a", "2", "1 €"), object("b", "0", "1 €"), object("c", "5", "1 €")});
        folders.write("Alpha", {object("a", "1", "2 €")});
        CollectionStatistics statistics;
        QVERIFY(statistics.read(folders.session()).done);
        QVERIFY(statistics.compute("€").done);
        ScriptedRandom random;
        const QList<ChartSeries> charts = ChartSeries::build(statistics, folders.session(), "€", random);
        QCOMPARE(charts.size(), 3);
        // The pie in the table's order, by name, without the folder lacking a file.
        QCOMPARE(charts[0].points.size(), 2);
        QCOMPARE(charts[0].points[0].label, QString("Alpha"));
        QCOMPARE(charts[0].points[1].label, QString("Zèbre"));
        // Zèbre's pie value adds up the quantities: 2 + 0 + 5 = 7.
        QCOMPARE(charts[0].points[1].value, 7.0);
        QCOMPARE(charts[0].title, QString("Répartition des objets sur les dossiers"));
        // The bars in tree order, a bar of 0 for the folder without file.
        QCOMPARE(charts[1].title, QString("Nombre d'objets de chaque dossier"));
        QCOMPARE(charts[2].title, QString("Valeur totale de chaque dossier"));
        QCOMPARE(charts[2].axisTitle, QString("Valeur en €"));
        for (int c = 1; c <= 2; ++c) {
            QCOMPARE(charts[c].points.size(), 3);
            QCOMPARE(charts[c].points[0].label, QString("Zèbre"));
            QCOMPARE(charts[c].points[1].label, QString("Vide"));
            QCOMPARE(charts[c].points[1].value, 0.0);
        }
        // The object-count bar counts Zèbre's three items, not their quantities. Its value bar
        // adds quantity × Cote, 2×1 + 0×1 + 5×1 = 7, and Alpha's is 1 × 2 = 2.
        QCOMPARE(charts[1].points[0].value, 3.0);
        QCOMPARE(charts[2].points[0].value, 7.0);
        QCOMPARE(charts[2].points[2].value, 2.0);
        // One colour drawn per point, pie first.
        QCOMPARE(random.bounds.size(), 8);

        // The figures read with the statistics give the same charts.
        CollectionStatistics again;
        QList<ChartSeries::Figures> figures;
        // computeStatistics fills both again and figures from the session, and build then works
        // from those figures alone, without the session.
        QVERIFY(ChartSeries::computeStatistics(again, folders.session(), "€", &figures).done);
        // A fresh random source, untouched by the first build.
        ScriptedRandom same;
        const QList<ChartSeries> once = ChartSeries::build(again, figures, "€", same);
        QCOMPARE(once.size(), 3);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(once[c].title, charts[c].title);
            QCOMPARE(once[c].points.size(), charts[c].points.size());
            for (int p = 0; p < charts[c].points.size(); ++p) {
                QCOMPARE(once[c].points[p].label, charts[c].points[p].label);
                QCOMPARE(once[c].points[p].value, charts[c].points[p].value);
            }
        }
    }

    // What the statistics would refuse only leaves the item out of the value chart.
    void unreadableValuesAreLeftOut()
    {
        Folders folders("A\n");
        folders.write("A", {object("a", "2", "12"), object("b", "1", "abc €"), object("c", "x", "5 €"),
                            object("d", "3", "1,5 €")});
        ScriptedRandom random;
        // values is called straight on the session, with CAD as the unit named in the axis title.
        const ChartSeries values = ChartSeries::values(folders.session(), "CAD", random);
        QCOMPARE(values.axisTitle, QString("Valeur en CAD"));
        // 28.5 is 2 × 12 from a plus 3 × 1,5 from d, while b's unreadable amount and c's
        // unreadable quantity add nothing; the unitless 12 still counts here, though the
        // statistics refuse it.
        QCOMPARE(values.points[0].value, 28.5);
    }

    void markTexts_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("pie: label and percentage") << 0 << QStringList{"A 25 %", "B 75 %"};
        // The count bars show item counts, so B's two items give 2. The value chart shows shares
        // of A's 10 € against B's 10 + 2 × 5 = 20 €, written with two decimals as 33,33 % and
        // 66,67 %.
        QTest::newRow("items: label and value") << 1 << QStringList{"A 1", "B 2"};
        QTest::newRow("value: label and percentage") << 2 << QStringList{"A 33,33 %", "B 66,67 %"};
    }
    void markTexts()
    {
        QFETCH(int, chart);
        Folders folders("A\nB\n");
        folders.write("A", {object("a", "1", "10 €")});
        folders.write("B", {object("a", "1", "10 €"), object("b", "2", "5 €")});
        CollectionStatistics statistics;
        statistics.read(folders.session());
        statistics.compute("€");
        // B counts 3 objects against A's 1.
        ScriptedRandom random;
        const ChartSeries series = ChartSeries::build(statistics, folders.session(), "€", random)[chart];
        QStringList marks;
        for (const ChartSeries::Point& point : series.points)
            marks << series.markText(point);
        QTEST(marks, "marks");
    }

    // Ten folders: seven points on the first page, three on the second.
    void sevenPointsAPage_data() { bothKinds(); }
    void sevenPointsAPage()
    {
        QFETCH(int, chart);
        Folders folders;
        ScriptedRandom random;
        QList<ChartSeries> charts = tenFolders(folders, random);
        ChartSeries& series = charts[chart];
        // Bar colours were not scripted, so every point gets a distinct red set here, the same for
        // both kinds.
        for (int i = 0; i < 10; ++i)
            series.points[i].colour = QColor(20 * (i + 1), 100, 0);
        QCOMPARE(series.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            ChartView view;
            view.page = page;
            const QSet<QRgb> colours = coloursOf(ChartPainter::image(series, view, kSize));
            for (int i = 0; i < 10; ++i)
                QVERIFY2(colours.contains(QColor(20 * (i + 1), 100, 0).rgb() & 0xFFFFFF) == (i / 7 == page),
                         qPrintable(QString("page %1 point %2").arg(page).arg(i)));
        }
        // A page past the last shows the last.
        ChartView beyond;
        beyond.page = 5;
        ChartView last;
        last.page = 1;
        QCOMPARE(ChartPainter::image(series, beyond, kSize), ChartPainter::image(series, last, kSize));
    }

    void pieSlicesOfAPage_data()
    {
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("marks");
        // Each of twelve equal points is 1/12, or 8,33 %. Page 0 groups the five not shown as
        // 5/12, or 41,67 %, and page 1 groups the seven as 7/12, or 58,33 %.
        QTest::newRow("first of two pages")
            << 12 << 0 << QStringList{"F01 8,33 %", "F02 8,33 %", "F03 8,33 %", "F04 8,33 %",
                                      "F05 8,33 %", "F06 8,33 %", "F07 8,33 %", "Autres dossiers 41,67 %"};
        QTest::newRow("second of two pages")
            << 12 << 1 << QStringList{"F08 8,33 %", "F09 8,33 %", "F10 8,33 %",
                                      "F11 8,33 %", "F12 8,33 %", "Autres dossiers 58,33 %"};
        // Four points fit on one page, so no others slice is added.
        QTest::newRow("one page") << 4 << 0 << QStringList{"F01 25 %", "F02 25 %", "F03 25 %", "F04 25 %"};
        // A page of -1 passes all points to pieSlices, as the report does, and with all of them
        // shown there is no others slice.
        QTest::newRow("every point, as the report")
            << 8 << -1 << QStringList{"F01 12,5 %", "F02 12,5 %", "F03 12,5 %", "F04 12,5 %",
                                      "F05 12,5 %", "F06 12,5 %", "F07 12,5 %", "F08 12,5 %"};
    }
    void pieSlicesOfAPage()
    {
        QFETCH(int, folders);
        QFETCH(int, page);
        const ChartSeries series = pieOf(QList<int>(folders, 1));
        const QList<ChartSeries::Point> slices =
            series.pieSlices(page < 0 ? series.points : series.pagePoints(page));
        QStringList marks;
        for (const ChartSeries::Point& slice : slices)
            marks << series.markText(slice);
        QTEST(marks, "marks");
        // The others slice's colour is checked only when that slice is present.
        if (slices.last().label == ChartSeries::kOthers)
            QCOMPARE(slices.last().colour, ChartSeries::kOthersColour);
    }

    // Each page's slices at their share of the whole disc, the rest one grey slice.
    void pagedPieDrawsSharesOfTheWhole_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("threeD");
        QTest::addColumn<int>("shown");
        QTest::newRow("first page") << 0 << false << 7;
        QTest::newRow("second page") << 1 << false << 5;
        QTest::newRow("second page in 3D") << 1 << true << 5;
    }
    void pagedPieDrawsSharesOfTheWhole()
    {
        QFETCH(int, page);
        QFETCH(bool, threeD);
        QFETCH(int, shown);
        const ChartSeries series = pieOf(QList<int>(12, 1));
        ChartView view;
        view.page = page;
        view.threeD = threeD;
        view.rotation = 330;
        const QImage image = ChartPainter::image(series, view, kSize);
        QList<int> slices;
        for (const ChartSeries::Point& point : series.pagePoints(page))
            slices << pixelsOf(image, point.colour);
        QCOMPARE(slices.size(), shown);
        // Areas are compared in pixels, so the grey should hold about (12 − shown) slices' worth,
        // 5 on page 0 and 7 on page 1, within 10 %.
        const double grey = pixelsOf(image, ChartSeries::kOthersColour);
        // Twelve equal folders: the grey is worth as many slices as there are folders not shown.
        for (int pixels : std::as_const(slices))
            QVERIFY2(qAbs(grey / pixels - (12 - shown)) < 0.1 * (12 - shown),
                     qPrintable(QString("grey %1 against a slice of %2").arg(grey).arg(pixels)));
    }

    // No mark covers another or goes past the picture, small as it may be.
    void marksStayApartInsideThePicture_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("threeD");
        const QList<int> twelve(12, 1);
        // The total is 72, so the eleven small slices crowd their marks into a sixth of the disc
        // (12 of 72).
        const QList<int> crowd{60, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1};
        QTest::newRow("window, first page") << twelve << QSize(420, 300) << 0 << false;
        QTest::newRow("window, second page") << twelve << QSize(420, 300) << 1 << false;
        QTest::newRow("bitmap of the window, 3D") << twelve << QSize(640, 420) << 0 << true;
        QTest::newRow("small slices together") << crowd << QSize(700, 460) << 0 << false;
        QTest::newRow("small slices together, 3D") << crowd << QSize(700, 460) << 0 << true;
        // A page of -1 draws every point unpaged, at a report's uneven size.
        QTest::newRow("every point, as the report") << crowd << QSize(521, 281) << -1 << true;
    }
    void marksStayApartInsideThePicture()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QSize, size);
        QFETCH(int, page);
        QFETCH(bool, threeD);
        const ChartSeries series = pieOf(counts, QStringLiteral("Monnaies de France "));
        ChartView view;
        // A negative page means unpaged: paged is cleared and page is held at 0.
        view.page = qMax(page, 0);
        view.paged = page >= 0;
        view.threeD = threeD;
        view.rotation = 315;
        QList<QRectF> marks;
        // The painter returns, through the last argument, the rectangle of each mark it drew.
        const QImage image = ChartPainter::image(series, view, size, QLocale(), &marks);
        const qsizetype slices = series.pieSlices(page < 0 ? series.points : series.pagePoints(page)).size();
        // There is one mark per slice, the others slice included.
        QCOMPARE(marks.size(), slices);
        const QRectF picture(QPointF(0, 0), QSizeF(size));
        for (int i = 0; i < marks.size(); ++i) {
            QVERIFY2(picture.contains(marks[i]), qPrintable(QString("mark %1").arg(i)));
            for (int j = i + 1; j < marks.size(); ++j)
                QVERIFY2(!marks[i].intersects(marks[j]),
                         qPrintable(QString("marks %1 and %2").arg(i).arg(j)));
        }
        // What is drawn of the marks keeps off the picture's edges.
        const QRect filled = boundsOf(image, QColor(255, 255, 225));
        QVERIFY(!filled.isEmpty());
        // The one-pixel inset keeps the fill off the outermost rows and columns.
        QVERIFY2(image.rect().adjusted(1, 1, -1, -1).contains(filled), qPrintable(QString("%1,%2 %3x%4")
                                                                                      .arg(filled.x())
                                                                                      .arg(filled.y())
                                                                                      .arg(filled.width())
                                                                                      .arg(filled.height())));
    }

    void backgroundGradient()
    {
        Folders folders;
        ScriptedRandom random;
        const QList<ChartSeries> charts = tenFolders(folders, random, 2);
        for (const ChartSeries& series : charts) {
            const QImage image = ChartPainter::image(series, ChartView(), kSize);
            // The gradient starts white at the top, and the bottom row is checked within 1 per
            // channel to allow for rounding.
            QCOMPARE(QColor(image.pixel(1, 0)), QColor(Qt::white));
            const QColor bottom(image.pixel(1, kSize.height() - 1));
            QVERIFY(qAbs(bottom.red() - 0xD6) <= 1 && qAbs(bottom.green() - 0xD6) <= 1 &&
                    qAbs(bottom.blue() - 0xEB) <= 1);
        }
    }

    // 3D, its depth and its angle each change what is drawn, on both kinds.
    void threeDimensionsShow_data() { bothKinds(); }
    void threeDimensionsShow()
    {
        QFETCH(int, chart);
        Folders folders;
        ScriptedRandom random;
        QList<ChartSeries> charts = tenFolders(folders, random, 3);
        ChartSeries& series = charts[chart];
        for (int i = 0; i < 3; ++i)
            series.points[i].colour = QColor(200, 60 * i + 40, 0);
        ChartView flat;
        ChartView deep;
        deep.threeD = true;
        deep.rotation = 315;
        ChartView shallow = deep;
        shallow.depth = 5;
        ChartView turned = deep;
        turned.rotation = 280;
        const QImage flatImage = ChartPainter::image(series, flat, kSize);
        const QImage deepImage = ChartPainter::image(series, deep, kSize);
        QVERIFY(flatImage != deepImage);
        QVERIFY(deepImage != ChartPainter::image(series, shallow, kSize));
        QVERIFY(deepImage != ChartPainter::image(series, turned, kSize));
        // The side of the last point shows in its darker shade in 3D only.
        // (a blend at an edge may hit that shade by chance, a face cannot)
        const QColor side = series.points.last().colour.darker(140);
        QVERIFY(pixelsOf(flatImage, side) < 10);
        QVERIFY(pixelsOf(deepImage, side) > 100);
        // Depth and angle mean nothing in 2D.
        ChartView flatTurned = turned;
        flatTurned.threeD = false;
        // A 2D view with 3D settings left over must give exactly the flat image.
        QCOMPARE(ChartPainter::image(series, flatTurned, kSize), flatImage);
    }

    void zoomAndShiftMoveTheChart()
    {
        Folders folders;
        ScriptedRandom random;
        const ChartSeries series = tenFolders(folders, random, 3)[1];
        const QImage real = ChartPainter::image(series, ChartView(), kSize);
        ChartView view;
        // Zooming by 1.2 takes the view off real size.
        view.zoomBy(1.2);
        QVERIFY(!view.atRealSize());
        const QImage zoomed = ChartPainter::image(series, view, kSize);
        QVERIFY(zoomed != real);
        view.shift(0.1, 0);
        QVERIFY(ChartPainter::image(series, view, kSize) != zoomed);
        // A shift is a fraction of the span as shown: twice as zoomed, half as far.
        QCOMPARE(view.shiftX, 0.1 / 1.2);
        view.realSize();
        QVERIFY(view.atRealSize());
        // realSize drops zoom and shift together, giving back the first image pixel for pixel.
        QCOMPARE(ChartPainter::image(series, view, kSize), real);
    }

    // The animation turns the pie; the bars stay put.
    void pieAngleTurnsOnlyThePie()
    {
        Folders folders;
        ScriptedRandom random;
        const QList<ChartSeries> charts = tenFolders(folders, random, 3);
        ChartView turned;
        // 358 degrees is close to a full turn, yet it still changes the pie's pixels.
        turned.pieAngle = 358;
        QVERIFY(ChartPainter::image(charts[0], ChartView(), kSize) !=
                ChartPainter::image(charts[0], turned, kSize));
        // The count bars ignore pieAngle entirely.
        QCOMPARE(ChartPainter::image(charts[1], ChartView(), kSize),
                 ChartPainter::image(charts[1], turned, kSize));
    }

    // The same drawing at a printer's resolution: texts keep their size against
    // the chart, so what they leave room for stays in place.
    void drawsAtAnyResolution_data() { bothKinds(); }
    void drawsAtAnyResolution()
    {
        QFETCH(int, chart);
        Folders folders;
        ScriptedRandom random;
        ChartSeries series = tenFolders(folders, random, 3)[chart];
        for (int i = 0; i < 3; ++i)
            series.points[i].colour = QColor(200, 60 * i + 40, 0);
        // Four times the size at four times the resolution: 3780 dots per metre is about 96 dots
        // per inch (3780 × 0.0254), so the fine image is at about 384.
        QImage fine(kSize * 4, QImage::Format_RGB32);
        fine.setDotsPerMeterX(3780 * 4);
        fine.setDotsPerMeterY(3780 * 4);
        fine.fill(Qt::white);
        QPainter painter(&fine);
        // paint draws through the given painter into the given rectangle, here the whole fine
        // image that was already filled white.
        ChartPainter::paint(painter, QRectF(QPointF(0, 0), QSizeF(fine.size())), series, ChartView());
        painter.end();
        const QImage coarse = ChartPainter::image(series, ChartView(), kSize);
        // Smooth scaling brings the fine drawing back to kSize, so the two can be compared place
        // by place.
        const QImage reduced = fine.scaled(kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The first point's face lies at the same place at both scales.
        const QRect atScreen = boundsOf(coarse, series.points[0].colour);
        const QRect atPrinter = boundsOf(reduced, series.points[0].colour);
        // More than 20 pixels wide makes sure the first point's face was really found.
        QVERIFY(atScreen.width() > 20);
        for (const auto& [a, b] : {std::pair{atScreen.left(), atPrinter.left()},
                                   {atScreen.top(), atPrinter.top()},
                                   {atScreen.right(), atPrinter.right()},
                                   {atScreen.bottom(), atPrinter.bottom()}})
            QVERIFY2(qAbs(a - b) <= 3, qPrintable(QString("%1 against %2").arg(a).arg(b)));
    }
};

QTEST_MAIN(TestChartPainter)
#include "tst_chartpainter.moc"
