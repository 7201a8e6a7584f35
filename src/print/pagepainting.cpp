/*
 * Opens a painter on the device and moves its origin back by the paint rect's offset, so drawing
 * starts at the page corner. It then runs the callback once and ends the painter, reporting either
 * failure.
 */
#include "print/pagepainting.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace PagePainting {

bool paint(QPagedPaintDevice& device, const std::function<void(QPainter&, int dpi)>& paint, QString* error)
{
    const int dpi = device.logicalDpiX();
    QPainter painter;
    if (!painter.begin(&device)) {
        *error = QStringLiteral("L'impression n'a pas pu commencer.");
        return false;
    }
    painter.translate(-device.pageLayout().paintRectPixels(dpi).topLeft());
    paint(painter, dpi);
    if (!painter.end()) {
        *error = QStringLiteral("L'impression n'a pas pu être terminée.");
        return false;
    }
    return true;
}

} // namespace PagePainting
