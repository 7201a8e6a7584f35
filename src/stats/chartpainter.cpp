/*
 * Paints a ChartSeries as a pie or bar chart onto any QPainter, or into a white 96-dpi QImage.
 * ChartPainter::paint saves the painter and builds a Drawing. The Drawing moves the origin to the
 * area, scales 1/96-inch units to device pixels and takes the points (one page or all, turned into
 * slices for pies). draw() then paints background, title and chart, the chart clipped to the area.
 * Pie marks are laid out in two columns beside the pie and pushed apart; bar marks sit above
 * positive bars and below negative ones. When a marks list is given, each mark box is appended in
 * device coordinates.
 */
#include "stats/chartpainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

const QColor ChartPainter::kGradientBottom = QColor(0xD6, 0xD6, 0xEB);

namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks and axis labels keep this far from what they name.
constexpr double kGap = 6;
// A pie's marks start this far out of its edge.
constexpr double kMarkOut = 14;
const QColor kMarkFill(255, 255, 225);
const QColor kWall(224, 224, 224);

double radians(double degrees)
{
    return degrees * kPi / 180;
}

// Everything below is laid out in units of 1/96 inch; the painter's scale
// turns them into device pixels, so point sizes are scaled back to match.
class Drawing
{
public:
    // With no device, or a non-positive dpi, 96 is assumed. For example, at 144 dpi scale is 1.5,
    // and a 300×150 pixel area becomes a 200×100 unit size.
    Drawing(QPainter& painter, const QRectF& area, const ChartSeries& series, const ChartView& view,
            const QLocale& locale, QList<QRectF>* marks)
        : p(painter), series(series), view(view), locale(locale), marks(marks)
    {
        const QPaintDevice* device = painter.device();
        const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
        scale = dpi / 96;
        p.translate(area.topLeft());
        p.scale(scale, scale);
        size = area.size() / scale;
        points = view.paged ? series.pagePoints(view.page) : series.points;
        if (series.kind == ChartSeries::Kind::Pie)
            points = series.pieSlices(points);
    }

    void draw();

private:
    // Metrics of these fonts on the device are already in units.
    QFont font(double points, bool bold = false) const
    {
        QFont f(QStringLiteral("Verdana"));
        // Point sizes count at the device's resolution, the painter scales again.
        f.setPointSizeF(points / scale);
        f.setBold(bold);
        return f;
    }
    // start and sweep are degrees counterclockwise from the right, as QPainterPath::arcTo takes
    // them. point borrows from points, which must not change while the slices are in use.
    struct Slice
    {
        double start, sweep;
        const ChartSeries::Point* point;
    };
    void drawTitle(QRectF& rest);
    void drawPie(const QRectF& plot);
    // The slices' marks in a column on each side of the pie, moved apart so
    // that none covers another, the pie or the edge of the picture below the title.
    void placePieMarks(const QList<Slice>& slices, const QRectF& plot, const QPointF& centre, double rx,
                       double ry, double wall);
    void drawBars(const QRectF& plot);
    enum class Side
    {
        Before, // left of or above the point
        Middle,
        After
    };
    // A mark's box joined to anchor, with its side nearest anchor at at.
    void drawMark(const QString& text, const QPointF& anchor, const QPointF& at, Side horizontal,
                  Side vertical);
    void drawMarkBox(const QString& text, const QRectF& box);
    QSizeF markSize(const QString& text) const;
    // Used for the shaded side faces of 3D pies and bars.
    QColor darker(const QColor& colour) const { return colour.darker(140); }

    QPainter& p;
    const ChartSeries& series;
    const ChartView& view;
    const QLocale& locale;
    // Optional: null means the mark boxes are only drawn, not reported.
    QList<QRectF>* marks;
    double scale = 1;
    QSizeF size;
    QList<ChartSeries::Point> points;
};

