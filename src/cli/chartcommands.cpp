/*
 * Two command-line commands that render collection statistics to a file. chart paints one of three
 * chart series into a PNG image; statsReport prints the statistics report as a PDF. Both read the
 * statistics through readStatistics, which writes its own failure and sets the exit code. Both
 * write through writeOutput, whose non-empty return is the error to report.
 */
#include "cli/clisupport.h"

#include "common/randomsource.h"
#include "stats/chartpainter.h"
#include "stats/collectionstatistics.h"
#include "stats/statisticsreport.h"

#include <QImageWriter>
#include <QPdfWriter>
#include <QTextStream>

namespace CliCommands {

int chart(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    const ChartOptions& options = request.chart;
    CollectionStatistics statistics;
    QList<ChartSeries::Figures> figures;
    int code = Success;
    // Only chart asks for figures, which ChartSeries::build needs; statsReport reads the
    // statistics without them.
    if (!readStatistics(target, statistics, true, out, err, &code, &figures))
        return code;
    const QStringList kinds{QStringLiteral("repartition"), QStringLiteral("objets"),
                            QStringLiteral("valeur")};
    const QList<ChartSeries> charts =
        ChartSeries::build(statistics, figures, storedCurrency(target.installation), RandomSource::instance());
    // The argument's position among kinds selects the series, so the series list must come in the
    // same order: "objets" gives charts.at(1).
    const ChartSeries& series = charts.at(kinds.indexOf(request.arguments.first()));
    // options.page counts from 1 while the view counts from 0. Example: page 3 of a two-page
    // series fails, and page 2 becomes view.page 1.
    if (options.page > series.pageCount())
        return fail(out, err, QStringLiteral("Le graphique n'a que %1 page(s).").arg(series.pageCount()));
    ChartView view;
    view.threeD = options.threeD;
    view.page = options.page - 1;
    const QImage image = ChartPainter::image(series, view, QSize(options.width, options.height));
    const QString error = writeOutput(
        options.png, request, [&image](QIODevice& device) { return QImageWriter(&device, "png").write(image); });
    return error.isEmpty() ? Success : fail(out, err, error);
}

int statsReport(Target& target, const Request& request, QTextStream& out, QTextStream& err)
{
    CollectionStatistics statistics;
    int code = Success;
    if (!readStatistics(target, statistics, false, out, err, &code))
        return code;
    const StatisticsReport report = StatisticsReport::build(statistics, RandomSource::instance());
    QString problem;
    const QString error = writeOutput(request.print.pdf, request, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setTitle(StatisticsReport::kTitle);
        writer.setCreator(QStringLiteral("Pelmora"));
        return report.print(writer, &problem);
    });
    // The report's own problem text, when print set one, is shown in place of writeOutput's error.
    return error.isEmpty() ? Success : fail(out, err, problem.isEmpty() ? error : problem);
}

} // namespace CliCommands
