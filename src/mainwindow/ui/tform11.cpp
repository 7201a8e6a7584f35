/*
 * Shows one image in a frameless full-screen window on black, at its natural size and centred:
 * loadPicture reads and keeps the image, paintEvent draws it at pictureRect's top-left corner, and
 * a click inside that rectangle or any key press that yields text hides the window, after which
 * hideEvent emits hidden.
 */
#include "mainwindow/ui/tform11.h"

#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TForm11::TForm11(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Photo"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);
}

bool TForm11::loadPicture(const QString& path, QString* error)
{
    QImageReader reader(path);
    // Auto-transform applies the orientation stored in the file while reading, so the kept image
    // and pictureRect's size are already upright.
    reader.setAutoTransform(true);
    m_picture = reader.read();
    update();
    if (m_picture.isNull()) {
        if (error)
            *error = QStringLiteral("Impossible de lire l'image \"%1\" : %2")
                         .arg(QFileInfo(path).fileName(), reader.errorString());
        return false;
    }
    return true;
}

QRect TForm11::pictureRect() const
{
    const QSize size = m_picture.size();
    // The origin is the integer half of the spare space: a 1000×600 picture in a 1920×1080 window
    // starts at (460, 240). A picture larger than the window gets a negative origin and is clipped
    // on both sides.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TForm11::showFull()
{
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
}

void TForm11::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(pictureRect().topLeft(), m_picture);
}

void TForm11::mousePressEvent(QMouseEvent* event)
{
    if (pictureRect().contains(event->position().toPoint()))
        hide();
}

void TForm11::keyPressEvent(QKeyEvent* event)
{
    // Escape, Enter and the space bar type characters too.
    if (!event->text().isEmpty())
        hide();
    else
        QWidget::keyPressEvent(event);
}

void TForm11::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

#include "moc_tform11.cpp"