void Drawing::draw()
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF whole(QPointF(0, 0), size);
    if (view.background) {
        QLinearGradient gradient(whole.bottomLeft(), whole.topLeft());
        gradient.setColorAt(0, ChartPainter::kGradientBottom);
        gradient.setColorAt(1, Qt::white);
        p.fillRect(whole, gradient);
    }
    QRectF rest = whole;
    if (view.title)
        drawTitle(rest);
    // The clip is saved and restored so that it ends with the chart, which is cut to the picture.
    p.save();
    p.setClipRect(whole);
    if (series.kind == ChartSeries::Kind::Pie)
        drawPie(rest);
    else
        drawBars(rest);
    p.restore();
}

// Takes a band of one bold 10-point line, with a gap above and below, off the top of rest.
void Drawing::drawTitle(QRectF& rest)
{
    p.setFont(font(10, true));
    p.setPen(Qt::black);
    const double height = QFontMetricsF(p.font(), p.device()).height();
    const QRectF band(rest.left(), rest.top() + kGap, rest.width(), height);
    p.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, series.title);
    rest.setTop(band.bottom() + kGap);
}

// Text width plus 6 and line height plus 2, in units. The same size serves for layout and for
// drawing, so planned and drawn boxes agree.
QSizeF Drawing::markSize(const QString& text) const
{
    const QFontMetricsF metrics(font(8), p.device());
    return QSizeF(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
}

void Drawing::drawMarkBox(const QString& text, const QRectF& box)
{
    p.setFont(font(8));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kMarkFill);
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
    // The current transform includes the area offset and the scale, so the recorded box is in
    // device pixels.
    if (marks)
        marks->append(p.transform().mapRect(box));
}

// For example, Middle horizontally and Before vertically centres the box on at.x with its bottom
// at at.y, just above the point. A line from anchor to at links them.
void Drawing::drawMark(const QString& text, const QPointF& anchor, const QPointF& at, Side horizontal,
                       Side vertical)
{
    QRectF rect(QPointF(0, 0), markSize(text));
    rect.moveCenter(at);
    if (horizontal == Side::Before)
        rect.moveRight(at.x());
    else if (horizontal == Side::After)
        rect.moveLeft(at.x());
    if (vertical == Side::Before)
        rect.moveBottom(at.y());
    else if (vertical == Side::After)
        rect.moveTop(at.y());
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(anchor, at);
    drawMarkBox(text, rect);
}

