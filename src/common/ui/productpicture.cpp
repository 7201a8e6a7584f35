/*
 * Paints a fixed 420 by 260 product image: a dark blue vertical gradient, three shaded coins, then
 * the name, subtitle, version and a loading line in white and pale blue text.
 */
#include "common/ui/productpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

QPixmap productPicture()
{
    QPixmap pixmap(420, 260);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, pixmap.height());
    background.setColorAt(0, QColor(22, 54, 92));
    background.setColorAt(1, QColor(10, 24, 44));
    // The fill covers every pixel, because a new QPixmap starts with undefined contents.
    p.fillRect(pixmap.rect(), background);

    // Three coins, the collector's oldest subject.
    const struct
    {
        QPointF centre;
        qreal radius;
        QColor light, dark;
    } coins[] = {
        {{300, 120}, 62, QColor(250, 222, 140), QColor(170, 120, 30)},
        {{360, 185}, 40, QColor(235, 235, 240), QColor(130, 130, 145)},
        {{250, 195}, 34, QColor(240, 170, 120), QColor(150, 80, 40)},
    };
    for (const auto& c : coins) {
        // The gradient's focus is set up and to the left by a third of the radius, so each coin
        // looks lit from the top left. For example, the largest coin, of radius 62 at (300,120),
        // is lightest near (279,99) and its gradient spreads over 86.8.
        QRadialGradient g(c.centre - QPointF(c.radius / 3, c.radius / 3), c.radius * 1.4);
        g.setColorAt(0, c.light);
        g.setColorAt(1, c.dark);
        p.setPen(QPen(c.dark.darker(130), 2));
        p.setBrush(g);
        p.drawEllipse(c.centre, c.radius, c.radius);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c.dark, 1.5));
        // An inner ring at four fifths of the radius draws the coin's rim.
        p.drawEllipse(c.centre, c.radius * 0.8, c.radius * 0.8);
    }

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Verdana"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(24, 40, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pelmora"));
    QFont subtitle(QStringLiteral("Verdana"), 11);
    p.setFont(subtitle);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRectF(26, 100, 260, 24), Qt::AlignLeft, QStringLiteral("Gestion de collections"));
    p.drawText(QRectF(26, 124, 260, 24), Qt::AlignLeft, QStringLiteral("Version 6.0"));
    QFont small(QStringLiteral("Verdana"), 8);
    p.setFont(small);
    p.drawText(QRectF(26, 220, 300, 20), Qt::AlignLeft, QStringLiteral("Chargement de la collection..."));
    return pixmap;
}
