/*
 * Drives the main window through mouse clicks, key presses and actions to check the photo panel,
 * the full-screen viewer, the slideshow and its settings dialog. Each test writes pictures into
 * the fixture folder and stores a list whose items carry up to two photo paths joined by '|'. It
 * then starts the window, selects a row and waits for the visible views to hold their pictures.
 * After that it checks sizes, scales, tooltips, action states and stored settings. init and
 * cleanup bracket every test with the window fixture, and cleanup also removes any random source a
 * test installed. Message boxes go through the prompter, whose shown list the tests read to see
 * which boxes appeared and of what kind.
 */
#include "common/randomsource.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/slideshow.h"
#include "mainwindow/ui/photocontroller.h"
#include "mainwindow/ui/photopanel.h"
#include "mainwindow/ui/photoview.h"
#include "mainwindow/ui/tconfig.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/tform11.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindowfixture.h"
#include "modalboxes.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

namespace {

// Builds a record of 19 fields, all empty except the first, which holds a fixed label, and the
// seventh, which holds the photo paths as UTF-8.
ItemRecord withPhotos(const char* ref, const QString& photos)
{
    QList<QByteArray> values(19);
    // The literal is split because a hex escape takes every hex digit that follows it, so "ce"
    // would otherwise join the escape.
    values[0] = "Pi\xE8"
                "ce";
    // An empty side of the '|' leaves that photo slot empty, as onlyTheSecondPhoto and
    // slideshowRunsUntilTheViewerHides rely on.
    values[6] = photos.toUtf8();
    return ItemRecord(ref, values);
}

// Pictures only the plug-ins read: Qt writes neither.
const QByteArray kGif =
    QByteArray::fromHex("47494638396103000200800000ff000000000021f90400000000002c00000000030002"
                        "0000020284510a003b");

QByteArray tga()
{
    // Uncompressed true-colour, 3 x 2, 24 bits, bottom-up.
    QByteArray bytes = QByteArray::fromHex("000002000000000000000000030002001800");
    // The pixel block is 18 bytes, that is 3 x 2 pixels of 3 bytes each, all set to one value.
    bytes.append(QByteArray(3 * 2 * 3, '\x40'));
    // The zeroed extension and developer offsets, then the signature, dot and terminating null,
    // make up the footer that ends a TGA 2.0 file.
    bytes.append(QByteArray(8, '\0'));
    bytes.append("TRUEVISION-XFILE.");
    bytes.append('\0');
    return bytes;
}

// A slideshow source that gives the queued numbers in turn.
class ScriptedRandom : public RandomSource
{
public:
    // Numbers queued by the test; each bounded call takes the first one.
    QList<quint32> numbers;
    quint32 bounded(quint32 highest) override
    {
        // For example, a queued 1 with highest 2 returns 1. Once the queue is empty, every call
        // returns 0.
        return numbers.isEmpty() ? 0 : numbers.takeFirst() % highest;
    }
};

} // namespace

// Protected inheritance gives the slots the fixture's window w, folder c, prompter and helpers
// such as press and writeFile.
class TestPhotoPanel : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bothPhotosSideBySide();
    void onlyTheSecondPhoto_data();
    void onlyTheSecondPhoto();
    void noItemSelected();
    void fittedInTheirViews();
    void outdatedDecodeIsDropped();
    void notAPictureInThePanel();
    void zoomRememberedAcrossRuns();
    void panelCommandAndCloseButton();
    void panelHeightFromSettings_data();
    void panelHeightFromSettings();
    void movingTheSplitterWritesTheHeight();
    void viewerShowsTheRealSize();
    void viewerClosingKeys_data();
    void viewerClosingKeys();
    void clickOnThePictureCloses();
    void doubleClickShowsThatPhoto_data();
    void doubleClickShowsThatPhoto();
    void viewerReadingError();
    void pictureFormats_data();
    void pictureFormats();
    void fewColourPicturesKeepTheirColours_data();
    void fewColourPicturesKeepTheirColours();
    void slideshowNeedsTwoPictures();
    void slideshowRunsUntilTheViewerHides();
    void slideshowStopsOnAFileItCannotRead();
    void slideshowStartsAtRandom();
    void configCancelKeepsTheStoredValues();
    void configOkRemembersAndLaunches();

