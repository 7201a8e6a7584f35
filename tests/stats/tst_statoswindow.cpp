/*
 * Qt Test cases for the statistics window that F4 opens over the main window. Each test writes
 * collection files into the fixture's data directory, starts the main window and presses F4.
 * showsTheFigures then checks the figures, headers and buttons Tstatos shows, and that the main
 * window is disabled until the close button is clicked. refusesOrStops checks the other outcome:
 * exactly one prompter message, with the statistics window left hidden and the main window still
 * enabled.
 */
#include "mainwindowfixture.h"
#include "stats/ui/statscontroller.h"
#include "stats/ui/tstatos.h"
#include "store/itemvalues.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

// The statistics window opened with F4 over France { Francs, Euros }, Billets,
// whose France holds three coins of one copy each, worth 2,5 €, 12,5 € and nothing.
class TestStatosWindow : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }

    void showsTheFigures();
    void refusesOrStops_data();
    void refusesOrStops();
};

void TestStatosWindow::showsTheFigures()
{
    // Billets gets one coin worth 5 €, so with France's 2,5 + 12,5 + 0 = 15 € the totals become 4
    // objects and 20 €.
    writeFile(c->data() + "Billets.pmf", ListFile::serialize({coin("010", "1 franc semeuse", "5 €")}));
    startWindow();
    QTest::keyClick(w.get(), Qt::Key_F4);
    Tstatos* statos = w->findChild<StatsController*>()->statistics();
    QVERIFY(statos->isVisible());
    // The desktop hands the keyboard to a window that opens; the offscreen one leaves it to us.
    statos->activateWindow();
    // Activation arrives asynchronously, so this polls until the statistics window is active; the
    // focus check on the table below depends on it.
    QVERIFY(QTest::qWaitFor([statos] { return QApplication::activeWindow() == statos; }));
    QVERIFY(prompter->shown.isEmpty());
    // The main window stays disabled while the statistics window is open, and is enabled again
    // once it closes.
    QVERIFY(!w->isEnabled());
    QCOMPARE(statos->windowTitle(), QString("Statistiques"));
    QCOMPARE(statos->totalObjectsLabel()->text(), QString("4"));
    QCOMPARE(statos->typeCountLabel()->text(), QString("3"));
    QCOMPARE(statos->totalValueLabel()->text(), QString("20 €"));
    QTreeWidget* table = statos->table();
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->topLevelItemCount(), 2);
    // Shares of the totals: Billets holds 1 of 4 objects and 5 of 20 €, hence 25 % twice; France
    // holds 3 of 4 and 15 of 20 €, hence 75 % twice.
    const QStringList billets{"Billets", "1", "25 %", "5 €", "25 %"};
    const QStringList france{"France", "3", "75 %", "15 €", "75 %"};
    // Each pass checks one column in both rows and in the header; this c is the column index and
    // hides the fixture's c inside the loop.
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(table->topLevelItem(0)->text(c), billets[c]);
        QCOMPARE(table->topLevelItem(1)->text(c), france[c]);
        QCOMPARE(table->headerItem()->text(c),
                 QStringList({"Dossier", "Nombre", "Pourcent.", "Valeur", "Val. %"})[c]);
        // Column 0 holds the folder name, so only the four figure columns must be right-aligned.
        if (c > 0)
            QCOMPARE(Qt::Alignment(table->topLevelItem(0)->textAlignment(c)) & Qt::AlignRight,
                     Qt::AlignRight);
    }
    QCOMPARE(statos->chartsButton()->text(), QString("Graphes..."));
    QCOMPARE(statos->printButton()->text(), QString("&Imprimer"));

    statos->closeButton()->click();
    QVERIFY(!statos->isVisible());
    QVERIFY(w->isEnabled());
}

// Each row gives the bytes of the folder tree file and of France's list, and the kind and text of
// the single message expected.
void TestStatosWindow::refusesOrStops_data()
{
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QByteArray>("france");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QByteArray none = ListFile::serialize({});
    // A record of 19 empty fields whose only value is a Quantite of "0", so France holds an item
    // but no copy of it.
    QList<QByteArray> zero(19);
    zero[ItemValue::Quantite] = "0";
    // An empty tree file gives a collection with no folder at all.
    QTest::newRow("no folder") << QByteArray("") << none << int(Prompter::Kind::Information)
                               << CollectionStatistics::kNoFolder;
    QTest::newRow("no object") << QByteArray("France\r\n") << ListFile::serialize({ItemRecord("001", zero)})
                               << int(Prompter::Kind::Information) << CollectionStatistics::kNoObject;
    // "12" has no blank before a currency, which readCote refuses, so the message names the value,
    // the folder and the item reference.
    QTest::newRow("unreadable Cote") << QByteArray("France\r\n")
                                     << ListFile::serialize({coin("001", "x", "12")})
                                     << int(Prompter::Kind::Error)
                                     << "\"12\" n'est pas une valeur monétaire valable.\n"
                                        "Dossier \"France\", élément 001.";
}

void TestStatosWindow::refusesOrStops()
{
    QFETCH(QByteArray, tree);
    QFETCH(QByteArray, france);
    writeFile(c->data() + "Dossiers.pmd", tree);
    writeFile(c->data() + "France.pmf", france);
    startWindow();
    // Drops any message startWindow produced, so that only those caused by F4 are counted.
    prompter->shown.clear();
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(prompter->shown.size(), 1);
    QTEST(int(prompter->shown[0].kind), "kind");
    QTEST(prompter->shown[0].text, "text");
    QVERIFY(!w->findChild<StatsController*>()->statistics()->isVisible());
    QVERIFY(w->isEnabled());
}

QTEST_MAIN(TestStatosWindow)
#include "tst_statoswindow.moc"
