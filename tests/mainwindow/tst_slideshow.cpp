/*
 * Tests Slideshow in three parts. Collect gathers existing picture paths from every folder of a
 * CollectionSession, in tree order, and stops with the folder's error on a damaged file. A started
 * show emits slideChanged for the first slide and then on each advance, in list order or by draws
 * from a RandomSource. The delay and order options are read from and written to the settings file.
 * ScriptedRandom returns queued numbers and records each range drawn over, so the random order can
 * be traced exactly. Photos builds a temporary collection with folders A, B under A, and C.
 */
#include "common/randomsource.h"
#include "mainwindow/slideshow.h"
#include "store/collectionsession.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the queued numbers in turn and records each range asked for.
class ScriptedRandom : public RandomSource
{
public:
    // Consumed from the front, one per draw.
    QList<quint32> numbers;
    QList<quint32> ranges;

    quint32 bounded(quint32 highest) override
    {
        ranges.append(highest);
        // With nothing queued the draw gives 0. The modulo keeps the result below highest; for
        // example, 5 over a range of 4 gives 1.
        return numbers.isEmpty() ? 0 : numbers.takeFirst() % highest;
    }
};

ItemRecord withPhotos(const char* ref, const QString& photos)
{
    QList<QByteArray> values(19);
    // Value 6 holds the item's picture paths separated by '|'.
    values[6] = photos.toLatin1();
    return ItemRecord(ref, values);
}

// A collection of folders A { B }, C with pictures named after their place.
struct Photos
{
    QTemporaryDir dir;
    CollectionSession session;

    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    QString photo(const QString& name)
    {
        // The contents do not matter; the file only has to exist.
        writeFile(path(name), "picture");
        return path(name);
    }
    void folder(const QString& name, const ItemList& items)
    {
        writeFile(path(name + ".pmf"), ListFile::serialize(items));
    }
    void open()
    {
        // A, then B indented by a tab under A, then C, with CRLF line ends.
        writeFile(path("Dossiers.pmd"), "A\r\n\tB\r\nC\r\n");
        session.open(dir.path() + u'/');
        QVERIFY(session.readTree().isEmpty());
    }
};

} // namespace

class TestSlideshow : public QObject
{
    Q_OBJECT

private slots:
    void collectsEveryFolderInTreeOrder();
    void damagedFolderFileStops_data();
    void damagedFolderFileStops();
    void tooFewPictures_data();
    void tooFewPictures();
    void inSequenceLoops();
    void atRandom();
    void randomNeverRepeatsAPosition();
    void singleSlideStaysPut();
    void interval_data();
    void interval();
    void storedSettings_data();
    void storedSettings();
    void settingsWrittenAsTheDialogStoresThem();
};

void TestSlideshow::collectsEveryFolderInTreeOrder()
{
    Photos p;
    const QString a1 = p.photo("a1.jpg"), a2 = p.photo("a2.jpg"), b2 = p.photo("b2.png"),
                  c1 = p.photo("c1.bmp");
    // gone.jpg is never written, so it is left out of the result.
    p.folder("A", {withPhotos("001", a1 + '|' + a2), withPhotos("002", p.path("gone.jpg"))});
    // The file of C comes before B's on disk: the tree decides.
    p.folder("C", {withPhotos("001", c1), withPhotos("002", QString())});
    // "|" splits into two empty names, and neither yields a picture.
    p.folder("B", {withPhotos("001", p.path("gone.jpg") + '|' + b2), withPhotos("002", "|")});
    p.open();
    QString error;
    // A's two pictures, then B's, then C's: tree order, although C's file was written before B's.
    QCOMPARE(Slideshow::collect(p.session, &error), (QStringList{a1, a2, b2, c1}));
    QCOMPARE(error, QString());
}

void TestSlideshow::damagedFolderFileStops_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("first folder") << "A";
    QTest::newRow("sub-folder") << "B";
    QTest::newRow("last folder") << "C";
}

