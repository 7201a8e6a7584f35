/*
 * Shows, in a modal white window, the first page of a table as it would print. showTable stores
 * the table, settings, page layout and resolution, then runs the dialog. Each paint lays the table
 * out afresh in device pixels and scales the whole page, margins included, into the window.
 */
#include "print/ui/tpreview.h"

#include "common/clock.h"
#include "print/tablepages.h"

#include <QPainter>

TPreview::TPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Prévisualisation d'impression"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    resize(681, 474);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void TPreview::showTable(const PrintTable& table, const TablePrintSettings& settings,
                         const QPageLayout& layout, int dpi)
{
    m_table = table;
    m_settings = settings;
    m_layout = layout;
    m_dpi = dpi;
    // Centred on the parent's top-level window each time it is shown.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    exec();
}

QRectF TPreview::pageRect() const
{
    const QSizeF page = m_layout.fullRectPixels(m_dpi).size();
    if (page.isEmpty())
        return {};
    QSizeF shown = page;
    // Example: an A4 page at 1200 dpi is about 9921 by 14031 pixels; in the 681 by 474 window it
    // scales to about 335 by 474, leaving about 173 pixels on either side.
    shown.scale(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

void TPreview::paintEvent(QPaintEvent*)
{
    const QRectF page = pageRect();
    if (page.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::lightGray);
    // Shrunk by one pixel so that the outline's right and bottom edges fall inside the page.
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    const QRectF full = m_layout.fullRectPixels(m_dpi);
    const QRectF paint = m_layout.paintRectPixels(m_dpi);
    // Order matters: move to the page's place, scale the device's full page down to it, then move
    // to the printable area so that the margins show; paintPage draws from that origin in device
    // pixels.
    painter.translate(page.topLeft());
    painter.scale(page.width() / full.width(), page.height() / full.height());
    painter.translate(paint.topLeft());
    // Laid out again on each paint, dated today by the clock; only page 0 is drawn.
    const TablePages pages(m_table, m_settings, Clock::instance().now().date(), m_dpi, paint.size());
    pages.paintPage(painter, 0);
}

#include "moc_tpreview.cpp"
