#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace PagePainting {

// Paints one page on device, the painter's origin at the page's top-left
// corner even when the device keeps margins of its own; paint is given the
// device's dots per inch. False, with a French error, when the device refuses.
bool paint(QPagedPaintDevice& device, const std::function<void(QPainter&, int dpi)>& paint, QString* error);

} // namespace PagePainting
