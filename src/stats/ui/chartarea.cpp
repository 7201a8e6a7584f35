/*
 * A widget that keeps a copy of a chart and its view, repaints through ChartPainter when either is
 * replaced, and renders the same picture at its current size for export.
 */
#include "stats/ui/chartarea.h"

#include "stats/chartpainter.h"

#include <QPainter>

ChartArea::ChartArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Chart"));
    setMinimumSize(420, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartArea::setChart(const ChartSeries& series, const ChartView& view)
{
    m_series = series;
    m_view = view;
    // Only schedules a repaint; painting happens later in paintEvent.
    update();
}

QImage ChartArea::image() const
{
    return ChartPainter::image(m_series, m_view, size());
}

void ChartArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ChartPainter::paint(painter, QRectF(rect()), m_series, m_view);
}

#include "moc_chartarea.cpp"