// Every folder holds pictures enough; one file that cannot be read stops all.
void TestSlideshow::damagedFolderFileStops()
{
    QFETCH(QString, damaged);
    Photos p;
    for (const QString folder : {"A", "B", "C"})
        p.folder(folder, {withPhotos("001", p.photo(folder + "1.jpg") + '|' + p.photo(folder + "2.jpg"))});
    // Overwrites the chosen folder's file with eight bytes that readFolder reports as damaged.
    writeFile(p.path(damaged + ".pmf"), QByteArray("\xff\x00\x00\x00\x01\x00\x00\x00", 8));
    p.open();
    const CollectionSession::FolderItems read = p.session.readFolder(p.session.tree().indexOfName(damaged));
    QVERIFY(read.damaged);
    QVERIFY(read.error.contains(damaged + ".pmf"));
    QString error;
    QCOMPARE(Slideshow::collect(p.session, &error), QStringList());
    // Nothing is collected, even from the intact folders, and the error is the one readFolder
    // gives.
    QCOMPARE(error, read.error);
}

void TestSlideshow::tooFewPictures_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("startable");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
}

void TestSlideshow::tooFewPictures()
{
    QFETCH(int, pictures);
    QFETCH(bool, startable);
    Photos p;
    QStringList photos;
    for (int i = 0; i < pictures; ++i)
        photos << p.photo(QStringLiteral("%1.jpg").arg(i));
    // Folder B has no file at all.
    p.folder("A", {withPhotos("001", photos.value(0) + '|' + photos.value(1))});
    p.open();
    QString error;
    // Two pictures are enough to start and one is not, which places kMinSlides at 2.
    QCOMPARE(Slideshow::collect(p.session, &error).size() >= Slideshow::kMinSlides, startable);
}

void TestSlideshow::inSequenceLoops()
{
    ScriptedRandom random;
    Slideshow show(random);
    QSignalSpy slides(&show, &Slideshow::slideChanged);
    // Start shows the first slide at once, so four advances make five signals and the list loops
    // after "c".
    show.start({"a", "b", "c"}, SlideshowSettings());
    for (int i = 0; i < 4; ++i)
        show.advance();
    QStringList seen;
    for (const QList<QVariant>& s : slides)
        seen << s.at(0).toString();
    QCOMPARE(seen, (QStringList{"a", "b", "c", "a", "b"}));
    // A show in sequence never draws.
    QVERIFY(random.ranges.isEmpty());
}

void TestSlideshow::atRandom()
{
    ScriptedRandom random;
    // Over four slides, 2 gives "c" at start, then 0 gives "a" and 1 gives "b".
    random.numbers = {2, 0, 1};
    Slideshow show(random);
    QSignalSpy slides(&show, &Slideshow::slideChanged);
    SlideshowSettings settings;
    settings.random = true;
    show.start({"a", "b", "c", "d"}, settings);
    show.advance();
    show.advance();
    // One signal at start and one per advance.
    QCOMPARE(slides.size(), 3);
    QCOMPARE(slides.at(0).at(0).toString(), "c");
    QCOMPARE(slides.at(1).at(0).toString(), "a");
    QCOMPARE(slides.at(2).at(0).toString(), "b");
    // Every draw is over the whole list.
    QCOMPARE(random.ranges, (QList<quint32>{4, 4, 4}));
}

void TestSlideshow::randomNeverRepeatsAPosition()
{
    ScriptedRandom random;
    // The two photos of one item may be the same file: positions count, not paths.
    random.numbers = {1, 1, 1, 0, 0, 1};
    Slideshow show(random);
    QSignalSpy slides(&show, &Slideshow::slideChanged);
    SlideshowSettings settings;
    settings.random = true;
    // Start draws 1. The first advance draws 1 twice, the current position, before 0 moves it. The
    // second advance draws 0, then 1.
    show.start({"same", "same"}, settings);
    QCOMPARE(show.currentIndex(), 1);
    show.advance();
    QCOMPARE(show.currentIndex(), 0);
    show.advance();
    QCOMPARE(show.currentIndex(), 1);
    QCOMPARE(slides.size(), 3);
    // All six queued draws were used, none left over.
    QVERIFY(random.numbers.isEmpty());
}

