#pragma once

#include "mainwindow/photozoom.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

// One photo of the photo panel, drawn centred at the scale its zoom gives.
class PhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit PhotoView(QWidget* parent = nullptr);

    // fullSize is the picture's own size, which the scale is taken from even
    // when image was decoded smaller.
    void setPicture(const QImage& image, QSize fullSize);
    void dropPicture();
    bool hasPicture() const { return !m_image.isNull(); }
    QSize pictureSize() const { return m_fullSize; }

    void setZoom(PhotoZoom::Mode mode);
    double scale() const;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QSize m_fullSize;
    PhotoZoom::Mode m_zoom = PhotoZoom::Mode::Automatic;
    // The picture at the size last drawn: scaling a large photo at every
    // paint would make scrolling and resizing crawl.
    QPixmap m_scaled;
    QRect m_scaledFor;
};
