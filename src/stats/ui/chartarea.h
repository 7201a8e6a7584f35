#pragma once

#include "stats/chartseries.h"
#include "stats/chartview.h"

#include <QImage>
#include <QWidget>

// Where the charts window draws the chart it shows.
class ChartArea : public QWidget
{
    Q_OBJECT

public:
    explicit ChartArea(QWidget* parent = nullptr);

    void setChart(const ChartSeries& series, const ChartView& view);
    // The chart as shown, at the area's size, for the clipboard and the file.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartSeries m_series;
    ChartView m_view;
};
