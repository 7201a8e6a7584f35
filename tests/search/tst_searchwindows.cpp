/*
 * GUI tests of the advanced search window (Tfind) and the scenario dialog (TScenaform), driven
 * through the main window that MainWindowFixture builds and tears down around each test. Search
 * opens with F6 and scenarios through the Scenarios1 action. Both windows are fetched from the
 * main window's SearchController. A helper waits until the opened window holds the keyboard before
 * typing starts. Tests act through clicks and key presses, then check widget states, the results
 * model, values written to the settings file, and the messages recorded by the fixture's prompter.
 */
#include "keyboard.h"
#include "mainwindowfixture.h"
#include "search/scenarios.h"
#include "search/searchsettings.h"
#include "search/ui/amountspinbox.h"
#include "search/ui/searchcontroller.h"
#include "search/ui/searchresultsmodel.h"
#include "search/ui/tfind.h"
#include "search/ui/tscenaform.h"
#include "store/itemvalues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>

// The advanced search and the scenarios, driven from the main window over
// France { Francs, Euros }, Billets, whose France holds "1 franc Semeuse"
// (2,5 €), "5 francs" (12,5 €) and "Pièce" (no Cote), one of each.
class TestSearchWindows : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // Each test gets a freshly built installation and main window, so settings written by one test
    // cannot leak into the next.
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }

    void searchOpensCompactWithTheFocusInTheExpression();
    void searchListsTheItemsFound();
    void searchWithinTheChosenFolder();
    void searchBoxesAreRemembered();
    void searchInAnEmptyTree();
    void newSearchStartsAgain();

    void scenarioOpensWithEveryFolderTicked();
    void scenarioWithoutYIsRefused();
    void scenarioResultShowsLineBreaks();
    void scenarioChangesResetTheResult();
    void scenarioStopKeepsTheResult();
    void scenarioKeepsItsChoicesBetweenOpenings();

private:
    // The desktop hands the keyboard to a window that opens; the offscreen one leaves it to us.
    static bool activate(QWidget* window)
    {
        window->activateWindow();
        // qWaitFor polls until the window is active or times out. It returns false on timeout
        // rather than failing, so callers decide.
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    // The window as F6 opens it, once it has the keyboard.
    Tfind* openSearch()
    {
        // openSearch starts the main window itself, whereas openScenarios expects the caller to
        // have called startWindow first.
        startWindow();
        QTest::keyClick(w.get(), Qt::Key_F6);
        // Only a warning is issued here. The test's own isVisible and focus checks decide whether
        // it fails.
        if (!activate(w->findChild<SearchController*>()->searchWindow()))
            qWarning("the search window did not become active");
        return w->findChild<SearchController*>()->searchWindow();
    }
    TScenaform* openScenarios()
    {
        w->findChild<QAction*>("Scenarios1")->trigger();
        if (!activate(w->findChild<SearchController*>()->scenarioWindow()))
            qWarning("the scenario window did not become active");
        return w->findChild<SearchController*>()->scenarioWindow();
    }
};

void TestSearchWindows::searchOpensCompactWithTheFocusInTheExpression()
{
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    // While search is open the main window is disabled, and closing search enables it again.
    QVERIFY(!w->isEnabled());
    QCOMPARE(find->windowTitle(), QString("Rechercher"));
    QCOMPARE(QApplication::focusWidget(), find->expressionBox());
    QVERIFY(!find->searchButton()->isEnabled());
    QCOMPARE(find->statusText()->text(), Tfind::kStartText);
    QVERIFY(find->results()->isHidden());
    QCOMPARE(find->height(), Tfind::kCompactHeight);
    QVERIFY(find->allFoldersButton()->isChecked());
    QVERIFY(find->selectedFolderButton()->isEnabled());
    QVERIFY(find->chosenFolderButton()->isEnabled());
    QVERIFY(!find->folderList()->isEnabled());
    // The 4 entries are France, Francs, Euros and Billets.
    QCOMPARE(find->folderList()->count(), 4);
    QCOMPARE(find->folderList()->currentText(), QString("France"));

    find->closeButton()->click();
    QVERIFY(!find->isVisible());
    QVERIFY(w->isEnabled());
}

