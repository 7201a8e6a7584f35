/*
 * Draws the editor's button icons in code: a shared helper prepares a transparent 16 by 16 pixmap
 * and a painter in the palette's text colour, and each icon passes a lambda that draws its shapes
 * with them.
 */
#include "itemdialogs/ui/editoricons.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace {

// Drawn at 16 by 16 in the text colour, so that it follows light and dark styles.
template <typename Draw> QIcon drawn(Draw draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Without antialiasing the one-pixel lines stay sharp at this small size.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    p.setPen(ink);
    draw(p, ink);
    return QIcon(pixmap);
}

} // namespace

namespace EditorIcons {

QIcon calculator()
{
    return drawn([](QPainter& p, const QColor& ink) {
        // Body outline, then the display window near the top, then a three by three grid of 2 by 2
        // keys at a 3-pixel pitch, starting at (4, 7).
        p.drawRect(2, 0, 11, 15);
        p.drawRect(4, 2, 7, 3);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.fillRect(4 + col * 3, 7 + row * 3, 2, 2, ink);
    });
}

QIcon calendar()
{
    return drawn([](QPainter& p, const QColor& ink) {
        // Page outline with a solid header band, then three rows of four day marks, 2 by 1 pixels
        // each.
        p.drawRect(1, 2, 13, 12);
        p.fillRect(1, 2, 14, 3, ink);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, ink);
    });
}

} // namespace EditorIcons
