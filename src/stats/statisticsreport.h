#pragma once

#include "stats/chartseries.h"

#include <QString>

class CollectionStatistics;
class QPagedPaintDevice;
class QPainter;
class RandomSource;

// The printed statistics: one A4 portrait page with the three general
// figures and a pie of the objects per folder, laid out in millimetres from
// the page's top-left corner.
class StatisticsReport
{
public:
    static constexpr double kMarginMm = 10;
    static const QString kTitle;

    // The figures as last computed; the pie's colours drawn from random.
    static StatisticsReport build(const CollectionStatistics& statistics, RandomSource& random);

    const ChartSeries& pie() const { return m_pie; }

    // The page's top-left corner at the painter's origin; dotsPerMm device
    // pixels to the millimetre.
    void paint(QPainter& painter, double dotsPerMm) const;
    // The page on device, turned to A4 portrait with 10 mm margins.
    bool print(QPagedPaintDevice& device, QString* error) const;

private:
    QString m_totalObjects;
    QString m_typeCount;
    QString m_totalValue;
    ChartSeries m_pie;
};
