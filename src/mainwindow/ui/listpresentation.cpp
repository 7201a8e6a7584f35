/*
 * Keeps the item list's look in step with the stored ListViewParams. restore loads them at
 * start-up and apply takes new ones from outside; both end in applyToView, which pushes grid,
 * frame, row height and selection palette onto the table view. The grid, border and height
 * accessors read back from the view rather than from m_params, so they report what is on screen.
 * Only apply emits changed.
 */
#include "mainwindow/ui/listpresentation.h"

#include "store/settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

ListPresentation::ListPresentation(QTableView* view, Settings& settings, QObject* parent)
    : QObject(parent), m_view(view), m_settings(settings)
{
    // The captions keep the desktop's font whatever font the rows are given:
    // the stored column widths are made for it, and a larger font cuts them.
    QHeaderView* captions = m_view->horizontalHeader();
    captions->setFont(QApplication::font(captions));
}

void ListPresentation::restore()
{
    m_params.readList(m_settings);
    m_params.readDialog(m_settings);
    // The dialog's values are written back at once, before anything is applied to the view.
    m_params.writeDialog(m_settings);
    applyToView();
}

void ListPresentation::apply(const ListViewParams& params)
{
    m_params = params;
    // The height is clamped before it is stored or applied, so an out-of-range height is never
    // written to the settings.
    m_params.itemHeight =
        qBound(ListViewParams::kMinItemHeight, params.itemHeight, ListViewParams::kMaxItemHeight);
    m_params.writeDialog(m_settings);
    m_params.writeList(m_settings);
    applyToView();
    // Emitted last, after the settings and the view both hold the new values.
    emit changed();
}

bool ListPresentation::gridLines() const
{
    return m_view->showGrid();
}

bool ListPresentation::border() const
{
    return m_view->frameShape() != QFrame::NoFrame;
}

int ListPresentation::itemHeight() const
{
    return m_view->verticalHeader()->defaultSectionSize();
}

QColor ListPresentation::color(quint32 value) const
{
    const QColor c = ColorText::toColor(value, QApplication::palette(m_view));
    // An invalid colour from ColorText falls back to the system's active highlight.
    return c.isValid() ? c : QApplication::palette(m_view).color(QPalette::Active, QPalette::Highlight);
}

void ListPresentation::applyToView()
{
    m_view->setShowGrid(m_params.gridLines);
    if (m_params.border) {
        m_view->setFrameShape(QFrame::StyledPanel);
        m_view->setFrameShadow(QFrame::Sunken);
    } else {
        m_view->setFrameShape(QFrame::NoFrame);
    }
    QHeaderView* rows = m_view->verticalHeader();
    // The header's minimum is only ever lowered, to the item height when that is smaller, so it
    // cannot keep rows from being drawn at that height.
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), m_params.itemHeight));
    rows->setDefaultSectionSize(m_params.itemHeight);

    // The selection keeps its colour when the list loses the focus.
    const QPalette system = QApplication::palette(m_view);
    const QColor highlight = m_params.customSelection ? color(m_params.selectionColor)
                                                      : system.color(QPalette::Active, QPalette::Highlight);
    QPalette palette = m_view->palette();
    // Both groups get the same colours, and HighlightedText always comes from the system's Active
    // group.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText,
                         system.color(QPalette::Active, QPalette::HighlightedText));
    }
    m_view->setPalette(palette);
    // Repaints the rows already drawn with the new palette and height.
    m_view->viewport()->update();
}

#include "moc_listpresentation.cpp"
