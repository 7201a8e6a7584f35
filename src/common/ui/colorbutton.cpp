/*
 * A push button whose icon is a swatch of its current colour. Clicking asks the installed chooser,
 * or the Qt colour dialog when none is set. A valid new colour repaints the swatch and emits
 * colorChanged. The swatch is redrawn whenever the colour or the enabled state changes.
 */
#include "common/ui/colorbutton.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

ColorButton::Chooser& chooser()
{
    static ColorButton::Chooser current;
    return current;
}

} // namespace

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent), m_color(Qt::black)
{
    setIconSize(QSize(40, 12));
    // Drawn here so that a new button shows its black swatch before any colour is set.
    updateSwatch();
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setChooser(Chooser c)
{
    chooser() = std::move(c);
}

void ColorButton::setColor(const QColor& color)
{
    // An invalid colour is the chooser's cancel, and the same colour is no change, so neither
    // repaints nor emits.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    updateSwatch();
    emit colorChanged(m_color);
}

void ColorButton::choose()
{
    const QColor picked =
        chooser() ? chooser()(window(), m_color) : QColorDialog::getColor(m_color, window());
    setColor(picked);
}

void ColorButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateSwatch();
}

void ColorButton::updateSwatch()
{
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // A disabled button shows its colour washed out, as the rest of its text would be.
    QColor fill = m_color;
    if (!isEnabled())
        fill.setAlpha(90);
    painter.fillRect(swatch.rect().adjusted(0, 0, -1, -1), fill);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setToolTip(m_color.name(QColor::HexRgb).toUpper());
}

#include "moc_colorbutton.cpp"