private:
    // Writes a dark red RGB32 image of the given size into the fixture folder and returns its
    // path.
    QString picture(const QString& name, QSize size, const char* format = "PNG");
    // Writes the items as the data folder's France.pmf before startWindow, so the window loads
    // them at start. The window gets a fixed 900 x 700 size, so the pixel checks always measure
    // against one layout.
    void startWith(const ItemList& items);
    // Clicks the centre of the row's rectangle, so the selection reaches the panel the way a
    // user's click would.
    void selectItem(int row);
    // Waits only on views the panel shows. A hidden slot never receives a picture, so waiting on
    // it would time out.
    void waitForPictures();
    PhotoController* photos() const { return w->findChild<PhotoController*>(); }
    PhotoPanel* panel() const { return photos()->panel(); }
    // The panel sits in the same splitter as the list view, and handle(1) lies between them.
    QSplitter* listSplitter() const { return qobject_cast<QSplitter*>(panel()->parentWidget()); }
    QAction* action(const char* name) const { return w->findChild<QAction*>(name); }
};

void TestPhotoPanel::init()
{
    setUpWindowFixture();
}

void TestPhotoPanel::cleanup()
{
    // The ScriptedRandom installed by slideshowStartsAtRandom lives on that test's stack, so the
    // instance must be cleared before the next test.
    RandomSource::setInstance(nullptr);
    tearDownWindowFixture();
}

QString TestPhotoPanel::picture(const QString& name, QSize size, const char* format)
{
    const QString path = c->dir.filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QImageWriter writer(path, format);
    // A failed write only logs a warning. The path is still returned, and a later read of it fails
    // instead.
    if (!writer.write(image))
        qWarning() << writer.errorString();
    return path;
}

void TestPhotoPanel::startWith(const ItemList& items)
{
    writeFile(c->data() + "France.pmf", ListFile::serialize(items));
    startWindow();
    w->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void TestPhotoPanel::selectItem(int row)
{
    QTest::mouseClick(w->listView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->listView()->visualRect(w->itemModel()->index(row, 0)).center());
}

void TestPhotoPanel::waitForPictures()
{
    for (int i = 0; i < 2; ++i)
        if (panel()->view(i)->isVisibleTo(panel()))
            QTRY_VERIFY(panel()->view(i)->hasPicture());
}

void TestPhotoPanel::bothPhotosSideBySide()
{
    // The two sizes differ, so each view's pictureSize shows which file it got.
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    selectItem(0);
    waitForPictures();
    PhotoView* first = panel()->view(0);
    PhotoView* second = panel()->view(1);
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(first->pictureSize(), QSize(40, 30));
    QCOMPARE(second->pictureSize(), QSize(20, 10));
    // The second view gets the integer half of the viewport. The first gets the rest minus the
    // handle, e.g. 860 wide with a 4-pixel handle gives 430 and 426.
    const int width = panel()->area()->viewport()->width();
    QCOMPARE(second->width(), width / 2);
    QCOMPARE(second->height(), panel()->area()->viewport()->height());
    QCOMPARE(first->width() + panel()->viewSplitter()->handleWidth() + second->width(), width);
    QVERIFY(panel()->viewSplitter()->handle(1)->isVisible());
    QCOMPARE(first->toolTip(), "Double-cliquez pour afficher la photo en plein écran");
    QCOMPARE(second->statusTip(), first->toolTip());
    QVERIFY(action("Voirlaphoto1")->isEnabled());
    QVERIFY(action("Voir")->isEnabled());

    // The views keep their shares when the window changes size.
    w->resize(1100, 700);
    // QTRY, because the splitter lays out again through queued events after the resize.
    QTRY_COMPARE(second->width(), panel()->area()->viewport()->width() / 2);
}

void TestPhotoPanel::onlyTheSecondPhoto_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("no first photo") << QString();
    QTest::newRow("first photo gone") << "gone.png";
}

