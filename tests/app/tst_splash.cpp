#include "app/ui/splashwindow.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void staysUpAMomentAfterTheWindowShows();
};

void TestSplash::staysUpAMomentAfterTheWindowShows()
{
    SplashWindow splash;
    QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    splash.show();
    // The main window opens over the same middle of the screen.
    QWidget window;
    window.setGeometry(splash.geometry().adjusted(-50, -50, 50, 50));
    QElapsedTimer clock;
    clock.start();
    splash.closeWhenShown(&window, 300ms);
    // A quick start would otherwise close it before it is ever drawn.
    QVERIFY(window.isVisible());
    QVERIFY(splash.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTRY_VERIFY(!splash.isVisible());
    QVERIFY(clock.elapsed() >= 250);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
