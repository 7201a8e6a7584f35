/*
 * Draws one decoded picture, centred in the widget, at the scale PhotoZoom gives for the zoom
 * mode, the full size and the widget's size. Only the part of the scaled picture inside the widget
 * is produced. It is cached as a pixmap until the target rectangle or the visible size changes,
 * and setPicture clears the cache. A left double click is reported as doubleClicked.
 */
#include "mainwindow/ui/photoview.h"

#include <QMouseEvent>
#include <QPainter>

PhotoView::PhotoView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(1, 1);
}

void PhotoView::setPicture(const QImage& image, QSize fullSize)
{
    // Smooth scaling of a 1-bit or palette picture blends its indexes, not
    // its colours: it would show as a black and white pattern.
    m_image = image.colorCount() > 0
                  ? image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32)
                  : image;
    m_fullSize = fullSize;
    // A new picture makes the cached pixmap useless at any size.
    m_scaled = QPixmap();
    update();
}

void PhotoView::dropPicture()
{
    setPicture(QImage(), QSize());
}

void PhotoView::setZoom(PhotoZoom::Mode mode)
{
    m_zoom = mode;
    update();
}

double PhotoView::scale() const
{
    return PhotoZoom::scale(m_zoom, m_fullSize, size());
}

void PhotoView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    const double s = scale();
    // Each side is at least 1 pixel: a 4000x3000 picture at 0.1 is drawn 400x300, and at 0.0001
    // still 1x1.
    const QSize shown(qMax(1, qRound(m_fullSize.width() * s)), qMax(1, qRound(m_fullSize.height() * s)));
    // Offsets go negative when the picture is larger than the view, centring it with both sides
    // cut.
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    // Only the part inside the view is scaled: a large photo at 1.5 would
    // not fit in memory whole.
    const QRect visible = target.intersected(rect());
    if (visible.isEmpty())
        return;
    // Rebuilt when the target moves or changes size, or when the visible part changes size.
    if (m_scaled.isNull() || m_scaledFor != target || m_scaled.size() != visible.size()) {
        // Widget pixels are mapped to image pixels, which differ from fullSize when the image was
        // decoded smaller.
        const double toImageX = double(m_image.width()) / shown.width();
        const double toImageY = double(m_image.height()) / shown.height();
        const QRectF source((visible.x() - target.x()) * toImageX, (visible.y() - target.y()) * toImageY,
                            visible.width() * toImageX, visible.height() * toImageY);
        m_scaled =
            QPixmap::fromImage(m_image.copy(source.toAlignedRect())
                                   .scaled(visible.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaledFor = target;
    }
    QPainter painter(this);
    painter.drawPixmap(visible.topLeft(), m_scaled);
}

void PhotoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button counts, so other double clicks open nothing.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

#include "moc_photoview.cpp"