void TestPhotoPanel::onlyTheSecondPhoto()
{
    QFETCH(QString, first);
    // An empty name stays empty, so the field starts with '|'. Otherwise the path names a file
    // that was never written.
    const QString firstPath = first.isEmpty() ? first : c->dir.filePath(first);
    startWith({withPhotos("001", firstPath + '|' + picture("back.png", {20, 10}))});
    selectItem(0);
    waitForPictures();
    QVERIFY(panel()->view(0)->isHidden());
    QVERIFY(panel()->view(1)->isVisible());
    // With one view left, the handle is hidden and the second view takes the full width.
    QVERIFY(!panel()->viewSplitter()->handle(1)->isVisible());
    QCOMPARE(panel()->view(1)->width(), panel()->area()->viewport()->width());
    QCOMPARE(panel()->view(0)->toolTip(), QString());
    // The viewer actions stay disabled even though the second photo is shown.
    QVERIFY(!action("Voirlaphoto1")->isEnabled());
    QVERIFY(!action("Voir")->isEnabled());

    // Neither a double-click on the second view nor Ctrl+V opens the viewer, and no box appears.
    QTest::mouseDClick(panel()->view(1), Qt::LeftButton);
    // Focus returns to the list so that Ctrl+V is pressed there and not in the view.
    w->listView()->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(photos()->viewer()->isHidden());
    QVERIFY(prompter->shown.isEmpty());
}

void TestPhotoPanel::noItemSelected()
{
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    selectItem(0);
    waitForPictures();
    // Clearing the selection hides both views and drops the decoded picture. It also disables
    // ModifierButton.
    w->listView()->clearSelection();
    QVERIFY(panel()->view(0)->isHidden());
    QVERIFY(panel()->view(1)->isHidden());
    QVERIFY(!panel()->view(0)->hasPicture());
    QVERIFY(!action("Voirlaphoto1")->isEnabled());
    QVERIFY(!action("ModifierButton")->isEnabled());
}

void TestPhotoPanel::fittedInTheirViews()
{
    // One picture is far larger than any view and one is far smaller, so both sides of the fit
    // rule are exercised.
    startWith({withPhotos("001", picture("large.png", {1600, 1200}) + '|' + picture("small.png", {8, 6}))});
    selectItem(0);
    waitForPictures();
    PhotoView* large = panel()->view(0);
    const QSize view = large->size();
    const double scale = large->scale();
    // Fitted: within the view and touching it on one side.
    QVERIFY(1600 * scale <= view.width() + 0.5 && 1200 * scale <= view.height() + 0.5);
    QVERIFY(qAbs(1600 * scale - view.width()) < 1 || qAbs(1200 * scale - view.height()) < 1);
    // A picture smaller than its view is never enlarged.
    QCOMPARE(panel()->view(1)->scale(), 1.0);

    // A smaller view fits the picture again.
    w->resize(700, 600);
    // Wait until the relayout reaches the view before reading its new scale.
    QTRY_VERIFY(large->size() != view);
    QVERIFY(1600 * large->scale() <= large->width() + 0.5 && 1200 * large->scale() <= large->height() + 0.5);
    QVERIFY(large->scale() != scale);
}

void TestPhotoPanel::outdatedDecodeIsDropped()
{
    // Selecting row 0 starts a slow decode of a large picture, and row 1 is selected at once. Only
    // the small picture may land, and pictureShown fires once, for view 0.
    startWith({withPhotos("001", picture("large.png", {3000, 2000})),
               withPhotos("002", picture("small.png", {30, 20}))});
    QSignalSpy shown(panel(), &PhotoPanel::pictureShown);
    selectItem(0);
    selectItem(1);
    QTRY_VERIFY(panel()->view(0)->hasPicture());
    // No decode may still be pending once the small picture is in.
    QVERIFY(!panel()->decoding());
    QCOMPARE(panel()->view(0)->pictureSize(), QSize(30, 20));
    for (const QList<QVariant>& s : shown)
        QCOMPARE(s.at(0).toInt(), 0);
    QCOMPARE(shown.size(), 1);
}

// An unreadable file still makes pictureShown fire. The view stays visible but empty, and the
// panel raises no box, unlike the viewer in viewerReadingError.
void TestPhotoPanel::notAPictureInThePanel()
{
    writeFile(c->dir.filePath("notes.jpg"), "not a picture");
    startWith({withPhotos("001", c->dir.filePath("notes.jpg"))});
    QSignalSpy shown(panel(), &PhotoPanel::pictureShown);
    selectItem(0);
    QVERIFY(shown.wait());
    QVERIFY(panel()->view(0)->isVisible());
    QVERIFY(!panel()->view(0)->hasPicture());
    QVERIFY(prompter->shown.isEmpty());
}

