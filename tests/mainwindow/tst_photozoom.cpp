/*
 * Checks the zoom rules without a window: scale for the automatic fit and the three fixed modes,
 * and read and write against four zoomNn_Checked keys in a settings file inside a temporary
 * folder.
 */
#include "mainwindow/photozoom.h"
#include "store/settings.h"

#include <QTemporaryDir>
#include <QtTest>

using PhotoZoom::Mode;

class TestPhotoZoom : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void fixedZoomsIgnoreTheView_data();
    void fixedZoomsIgnoreTheView();
    void storedTicks_data();
    void storedTicks();
    void writtenZoomReadsBack_data();
    void writtenZoomReadsBack();
};

void TestPhotoZoom::fitted_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<double>("scale");
    // The fit is the smaller of the width and height ratios, capped at 1. For example, 1000 x 30
    // in 400 x 300 gives 0.4 and 10, so 0.4. An empty picture or a collapsed view gives 1.0.
    QTest::newRow("both larger, same shape") << QSize(1600, 1200) << QSize(400, 300) << 0.25;
    QTest::newRow("wider: the width decides") << QSize(800, 300) << QSize(400, 300) << 0.5;
    QTest::newRow("fits: never enlarged") << QSize(200, 100) << QSize(400, 300) << 1.0;
    QTest::newRow("taller: the height decides") << QSize(400, 1200) << QSize(400, 300) << 0.25;
    QTest::newRow("only the height too large") << QSize(100, 600) << QSize(400, 300) << 0.5;
    QTest::newRow("only the width too large") << QSize(1000, 30) << QSize(400, 300) << 0.4;
    QTest::newRow("exactly the view") << QSize(400, 300) << QSize(400, 300) << 1.0;
    QTest::newRow("no picture") << QSize() << QSize(400, 300) << 1.0;
    QTest::newRow("collapsed view") << QSize(800, 600) << QSize(0, 0) << 1.0;
}

void TestPhotoZoom::fitted()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    QFETCH(double, scale);
    QCOMPARE(PhotoZoom::scale(Mode::Automatic, picture, view), scale);
}

void TestPhotoZoom::fixedZoomsIgnoreTheView_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<double>("scale");
    QTest::newRow("Taille réelle") << Mode::RealSize << 1.0;
    QTest::newRow("Grande taille") << Mode::Large << 1.5;
    QTest::newRow("Petite taille") << Mode::Small << 0.5;
}

void TestPhotoZoom::fixedZoomsIgnoreTheView()
{
    QFETCH(Mode, mode);
    QFETCH(double, scale);
    // Two picture sizes show that a fixed mode ignores both the picture and the view.
    for (const QSize picture : {QSize(1600, 1200), QSize(20, 10)})
        QCOMPARE(PhotoZoom::scale(mode, picture, QSize(400, 300)), scale);
}

void TestPhotoZoom::storedTicks_data()
{
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<Mode>("mode");
    QTest::newRow("nothing stored") << QStringList() << Mode::Automatic;
    // Keys 1 to 4 map to RealSize, Large, Small and Automatic. Case is ignored, the first "True"
    // wins, and no tick at all means Automatic.
    QTest::newRow("Grande taille") << QStringList{"False", "True", "False", "False"} << Mode::Large;
    QTest::newRow("any case") << QStringList{"false", "false", "TRUE", "false"} << Mode::Small;
    QTest::newRow("none ticked") << QStringList{"False", "False", "False", "False"} << Mode::Automatic;
    QTest::newRow("two ticked: the first") << QStringList{"True", "False", "False", "True"} << Mode::RealSize;
}

void TestPhotoZoom::storedTicks()
{
    QFETCH(QStringList, ticks);
    QFETCH(Mode, mode);
    QTemporaryDir dir;
    Settings settings(dir.filePath("Pelmora.ini"));
    for (int i = 0; i < ticks.size(); ++i)
        settings.setText({Keys::Main, QStringLiteral("zoom%1n_Checked").arg(i + 1), {}}, ticks.at(i));
    QCOMPARE(PhotoZoom::read(settings), mode);
}

void TestPhotoZoom::writtenZoomReadsBack_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("Taille réelle") << Mode::RealSize;
    QTest::newRow("Grande taille") << Mode::Large;
    QTest::newRow("Petite taille") << Mode::Small;
    QTest::newRow("Taille automatique") << Mode::Automatic;
}

void TestPhotoZoom::writtenZoomReadsBack()
{
    QFETCH(Mode, mode);
    QTemporaryDir dir;
    {
        Settings settings(dir.filePath("Pelmora.ini"));
        // Writing RealSize first checks that a later write clears the earlier tick.
        PhotoZoom::write(settings, Mode::RealSize);
        PhotoZoom::write(settings, mode);
        // sync flushes the file, and the scope ends the first Settings before a second one reads
        // it.
        QVERIFY(settings.sync());
    }
    Settings again(dir.filePath("Pelmora.ini"));
    QCOMPARE(PhotoZoom::read(again), mode);
    int ticked = 0;
    for (int i = 1; i <= 4; ++i)
        ticked += again.text({Keys::Main, QStringLiteral("zoom%1n_Checked").arg(i), {}}) == "True";
    // Exactly one of the four keys may read "True".
    QCOMPARE(ticked, 1);
}

QTEST_GUILESS_MAIN(TestPhotoZoom)
#include "tst_photozoom.moc"