void Drawing::drawPie(const QRectF& plot)
{
    // Negative values count as zero, both in the total and in their sweep.
    double total = 0;
    for (const ChartSeries::Point& point : std::as_const(points))
        total += qMax(0.0, point.value);
    double widest = 0;
    for (const ChartSeries::Point& point : std::as_const(points))
        widest = qMax(widest, markSize(series.markText(point, locale)).width());
    // Room around the pie for its marks, beside it on both sides when the picture allows.
    const double room =
        qMax(qMin(plot.width(), plot.height()) * 0.2, plot.width() / 2 - widest - kMarkOut - 4);
    // Continuing: min(180, 114, 202)=114, times zoom 1 gives a radius of 114; it is never below 4.
    const double radius = qMax(4.0, qMin(qMin(plot.width() * 0.3, plot.height() * 0.38), room) * view.zoom);
    // Rotation 330 gives a 30° tilt, bounded to 0..90, so ry is 114×cos 30°≈98.7.
    const double tilt = view.threeD ? radians(qBound(0, 360 - view.rotation, 90)) : 0;
    const double rx = radius;
    const double ry = radius * std::cos(tilt);
    // With depth 20 and that tilt: 114×0.2×(0.3+0.7×0.5)≈14.8 units of wall.
    const double wall = view.threeD ? radius * view.depth / 100.0 * (0.3 + 0.7 * std::sin(tilt)) : 0;
    // Raised by half the wall so that face and side together stay centred; shifts scale with zoom.
    const QPointF centre(plot.center().x() - view.shiftX * plot.width() * view.zoom,
                         plot.center().y() - wall / 2 + view.shiftY * plot.height() * view.zoom);
    const QRectF face(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    // Degrees run counterclockwise because screen y grows downward. down moves the point onto the
    // lower rim of the side.
    auto edge = [&](double degrees, double down) {
        return QPointF(centre.x() + rx * std::cos(radians(degrees)),
                       centre.y() - ry * std::sin(radians(degrees)) + down);
    };

    QList<Slice> slices;
    // Slices start at view.pieAngle and follow one another counterclockwise.
    double at = view.pieAngle;
    for (const ChartSeries::Point& point : std::as_const(points)) {
        const double sweep = total > 0 ? 360 * qMax(0.0, point.value) / total : 0;
        slices.append({at, sweep, &point});
        at += sweep;
    }

    p.setPen(QPen(Qt::black, 1));
    if (wall > 0) {
        // Only the near half of the side shows, below the face.
        for (const Slice& slice : std::as_const(slices)) {
            // Brings the start into [0,360) even when it is negative: −30 becomes 330.
            const double from = std::fmod(std::fmod(slice.start, 360) + 360, 360);
            // The near half of the rim is 180..360. Testing 540..720 as well catches the part that
            // wraps past 360: start 350 with sweep 200 gives 350..360 and 540..550.
            for (double near : {180.0, 540.0}) {
                const double a = qMax(from, near);
                const double b = qMin(from + slice.sweep, near + 180);
                if (b <= a)
                    continue;
                QPainterPath side;
                side.moveTo(edge(a, 0));
                // About one segment per 3 degrees, never fewer than 2.
                const int steps = qMax(2, int((b - a) / 3));
                for (int k = 1; k <= steps; ++k)
                    side.lineTo(edge(a + (b - a) * k / steps, 0));
                for (int k = steps; k >= 0; --k)
                    side.lineTo(edge(a + (b - a) * k / steps, wall));
                side.closeSubpath();
                p.setBrush(darker(slice.point->colour));
                p.drawPath(side);
            }
        }
    }
    // Sides are painted first so that each face covers its side's upper edge. Empty slices are
    // skipped.
    for (const Slice& slice : std::as_const(slices)) {
        if (slice.sweep <= 0)
            continue;
        QPainterPath path;
        path.moveTo(centre);
        path.arcTo(face, slice.start, slice.sweep);
        path.closeSubpath();
        p.setBrush(slice.point->colour);
        p.drawPath(path);
    }
    // With no positive value only the outline of the face is drawn.
    if (total <= 0) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(face);
    }
    placePieMarks(slices, plot, centre, rx, ry, wall);
}