void TestPhotoPanel::zoomRememberedAcrossRuns()
{
    const ItemList items{withPhotos("001", picture("large.png", {1600, 1200}))};
    startWith(items);
    selectItem(0);
    waitForPictures();
    // The default mode, zoom4n, fits the large picture, so its scale is below 1.
    QVERIFY(panel()->view(0)->scale() < 1);
    QVERIFY(action("zoom4n")->isChecked());

    const QPoint at(5, 5);
    // A context-menu event at (5, 5) opens the zoom menu, where G picks the entry that sets 1.5
    // and ticks zoom2n.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel()->view(0)->mapToGlobal(at));
    QApplication::sendEvent(panel()->view(0), &event);
    QTRY_VERIFY(panel()->zoomMenu()->isVisible());
    QTest::keyClick(panel()->zoomMenu(), Qt::Key_G);
    QTRY_VERIFY(panel()->zoomMenu()->isHidden());
    QCOMPARE(panel()->view(0)->scale(), 1.5);
    QVERIFY(action("zoom2n")->isChecked());
    QVERIFY(!action("zoom4n")->isChecked());

    // Destroying the window stores the ticks as "True"/"False", and the second start reads them
    // back.
    w->close();
    w.reset();
    QCOMPARE(c->setting(Keys::Zoom2n), "True");
    QCOMPARE(c->setting(Keys::Zoom4n), "False");
    startWith(items);
    QVERIFY(action("zoom2n")->isChecked());
    selectItem(0);
    waitForPictures();
    QCOMPARE(panel()->view(0)->scale(), 1.5);
}

void TestPhotoPanel::panelCommandAndCloseButton()
{
    startWith({});
    QAction* command = action("Visualisationdephotos1");
    // The panel is shown and its command is checked by default.
    QVERIFY(command->isChecked());
    QVERIFY(panel()->isVisible());

    command->trigger();
    QVERIFY(panel()->isHidden());
    QCOMPARE(w->settings().text(Keys::Photos), "0");
    // With the panel hidden, the list fills the whole splitter.
    QTRY_COMPARE(w->listView()->height(), listSplitter()->height());

    command->trigger();
    QVERIFY(panel()->isVisible());
    QCOMPARE(w->settings().text(Keys::Photos), "1");
    // 273 is the list height when no stored H applies.
    QCOMPARE(w->listView()->height(), 273);

    // The close button hides the panel like the command does, and it also unchecks the command.
    QTest::mouseClick(panel()->findChild<QToolButton*>("FermerPhotos"), Qt::LeftButton);
    QVERIFY(panel()->isHidden());
    QVERIFY(!command->isChecked());
    QCOMPARE(w->settings().text(Keys::Photos), "0");
    QTRY_COMPARE(w->listView()->height(), listSplitter()->height());
}

void TestPhotoPanel::panelHeightFromSettings_data()
{
    QTest::addColumn<QString>("photos");
    QTest::addColumn<QString>("h");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("listHeight"); // -1: the whole area
    // A null string leaves the setting unstored. An unreadable H falls back to 273. Photos "0"
    // hides the panel whatever H holds, and the list then fills the area.
    QTest::newRow("defaults") << QString() << QString() << true << 273;
    QTest::newRow("stored height") << "1"
                                   << "150" << true << 150;
    QTest::newRow("unreadable height") << "1"
                                       << "haut" << true << 273;
    QTest::newRow("panel off") << "0"
                               << "150" << false << -1;
}

void TestPhotoPanel::panelHeightFromSettings()
{
    QFETCH(QString, photos);
    QFETCH(QString, h);
    QFETCH(bool, shown);
    QFETCH(int, listHeight);
    // isNull, not isEmpty, marks a setting the row does not store.
    if (!photos.isNull())
        c->setSetting("Photos", photos);
    if (!h.isNull())
        c->setSetting("H", h);
    startWith({});
    QCOMPARE(panel()->isVisible(), shown);
    QCOMPARE(action("Visualisationdephotos1")->isChecked(), shown);
    QCOMPARE(w->listView()->height(), listHeight < 0 ? listSplitter()->height() : listHeight);
}