// Billets receives two 19-value records. The result count of 3 is France's two franc items plus
// 011, whose "FRANCE" matches "franc" with case ignored. 010 matches only in its remarks, so it is
// not counted.
void TestSearchWindows::searchListsTheItemsFound()
{
    // A folder further down holds a match in its remarks only, and one in a value.
    QList<QByteArray> values(19);
    values[ItemValue::Remarques] = "franc";
    QList<QByteArray> other(19);
    other[ItemValue::Pays] = "FRANCE";
    writeFile(c->data() + "Billets.pmf",
              ListFile::serialize({ItemRecord("010", values), ItemRecord("011", other)}));
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    typeIntoFocus("franc");
    QVERIFY(find->searchButton()->isEnabled());
    // Return in the expression box starts the search just as the button does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(find->statusText()->text(), QString("Recherche terminée. 3 Résultat(s) trouvé(s)."));
    QVERIFY(find->results()->isVisible());
    // Showing results switches the window from compact to enlarged height.
    QCOMPARE(find->height(), Tfind::kEnlargedHeight);
    QVERIFY(find->expressionBox()->isEnabled());
    const QAbstractItemModel* model = find->results()->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 0).data().toString(), QString("France"));
    QCOMPARE(model->index(2, 0).data().toString(), QString("Billets"));
    const QFont font = model->index(0, 0).data(Qt::FontRole).value<QFont>();
    QVERIFY(font.bold());
    QCOMPARE(font.family(), QString("Tahoma"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Dossier"));
    QCOMPARE(find->results()->columnWidth(0), Tfind::kFolderColumnWidth);
    // The main list's columns follow, with its captions, widths and hidden columns.
    const QList<ShownList::Column> columns = w->shownList().columns();
    // Model column 0 is the folder, so main-list column c is model column c+1. A zero width counts
    // as hidden.
    for (int c = 0; c < columns.size(); ++c) {
        QCOMPARE(model->headerData(c + 1, Qt::Horizontal).toString(), columns[c].caption);
        QCOMPARE(find->results()->isColumnHidden(c + 1), columns[c].hidden || columns[c].width == 0);
        if (!find->results()->isColumnHidden(c + 1))
            QCOMPARE(find->results()->columnWidth(c + 1), columns[c].width);
    }
    // Results are read-only but allow multi-row selection.
    QCOMPARE(find->results()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(find->results()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestSearchWindows::searchWithinTheChosenFolder()
{
    // Billets holds "franc suisse" with an empty Cote. Index 3 in the folder list is Billets, so
    // the search returns item 020 alone.
    writeFile(c->data() + "Billets.pmf", ListFile::serialize({coin("020", "franc suisse", "")}));
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    find->chosenFolderButton()->click();
    QVERIFY(find->folderList()->isEnabled());
    find->folderList()->setCurrentIndex(3);
    find->expressionBox()->setFocus();
    typeIntoFocus("franc");
    find->searchButton()->click();
    QCOMPARE(find->results()->model()->rowCount(), 1);
    QCOMPARE(find->results()->model()->index(0, 1).data().toString(), QString("020"));

    // With the selected-folder choice, 2 results remain, matching France's two franc items.
    // Billets' item is no longer counted.
    find->selectedFolderButton()->click();
    QVERIFY(!find->folderList()->isEnabled());
    find->searchButton()->click();
    QCOMPARE(find->statusText()->text(), QString("Recherche terminée. 2 Résultat(s) trouvé(s)."));
}

void TestSearchWindows::searchBoxesAreRemembered()
{
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    // Clicking at (5,5) lands on the check indicator, toggling match case the way a user would.
    QTest::mouseClick(find->matchCaseBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(find->matchCaseBox()->isChecked());
    find->expressionBox()->setFocus();
    typeIntoFocus("FRANC");
    find->searchButton()->click();
    // With case respected, "FRANC" matches neither "1 franc Semeuse" nor "5 francs".
    QCOMPARE(find->results()->model()->rowCount(), 0);
    find->closeButton()->click();
    // Closing the window writes both boxes: DefChecked holds match case, ExacChecked holds exact.
    QCOMPARE(c->setting(Keys::DefChecked), QString("True"));
    QCOMPARE(c->setting(Keys::ExacChecked), QString("False"));
    // Present in the file, not only the default read back.
    QCOMPARE(QSettings(c->installation().settingsFile(), QSettings::IniFormat)
                 .value(Keys::Search + "/FormVersion")
                 .toString(),
             QString("0"));

    // Changing the exact setting before reopening shows that the window rereads settings each time
    // it opens, while the expression starts empty.
    c->setSetting("exac_Checked", "True", Keys::Search);
    // The main window must hold the keyboard again, otherwise F6 would not reach it.
    QVERIFY(activate(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F6);
    QVERIFY(activate(find));
    QVERIFY(find->matchCaseBox()->isChecked());
    QVERIFY(find->exactBox()->isChecked());
    QVERIFY(find->expressionBox()->text().isEmpty());
}

void TestSearchWindows::searchInAnEmptyTree()
{
    // With an empty tree, only the all-folders choice stays enabled, and a search completes with 0
    // results instead of failing.
    writeFile(c->data() + "Dossiers.pmd", "");
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    QVERIFY(find->allFoldersButton()->isChecked());
    QVERIFY(!find->chosenFolderButton()->isEnabled());
    QVERIFY(!find->selectedFolderButton()->isEnabled());
    typeIntoFocus("x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(find->statusText()->text(), QString("Recherche terminée. 0 Résultat(s) trouvé(s)."));
}

void TestSearchWindows::newSearchStartsAgain()
{
    Tfind* find = openSearch();
    QVERIFY(find->isVisible());
    typeIntoFocus("franc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(find->results()->model()->rowCount(), 2);
    // New search clears the expression and results, returns to compact height and puts focus back
    // in the expression box.
    find->newSearchButton()->click();
    QVERIFY(find->expressionBox()->text().isEmpty());
    QCOMPARE(find->results()->model()->rowCount(), 0);
    QVERIFY(find->results()->isHidden());
    QCOMPARE(find->height(), Tfind::kCompactHeight);
    QCOMPARE(find->statusText()->text(), Tfind::kStartText);
    QCOMPARE(QApplication::focusWidget(), find->expressionBox());
}

void TestSearchWindows::scenarioOpensWithEveryFolderTicked()
{
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    QCOMPARE(scena->windowTitle(), QString("Scénarios"));
    // The scenario window is modal, every folder starts ticked and focus starts on Calculate.
    QVERIFY(scena->isModal());
    QCOMPARE(scena->folderList()->count(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(scena->folderList()->item(i)->checkState(), Qt::Checked);
    QCOMPARE(scena->resultLabel()->text(), TScenaform::kNoResult);
    QCOMPARE(QApplication::focusWidget(), scena->calculateButton());
    QVERIFY(scena->calculateButton()->isEnabled());
    QCOMPARE(scena->scenarioList()->currentIndex(), 0);
    QCOMPARE(scena->fieldList()->currentText(), QString("Type"));
    // The field list has 8 entries, ending with Remarques at index 7.
    QCOMPARE(scena->fieldList()->itemText(7), QString("Remarques"));
    scena->scenarioList()->setCurrentIndex(Scenarios::AboveValue);
    QCOMPARE(scena->amountBox()->text(), QString("0,00 €"));
    scena->amountBox()->setValue(1500);
    QCOMPARE(scena->amountBox()->text(), QString("1 500,00 €"));
    scena->scenarioList()->setCurrentIndex(Scenarios::Duplicates);
    // Scenarios without parameters show the page named NoParameters.
    QCOMPARE(scena->parameterPages()->currentWidget()->objectName(), QString("NoParameters"));
}

void TestSearchWindows::scenarioWithoutYIsRefused()
{
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    // Space presses the focused Calculate button. With no Y value it is refused and focus moves to
    // the value box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(prompter->shownTexts(), QStringList{"Veuillez entrer la valeur Y."});
    QCOMPARE(QApplication::focusWidget(), scena->valueBox());
    typeIntoFocus("5 FRANCS");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // "5 FRANCS" matches "5 francs" with case ignored, giving 1. Calculate then stays disabled
    // until something changes.
    QCOMPARE(scena->resultLabel()->text(),
             QString("Le nombre d'objets ayant pour Type la valeur 5 FRANCS est <b>1</b>"));
    QVERIFY(!scena->calculateButton()->isEnabled());
}

void TestSearchWindows::scenarioResultShowsLineBreaks()
{
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    scena->scenarioList()->setCurrentIndex(Scenarios::MostValuable);
    scena->calculateButton()->click();
    // resultText keeps the raw carriage return, while the rich-text label shows it as <br>. 12,5 €
    // is the highest Cote in France.
    QCOMPARE(scena->resultText(), QString("L'objet ayant la plus grande valeur est <b>5 francs 1960\r</b> et "
                                          "sa valeur est de <b>12,5 €</b>"));
    QCOMPARE(scena->resultLabel()->text(), QString("L'objet ayant la plus grande valeur est <b>5 francs "
                                                   "1960<br></b> et sa valeur est de <b>12,5 €</b>"));
    QCOMPARE(scena->resultLabel()->textFormat(), Qt::RichText);
}

void TestSearchWindows::scenarioChangesResetTheResult()
{
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    scena->scenarioList()->setCurrentIndex(Scenarios::Duplicates);
    scena->calculateButton()->click();
    QVERIFY(!scena->calculateButton()->isEnabled());
    QCOMPARE(scena->resultText(), QString("Le nombre d'objets ayant des doubles est <b>0</b>"));

    // Unticking a folder asks for a new calculation.
    QListWidget* list = scena->folderList();
    list->setFocus();
    list->setCurrentRow(0);
    // Space on the current row toggles its tick. The untick clears the result and re-enables
    // Calculate.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(scena->calculateButton()->isEnabled());
    QCOMPARE(scena->resultLabel()->text(), TScenaform::kNoResult);

    scena->calculateButton()->click();
    // Select all after a calculation counts as a change as well, so the result is cleared.
    scena->selectAllButton()->click();
    QVERIFY(scena->calculateButton()->isEnabled());
    QCOMPARE(scena->resultLabel()->text(), TScenaform::kNoResult);

    // A year only enables the button: the result stays.
    scena->scenarioList()->setCurrentIndex(Scenarios::YearRange);
    scena->calculateButton()->click();
    const QString result = scena->resultLabel()->text();
    QCOMPARE(result, QString("Le nombre d'objets ayant l'année entre 2000 et 2007 est <b>0</b>"));
    // A year change only re-enables Calculate and leaves the previous result on screen.
    scena->fromBox()->setValue(1950);
    QVERIFY(scena->calculateButton()->isEnabled());
    QCOMPARE(scena->resultLabel()->text(), result);
}

void TestSearchWindows::scenarioStopKeepsTheResult()
{
    // Billets' record holds "beaucoup" where the duplicates scenario needs a whole number.
    writeFile(c->data() + "Billets.pmf",
              ListFile::serialize({ItemRecord("030", {"Billet", "1990", "", "", "", "beaucoup"})}));
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    scena->scenarioList()->setCurrentIndex(Scenarios::Duplicates);
    scena->calculateButton()->click();
    // The bad value is reported once as an error. No result is shown, and Calculate stays enabled
    // for another try.
    QCOMPARE(prompter->shownTexts(), QStringList{"\"beaucoup\" n'est pas un nombre entier valable."});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
    QCOMPARE(scena->resultLabel()->text(), TScenaform::kNoResult);
    QVERIFY(scena->calculateButton()->isEnabled());
}

void TestSearchWindows::scenarioKeepsItsChoicesBetweenOpenings()
{
    startWindow();
    TScenaform* scena = openScenarios();
    QVERIFY(scena->isVisible());
    scena->fieldList()->setCurrentIndex(3);
    scena->valueBox()->setText("France");
    scena->calculateButton()->click();
    scena->folderList()->item(1)->setCheckState(Qt::Unchecked);
    scena->closeButton()->click();
    QVERIFY(!scena->isVisible());

    // openScenarios returns the same TScenaform object, so scena still points at the reopened
    // window.
    QVERIFY(openScenarios()->isVisible());
    // After reopening, the scenario, the field (back to Type) and the folder ticks are reset, but
    // the Y value is kept.
    QCOMPARE(scena->scenarioList()->currentIndex(), 0);
    QCOMPARE(scena->fieldList()->currentText(), QString("Type"));
    QCOMPARE(scena->valueBox()->text(), QString("France"));
    QCOMPARE(scena->folderList()->item(1)->checkState(), Qt::Checked);
    QCOMPARE(scena->resultLabel()->text(), TScenaform::kNoResult);
    QVERIFY(scena->calculateButton()->isEnabled());

    scena->scenarioList()->setCurrentIndex(Scenarios::YearRange);
    scena->toBox()->setValue(1999);
    scena->closeButton()->click();
    QVERIFY(openScenarios()->isVisible());
    // The chosen scenario and its upper year survive a close and reopen.
    QCOMPARE(scena->scenarioList()->currentIndex(), int(Scenarios::YearRange));
    QCOMPARE(scena->toBox()->value(), 1999);
}

// The widgets need a full QApplication, unlike the GUI-less CLI test.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
