/*
 * Drives the charts window of the statistics through the main window fixture, opening it from the
 * Outils menu entry, from the toolbar drop-down or from the statistics window. Each test checks
 * one concern: the chart series, the controls that follow the shown chart, the zoom, shift and
 * page of the view, the settings read on show and written on hide, or the copy, save and print
 * paths. A ScriptedRandom records the bound asked for each chart colour, and can hand out queued
 * numbers so a colour is known in advance. The prompter stands in for message boxes and file
 * dialogs: it records what is shown and answers from queues filled before the action.
 */
#include "imagepixels.h"
#include "mainwindowfixture.h"
#include "modalboxes.h"
#include "scriptedrandom.h"
#include "stats/chartpainter.h"
#include "stats/chartsettings.h"
#include "stats/ui/chartarea.h"
#include "stats/ui/statscontroller.h"
#include "stats/ui/tgraphe.h"
#include "stats/ui/tstatos.h"
#include "store/itemvalues.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds one item with the given reference and Quantité, leaving the other 16 of the 19 values
// default-constructed. Quantité "0" still makes an item: init's three coins give 3 items in the
// bars but 2 + 0 + 5 = 7 objects in the pie.
ItemRecord copies(const char* ref, const char* quantity)
{
    QList<QByteArray> values(19);
    values[ItemValue::Type] = "Pièce";
    values[ItemValue::Cote] = "2 \x80";
    values[ItemValue::Quantite] = quantity;
    return ItemRecord(ref, values);
}

} // namespace

// The charts window over France { Francs, Euros }, Billets, whose France holds
// three coins of Quantité 2, 0 and 5; the other folders have no file.
class TestGrapheWindow : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        setUpWindowFixture();
        // A fresh source for each test, so the bounds recorded and the numbers queued by one test
        // never reach the next.
        random = std::make_unique<ScriptedRandom>();
        writeFile(c->data() + "France.pmf",
                  ListFile::serialize({copies("001", "2"), copies("002", "0"), copies("003", "5")}));
    }
    void cleanup()
    {
        tearDownWindowFixture();
        random.reset();
    }

    void opensOnTheDistribution();
    void menuAndToolbarEntries();
    void refuses_data();
    void refuses();
    void controlsFollowTheChart();
    void zoomTwiceThenRealSize();
    void shiftsEnableRealSize();
    void shiftUndoneStillEnablesRealSize_data();
    void shiftUndoneStillEnablesRealSize();
    void furtherPages();
    void settingsReadOnShowWrittenOnHide();
    void storedSettingsApplied();
    void animationTurnsThePie();
    void copiesTheShownChart();
    void savesABitmap();
    void askedBeforeReplacing();
    void printsThroughThePreview();
    void closingReturnsToStatistics();
    void statisticsReportPreviewed();

private:
    // Opens the charts window and returns it whether or not it is shown, so the refusal tests can
    // check that it stayed hidden. Prompts and bounds recorded while the main window starts are
    // cleared first, so a test sees only those caused by opening the charts. When the window is
    // visible, the helper waits until it becomes the active window, because the tests send their
    // keys to QApplication::focusWidget().
    Tgraphe* openFromMenu()
    {
        startWindow();
        prompter->shown.clear();
        random->bounds.clear();
        w->findChild<QAction*>("Reprsentationgraphique1")->trigger();
        Tgraphe* graphe = w->findChild<StatsController*>()->charts();
        if (graphe->isVisible()) {
            graphe->activateWindow();
            (void)QTest::qWaitFor([graphe] { return QApplication::activeWindow() == graphe; });
        }
        return graphe;
    }
    // Looks a control up by its object name; findChild gives null when no child of that type has
    // the name.
    template <typename T> T* child(Tgraphe* graphe, const char* name) { return graphe->findChild<T*>(name); }
    // The image the chart area last drew. Tests compare these before and after an action to see
    // that the drawing changed, or came back exactly.
    QImage shown(Tgraphe* graphe) { return graphe->chartArea()->image(); }

    std::unique_ptr<ScriptedRandom> random;
};