void TestSlideshow::singleSlideStaysPut()
{
    ScriptedRandom random;
    Slideshow show(random);
    SlideshowSettings settings;
    settings.random = true;
    show.start({"only"}, settings);
    // Created after start, so only signals from the advance are counted.
    QSignalSpy slides(&show, &Slideshow::slideChanged);
    // A draw until another position comes would never end.
    show.advance();
    QCOMPARE(slides.size(), 0);
    // One draw over a range of 1 gives the current position, and the advance then gives up without
    // a signal.
    QCOMPARE(random.ranges.size(), 1);
}

void TestSlideshow::interval_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("milliseconds");
    // The interval is delay plus one seconds, for example 2 gives 3000 ms.
    QTest::newRow("shortest") << 0 << 1000;
    QTest::newRow("default") << 2 << 3000;
    QTest::newRow("longest") << 10 << 11000;
}

void TestSlideshow::interval()
{
    QFETCH(int, delay);
    QFETCH(int, milliseconds);
    ScriptedRandom random;
    Slideshow show(random);
    SlideshowSettings settings;
    settings.delay = delay;
    show.start({"a", "b"}, settings);
    QVERIFY(show.isRunning());
    QCOMPARE(show.timerInterval(), milliseconds);
    show.stop();
    QVERIFY(!show.isRunning());
}

void TestSlideshow::storedSettings_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("alea");
    QTest::addColumn<int>("readDelay");
    QTest::addColumn<bool>("random");
    // Without stored values the delay is 2 and the order is not random.
    QTest::newRow("nothing stored") << QString() << QString() << 2 << false;
    QTest::newRow("shortest, at random") << "0"
                                         << "True" << 0 << true;
    QTest::newRow("longest") << "10"
                             << "False" << 10 << false;
    // Delays are clamped to 0 to 10 and a non-number falls back to 2. "True" and "true" both turn
    // random on.
    QTest::newRow("beyond the slider") << "25"
                                       << "" << 10 << false;
    QTest::newRow("below the slider") << "-3"
                                      << "" << 0 << false;
    QTest::newRow("not a number") << "trois"
                                  << "true" << 2 << true;
}

void TestSlideshow::storedSettings()
{
    QFETCH(QString, delay);
    QFETCH(QString, alea);
    QFETCH(int, readDelay);
    QFETCH(bool, random);
    QTemporaryDir dir;
    Settings settings(dir.filePath("Pelmora.ini"));
    if (!delay.isNull())
        settings.setText(Keys::DelayValue, delay);
    if (!alea.isNull())
        settings.setText(Keys::AleaChecked, alea);
    const SlideshowSettings read = SlideshowSettings::read(settings);
    QCOMPARE(read.delay, readDelay);
    QCOMPARE(read.random, random);
    // launch is never turned on by reading these settings.
    QVERIFY(!read.launch);
}

void TestSlideshow::settingsWrittenAsTheDialogStoresThem()
{
    QTemporaryDir dir;
    {
        Settings settings(dir.filePath("Pelmora.ini"));
        SlideshowSettings s;
        s.delay = 7;
        s.random = true;
        s.launch = true;
        s.write(settings);
        // Flushed so the QSettings below reads what was written.
        QVERIFY(settings.sync());
    }
    QSettings ini(dir.filePath("Pelmora.ini"), QSettings::IniFormat);
    ini.beginGroup("Software/Pelmora/Diaporama");
    QCOMPARE(ini.value("Delay_Value").toString(), "7");
    // ordre_Checked is written as the opposite of random.
    QCOMPARE(ini.value("ordre_Checked").toString(), "False");
    QCOMPARE(ini.value("alea_Checked").toString(), "True");
    QCOMPARE(ini.value("launch_Checked").toString(), "True");
    QCOMPARE(ini.value("FormVersion").toString(), "0");
}

QTEST_GUILESS_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
