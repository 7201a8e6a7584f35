/*
 * Builds the three chart series of the statistics window from a CollectionStatistics and the
 * folder files, and answers the page and mark questions a painter asks of a series.
 * computeStatistics runs the statistics' read and compute in order, and it can gather each
 * folder's Figures during that same read; build then turns the statistics rows and those figures
 * into a pie of object counts and two bar charts. Every point's colour is drawn from the
 * RandomSource, so the order in which series and points are built decides which colour each one
 * gets.
 */
#include "stats/chartseries.h"

#include "common/randomsource.h"
#include "stats/collectionstatistics.h"
#include "store/amount.h"
#include "store/codec.h"
#include "store/collectionsession.h"
#include "store/itemvalues.h"
#include "store/wholenumber.h"

#include <cmath>

const QString ChartSeries::kNoObject =
    QStringLiteral("Vos dossiers ne comportent aucun élément. Vous devez créer des éléments pour voir la "
                   "représentation graphique de votre collection.");

const QString ChartSeries::kOthers = QStringLiteral("Autres dossiers");
// Grey with some blue, which no drawn colour has.
const QColor ChartSeries::kOthersColour(192, 192, 192);

namespace {

// Every record counts as an item, but cote times quantity is added to the value only when both can
// be read, so an item with an unreadable Cote or Quantite adds to items and nothing to value.
ChartSeries::Figures figuresOf(const QString& name, const ItemList& items, const Amount::ChartCotes& readCote)
{
    ChartSeries::Figures folder{name, items.size()};
    for (const ItemRecord& item : items) {
        const std::optional<double> cote = readCote(item.value(ItemValue::Cote));
        const std::optional<int> quantity = WholeNumber::readStored(item.value(ItemValue::Quantite));
        if (cote && quantity)
            folder.value += *cote * *quantity;
    }
    return folder;
}

} // namespace

CollectionSession::Outcome ChartSeries::computeStatistics(CollectionStatistics& statistics,
                                                          const CollectionSession& session,
                                                          const QString& currency, QList<Figures>* figures,
                                                          const QLocale& locale)
{
    const Amount::ChartCotes readCote(locale);
    CollectionStatistics::Reader alsoRead;
    if (figures) {
        figures->clear();
        // The lambda refers to figures and readCote, which live until this function returns; it is
        // handed only to the read below.
        alsoRead = [&](const QString& folder, const ItemList& items) {
            figures->append(figuresOf(folder, items, readCote));
        };
    }
    CollectionSession::Outcome outcome = statistics.read(session, locale, alsoRead);
    // Only the statistics' own no-object text is swapped for the charts' wording; the no-folder
    // information and read errors pass through unchanged.
    if (!outcome.done && outcome.text == CollectionStatistics::kNoObject)
        outcome.text = kNoObject;
    // compute runs only after a successful read, with no progress callback; a refused read is
    // returned as it is.
    if (outcome.done)
        outcome = statistics.compute(currency, {}, locale);
    return outcome;
}

int ChartSeries::pageCount() const
{
    // Rounds up: 15 points at 7 per page give (15 + 6) / 7 = 3 pages, and no points give 0, which
    // is raised to 1.
    return qMax(1, int((points.size() + kPointsPerPage - 1) / kPointsPerPage));
}

QList<ChartSeries::Point> ChartSeries::pagePoints(int page) const
{
    // An out-of-range page is clamped, so with 15 points page 5 shows page 2, which holds the
    // single point at index 14.
    page = qBound(0, page, pageCount() - 1);
    return points.mid(qsizetype(page) * kPointsPerPage, kPointsPerPage);
}

QList<ChartSeries::Point> ChartSeries::pieSlices(const QList<Point>& shown) const
{
    const double whole = total();
    // rest ends as the sum of the points not in shown; with a total of 0 it stays 0 and no kOthers
    // slice is added.
    double rest = whole;
    for (const Point& point : shown)
        rest -= point.value;
    QList<Point> slices = shown;
    // A residue of rounding is no slice.
    if (rest > whole * 1e-12)
        slices.append({kOthers, rest, kOthersColour});
    return slices;
}

double ChartSeries::total() const
{
    double sum = 0;
    for (const Point& point : points)
        sum += point.value;
    return sum;
}