void TestGrapheWindow::opensOnTheDistribution()
{
    Tgraphe* graphe = openFromMenu();
    QVERIFY(graphe->isVisible());
    QVERIFY(prompter->shown.isEmpty());
    // The main window stays disabled while the charts window is open, and is enabled again on
    // close.
    QVERIFY(!w->isEnabled());
    QCOMPARE(graphe->windowTitle(), QString("Représentation graphique des statistiques"));
    auto* list = child<QListWidget>(graphe, "ListBox1");
    // Focus starts on the list of charts, whose first row is chart 0.
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentItem()->text(), QString("Répartition"));
    QCOMPARE(graphe->shownChart(), 0);
    // 7 objects in the pie, 3 items in the bars; the folders without file have
    // a bar of 0 and no slice.
    const QList<ChartSeries>& charts = graphe->charts();
    QCOMPARE(charts[0].points.size(), 1);
    QCOMPARE(charts[0].points[0].value, 7.0);
    QStringList labels;
    QList<double> counts;
    for (const ChartSeries::Point& point : charts[1].points) {
        labels << point.label;
        counts << point.value;
    }
    QCOMPARE(labels, QStringList({"France", "Francs", "Euros", "Billets"}));
    QCOMPARE(counts, QList<double>({3, 0, 0, 0}));
    QCOMPARE(charts[2].points[0].value, 14.0);
    QCOMPARE(charts[2].axisTitle, QString("Valeur en €"));
    // One colour per point, each from 0 to 65534.
    QCOMPARE(random->bounds, QList<quint32>(9, 65535));

    child<QPushButton>(graphe, "Fermer")->click();
    QVERIFY(!graphe->isVisible());
    QVERIFY(w->isEnabled());
    // Opened from the menu, closing shows nothing else.
    QVERIFY(!w->findChild<StatsController*>()->statistics()->isVisible());
}

void TestGrapheWindow::menuAndToolbarEntries()
{
    startWindow();
    auto* entry = w->findChild<QAction*>("Reprsentationgraphique1");
    QCOMPARE(entry->text(), QString("Re&présentation graphique"));
    QCOMPARE(entry->statusTip(),
             QString("Affiche des graphes représentant les statistiques de la collection"));
    // In "&Outils", right after "&Statistiques".
    auto* tools = w->findChild<QMenu*>("Outils");
    const QList<QAction*> entries = tools->actions();
    // indexOf gives -1 when Statistiques1 is not in the menu; the check below stops value(at + 1)
    // from then comparing the first entry. value() gives null past the end, so a last entry fails
    // too.
    const qsizetype at = entries.indexOf(w->findChild<QAction*>("Statistiques1"));
    QVERIFY(at >= 0);
    QCOMPARE(entries.value(at + 1), entry);

    auto* button = w->findChild<QToolButton*>("Statistiques");
    QCOMPARE(button->text(), QString("&Statistiques"));
    QMenu* dropDown = button->menu();
    QCOMPARE(dropDown->actions().size(), 2);
    QCOMPARE(dropDown->defaultAction()->text(), QString("&Statistiques"));
    QCOMPARE(dropDown->actions()[1]->text(), QString("&Représentation graphique"));
    dropDown->actions()[1]->trigger();
    QVERIFY(w->findChild<StatsController*>()->charts()->isVisible());
    // Closed first: while the charts window is open the main window is disabled, and click() on a
    // button in a disabled window does nothing.
    child<QPushButton>(w->findChild<StatsController*>()->charts(), "Fermer")->click();
    // The button itself opens the statistics.
    button->click();
    QVERIFY(w->findChild<StatsController*>()->statistics()->isVisible());
}