void Drawing::placePieMarks(const QList<Slice>& slices, const QRectF& plot, const QPointF& centre, double rx,
                            double ry, double wall)
{
    struct Mark
    {
        QString text;
        QPointF anchor;
        QRectF box;
        bool right;
    };
    // How far the pie, its side included, reaches right of its centre between top and bottom.
    auto reach = [&](double top, double bottom) {
        double off = 0;
        if (bottom < centre.y())
            off = centre.y() - bottom;
        else if (top > centre.y() + wall)
            off = top - centre.y() - wall;
        if (off >= ry)
            return 0.0;
        return rx * std::sqrt(1 - (off / ry) * (off / ry));
    };
    // Inset 2 units left, right and bottom.
    const QRectF frame = plot.adjusted(2, 0, -2, -2);
    QList<Mark> all;
    for (const Slice& slice : slices) {
        const double middle = slice.start + slice.sweep / 2;
        const double across = std::cos(radians(middle));
        const double rise = std::sin(radians(middle));
        // Anchored on the rim at the slice's middle angle; slices in the lower half anchor below
        // the wall.
        const QPointF anchor(centre.x() + rx * across, centre.y() - ry * rise + (rise < 0 ? wall : 0));
        // kMarkOut units further out along the same direction.
        const QPointF out(anchor.x() + kMarkOut * across, anchor.y() - kMarkOut * rise);
        const QString text = series.markText(*slice.point, locale);
        QRectF box(QPointF(0, 0), markSize(text));
        box.moveCenter(out);
        // Near the top or bottom of the pie the box sits wholly above or below its point rather
        // than centred on it.
        if (rise > 0.7)
            box.moveBottom(out.y());
        else if (rise < -0.7)
            box.moveTop(out.y());
        // A mark goes in the right column when its slice's middle lies on the right half.
        const bool right = across >= 0;
        if (right)
            box.moveLeft(out.x());
        else
            box.moveRight(out.x());
        all.append({text, anchor, box, right});
    }
    for (bool right : {false, true}) {
        QList<Mark*> column;
        for (Mark& mark : all)
            if (mark.right == right)
                column.append(&mark);
        if (column.isEmpty())
            continue;
        // Stable, so marks with equal tops keep slice order.
        std::stable_sort(column.begin(), column.end(),
                         [](const Mark* a, const Mark* b) { return a->box.top() < b->box.top(); });
        // Down from the top, then up from the bottom of the frame: each as near its slice as can be.
        for (qsizetype i = 1; i < column.size(); ++i)
            if (column[i]->box.top() < column[i - 1]->box.bottom() + 1)
                column[i]->box.moveTop(column[i - 1]->box.bottom() + 1);
        // For example, with frame bottom 300, a box at 290–310 moves to 280–300, and the box above
        // it must then end at 279 at most.
        double limit = frame.bottom();
        for (qsizetype i = column.size() - 1; i >= 0; --i) {
            if (column[i]->box.bottom() > limit)
                column[i]->box.moveBottom(limit);
            limit = column[i]->box.top() - 1;
        }
        // A column taller than the frame is spread over it evenly.
        if (column.first()->box.top() < frame.top()) {
            // For example, a frame 200 high with six marks 20 high gives a step of 36, so the last
            // box ends at the bottom. With a step smaller than a box, marks overlap.
            const double step =
                column.size() > 1 ? (frame.height() - column.last()->box.height()) / double(column.size() - 1)
                                  : 0;
            for (qsizetype i = 0; i < column.size(); ++i)
                column[i]->box.moveTop(frame.top() + step * double(i));
        }
        for (Mark* mark : std::as_const(column)) {
            QRectF& box = mark->box;
            // 4 units of clearance from the pie at the box's height.
            const double clear = reach(box.top(), box.bottom()) + 4;
            if (right) {
                // Pushed right of the pie, then kept inside the frame. Applying frame.left last
                // means a box wider than the space sticks out on the right rather than the left.
                box.moveLeft(qMax(box.left(), centre.x() + clear));
                box.moveRight(qMin(box.right(), frame.right()));
                box.moveLeft(qMax(box.left(), frame.left()));
            } else {
                box.moveRight(qMin(box.right(), centre.x() - clear));
                box.moveLeft(qMax(box.left(), frame.left()));
                box.moveRight(qMin(box.right(), frame.right()));
            }
        }
    }
    p.setPen(QPen(Qt::black, 1));
    // Lines are drawn before any box so that boxes cover their lines' ends; each line reaches the
    // middle of the box's near side.
    for (const Mark& mark : std::as_const(all))
        p.drawLine(mark.anchor,
                   QPointF(mark.right ? mark.box.left() : mark.box.right(), mark.box.center().y()));
    for (const Mark& mark : std::as_const(all))
        drawMarkBox(mark.text, mark.box);
}

// Ticks of the value axis: whole numbers, about one every 40 units of height.
double tickStep(double span, double height)
{
    // For example, span 1234 over height 200: 5 ticks are wanted, each at least 246.8. The
    // magnitude is 100, factors 1 and 2 fall short, so 500 is chosen. The step is never below 1,
    // keeping labels whole.
    const double wanted = span / qMax(1.0, height / 40);
    const double magnitude = std::pow(10, std::floor(std::log10(qMax(wanted, 1e-9))));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= wanted)
            break;
    }
    return qMax(1.0, step);
}

