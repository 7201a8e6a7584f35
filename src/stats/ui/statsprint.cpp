/*
 * Opens print previews for a chart or for the statistics report. Both go through one helper that
 * sets A4 and the orientation on the preview's printer, then pass a callback that paints onto that
 * printer.
 */
#include "stats/ui/statsprint.h"

#include "print/pagepainting.h"
#include "print/ui/printjobs.h"
#include "stats/chartpainter.h"
#include "stats/statisticsreport.h"

#include <QPainter>
#include <QPrinter>

#include <functional>

namespace {

void preview(QWidget* parent, const QString& name, QPageLayout::Orientation orientation,
             const std::function<bool(QPrinter&, QString*)>& print)
{
    PrintJobs::previewPages(
        parent, name, QStringLiteral("StatsPreview"),
        [orientation](QPrinter& printer) {
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(orientation);
        },
        print);
}

} // namespace

namespace StatsPrint {

void previewChart(QWidget* parent, const ChartSeries& series, const ChartView& view, const QSizeF& shape)
{
    // Charts print in landscape. The callback captures series, view and shape by reference, so it
    // must run before previewChart returns.
    preview(parent, series.title, QPageLayout::Landscape, [&](QPrinter& printer, QString* error) {
        return PagePainting::paint(
            printer,
            [&](QPainter& painter, int dpi) {
                const QRectF page = printer.pageLayout().paintRectPixels(dpi);
                // An empty shape fills the whole printable area. Otherwise an 800 by 400 area on a
                // 2800 by 1900 page rect scales to 2800 by 1400, keeping its proportions.
                const QSizeF size =
                    shape.isEmpty() ? page.size() : shape.scaled(page.size(), Qt::KeepAspectRatio);
                // The chart is centred horizontally and sits against the top of the printable
                // area.
                ChartPainter::paint(
                    painter,
                    QRectF(QPointF(page.left() + (page.width() - size.width()) / 2, page.top()), size),
                    series, view);
            },
            error);
    });
}

void previewReport(QWidget* parent, const StatisticsReport& report)
{
    preview(parent, StatisticsReport::kTitle, QPageLayout::Portrait,
            [&](QPrinter& printer, QString* error) { return report.print(printer, error); });
}

} // namespace StatsPrint