void TestPhotoPanel::movingTheSplitterWritesTheHeight()
{
    startWith({});
    QSplitterHandle* handle = listSplitter()->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(handle, middle + QPoint(0, -60));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle + QPoint(0, -60));
    // Dragging the handle 60 pixels up shrinks the list from 273 to 213 and stores 213 as H.
    QCOMPARE(w->listView()->height(), 273 - 60);
    QCOMPARE(w->settings().number(Keys::H), 273 - 60);
}

void TestPhotoPanel::viewerShowsTheRealSize()
{
    // Larger than the screen: cut at its edges, never scaled down.
    startWith({withPhotos("001", picture("large.png", {2000, 1500}))});
    selectItem(0);
    waitForPictures();
    press(Qt::Key_V, Qt::ControlModifier);
    TForm11* viewer = photos()->viewer();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(viewer->isFullScreen());
    QVERIFY(viewer->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The picture is kept at its real 2000 x 1500 size. It is centred on the viewer, so it runs
    // past the edges of a smaller screen.
    QCOMPARE(viewer->picture().size(), QSize(2000, 1500));
    QCOMPARE(viewer->pictureRect().size(), QSize(2000, 1500));
    QCOMPARE(viewer->pictureRect().center(), viewer->rect().center());
}

void TestPhotoPanel::viewerClosingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Escape, Enter, space and a letter close the viewer, while an arrow and F1 leave it open.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_X) << true;
    QTest::newRow("an arrow") << int(Qt::Key_Left) << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << false;
}

void TestPhotoPanel::viewerClosingKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    startWith({withPhotos("001", picture("small.png", {30, 20}))});
    selectItem(0);
    press(Qt::Key_V, Qt::ControlModifier);
    // Wait until the viewer has focus so that the key reaches it.
    QTRY_COMPARE(QApplication::focusWidget(), photos()->viewer());
    press(key);
    QCOMPARE(photos()->viewer()->isHidden(), closes);
}

void TestPhotoPanel::clickOnThePictureCloses()
{
    startWith({withPhotos("001", picture("small.png", {30, 20}))});
    selectItem(0);
    w->listView()->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    TForm11* viewer = photos()->viewer();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QImage shown = viewer->grab().toImage();
    // The small picture is centred on a full black screen, so pixel (2, 2) lies in the margin.
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(viewer->pictureRect().center()), QColor(Qt::darkRed));
    // The black around the picture is not the picture.
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QVERIFY(viewer->isVisible());
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, viewer->pictureRect().center());
    QVERIFY(viewer->isHidden());
}

void TestPhotoPanel::doubleClickShowsThatPhoto_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QSize>("size");
    QTest::newRow("first") << 0 << QSize(40, 30);
    QTest::newRow("second") << 1 << QSize(20, 10);
}

void TestPhotoPanel::doubleClickShowsThatPhoto()
{
    QFETCH(int, view);
    QFETCH(QSize, size);
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    selectItem(0);
    waitForPictures();
    QTest::mouseDClick(panel()->view(view), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(photos()->viewer()));
    QCOMPARE(photos()->viewer()->picture().size(), size);
}

void TestPhotoPanel::viewerReadingError()
{
    writeFile(c->dir.filePath("notes.jpg"), "not a picture");
    startWith({withPhotos("001", c->dir.filePath("notes.jpg"))});
    selectItem(0);
    // The action is enabled because the path is set. The failure shows only when Ctrl+V reads the
    // file, as one error box naming it, with the viewer left hidden.
    QVERIFY(action("Voirlaphoto1")->isEnabled());
    press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(photos()->viewer()->isHidden());
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown.first().kind, Prompter::Kind::Error);
    QVERIFY(prompter->shown.first().text.contains("notes.jpg"));
}

void TestPhotoPanel::pictureFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("Windows bitmap") << "p.bmp" << QByteArray("BMP");
    QTest::newRow("JPEG") << "p.jpg" << QByteArray("JPEG");
    QTest::newRow("PNG") << "p.png" << QByteArray("PNG");
    QTest::newRow("TIFF") << "p.tif" << QByteArray("TIFF");
    // An empty format means the bytes are written directly, since Qt writes neither GIF nor TGA.
    QTest::newRow("GIF") << "p.gif" << QByteArray();
    QTest::newRow("Targa") << "p.tga" << QByteArray();
}

