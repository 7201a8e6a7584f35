#pragma once

#include <QElapsedTimer>
#include <QSplashScreen>

#include <chrono>

// The product picture shown while Pelmora starts: borderless, on top, centred.
class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    // However fast the start, the collector gets to see the picture.
    static constexpr std::chrono::milliseconds kMinimumTime{1200};

    SplashWindow();

    // Closes the splash once window is shown and the splash has been up for
    // minimum, without holding up the event loop meanwhile.
    void closeWhenShown(QWidget* window, std::chrono::milliseconds minimum = kMinimumTime);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QElapsedTimer m_shown;
};
