/*
 * A popup frame of colour buttons: each standard value becomes a framed swatch in a four-column
 * grid, and a click hides the popup and reports the value through picked. popUp sizes the frame
 * and places it under the widget that opened it.
 */
#include "rules/ui/colorpalette.h"

#include "store/colortext.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// Colour values in ColorText's form, placed in array order: entry 5 goes to row 1, column 1.
constexpr quint32 kStandard[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int kColumns = 4;

QIcon swatch(const QColor& colour, const QColor& frame)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(frame);
    // Shrinking the rectangle by one keeps the outline's right and bottom edges on the 16-pixel
    // image.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorPalette::ColorPalette(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    int i = 0;
    for (const quint32 value : kStandard) {
        const QColor colour = ColorText::toColor(value, palette());
        auto* button = new QToolButton(this);
        // Named after the colour, as the rules file writes it.
        button->setObjectName(ColorText::format(value));
        button->setAutoRaise(true);
        button->setIcon(swatch(colour, palette().color(QPalette::WindowText)));
        button->setToolTip(colour.name(QColor::HexRgb).toUpper());
        connect(button, &QToolButton::clicked, this, [this, value] {
            // Hidden before the signal goes out, so the popup is already gone when the receiver
            // acts.
            hide();
            emit picked(value);
        });
        grid->addWidget(button, i / kColumns, i % kColumns);
        ++i;
    }
}

void ColorPalette::popUp(QWidget* anchor)
{
    adjustSize();
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
}

#include "moc_colorpalette.cpp"