void TestPhotoPanel::pictureFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QString path = c->dir.filePath(name);
    if (format.isEmpty())
        writeFile(path, name.endsWith("gif") ? kGif : tga());
    else
        picture(name, {3, 2}, format.constData());
    startWith({withPhotos("001", path)});
    selectItem(0);
    waitForPictures();
    // The panel and the viewer both decode the 3 x 2 picture without raising a box.
    QCOMPARE(panel()->view(0)->pictureSize(), QSize(3, 2));
    press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(prompter->shown.isEmpty());
    QCOMPARE(photos()->viewer()->picture().size(), QSize(3, 2));
}

// A scanned line drawing or a one-colour PNG: scaled down in the panel, its
// colours stay what they are instead of turning into black and white dots.
void TestPhotoPanel::fewColourPicturesKeepTheirColours_data()
{
    // QImage::Format is passed as an int and cast back when the image is built.
    QTest::addColumn<int>("format");
    QTest::newRow("1 bit") << int(QImage::Format_Mono);
    QTest::newRow("palette") << int(QImage::Format_Indexed8);
}

void TestPhotoPanel::fewColourPicturesKeepTheirColours()
{
    QFETCH(int, format);
    // Red on the left half, white on the right, much larger than the view.
    QImage image(1600, 1200, QImage::Format(format));
    // Index 0 is red and index 1 is white. For Format_Mono, setPixel takes the same 0 or 1 index.
    image.setColorTable({qRgb(200, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < image.width() / 2 ? 0 : 1);
    const QString path = c->dir.filePath("dessin.png");
    QVERIFY(image.save(path, "PNG"));
    startWith({withPhotos("001", path)});
    selectItem(0);
    waitForPictures();
    PhotoView* view = panel()->view(0);
    // A scale below 0.5 makes sure the picture is shrunk heavily.
    QVERIFY(view->scale() < 0.5);
    const QImage shown = view->grab().toImage();
    const QPoint centre = shown.rect().center();
    // half is half the drawn width. At scale 0.4 it is 320, so samples fall 160 and 80 pixels left
    // and 80 and 160 right of the centre, away from the red-white edge.
    const int half = qRound(1600 * view->scale() / 2);
    for (int dx : {-half / 2, -half / 4}) {
        const QColor left = shown.pixelColor(centre + QPoint(dx, 0));
        // The left samples need only be mostly red, which allows for smoothing, while the right
        // samples must be exactly white.
        QVERIFY2(left.red() > 150 && left.green() < 60, qPrintable(left.name()));
    }
    for (int dx : {half / 4, half / 2})
        QCOMPARE(shown.pixelColor(centre + QPoint(dx, 0)), QColor(Qt::white));
}

void TestPhotoPanel::slideshowNeedsTwoPictures()
{
    // Only one of the two photo files exists, so F5 shows the too-few information box and starts
    // nothing.
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + c->dir.filePath("gone.png"))});
    press(Qt::Key_F5);
    QCOMPARE(prompter->shownTexts(), QStringList{Slideshow::kTooFewMessage});
    QCOMPARE(prompter->shown.first().kind, Prompter::Kind::Information);
    QVERIFY(photos()->viewer()->isHidden());
    QVERIFY(!photos()->slideshow()->isRunning());
}

void TestPhotoPanel::slideshowStopsOnAFileItCannotRead()
{
    // Billets.pmf is a short run of raw bytes that the slideshow must fail to read. The error
    // names that file, and neither the viewer nor the slideshow starts.
    writeFile(c->data() + "Billets.pmf", QByteArray("\xff\x00\x00\x00\x01\x00\x00\x00", 8));
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    press(Qt::Key_F5);
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown.first().kind, Prompter::Kind::Error);
    QVERIFY2(prompter->shown.first().text.contains("Billets.pmf"), qPrintable(prompter->shown.first().text));
    QVERIFY(photos()->viewer()->isHidden());
    QVERIFY(!photos()->slideshow()->isRunning());
}

