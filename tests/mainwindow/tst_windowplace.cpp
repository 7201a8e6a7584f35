/*
 * Checks WindowPlace, which decides whether a saved window rectangle can still be reached on a
 * list of screen rectangles and stores and reads that rectangle with a maximized flag in Settings.
 * The reachable rows run against one fixed pair of screens, and storedAndReadBack writes a place
 * to a fresh ini file and reads it back.
 */
#include "mainwindow/windowplace.h"

#include <QTemporaryDir>
#include <QtTest>

// Where the main window reopens.
class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void reachable_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("reachable");
        // Two screens side by side, as a laptop and a monitor.
        QTest::newRow("on the first screen") << QRect(40, 30, 600, 450) << true;
        QTest::newRow("on the second screen") << QRect(1500, 100, 600, 450) << true;
        QTest::newRow("across both") << QRect(1200, 100, 600, 450) << true;
        QTest::newRow("right of both") << QRect(3300, 100, 600, 450) << false;
        QTest::newRow("above both") << QRect(40, -900, 600, 450) << false;
        // The window spans x -501 to 98, so only 99 columns lie on the first screen; with the rows
        // below, this shows a window needs at least 100 by 50 pixels on one screen.
        QTest::newRow("99 pixels wide on a screen") << QRect(-501, 30, 600, 450) << false;
        // x -500 to 99 and y -400 to 49 leave exactly 100 by 50 pixels on the first screen; one
        // row higher, in the next case, leaves 49.
        QTest::newRow("100 by 50 on a screen") << QRect(-500, -400, 600, 450) << true;
        QTest::newRow("100 by 49 on a screen") << QRect(-500, -401, 600, 450) << false;
        // y 900 to 1099 is below the first screen's 768 rows, and x 100 to 699 is left of where
        // the second screen starts at 1366, so no screen holds any of it.
        QTest::newRow("in the gap below the smaller screen") << QRect(100, 900, 600, 200) << false;
    }
    void reachable()
    {
        QFETCH(QRect, window);
        // The screens are plain rectangles, so no real display is needed: the first ends at x 1366
        // where the second begins, and the second is 312 rows taller.
        const QList<QRect> screens{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
        QTEST(WindowPlace::reachable(window, screens), "reachable");
    }

    void storedAndReadBack()
    {
        QTemporaryDir dir;
        Settings settings(dir.filePath("pelmora.ini"));
        // A fresh ini holds no place, so read gives nothing before the first write.
        QVERIFY(!WindowPlace::read(settings));
        WindowPlace::write(settings, {QRect(-20, 15, 700, 500), true});
        const auto place = WindowPlace::read(settings);
        QVERIFY(place);
        QCOMPARE(place->geometry, QRect(-20, 15, 700, 500));
        QVERIFY(place->maximized);
        // A place cut short is no place.
        settings.setText(Keys::FenetreLargeur, QStringLiteral("large"));
        // Changing only the width to a non-number is enough for read to give nothing, though the
        // other values stay stored.
        QVERIFY(!WindowPlace::read(settings));
    }
};

// The geometry is computed from rectangles alone, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