void TestGrapheWindow::refuses_data()
{
    // Each row gives the text of Dossiers.pmd, the contents of France.pmf, and the kind and text
    // of the one prompt expected.
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QByteArray>("france");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // An empty tree is refused with the same text the statistics use for no folder.
    QTest::newRow("no folder") << QByteArray("") << ListFile::serialize({})
                               << int(Prompter::Kind::Information) << CollectionStatistics::kNoFolder;
    // One item of Quantité 0 leaves the collection with zero objects, which is refused as
    // information.
    QTest::newRow("no object")
        << QByteArray("France\r\n") << ListFile::serialize({copies("001", "0")})
        << int(Prompter::Kind::Information)
        << "Vos dossiers ne comportent aucun élément. Vous devez créer des éléments pour "
           "voir la représentation graphique de votre collection.";
    // An unreadable value is an error that names its folder and item.
    QTest::newRow("unreadable Cote") << QByteArray("France\r\n")
                                     << ListFile::serialize({coin("001", "x", "12")})
                                     << int(Prompter::Kind::Error)
                                     << "\"12\" n'est pas une valeur monétaire valable.\n"
                                        "Dossier \"France\", élément 001.";
}

void TestGrapheWindow::refuses()
{
    QFETCH(QByteArray, tree);
    QFETCH(QByteArray, france);
    // Both files are written before the menu action reads them; this replaces the France file
    // written by init.
    writeFile(c->data() + "Dossiers.pmd", tree);
    writeFile(c->data() + "France.pmf", france);
    Tgraphe* graphe = openFromMenu();
    // Exactly one prompt, the refusal; the window stays hidden and the main window enabled.
    QCOMPARE(prompter->shown.size(), 1);
    QTEST(int(prompter->shown[0].kind), "kind");
    QTEST(prompter->shown[0].text, "text");
    QVERIFY(!graphe->isVisible());
    QVERIFY(w->isEnabled());
}

