#pragma once

#include "stats/chartseries.h"
#include "stats/chartview.h"

#include <QSizeF>

class StatisticsReport;
class QWidget;

// The print previews of the statistics, on the run's printer, from which the
// collector prints.
namespace StatsPrint {

// The chart fills the page as it fills shape, its proportions kept.
void previewChart(QWidget* parent, const ChartSeries& series, const ChartView& view, const QSizeF& shape);
void previewReport(QWidget* parent, const StatisticsReport& report);

} // namespace StatsPrint
