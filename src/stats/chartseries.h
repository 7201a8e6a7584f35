#pragma once

#include "store/collectionsession.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>

class CollectionStatistics;
class RandomSource;

// One of the three charts of the statistics: its points in order, each with
// its own colour, and how it is titled and marked.
class ChartSeries
{
public:
    enum class Kind
    {
        Pie,
        Bars
    };
    enum class Marks
    {
        LabelPercent,
        LabelValue
    };
    // The order of the list of chart kinds.
    enum Chart
    {
        Repartition = 0,
        Objets = 1,
        Valeur = 2,
        ChartCount = 3
    };

    static constexpr int kPointsPerPage = 7;
    // The slice of a pie page standing for the points of the other pages.
    static const QString kOthers;
    static const QColor kOthersColour;
    // The charts' refusal when there is no object; the statistics word it otherwise.
    static const QString kNoObject;

    struct Point
    {
        QString label;
        double value = 0;
        QColor colour;
    };

    Kind kind = Kind::Pie;
    QString title;
    QString axisTitle; // the left axis; empty for none
    Marks marks = Marks::LabelPercent;
    QList<Point> points;

    // At least one page, even without points.
    int pageCount() const;
    // The points of page (from 0, kept within the pages).
    QList<Point> pagePoints(int page) const;
    // A pie's slices for shown, some of its points: each at its share of the
    // whole, the rest of the whole after them as one kOthers slice.
    QList<Point> pieSlices(const QList<Point>& shown) const;
    // The sum of every point's value, which percentages are taken of.
    double total() const;
    // The text of a point's mark.
    QString markText(const Point& point, const QLocale& locale = QLocale()) const;

    // A colour from 0 to 65534 taken as $00BBGGRR: blue stays 0.
    static QColor randomColour(RandomSource& random);
    // The slices of the statistics table, in its order.
    static ChartSeries pie(const CollectionStatistics& statistics, RandomSource& random);
    // The value of each folder in tree order, read leniently; the axis titled
    // with the currency.
    static ChartSeries values(const CollectionSession& session, const QString& currency, RandomSource& random,
                              const QLocale& locale = QLocale());
    // What the bar charts show of a folder: its items, and their value read leniently.
    struct Figures
    {
        QString name;
        qsizetype items = 0;
        double value = 0;
    };
    // Reads and computes the statistics the charts are built from; refused as
    // the statistics are, with the charts' own text when there is no object.
    // figures, when given, gets each folder's from the same reading.
    static CollectionSession::Outcome computeStatistics(CollectionStatistics& statistics,
                                                        const CollectionSession& session,
                                                        const QString& currency, QList<Figures>* figures = nullptr,
                                                        const QLocale& locale = QLocale());
    // The three charts, in the order of the list, colours drawn in that
    // order: the pie, the items of each folder's file in tree order (0
    // without file), then the values; each folder file is read once.
    static QList<ChartSeries> build(const CollectionStatistics& statistics, const CollectionSession& session,
                                    const QString& currency, RandomSource& random,
                                    const QLocale& locale = QLocale());
    // The same from the figures read with the statistics.
    static QList<ChartSeries> build(const CollectionStatistics& statistics, const QList<Figures>& figures,
                                    const QString& currency, RandomSource& random);
};
