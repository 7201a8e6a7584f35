/*
 * Turns collection statistics into a one-page printable report. build copies the three general
 * figures as text and makes the pie series. paint lays everything out in millimetres, scaled by
 * dotsPerMm. print turns the device to A4 portrait and hands paint to PagePainting, converting the
 * device's dots per inch to dots per millimetre. The pie's colours come from the RandomSource
 * given to build, so two builds from the same statistics can differ in colour.
 */
#include "stats/statisticsreport.h"

#include "print/pagepainting.h"
#include "stats/chartpainter.h"
#include "stats/collectionstatistics.h"

#include <QPagedPaintDevice>
#include <QPainter>

const QString StatisticsReport::kTitle = QStringLiteral("Statistiques de collection");

namespace {

// Page width in millimetres; every text box runs from its left edge to the right margin at 210 -
// 10 = 200 mm.
constexpr double kA4WidthMm = 210;
constexpr double kTitleHeightMm = 10.6;
constexpr double kLabelLeftMm = 20.9;
constexpr double kValueLeftMm = 110.3;

QFont reportFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

StatisticsReport StatisticsReport::build(const CollectionStatistics& statistics, RandomSource& random)
{
    StatisticsReport report;
    report.m_totalObjects = statistics.totalObjectsText();
    report.m_typeCount = statistics.typeCountText();
    report.m_totalValue = statistics.totalValueText();
    report.m_pie = ChartSeries::pie(statistics, random);
    return report;
}

void StatisticsReport::paint(QPainter& painter, double dotsPerMm) const
{
    painter.save();
    // Converts millimetres to device pixels. For example, at 600 dpi dotsPerMm is 600 / 25.4 ≈
    // 23.6, so a 10 mm margin lands near 236 pixels.
    auto at = [dotsPerMm](double left, double top) { return QPointF(left * dotsPerMm, top * dotsPerMm); };
    // Texts hang from their top, as the report's labels were placed.
    auto text = [&](double left, double top, const QString& shown, const QFont& font) {
        painter.setFont(font);
        // Each box is 10 mm high and drawn as a single line, so the text is never wrapped.
        const QRectF box(at(left, top), at(kA4WidthMm - kMarginMm, top + 10));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    };
    painter.setPen(Qt::black);
    painter.setFont(reportFont(20));
    // The title is centred in the band between the side margins, from 10 mm to 20.6 mm below the
    // page's top.
    painter.drawText(QRectF(at(kMarginMm, kMarginMm), at(kA4WidthMm - kMarginMm, kMarginMm + kTitleHeightMm)),
                     Qt::AlignCenter | Qt::TextSingleLine, kTitle);

    text(12.7, 33.9, QStringLiteral("Statistiques générales :"), reportFont(10, true));
    text(kLabelLeftMm, 43.7, QStringLiteral("Nombre total d'objets de collection :"), reportFont(10));
    text(kValueLeftMm, 43.7, m_totalObjects, reportFont(10, true));
    text(kLabelLeftMm, 52.7, QStringLiteral("Nombre de catégories d'objets :"), reportFont(10));
    text(kValueLeftMm, 52.7, m_typeCount, reportFont(10, true));
    text(kLabelLeftMm, 61.4, QStringLiteral("Valeur totale de la collection :"), reportFont(10));
    text(kValueLeftMm, 61.1, m_totalValue, reportFont(10, true));
    text(12.7, 84.7, QStringLiteral("Pourcentages :"), reportFont(10, true));

    // The pie is drawn in 3D, turned to 315 degrees at 0.9 zoom, with neither its own background
    // nor its own title, since the page already carries kTitle.
    ChartView view;
    view.threeD = true;
    view.rotation = 315;
    view.zoom = 0.9;
    view.background = false;
    view.title = false;
    // One slice for each row of the statistics, however many.
    view.paged = false;
    // The chart's box starts 36 mm from the left, level with the "Pourcentages :" heading, and
    // measures 137.8 by 74.3 mm.
    ChartPainter::paint(painter, QRectF(at(36.0, 84.7), QSizeF(137.8 * dotsPerMm, 74.3 * dotsPerMm)), m_pie,
                        view);
    painter.restore();
}

bool StatisticsReport::print(QPagedPaintDevice& device, QString* error) const
{
    // The page size, orientation and margins are set on the device before painting, so
    // PagePainting works on an A4 portrait page.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    // Positions count from the page's corner, not from inside the margins.
    return PagePainting::paint(
        device, [this](QPainter& painter, int dpi) { paint(painter, dpi / 25.4); }, error);
}
