#include "stats/ui/statsprint.h"

#include "common/ui/prompter.h"
#include "print/ui/printer.h"
#include "stats/chartpainter.h"
#include "print/pagepainting.h"
#include "stats/statisticsreport.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <functional>

namespace {

void preview(QWidget* parent, const QString& name, QPageLayout::Orientation orientation,
             const std::function<bool(QPrinter&, QString*)>& print)
{
    // Its own printer, on the chosen one, so that this page is not kept for other prints.
    QPrinter printer;
    Printer& chosen = Printer::instance();
    printer.setPrinterName(chosen.printer().printerName());
    printer.setOutputFormat(chosen.printer().outputFormat());
    printer.setOutputFileName(chosen.printer().outputFileName());
    printer.setDocName(name);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("StatsPreview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        QString error;
        if (!print(*target, &error))
            Prompter::instance().error(&dialog, error);
    });
    dialog.exec();
}

} // namespace

namespace StatsPrint {

void previewChart(QWidget* parent, const ChartSeries& series, const ChartView& view, const QSizeF& shape)
{
    preview(parent, series.title, QPageLayout::Landscape, [&](QPrinter& printer, QString* error) {
        return PagePainting::paint(
            printer,
            [&](QPainter& painter, int dpi) {
                const QRectF page = printer.pageLayout().paintRectPixels(dpi);
                const QSizeF size =
                    shape.isEmpty() ? page.size() : shape.scaled(page.size(), Qt::KeepAspectRatio);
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