void TestPhotoPanel::slideshowRunsUntilTheViewerHides()
{
    // Both photos of one item, the second in another folder's file.
    writeFile(c->data() + "Billets.pmf",
              ListFile::serialize({withPhotos("001", '|' + picture("back.png", {20, 10}))}));
    startWith({withPhotos("001", picture("front.png", {40, 30}))});
    press(Qt::Key_F5);
    TForm11* viewer = photos()->viewer();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(photos()->slideshow()->isRunning());
    // 3000 ms matches the stored default delay of 2 plus one second, the same rule that turns 0
    // into 1000 and 10 into 11000.
    QCOMPARE(photos()->slideshow()->timerInterval(), 3000);
    QCOMPARE(viewer->picture().size(), QSize(40, 30));
    // Wait until the viewer is active so that Escape goes to it.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    press(Qt::Key_Escape);
    QVERIFY(viewer->isHidden());
    QVERIFY(!photos()->slideshow()->isRunning());
}

void TestPhotoPanel::slideshowStartsAtRandom()
{
    ScriptedRandom random;
    RandomSource::setInstance(&random);
    // These select random order and the shortest delay.
    c->setSetting("alea_Checked", "True", Keys::Diaporama);
    c->setSetting("Delay_Value", "0", Keys::Diaporama);
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    // Queued just before F5, so the first random draw takes it and picks the second picture.
    random.numbers = {1};
    press(Qt::Key_F5);
    QVERIFY(QTest::qWaitForWindowExposed(photos()->viewer()));
    QCOMPARE(photos()->viewer()->picture().size(), QSize(20, 10));
    QCOMPARE(photos()->slideshow()->timerInterval(), 1000);
}

void TestPhotoPanel::configCancelKeepsTheStoredValues()
{
    startWith({});
    bool sawFocus = false;
    QString moved;
    // whenModal runs the lambda once TConfig opens modally, and the returned flag tells whether it
    // ran.
    auto ran = whenModal<TConfig>([&](TConfig* d) {
        sawFocus = QApplication::focusWidget() == d->findChild<QSlider*>("Delay");
        QCOMPARE(d->findChild<QLabel*>("Lab")->text(), "3 seconde(s)");
        // Right moves the Delay slider one step, from 3 to 4 seconds.
        press(Qt::Key_Right);
        moved = d->findChild<QLabel*>("Lab")->text();
        QTest::mouseClick(d->findChild<QPushButton*>("Annuler"), Qt::LeftButton);
    });
    action("Configurer1")->trigger();
    QVERIFY(*ran);
    QVERIFY(sawFocus);
    QCOMPARE(moved, "4 seconde(s)");
    // Cancel leaves both the stored value and the dialog's shown delay at 2.
    QCOMPARE(w->settings().text(Keys::DelayValue), "2");
    QCOMPARE(photos()->slideshowDialog()->shown().delay, 2);
}

void TestPhotoPanel::configOkRemembersAndLaunches()
{
    startWith({withPhotos("001", picture("front.png", {40, 30}) + '|' + picture("back.png", {20, 10}))});
    auto ran = whenModal<TConfig>([&](TConfig* d) {
        // End moves the slider to its top, 11 seconds, which is stored as 10.
        press(Qt::Key_End);
        QCOMPARE(d->findChild<QLabel*>("Lab")->text(), "11 seconde(s)");
        // Ticking alea stores False for the order choice, and ticking launch makes OK start the
        // slideshow at once.
        d->findChild<QRadioButton*>("alea")->click();
        d->findChild<QCheckBox*>("launch")->click();
        QTest::mouseClick(d->findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    action("Configurer1")->trigger();
    QVERIFY(*ran);
    QCOMPARE(w->settings().text(Keys::DelayValue), "10");
    QCOMPARE(w->settings().text(Keys::AleaChecked), "True");
    QCOMPARE(w->settings().text(Keys::OrdreChecked), "False");
    QCOMPARE(w->settings().text(Keys::LaunchChecked), "True");
    QVERIFY(QTest::qWaitForWindowExposed(photos()->viewer()));
    QVERIFY(photos()->slideshow()->isRunning());
    QCOMPARE(photos()->slideshow()->timerInterval(), 11000);
}

QTEST_MAIN(TestPhotoPanel)
#include "tst_photopanel.moc"
