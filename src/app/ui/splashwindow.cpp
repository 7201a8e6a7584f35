/*
 * Shows the product picture centred on the primary screen and records when it appeared.
 * closeWhenShown then shows the main window and closes the splash once it has been up for at least
 * the minimum.
 */
#include "app/ui/splashwindow.h"

#include "common/ui/productpicture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

SplashWindow::SplashWindow() : QSplashScreen(productPicture(), Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashWindow"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::showEvent(QShowEvent* event)
{
    m_shown.start();
    QSplashScreen::showEvent(event);
}

void SplashWindow::closeWhenShown(QWidget* window, std::chrono::milliseconds minimum)
{
    window->show();
    // Without a window manager to keep it on top, the window just shown would cover it.
    raise();
    // With a minimum of 1500 ms and 400 ms already shown, the timer fires after 1100 ms. If the
    // splash was never shown, it waits the full minimum.
    const qint64 up = m_shown.isValid() ? m_shown.elapsed() : 0;
    const auto left = std::max<qint64>(0, minimum.count() - up);
    QTimer::singleShot(std::chrono::milliseconds(left), this, [this] { close(); });
}


#include "moc_splashwindow.cpp"