void Drawing::drawBars(const QRectF& area)
{
    // At least 1, so an empty series still has a non-zero window.
    const int count = qMax(1, int(points.size()));
    // Starting at zero keeps zero inside the range, so bars rise from a zero baseline.
    double low = 0, high = 0;
    for (const ChartSeries::Point& point : std::as_const(points)) {
        low = qMin(low, point.value);
        high = qMax(high, point.value);
    }
    // All values equal, for example all zero, gives a span of 1.
    if (high == low)
        high = low + 1;
    // Headroom for the marks above the bars and below the negative ones.
    const double headroom = 0.18 * (high - low);
    if (high > 0)
        high += headroom;
    if (low < 0)
        low -= headroom;

    // The axes' window: the real span, zoomed about its centre and shifted.
    const double spanX = count / view.zoom;
    const double centreX = (count - 1) / 2.0 + view.shiftX * count;
    const double spanY = (high - low) / view.zoom;
    const double centreY = (low + high) / 2 + view.shiftY * (high - low);
    const double xLow = centreX - spanX / 2, yLow = centreY - spanY / 2, yHigh = centreY + spanY / 2;

    p.setFont(font(8));
    const QFontMetricsF metrics(p.font(), p.device());
    const double textHeight = metrics.height();
    const double step = tickStep(spanY, area.height());
    double labelWidth = 0;
    // The first tick is the first multiple of step at or above yLow. The 1e-9 tolerance keeps the
    // top tick despite rounding as step is added.
    const double first = std::ceil(yLow / step) * step;
    for (double v = first; v <= yHigh + 1e-9; v += step)
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(locale.toString(qint64(std::llround(v)))));

    // The left margin takes the widest label, gaps, and a line for the rotated axis title if there
    // is one; the bottom leaves a line for the bar names.
    QRectF plot = area.adjusted(labelWidth + 2 * kGap + (series.axisTitle.isEmpty() ? 0 : textHeight + kGap),
                                kGap, -2 * kGap, -(textHeight + 2 * kGap));
    // The depth of the 3D view, drawn up and to the side of every bar.
    QPointF depth(0, 0);
    if (view.threeD) {
        // The angle is 45° at rotation 360 (rotation is clamped to 270..360) and rises to 90° at
        // 270; rotation 300 gives 75°. The plot shrinks by the depth so that the shifted back
        // plane still fits.
        const double length = view.depth / 100.0 * qMin(plot.width(), plot.height()) * 0.3;
        const double angle = radians(45 + (360 - qBound(270, view.rotation, 360)) / 2.0);
        depth = QPointF(length * std::cos(angle), -length * std::sin(angle));
        plot.adjust(0, -depth.y(), -depth.x(), 0);
    }
    // Too small a plot draws no axes or bars, only background and title.
    if (plot.width() < 4 || plot.height() < 4)
        return;
    auto mapX = [&](double x) { return plot.left() + (x - xLow) / spanX * plot.width(); };
    // Linear maps from the window onto the plot, with y inverted.
    auto mapY = [&](double y) { return plot.bottom() - (y - yLow) / spanY * plot.height(); };

    // Left wall and floor as parallelograms reaching back by depth.
    if (view.threeD) {
        p.setPen(QPen(Qt::gray, 1));
        p.setBrush(kWall);
        p.drawPolygon(
            QPolygonF{plot.bottomLeft(), plot.topLeft(), plot.topLeft() + depth, plot.bottomLeft() + depth});
        p.drawPolygon(QPolygonF{plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + depth,
                                plot.bottomLeft() + depth});
    }
    // Grid and value labels.
    for (double v = first; v <= yHigh + 1e-9; v += step) {
        const double y = mapY(v);
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        // Grid lines lie on the back plane, shifted by depth.
        p.drawLine(QPointF(plot.left(), y) + depth, QPointF(plot.right(), y) + depth);
        p.setPen(Qt::black);
        p.drawText(
            QRectF(plot.left() - labelWidth - 2 * kGap, y - textHeight / 2, labelWidth + kGap, textHeight),
            Qt::AlignRight | Qt::AlignVCenter, locale.toString(qint64(std::llround(v))));
    }
    if (!series.axisTitle.isEmpty()) {
        p.save();
        // The axis title is rotated to read upward, centred on the plot's height near the area's
        // left edge.
        p.translate(area.left() + textHeight / 2 + kGap / 2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, -textHeight / 2, plot.height(), textHeight), Qt::AlignCenter,
                   series.axisTitle);
        p.restore();
    }

    p.save();
    // The plot grown up and right by depth, so 3D tops and sides show; bars outside the zoomed
    // window are cut.
    p.setClipRect(plot.adjusted(0, depth.y() - 1, depth.x() + 1, 1));
    // Baseline at zero, or at the window's edge when zero is out of view.
    const double zeroY = mapY(qBound(yLow, 0.0, yHigh));
    struct Bar
    {
        QRectF front;
        const ChartSeries::Point* point;
    };
    QList<Bar> bars;
    for (int i = 0; i < points.size(); ++i) {
        // Each bar takes 0.7 of its slot.
        const double left = mapX(i - 0.35), right = mapX(i + 0.35);
        const double top = mapY(points[i].value);
        // Spans value to baseline in either direction, so negative bars hang down.
        bars.append({QRectF(QPointF(left, qMin(top, zeroY)), QPointF(right, qMax(top, zeroY))), &points[i]});
    }
    p.setPen(QPen(Qt::black, 1));
    for (const Bar& bar : std::as_const(bars)) {
        const QRectF& f = bar.front;
        // Right side darker and top lighter than the front.
        if (view.threeD) {
            p.setBrush(darker(bar.point->colour));
            p.drawPolygon(
                QPolygonF{f.topRight(), f.topRight() + depth, f.bottomRight() + depth, f.bottomRight()});
            p.setBrush(bar.point->colour.lighter(115));
            p.drawPolygon(QPolygonF{f.topLeft(), f.topLeft() + depth, f.topRight() + depth, f.topRight()});
        }
        p.setBrush(bar.point->colour);
        p.drawRect(f);
    }
    p.restore();

    // Axes, then the folder names under the bars and the marks over them.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.save();
    // Names and marks may run a gap beyond the plot sideways, plus the depth, over the full height
    // of the area.
    p.setClipRect(QRectF(plot.left() - kGap, area.top(), plot.width() + 2 * kGap + depth.x(), area.height()));
    for (int i = 0; i < bars.size(); ++i) {
        const double x = mapX(i);
        // Width of one slot in units; each name is elided to fit it.
        const double slot = plot.width() / spanX;
        p.setFont(font(8));
        p.setPen(Qt::black);
        p.drawText(QRectF(x - slot / 2, plot.bottom() + kGap / 2, slot, textHeight),
                   Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(points[i].label, Qt::ElideRight, slot));
        const QRectF& f = bars[i].front;
        const bool negative = points[i].value < 0;
        // Midway through the depth, so the mark attaches to the middle of the bar's top face, or
        // its bottom face when negative.
        const QPointF anchor(f.center().x() + depth.x() / 2,
                             (negative ? f.bottom() : f.top()) + depth.y() / 2);
        // Bars whose anchor lies outside the visible window get no mark.
        if (!plot.adjusted(0, depth.y() - 1, depth.x() + 1, 1).contains(anchor))
            continue;
        // 10 units above the anchor, or below it for negative bars, with the box's nearer side at
        // that point.
        const QPointF at(anchor.x(), anchor.y() + (negative ? 10 : -10));
        drawMark(series.markText(*bars[i].point, locale), anchor, at, Side::Middle,
                 negative ? Side::After : Side::Before);
    }
    p.restore();
}

} // namespace

void ChartPainter::paint(QPainter& painter, const QRectF& area, const ChartSeries& series,
                         const ChartView& view, const QLocale& locale, QList<QRectF>* marks)
{
    // Save and restore keep the translation, scale, clip and fonts from reaching the caller's
    // painter.
    painter.save();
    Drawing(painter, area, series, view, locale, marks).draw();
    painter.restore();
}

QImage ChartPainter::image(const ChartSeries& series, const ChartView& view, const QSize& size,
                           const QLocale& locale, QList<QRectF>* marks)
{
    // No alpha channel, so the image is filled white before painting.
    QImage image(size, QImage::Format_RGB32);
    // 96 dots per inch, whatever the screen.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), series, view, locale, marks);
    // Ends painting before the image is returned.
    painter.end();
    return image;
}