void TestGrapheWindow::controlsFollowTheChart()
{
    Tgraphe* graphe = openFromMenu();
    auto* animation = child<QCheckBox>(graphe, "CheckBox1");
    auto* threeD = child<QCheckBox>(graphe, "CheckBox2");
    auto* depth = child<QScrollBar>(graphe, "ScrollBar2");
    auto* rotation = child<QScrollBar>(graphe, "ScrollBar3");
    // Animation is enabled only on the pie, chart 0, and depth and rotation only while 3D is
    // checked.
    QVERIFY(animation->isEnabled());
    QVERIFY(!threeD->isChecked());
    QVERIFY(!depth->isEnabled());
    QVERIFY(!rotation->isEnabled());
    const QImage pie = shown(graphe);

    // Down in the list moves to the next chart: 0 to 1, then 1 to 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(graphe->shownChart(), 1);
    QVERIFY(!animation->isEnabled());
    QVERIFY(shown(graphe) != pie);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(graphe->shownChart(), 2);
    QVERIFY(!animation->isEnabled());

    const QImage flat = shown(graphe);
    // A button's letter clicks it as the mouse would, a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(threeD->isChecked());
    QVERIFY(depth->isEnabled());
    QVERIFY(rotation->isEnabled());
    const QImage deep = shown(graphe);
    QVERIFY(deep != flat);
    // The rotation bar takes the keys once its label's letter gives it the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), rotation);
    // Home takes a scroll bar to its minimum, 270 for the rotation bar, and that value becomes the
    // rotation of the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(rotation->value(), 270);
    QCOMPARE(graphe->shownView().rotation, 270);
    QVERIFY(shown(graphe) != deep);

    graphe->findChild<QListWidget*>("ListBox1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    // Back on the pie, animation is enabled again while the 3D flag is still set, unlike the zoom,
    // which stays with its chart.
    QVERIFY(animation->isEnabled());
    QVERIFY(graphe->shownView().threeD);
}

void TestGrapheWindow::zoomTwiceThenRealSize()
{
    Tgraphe* graphe = openFromMenu();
    // Move to chart 1, the bars.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto* realSize = child<QPushButton>(graphe, "TailleReelle");
    // Real size is disabled while the view is at real size.
    QVERIFY(!realSize->isEnabled());
    const QImage normal = shown(graphe);
    child<QPushButton>(graphe, "ZoomAvant")->click();
    QVERIFY(realSize->isEnabled());
    const QImage once = shown(graphe);
    QVERIFY(once != normal);
    child<QPushButton>(graphe, "ZoomAvant")->click();
    // Each zoom in multiplies by 1.2, so two give 1.44.
    QCOMPARE(graphe->shownView().zoom, 1.2 * 1.2);
    QVERIFY(shown(graphe) != once);
    realSize->click();
    QVERIFY(!realSize->isEnabled());
    QVERIFY(graphe->shownView().atRealSize());
    // Real size gives back the exact image drawn before any zoom.
    QCOMPARE(shown(graphe), normal);

    child<QPushButton>(graphe, "ZoomArriere")->click();
    // Zooming out from real size gives 0.8, not 1 / 1.2 ≈ 0.833.
    QCOMPARE(graphe->shownView().zoom, 0.8);
    QVERIFY(realSize->isEnabled());
    // The zoom belongs to the chart it was given to.
    graphe->findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
    QVERIFY(!realSize->isEnabled());
}

void TestGrapheWindow::shiftsEnableRealSize()
{
    Tgraphe* graphe = openFromMenu();
    const char* arrows[] = {"Gauche", "Haut", "Bas", "Droite"};
    // Expected shift after each arrow, in step with arrows: Gauche raises shiftX by 0.1 and Haut
    // lowers shiftY by 0.1.
    const QPointF moved[] = {{0.1, 0}, {0, -0.1}, {0, 0.1}, {-0.1, 0}};
    for (int k = 0; k < 4; ++k) {
        const QImage before = shown(graphe);
        child<QToolButton>(graphe, arrows[k])->click();
        QVERIFY(child<QPushButton>(graphe, "TailleReelle")->isEnabled());
        QCOMPARE(QPointF(graphe->shownView().shiftX, graphe->shownView().shiftY), moved[k]);
        QVERIFY(shown(graphe) != before);
        // Real size puts the shift back to zero, so each arrow is measured from the origin.
        child<QPushButton>(graphe, "TailleReelle")->click();
    }
}

void TestGrapheWindow::shiftUndoneStillEnablesRealSize_data()
{
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("back");
    QTest::newRow("left, right") << "Gauche"
                                 << "Droite";
    QTest::newRow("right, left") << "Droite"
                                 << "Gauche";
    QTest::newRow("up, down") << "Haut"
                              << "Bas";
    QTest::newRow("down, up") << "Bas"
                              << "Haut";
}

void TestGrapheWindow::shiftUndoneStillEnablesRealSize()
{
    QFETCH(QString, there);
    QFETCH(QString, back);
    Tgraphe* graphe = openFromMenu();
    auto* realSize = child<QPushButton>(graphe, "TailleReelle");
    child<QToolButton>(graphe, qPrintable(there))->click();
    child<QToolButton>(graphe, qPrintable(back))->click();
    QCOMPARE(QPointF(graphe->shownView().shiftX, graphe->shownView().shiftY), QPointF(0, 0));
    // Enabled although the shift is back at (0, 0), so the button does not follow a comparison of
    // the shift with zero alone.
    QVERIFY(realSize->isEnabled());
    realSize->click();
    QVERIFY(!realSize->isEnabled());
}

void TestGrapheWindow::furtherPages()
{
    QString tree;
    // Nine folders D1 to D9 give nine bars; only D4 has a file, holding one object.
    for (int i = 1; i <= 9; ++i)
        tree += QStringLiteral("D%1\r\n").arg(i);
    writeFile(c->data() + "Dossiers.pmd", tree.toLatin1());
    writeFile(c->data() + "D4.pmf", ListFile::serialize({copies("001", "1")}));
    Tgraphe* graphe = openFromMenu();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    auto* previous = child<QPushButton>(graphe, "PagePrecedente");
    auto* next = child<QPushButton>(graphe, "PageSuivante");
    auto* page = child<QLabel>(graphe, "Page");
    // Nine bars fill two pages; Précédente is off on the first and Suivante on the last.
    QCOMPARE(page->text(), QString("Page 1 / 2"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    const QImage first = shown(graphe);
    next->click();
    QCOMPARE(page->text(), QString("Page 2 / 2"));
    // The page number of the view counts from 0, so the second page is 1.
    QCOMPARE(graphe->shownView().page, 1);
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    QVERIFY(shown(graphe) != first);
    previous->click();
    // Going back draws the first page exactly as before.
    QCOMPARE(shown(graphe), first);
    // The pie of one folder has one page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(page->text(), QString("Page 1 / 1"));
    QVERIFY(!next->isEnabled());
}

void TestGrapheWindow::settingsReadOnShowWrittenOnHide()
{
    Tgraphe* graphe = openFromMenu();
    // The defaults of a first run.
    QVERIFY(child<QCheckBox>(graphe, "CheckBox1")->isChecked());
    QVERIFY(!child<QCheckBox>(graphe, "CheckBox2")->isChecked());
    QCOMPARE(child<QScrollBar>(graphe, "ScrollBar1")->value(), 300);
    QCOMPARE(child<QScrollBar>(graphe, "ScrollBar2")->value(), 40);
    QCOMPARE(child<QScrollBar>(graphe, "ScrollBar3")->value(), 360);
    // The timer interval is the value of the speed bar, 300.
    QCOMPARE(graphe->animationTimer()->interval(), 300);
    QVERIFY(graphe->animationTimer()->isActive());

    // Alt+A unchecks animation, which stops the timer; Alt+D checks 3D.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!child<QCheckBox>(graphe, "CheckBox1")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(child<QCheckBox>(graphe, "CheckBox2")->isChecked());
    // Page step up takes speed from 300 to 400, single step down takes depth from 40 to 39, and
    // the minimum takes rotation from 360 to 270.
    child<QScrollBar>(graphe, "ScrollBar1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    child<QScrollBar>(graphe, "ScrollBar2")->triggerAction(QAbstractSlider::SliderSingleStepSub);
    child<QScrollBar>(graphe, "ScrollBar3")->triggerAction(QAbstractSlider::SliderToMinimum);
    QVERIFY(!graphe->animationTimer()->isActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    // Alt+F closes the window, and hiding writes every setting.
    QTRY_VERIFY(!graphe->isVisible());
    QCOMPARE(c->setting(Keys::StatAnimation), QString("False"));
    QCOMPARE(c->setting(Keys::StatThreeD), QString("True"));
    QCOMPARE(c->setting(Keys::StatSpeed), QString("400"));
    QCOMPARE(c->setting(Keys::StatDepth), QString("39"));
    QCOMPARE(c->setting(Keys::StatRotation), QString("270"));
    // No control here changes the legend, so the False written is the first-run default.
    QCOMPARE(c->setting(Keys::StatLegend), QString("False"));
}

void TestGrapheWindow::storedSettingsApplied()
{
    // Stored under Keys::Stat with the names of the controls.
    c->setSetting("CheckBox1_Checked", "False", Keys::Stat);
    c->setSetting("CheckBox2_Checked", "True", Keys::Stat);
    c->setSetting("ScrollBar1_Position", "725", Keys::Stat);
    // "x" stands for a depth that does not read as a whole number.
    c->setSetting("ScrollBar2_Position", "x", Keys::Stat);
    c->setSetting("ScrollBar3_Position", "300", Keys::Stat);
    c->setSetting("leg_Checked", "True", Keys::Stat);
    Tgraphe* graphe = openFromMenu();
    QVERIFY(!child<QCheckBox>(graphe, "CheckBox1")->isChecked());
    QVERIFY(!graphe->animationTimer()->isActive());
    QVERIFY(child<QCheckBox>(graphe, "CheckBox2")->isChecked());
    // Depth is enabled because the stored 3D flag is on.
    QVERIFY(child<QScrollBar>(graphe, "ScrollBar2")->isEnabled());
    QCOMPARE(child<QScrollBar>(graphe, "ScrollBar1")->value(), 725);
    // A value that is not a whole number gives the default.
    QCOMPARE(child<QScrollBar>(graphe, "ScrollBar2")->value(), 40);
    QCOMPARE(graphe->shownView().rotation, 300);
    QVERIFY(graphe->shownView().threeD);
    // Closing writes the settings back.
    child<QPushButton>(graphe, "Fermer")->click();
    // The legend flag is kept as it was found.
    QCOMPARE(c->setting(Keys::StatLegend), QString("True"));
}

void TestGrapheWindow::animationTurnsThePie()
{
    // Speed 1 makes a 1 ms interval, so ticks come almost at once.
    c->setSetting("ScrollBar1_Position", "1", Keys::Stat);
    Tgraphe* graphe = openFromMenu();
    QCOMPARE(graphe->animationTimer()->interval(), 1);
    // Each tick turns the pie two degrees back.
    QVERIFY(QTest::qWaitFor([graphe] { return graphe->shownView().pieAngle != 0; }));
    QCOMPARE(graphe->shownView().pieAngle % 2, 0);
    // Going back from 0 wraps to 358, so a first non-zero angle of 300 or more, and even, shows
    // backward steps of 2, as long as fewer than 30 ticks passed before the check.
    QVERIFY(graphe->shownView().pieAngle >= 300);
}

void TestGrapheWindow::copiesTheShownChart()
{
    Tgraphe* graphe = openFromMenu();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Alt+C copies the chart now shown, the bars.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(prompter->shownTexts(), QStringList{"Le graphe est maintenant dans le presse papier."});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Information);
    const QImage copied = QApplication::clipboard()->image();
    // Both are converted to RGB32 so that only the pixels are compared, whatever format the
    // clipboard gives.
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             shown(graphe).convertToFormat(QImage::Format_RGB32));
    // The bars, not the pie.
    QVERIFY(copied.convertToFormat(QImage::Format_RGB32) !=
            ChartPainter::image(graphe->charts()[0], ChartView(), copied.size()));
}

void TestGrapheWindow::savesABitmap()
{
    Tgraphe* graphe = openFromMenu();
    const QString typed = c->dir.path() + "/mon graphe";
    // The name the file dialog will answer with, typed without an extension.
    prompter->files.enqueue(typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    // QTRY because the button's letter clicks it a moment later.
    QTRY_COMPARE(prompter->fileChoices.size(), 1);
    const Prompter::FileChoice& choice = prompter->fileChoices[0];
    QVERIFY(choice.save);
    QCOMPARE(choice.title, QString("Enregistrer sous..."));
    QCOMPARE(choice.name, QString("Graphique.bmp"));
    QCOMPARE(choice.filters, QStringList{"Image bitmap (*.bmp)"});
    // The default extension is added.
    QImage saved(typed + ".bmp", "BMP");
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             shown(graphe).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(prompter->shown.size(), 1);
}

void TestGrapheWindow::askedBeforeReplacing()
{
    Tgraphe* graphe = openFromMenu();
    const QString path = c->dir.path() + "/Graphique.bmp";
    // A file that is not an image, so replacing it can be seen.
    writeFile(path, "ancien");
    prompter->files.enqueue(path);
    // Answering No to the warning leaves the old bytes untouched.
    prompter->answers.enqueue(Prompter::Answer::No);
    child<QPushButton>(graphe, "Enregistrer")->click();
    // The warning is the second prompt of this save.
    QCOMPARE(prompter->shown.size(), 2);
    QCOMPARE(prompter->shown[1].kind, Prompter::Kind::Warning);
    QCOMPARE(prompter->shown[1].text, QString("Graphique.bmp existe déjà.\nVoulez-vous le remplacer ?"));
    QCOMPARE(readAll(path), QByteArray("ancien"));
    prompter->files.enqueue(path);
    prompter->answers.enqueue(Prompter::Answer::Yes);
    child<QPushButton>(graphe, "Enregistrer")->click();
    // Answering Yes writes a BMP that loads over the old file.
    QVERIFY(!QImage(path, "BMP").isNull());
}

void TestGrapheWindow::printsThroughThePreview()
{
    // Vivid colours, which no text or edge comes near.
    for (quint32 k = 0; k < 9; ++k)
        random->numbers.enqueue(200 | ((20 + 25 * k) << 8));
    Tgraphe* graphe = openFromMenu();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // The first bar's colour, read back from the chart so the preview can be searched for it.
    const QColor bar = graphe->charts()[1].points[0].colour;
    int barPixels = 0;
    // The lambda runs once the modal preview opens; the shared flag, checked after the key, shows
    // it ran.
    std::shared_ptr<bool> previewed =
        whenModal<QPrintPreviewDialog>([&barPixels, bar](QPrintPreviewDialog* dialog) {
            QCOMPARE(dialog->printer()->docName(), QString("Nombre d'objets de chaque dossier"));
            QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
            // The page shows the bars.
            barPixels = pixelsOf(dialog->grab().toImage(), bar);
            // Closing ends the preview's modal loop, so the print returns.
            dialog->close();
        });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    QTRY_VERIFY(*previewed);
    QVERIFY2(barPixels > 100, qPrintable(QString::number(barPixels)));
    // Printing leaves the charts window open.
    QVERIFY(graphe->isVisible());
}

void TestGrapheWindow::closingReturnsToStatistics()
{
    startWindow();
    // F4 opens the statistics window.
    QTest::keyClick(w.get(), Qt::Key_F4);
    Tstatos* statos = w->findChild<StatsController*>()->statistics();
    QVERIFY(statos->isVisible());
    prompter->shown.clear();
    // The charts button hides the statistics and shows the charts; the main window stays disabled
    // throughout.
    statos->chartsButton()->click();
    Tgraphe* graphe = w->findChild<StatsController*>()->charts();
    QVERIFY(graphe->isVisible());
    QVERIFY(!statos->isVisible());
    QVERIFY(!w->isEnabled());
    QVERIFY(prompter->shown.isEmpty());
    // The figures as the statistics window has them.
    QCOMPARE(graphe->charts()[0].points[0].value, 7.0);
    child<QPushButton>(graphe, "Fermer")->click();
    QVERIFY(!graphe->isVisible());
    QVERIFY(statos->isVisible());
    QVERIFY(!w->isEnabled());
    // Only closing the statistics window enables the main window again.
    statos->closeButton()->click();
    QVERIFY(w->isEnabled());
    // From the menu afterwards, closing does not bring it back.
    w->findChild<QAction*>("Reprsentationgraphique1")->trigger();
    child<QPushButton>(graphe, "Fermer")->click();
    QVERIFY(!statos->isVisible());
    QVERIFY(w->isEnabled());
}

void TestGrapheWindow::statisticsReportPreviewed()
{
    startWindow();
    QTest::keyClick(w.get(), Qt::Key_F4);
    Tstatos* statos = w->findChild<StatsController*>()->statistics();
    QCOMPARE(statos->printButton()->text(), QString("&Imprimer"));
    QCOMPARE(statos->chartsButton()->text(), QString("Graphes..."));
    QString document;
    // The pie's one slice in a vivid colour.
    const QColor slice(200, 120, 0);
    // France is the only folder with objects, so the pie has one slice and a single queued number
    // sets its colour.
    random->numbers.enqueue(200 | (120 << 8));
    int slicePixels = 0;
    std::shared_ptr<bool> previewed =
        whenModal<QPrintPreviewDialog>([&document, &slicePixels, slice](QPrintPreviewDialog* dialog) {
            document = dialog->printer()->docName();
            // The statistics report prints in portrait, whereas the charts print in landscape.
            QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
            slicePixels = pixelsOf(dialog->grab().toImage(), slice);
            dialog->close();
        });
    statos->printButton()->click();
    QVERIFY(*previewed);
    QCOMPARE(document, QString("Statistiques de collection"));
    QVERIFY2(slicePixels > 50, qPrintable(QString::number(slicePixels)));
    QVERIFY(statos->isVisible());
    QVERIFY(prompter->shown.isEmpty());
}

QTEST_MAIN(TestGrapheWindow)
#include "tst_graphewindow.moc"
