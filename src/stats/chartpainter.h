#pragma once

#include "stats/chartseries.h"
#include "stats/chartview.h"

#include <QImage>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QSize>

class QPainter;

// Draws a chart of the statistics with a painter on any device: the window,
// an image for the clipboard and the bitmap file, a PDF page. Lengths are
// worked out in units of 1/96 inch and fonts in points, so a chart looks the
// same on screen and on paper.
class ChartPainter
{
public:
    // The light blue-grey of the bottom of the background, $00EBD6D6.
    static const QColor kGradientBottom;

    // Draws series on page view.page within area (device pixels); marks, when
    // given, gets where each mark's box was drawn.
    static void paint(QPainter& painter, const QRectF& area, const ChartSeries& series, const ChartView& view,
                      const QLocale& locale = QLocale(), QList<QRectF>* marks = nullptr);
    // The chart alone on an image of size, at 96 dots per inch.
    static QImage image(const ChartSeries& series, const ChartView& view, const QSize& size,
                        const QLocale& locale = QLocale(), QList<QRectF>* marks = nullptr);
};
