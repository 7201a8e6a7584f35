/*
 * Opens the main window through MainWindowFixture and makes two checks. First, every dialog,
 * including two made only on demand, must fit a 1280 x 720 screen. Second, the list's column
 * captions must still fit their headers after the list font is raised to 12 points through the
 * options dialog. FontChooser is given a lambda that returns the new font, so no font dialog needs
 * answering. The chooser is reset afterwards.
 */
#include "common/ui/picturefiledialog.h"
#include "mainwindowfixture.h"
#include "options/ui/displayfontdialog.h"
#include "options/ui/fontchooser.h"
#include "options/ui/toptions.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace {

// A 1280 x 720 screen less a title bar and a desktop panel.
const QSize kRoom(1280, 720 - 80);

} // namespace

// What the collector sees on a small screen: the dialogs and the list.
class TestScreens : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void everyDialogFitsASmallScreen();
    void captionsReadableWithA12PointListFont();
};

void TestScreens::everyDialogFitsASmallScreen()
{
    startWindow();
    // Only dialogs that already exist as children of the window are found here.
    QList<QDialog*> dialogs = w->findChildren<QDialog*>();
    // Those made when they are called for.
    auto* fonts = new DisplayFontDialog(DisplayFont(), w.get());
    auto* pictures = new PictureFileDialog(w.get());
    dialogs << fonts << pictures;
    // Guards against the loop passing because too few dialogs were found.
    QVERIFY(dialogs.size() > 15);

    QStringList tooLarge;
    for (QDialog* dialog : dialogs) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Takes the larger of the size and the minimum hint in each direction. For example,
        // 600x700 with a hint of 640x500 gives 640x700, which is too tall for the 640 pixels of
        // room.
        const QSize needed = dialog->size().expandedTo(dialog->minimumSizeHint());
        if (needed.width() > kRoom.width() || needed.height() > kRoom.height())
            tooLarge << QStringLiteral("%1 %2x%3")
                            .arg(dialog->objectName().isEmpty() ? dialog->metaObject()->className()
                                                                : dialog->objectName())
                            .arg(needed.width())
                            .arg(needed.height());
        dialog->hide();
    }
    // Every oversized dialog is named in one failure, not only the first.
    QVERIFY2(tooLarge.isEmpty(), qPrintable(tooLarge.join(u", ")));
}

void TestScreens::captionsReadableWithA12PointListFont()
{
    startWindow();
    QTableView* list = w->listView();
    QHeaderView* header = list->horizontalHeader();
    // The header margin applies on both sides of a caption, hence the doubling below.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Collects the captions of visible columns whose text and two margins fit their section width.
    const auto fitting = [&] {
        QStringList out;
        for (int column = 0; column < header->count(); ++column) {
            const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
            if (!header->isSectionHidden(column) &&
                header->fontMetrics().horizontalAdvance(caption) + 2 * margin <= header->sectionSize(column))
                out << caption;
        }
        return out;
    };
    const QStringList before = fitting();
    // Makes sure the later comparison is not between two empty lists.
    QVERIFY(before.contains(QStringLiteral("Quantité")));

    // "Personnaliser..." in the options, 12 points, then OK.
    FontChooser::setChooser([](QWidget*, const DisplayFont& current) {
        DisplayFont chosen = current;
        chosen.height = DisplayFont::heightForPoints(12);
        return std::optional(chosen);
    });
    w->findChild<QAction*>("Options1")->trigger();
    Toptions* options = w->optionsDialog();
    options->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(Toptions::Advanced);
    QTest::mouseClick(options->findChild<QPushButton*>("Personnaliser"), Qt::LeftButton);
    QTest::mouseClick(options->findChild<QPushButton*>("OK"), Qt::LeftButton);
    // Cleared so that no later code gets this chooser.
    FontChooser::setChooser({});
    QCOMPARE(list->font().pointSize(), 12);

    // The same captions still fit with the larger font, so the sections widened with it.
    QCOMPARE(fitting(), before);
    QVERIFY(header->height() >= header->fontMetrics().height());
    // No message was shown to the collector during the change.
    QVERIFY(prompter->shown.isEmpty());
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
