/*
 * Splits a PrintTable into printed pages and paints them. The constructor measures every column in
 * the table font at the device's dpi. It then either scales all columns to the page width or cuts
 * them into groups that fit side by side. Each group gets its own run of pages, and the first page
 * of each run carries the captions row. paintPage() draws one page from that plan, and print()
 * drives it page by page on the device.
 */
#include "print/tablepages.h"

#include "common/clock.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

qreal mm(qreal millimetres, int dpi)
{
    // For example, 10 mm at 300 dpi is about 118.1 pixels.
    return millimetres * dpi / 25.4;
}

QFont fontAt(const QString& family, qreal points, int dpi, bool bold = false)
{
    QFont font(family);
    // Points become pixels: 10 pt at 300 dpi is 41.67, rounded to 42, and never less than 1.
    font.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    font.setBold(bold);
    return font;
}

constexpr qreal kCellPaddingMm = 1.0;
constexpr qreal kCellLeadingMm = 0.6;
constexpr qreal kTitleGapMm = 4.0;
constexpr qreal kFooterGapMm = 3.0;

} // namespace

QFont TablePages::tableFont(int dpi)
{
    return fontAt(QStringLiteral("Tahoma"), 10, dpi);
}

QFont TablePages::titleFont(int dpi)
{
    return fontAt(QStringLiteral("Verdana"), 12, dpi, true);
}

QFont TablePages::footerFont(int dpi)
{
    return fontAt(QStringLiteral("Tahoma"), 8, dpi);
}

QString TablePages::dateText(const QDate& date)
{
    QString separator = QStringLiteral("/");
    // The separator is the first punctuation in the locale's short format, skipping the apostrophe
    // that quotes literal text; "/" remains if there is none. The order is day, month, year
    // whatever the locale uses.
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat)) {
        if (c.isPunct() && c != u'\'') {
            separator = c;
            break;
        }
    }
    const auto twoDigits = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return twoDigits(date.day()) + separator + twoDigits(date.month()) + separator +
           QString::number(date.year()).rightJustified(4, u'0');
}

TablePages::TablePages(const PrintTable& table, const TablePrintSettings& settings, const QDate& date,
                       int dpi, const QSizeF& paintSize)
    : m_table(table), m_settings(settings), m_date(dateText(date)), m_dpi(dpi), m_paintSize(paintSize)
{
    const QFontMetricsF cellMetrics(tableFont(dpi));
    const qreal padding = mm(kCellPaddingMm, dpi);
    // Leading is added above and below the font's line height.
    m_rowHeight = cellMetrics.height() + 2 * mm(kCellLeadingMm, dpi);
    if (m_settings.showTitle)
        m_titleHeight = QFontMetricsF(titleFont(dpi)).height() + mm(kTitleGapMm, dpi);
    if (m_settings.showDate || m_settings.showPageNumber)
        m_footerHeight = QFontMetricsF(footerFont(dpi)).height() + mm(kFooterGapMm, dpi);

    const int columns = table.columnCount();
    m_widths.fill(0, columns);
    // Widths start from the captions. Cells beyond columnCount() are ignored, and a short row is
    // measured only where it has cells.
    for (int c = 0; c < columns; ++c)
        m_widths[c] = cellMetrics.horizontalAdvance(table.captions.at(c));
    for (const QStringList& row : table.rows)
        for (int c = 0; c < columns && c < row.size(); ++c)
            m_widths[c] = std::max(m_widths[c], cellMetrics.horizontalAdvance(row.at(c)));
    for (qreal& width : m_widths)
        width += 2 * padding;

    const qreal pageWidth = paintSize.width();
    m_groupStarts << 0;
    if (m_settings.fit) {
        // Fit keeps one group and scales the widths to sum to the page width, enlarging as well as
        // shrinking: 100 and 300 on 800 pixels become 200 and 600. With a total of 0 the widths
        // stay as they are.
        const qreal total = std::accumulate(m_widths.cbegin(), m_widths.cend(), qreal(0));
        if (total > 0)
            for (qreal& width : m_widths)
                width *= pageWidth / total;
    } else {
        qreal used = 0;
        for (int c = 0; c < columns; ++c) {
            // Testing c against the group start keeps at least one column per group, even one
            // wider than the page. Widths 500, 400, 300 on 800 give the groups [0] and [1, 2].
            if (c > m_groupStarts.last() && used + m_widths[c] > pageWidth) {
                m_groupStarts << c;
                used = 0;
            }
            used += m_widths[c];
        }
    }
    // The closing bound lets group g span m_groupStarts[g] up to m_groupStarts[g + 1].
    m_groupStarts << columns;

    const qreal body = paintSize.height() - m_titleHeight - m_footerHeight;
    // At least two rows per page, so the first page of a group holds a body row besides the
    // captions.
    const int rowsPerPage = std::max(2, int(std::floor(body / m_rowHeight)));
    const int rows = int(table.rows.size());
    for (int group = 0; group + 1 < m_groupStarts.size(); ++group) {
        // The captions take one slot on the first page. With 45 rows per page and 100 rows, the
        // pages hold 44, 45 and 11 rows. With no rows, each group still gets one page of captions.
        Page first{group, 0, std::min(rows, rowsPerPage - 1), true};
        m_pages << first;
        for (int row = first.rowCount; row < rows; row += rowsPerPage)
            m_pages << Page{group, row, std::min(rowsPerPage, rows - row), false};
    }
}