QString ChartSeries::markText(const Point& point, const QLocale& locale) const
{
    // Whole values print with no decimals and others with two, so 3 gives "3" and 2.5 gives "2.50"
    // in a locale whose decimal point is a full stop.
    if (marks == Marks::LabelValue)
        return point.label + u' ' +
               locale.toString(point.value, 'f', point.value == std::floor(point.value) ? 0 : 2);
    const double whole = total();
    const double percent = whole == 0 ? 0 : 100 * point.value / whole;
    // Up to two decimals, as "33,33 %" or "50 %".
    QString shown = locale.toString(percent, 'f', 2);
    const QString zeros = locale.decimalPoint() + QStringLiteral("00");
    // Tried before the single zero, so "50.00" becomes "50" and "12.50" becomes "12.5", while
    // "33.33" is kept.
    if (shown.endsWith(zeros))
        shown.chop(zeros.size());
    else if (shown.endsWith(u'0'))
        shown.chop(1);
    return point.label + u' ' + shown + QStringLiteral(" %");
}

QColor ChartSeries::randomColour(RandomSource& random)
{
    const quint32 value = random.bounded(65535);
    // The low byte becomes red, the next green and the third blue; 0x1234 gives red 0x34, green
    // 0x12 and blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ChartSeries ChartSeries::pie(const CollectionStatistics& statistics, RandomSource& random)
{
    ChartSeries series;
    series.kind = Kind::Pie;
    series.title = QStringLiteral("Répartition des objets sur les dossiers");
    series.marks = Marks::LabelPercent;
    // Rows come from compute, sorted and limited to folders with items, so this pie has no points
    // until compute has succeeded.
    for (const CollectionStatistics::Row& row : statistics.rows())
        series.points.append({row.folder, double(row.count), randomColour(random)});
    return series;
}

namespace {

using FolderFigures = ChartSeries::Figures;

// Each folder's file read once for both bar charts, in tree order.
QList<FolderFigures> folderFigures(const CollectionSession& session, const QLocale& locale)
{
    QList<FolderFigures> figures;
    const Amount::ChartCotes readCote(locale);
    const FolderTree& tree = session.tree();
    // One entry per folder of the tree, so the bar charts have a bar even for a folder the pie
    // leaves out for having no items.
    for (int f = 0; f < tree.count(); ++f)
        figures.append(figuresOf(tree.at(f).name, session.readFolder(f).items, readCote));
    return figures;
}

ChartSeries objectsOf(const QList<FolderFigures>& figures, RandomSource& random)
{
    ChartSeries series;
    series.kind = ChartSeries::Kind::Bars;
    series.title = QStringLiteral("Nombre d'objets de chaque dossier");
    series.marks = ChartSeries::Marks::LabelValue;
    for (const FolderFigures& folder : figures)
        series.points.append({folder.name, double(folder.items), ChartSeries::randomColour(random)});
    return series;
}

ChartSeries valuesOf(const QList<FolderFigures>& figures, const QString& currency, RandomSource& random)
{
    ChartSeries series;
    series.kind = ChartSeries::Kind::Bars;
    series.title = QStringLiteral("Valeur totale de chaque dossier");
    series.axisTitle = QStringLiteral("Valeur en ") + currency;
    series.marks = ChartSeries::Marks::LabelPercent;
    for (const FolderFigures& folder : figures)
        series.points.append({folder.name, folder.value, ChartSeries::randomColour(random)});
    return series;
}

} // namespace

ChartSeries ChartSeries::values(const CollectionSession& session, const QString& currency,
                                RandomSource& random, const QLocale& locale)
{
    return valuesOf(folderFigures(session, locale), currency, random);
}

QList<ChartSeries> ChartSeries::build(const CollectionStatistics& statistics,
                                      const CollectionSession& session, const QString& currency,
                                      RandomSource& random, const QLocale& locale)
{
    // This overload reads every folder file again; the one below reuses the figures gathered
    // during computeStatistics.
    return build(statistics, folderFigures(session, locale), currency, random);
}

QList<ChartSeries> ChartSeries::build(const CollectionStatistics& statistics, const QList<Figures>& figures,
                                      const QString& currency, RandomSource& random)
{
    QList<ChartSeries> charts;
    // Colours are drawn pie first, then object bars, then value bars, each in point order.
    charts << pie(statistics, random);
    charts << objectsOf(figures, random);
    charts << valuesOf(figures, currency, random);
    return charts;
}