qreal TablePages::groupWidth(int group) const
{
    return std::accumulate(m_widths.cbegin() + m_groupStarts.at(group),
                           m_widths.cbegin() + m_groupStarts.at(group + 1), qreal(0));
}

void TablePages::paintPage(QPainter& painter, int index) const
{
    const Page& page = m_pages.at(index);
    const qreal width = m_paintSize.width();
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);

    if (m_settings.showTitle) {
        painter.setFont(titleFont(m_dpi));
        painter.drawText(QRectF(0, 0, width, m_titleHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_settings.title);
    }

    QPen border(Qt::black);
    border.setWidthF(mm(m_settings.borders == TablePrintSettings::Borders::Thick ? 1.0 : 0.2, m_dpi));
    const qreal padding = mm(kCellPaddingMm, m_dpi);
    const int firstColumn = m_groupStarts.at(page.group);
    const int endColumn = m_groupStarts.at(page.group + 1);
    // The group is centred on the page; with fit it fills the width, so left is about 0.
    const qreal left = (width - groupWidth(page.group)) / 2;
    qreal top = m_titleHeight;
    painter.setFont(tableFont(m_dpi));
    auto drawRow = [&](const QStringList& texts) {
        qreal x = left;
        for (int c = firstColumn; c < endColumn; ++c) {
            const QRectF cell(x, top, m_widths.at(c), m_rowHeight);
            painter.drawText(cell.adjusted(padding, 0, -padding, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts.value(c));
            if (m_settings.borders != TablePrintSettings::Borders::None) {
                // The border pen is set only for the rectangle, so the text keeps the plain black
                // pen.
                painter.setPen(border);
                painter.drawRect(cell);
                painter.setPen(Qt::black);
            }
            x += m_widths.at(c);
        }
        top += m_rowHeight;
    };
    if (page.captions)
        drawRow(m_table.captions);
    for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r)
        drawRow(m_table.rows.at(r));

    painter.setFont(footerFont(m_dpi));
    const QRectF footer(0, m_paintSize.height() - m_footerHeight, width, m_footerHeight);
    if (m_settings.showDate)
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, m_date);
    if (m_settings.showPageNumber)
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Page %1").arg(index + 1));
    painter.restore();
}

bool TablePages::print(const PrintTable& table, const TablePrintSettings& settings, QPagedPaintDevice& device,
                       QString* error)
{
    const int dpi = device.logicalDpiX();
    // The whole layout is computed once before painting, at the device's logical dpi, with the
    // date taken from Clock.
    const TablePages pages(table, settings, Clock::instance().now().date(), dpi,
                           device.pageLayout().paintRectPixels(dpi).size());
    QPainter painter;
    if (!painter.begin(&device)) {
        *error = QStringLiteral("L'impression n'a pas pu commencer.");
        return false;
    }
    for (int p = 0; p < pages.pageCount(); ++p) {
        if (p > 0 && !device.newPage()) {
            *error = QStringLiteral("L'impression n'a pas pu passer à la page suivante.");
            return false;
        }
        pages.paintPage(painter, p);
    }
    if (!painter.end()) {
        *error = QStringLiteral("L'impression n'a pas pu être terminée.");
        return false;
    }
    return true;
}
