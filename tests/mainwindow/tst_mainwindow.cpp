/*
 * Exercises the main window Tform1 over a Collection: start-up size and placement, the folder tree
 * and the first folder's items, what closing writes and what it leaves alone, quit confirmation,
 * the tips window, column captions, widths and order across restarts, and damaged or hostile files
 * such as short folder files, bad tree levels, fifos, directories in the way and names containing
 * "..". Window tests create a ScriptedPrompter, whose shown list records each message with its
 * kind and whose answers and texts queues feed replies, so exact wording can be asserted without
 * real dialogs. Two tests cover a single running instance, by lock and by launching the built
 * program. initTestCase sets a French locale for all of them.
 */
#include "app/ui/singleinstance.h"
#include "collectionfixture.h"
#include "common/ui/translation.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/tipwindow.h"
#include "mainwindow/windowplace.h"
#include "scriptedprompter.h"
#include "store/fielddefinitions.h"
#include "store/listfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The French default locale is what makes amounts read like "12,5 €" and the French captions
    // expected below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void windowSizeFollowsTheScreen_data();
    void windowSizeFollowsTheScreen();
    void reopensWhereItWasLeft();
    void showsFoldersAndFirstFolderItems();
    void closeWritesTreeAndFolderBackUnchanged();
    void quitCommandSavesAndCloses();
    void quitConfirmation_data();
    void quitConfirmation();
    void closingWithoutFolderWritesEmptyTree();
    void tipsWindowFollowsItsSetting();
    void captionsFromSettings();
    void damagedFolderIsNeverOverwritten();
    void badTreeLevelKeepsTheOriginal();
    void damagedTreeWithoutCopyIsNeverWritten();
    void fifoFolderFileNeitherBlocksNorIsReplaced();
    void failedSaveShowsTheError();
    void treeNamesNeverReachOutside();
    void columnsSurviveRestart();
    void mismatchedOrderFileGivesNaturalOrder();
    void frenchStandardButtons();
    void secondCopyBringsTheFirstToFront();
    void secondProgramEndsWritingNothing();
};

// The expected sizes follow from the rows: a screen larger than 741×646 in both directions gets
// 741×646, as 742×647 shows. A screen exactly 741 wide or 646 high falls back to 688×576, as does
// 800×600.
void TestMainWindow::windowSizeFollowsTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(741, 646);
    QTest::newRow("800x600") << QSize(800, 600) << QSize(688, 576);
    QTest::newRow("741 wide") << QSize(741, 900) << QSize(688, 576);
    QTest::newRow("646 high") << QSize(1280, 646) << QSize(688, 576);
    QTest::newRow("742x647") << QSize(742, 647) << QSize(741, 646);
}

void TestMainWindow::windowSizeFollowsTheScreen()
{
    QFETCH(QSize, screen);
    // QTEST compares the result with the "window" column of the current row.
    QTEST(Tform1::startupSize(screen), "window");
}

// Centred the first time; then as it was left, maximised or not; centred
// again when the place left is off every screen.
void TestMainWindow::reopensWhereItWasLeft()
{
    Collection c;
    ScriptedPrompter prompter;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize centredSize = Tform1::startupSize(screen.size());
    // For a 1024×768 primary screen at the origin, the centre is (511, 383) and the size 741×646,
    // so the window is expected at (141, 60).
    const QPoint centredAt = screen.center() - QPoint(centredSize.width() / 2, centredSize.height() / 2);
    const QRect left(40, 30, 600, 450);
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(w.size(), centredSize);
        QCOMPARE(w.pos(), centredAt);
        // The geometry set here must come back exactly on the next start, unmaximised.
        w.setGeometry(left);
        QVERIFY(w.close());
    }
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(w.geometry(), left);
        QVERIFY(!w.isMaximized());
        w.showMaximized();
        QVERIFY(w.close());
    }
    {
        Tform1 w(c.installation());
        w.start();
        QVERIFY(w.isMaximized());
        QVERIFY(w.close());
    }
    // Gauche is moved 500 pixels past the primary screen's right edge, and Maximisee is cleared so
    // the maximised state from the previous run does not win over the placement check.
    c.setSetting("Gauche", QString::number(screen.right() + 500), Keys::Fenetre);
    c.setSetting("Maximisee", "0", Keys::Fenetre);
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(w.size(), centredSize);
        QCOMPARE(w.pos(), centredAt);
        QVERIFY(w.close());
    }
}

void TestMainWindow::showsFoldersAndFirstFolderItems()
{
    Collection c;
    ScriptedPrompter prompter;
    Tform1 w(c.installation());
    // The title changes once start() has read the collection.
    QCOMPARE(w.windowTitle(), QStringLiteral("Pelmora 6"));
    w.start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Ma collection - Pelmora 6.0"));
    QCOMPARE(treeLines(w.treeView()), (QStringList{"France", ".Francs", ".Euros", "Billets"}));
    QCOMPARE(w.selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(w.paneTitle()->text(), QStringLiteral("      Mes dossiers :  France"));

    QAbstractItemModel* model = w.listView()->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1 franc Semeuse"));
    // Formatted with the French locale set in initTestCase.
    QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("12,5 €"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Pièce"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Année"));
    QVERIFY(w.listView()->isColumnHidden(ItemListModel::kPhotoColumn));
    QVERIFY(w.listView()->isColumnHidden(ItemListModel::kRemarksColumn));
    // 138 matches the value closeWritesTreeAndFolderBackUnchanged later finds stored under
    // Keys::coloun(1).
    QCOMPARE(w.listView()->columnWidth(1), 138);

    QCOMPARE(w.statusPanel(0)->text(), QStringLiteral("4 Dossier(s)"));
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral("3 Elément(s) dans ce dossier, 0 sélectionné(s)"));
    w.listView()->selectRow(0);
    // Adding a second row to the selection must update the count in the status panel.
    w.listView()->selectionModel()->select(model->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(w.statusPanel(1)->text(), QStringLiteral("3 Elément(s) dans ce dossier, 2 sélectionné(s)"));

    // A folder without a file has no items.
    w.selectFolder(1);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(w.paneTitle()->text(), QStringLiteral("      Mes dossiers :  Francs"));
    QVERIFY(prompter.shown.isEmpty());
    // Polled because the column order may not be applied yet when start() returns.
    QTRY_VERIFY(w.columnOrderApplied());
}

void TestMainWindow::closeWritesTreeAndFolderBackUnchanged()
{
    Collection c;
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        // Removing the files after start means any write on close would make them reappear.
        QFile::remove(c.data() + "Dossiers.pmd");
        QFile::remove(c.data() + "France.pmf");
        QVERIFY(w.close());
    }
    // Unchanged, the tree and the folder are not written again; the settings are.
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), QByteArray("<missing>"));
    QCOMPARE(readAll(c.data() + "France.pmf"), QByteArray("<missing>"));
    // The column width and the tips flag are expected in the settings after close.
    QCOMPARE(c.setting(Keys::coloun(1)), QStringLiteral("138"));
    QCOMPARE(c.setting(Keys::Tips), QStringLiteral("0"));
    QVERIFY(prompter.shown.isEmpty());
}

void TestMainWindow::quitCommandSavesAndCloses()
{
    Collection c;
    ScriptedPrompter prompter;
    Tform1 w(c.installation());
    w.start();
    QVERIFY(w.isVisible());
    QFile::remove(c.data() + "Dossiers.pmd");
    QFile::remove(c.data() + "France.pmf");
    // The menu action must take the same save-and-close path as closing the window.
    w.findChild<QAction*>("Quitter")->trigger();
    QVERIFY(!w.isVisible());
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), QByteArray("<missing>"));
    QCOMPARE(readAll(c.data() + "France.pmf"), QByteArray("<missing>"));
}

void TestMainWindow::quitConfirmation_data()
{
    QTest::addColumn<QString>("conQuit");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<bool>("closed");
    QTest::newRow("off: no question") << "0" << QList<Prompter::Answer>{} << true;
    QTest::newRow("on, Oui") << "1" << QList<Prompter::Answer>{Prompter::Answer::Yes} << true;
    QTest::newRow("on, Non") << "1" << QList<Prompter::Answer>{Prompter::Answer::No} << false;
}

void TestMainWindow::quitConfirmation()
{
    QFETCH(QString, conQuit);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(bool, closed);
    Collection c;
    c.setSetting("ConQuit", conQuit, Keys::Options);
    ScriptedPrompter prompter;
    prompter.answers.append(answers);
    Tform1 w(c.installation());
    w.start();
    // The width is changed to 99 so the settings show whether close went through: 99 when closed,
    // the original 138 when Non kept the window open.
    w.listView()->setColumnWidth(1, 99);
    QFile::remove(c.data() + "Dossiers.pmd");

    // close() returns false when the question is answered Non, and the window stays as it was,
    // with its items and selected folder.
    QCOMPARE(w.close(), closed);
    QCOMPARE(w.isVisible(), !closed);
    if (conQuit == "1")
        QCOMPARE(prompter.shownTexts(), QStringList{"Fermer Pelmora ?"});
    else
        QVERIFY(prompter.shown.isEmpty());
    // The unchanged tree is not written again; the settings are, once closed.
    QVERIFY(!QFile::exists(c.data() + "Dossiers.pmd"));
    QCOMPARE(c.setting(Keys::coloun(1)), closed ? QStringLiteral("99") : QStringLiteral("138"));
    QCOMPARE(w.itemModel()->rowCount(), 3);
    QCOMPARE(w.selectedFolderName(), QStringLiteral("France"));
}

void TestMainWindow::closingWithoutFolderWritesEmptyTree()
{
    Collection c;
    QFile::remove(c.data() + "Dossiers.pmd");
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        // -1 means no folder is selected.
        QCOMPARE(w.selectedFolder(), -1);
        QCOMPARE(w.statusPanel(0)->text(), QStringLiteral("0 Dossier(s)"));
        QCOMPARE(
            w.statusPanel(1)->text(),
            QStringLiteral(
                "Allez dans le menu Fichier/Nouveau puis cliquez sur Dossier pour créer un nouveau dossier"));
        QVERIFY(w.close());
    }
    // An empty tree read from no file is left as it was: no file.
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), QByteArray("<missing>"));
    // Only the collection's own folder file is present, and its bytes are unchanged.
    QCOMPARE(QDir(c.data()).entryList({"*.pmf"}), QStringList{"France.pmf"});
    QCOMPARE(readAll(c.data() + "France.pmf"), c.france);
}

void TestMainWindow::tipsWindowFollowsItsSetting()
{
    Collection c;
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QVERIFY(!w.tipWindow()->isVisible());
        // With Tips at "0" no modal window must be left open after start.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        w.close();
    }

    c.setSetting("Tips", "1");
    Tform1 w(c.installation());
    w.start();
    QVERIFY(w.tipWindow()->isVisible());
    QCOMPARE(w.tipWindow()->windowModality(), Qt::ApplicationModal);
    auto* box = w.tipWindow()->findChild<QCheckBox*>("ShowTips");
    QCOMPARE(box->text(), QStringLiteral("Afficher des astuces au démarrage"));
    QVERIFY(box->isChecked());
    // NextTip must move to a different tip than the first one shown.
    const int first = w.tipWindow()->currentTip();
    w.tipWindow()->findChild<QPushButton*>("NextTip")->click();
    QVERIFY(w.tipWindow()->currentTip() != first);
    box->setChecked(false);
    w.tipWindow()->findChild<QPushButton*>("CloseButton")->click();
    QVERIFY(!w.tipWindow()->isVisible());
    w.close();
    // Unticking ShowTips is saved as Tips "0" when the window closes.
    QCOMPARE(c.setting(Keys::Tips), QStringLiteral("0"));
}

void TestMainWindow::captionsFromSettings()
{
    Collection c;
    c.setSetting("Col3", QStringLiteral("État"));
    c.setSetting("Col7", QStringLiteral("Image"));
    c.setSetting("Coloun0", QStringLiteral("large"));
    ScriptedPrompter prompter;
    Tform1 w(c.installation());
    w.start();
    QAbstractItemModel* model = w.listView()->model();
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("État"));
    // Col7 is set in the settings, yet column 7 keeps the caption Photo, unlike Col3.
    QCOMPARE(model->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Photo"));
    // "large" is not a number, so column 0 is expected at a width of 50.
    QCOMPARE(w.listView()->columnWidth(0), 50);
}

void TestMainWindow::damagedFolderIsNeverOverwritten()
{
    Collection c;
    QByteArray damaged = c.france;
    // Removing the last ten bytes leaves the file shorter than the size it declares.
    damaged.chop(10); // shorter than its size field
    writeFile(c.data() + "France.pmf", damaged);
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].kind, Prompter::Kind::Error);
        QVERIFY2(prompter.shown[0].text.contains("France.pmf"), qPrintable(prompter.shown[0].text));
        QVERIFY(w.folderDamaged());
        auto* warning = w.findChild<QLabel*>("DamageWarning");
        QVERIFY(!warning->isHidden());
        QVERIFY(warning->text().contains("lecture seule"));

        // Only the damaged folder carries the warning: it hides on folder 3 and comes back on
        // folder 0.
        w.selectFolder(3);
        QVERIFY(!w.folderDamaged());
        QVERIFY(warning->isHidden());
        w.selectFolder(0);
        QVERIFY(w.folderDamaged());
        w.findChild<QAction*>("Quitter")->trigger();
    }
    // Quitting must leave the short file byte for byte as it was.
    QCOMPARE(readAll(c.data() + "France.pmf"), damaged);
}

void TestMainWindow::badTreeLevelKeepsTheOriginal()
{
    Collection c;
    // Francs is two tabs deep right after a top-level entry, so its level is rejected. Reading
    // stops there, and Billets is lost too, leaving only France.
    const QByteArray bad = "France\r\n\t\tFrancs\r\nBillets\r\n";
    writeFile(c.data() + "Dossiers.pmd", bad);
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(prompter.shownTexts(), QStringList{"Niveau incorrect (2) pour l'élément \"Francs\""});
        QCOMPARE(treeLines(w.treeView()), QStringList{"France"});
        QCOMPARE(w.itemModel()->rowCount(), 3);
        QVERIFY(w.close());
    }
    // Closing leaves the damaged file alone; a change to the folders would
    // write what was read, the original being kept aside first.
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), bad);
    // The .bak copy is made from the damaged file even though the close wrote nothing.
    QCOMPARE(readAll(c.data() + "Dossiers.pmd.bak"), bad);
    {
        Tform1 w(c.installation());
        w.start();
        // The queued text is the name given to the new folder, the change that makes the tree get
        // written.
        prompter.texts.enqueue(QStringLiteral("Monnaies"));
        w.findChild<QAction*>("Dossier")->trigger();
        QVERIFY(w.close());
    }
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), QByteArray("France\r\nMonnaies\r\n"));
}

// When the original cannot be kept aside, writing the folders read before the
// faulty line would lose the others for good.
void TestMainWindow::damagedTreeWithoutCopyIsNeverWritten()
{
    Collection c;
    const QByteArray bad = "France\r\n\t\tFrancs\r\nBillets\r\n";
    writeFile(c.data() + "Dossiers.pmd", bad);
    // A non-empty directory where the .bak file would go keeps the copy from being made.
    QVERIFY(QDir().mkpath(c.data() + "Dossiers.pmd.bak/dedans"));
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(
            prompter.shownTexts(),
            (QStringList{"Niveau incorrect (2) pour l'élément \"Francs\"",
                         QStringLiteral("Impossible de garder une copie de \"%1\" : ce fichier ne sera pas "
                                        "remplacé.")
                             .arg(QDir::toNativeSeparators(c.data() + "Dossiers.pmd"))}));
        QCOMPARE(treeLines(w.treeView()), QStringList{"France"});
        auto* warning = w.findChild<QLabel*>("DamageWarning");
        QCOMPARE(warning->text(), QStringLiteral("Arborescence incomplète"));
        QVERIFY(warning->toolTip().contains("ne sera pas enregistrée"));

        // Every folder command is refused with the reason, before any question.
        prompter.shown.clear();
        // The four commands are invoked by name through the meta-object, as the menu would.
        for (const char* command : {"DossierClick", "SousdossierClick", "Renommer1Click", "Supprimer1Click"})
            QVERIFY(QMetaObject::invokeMethod(w.findChild<FolderCommands*>(), command));
        QCOMPARE(prompter.shown.size(), 4);
        for (const auto& box : std::as_const(prompter.shown)) {
            QCOMPARE(box.kind, Prompter::Kind::Error);
            QVERIFY2(box.text.contains("ni créés, ni renommés"), qPrintable(box.text));
        }
        // A drag ending on -1 must leave the tree unchanged as well.
        w.findChild<FolderCommands*>()->TreeViewEndDrag(-1);
        QCOMPARE(treeLines(w.treeView()), QStringList{"France"});
        // Items of the folders that could be read stay editable.
        QVERIFY(w.itemModel()->rowCount() > 0);
        QVERIFY(!w.folderDamaged());
        QVERIFY(w.close());
    }
    // Neither the refused commands nor the close wrote the tree file.
    QCOMPARE(readAll(c.data() + "Dossiers.pmd"), bad);
}

void TestMainWindow::fifoFolderFileNeitherBlocksNorIsReplaced()
{
    Collection c;
    QFile::remove(c.data() + "France.pmf");
    // A fifo opened for reading would wait for a writer, so a hang here shows it was opened as a
    // file.
    QVERIFY(mkfifo(QFile::encodeName(c.data() + "France.pmf").constData(), 0600) == 0);
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QCOMPARE(prompter.shown.size(), 1);
        QVERIFY(prompter.shown[0].text.contains("ce n'est pas un fichier ordinaire"));
        QVERIFY(w.folderDamaged());
        QVERIFY(w.close());
    }
    // After close the path is still not a regular file.
    QVERIFY(!QFileInfo(c.data() + "France.pmf").isFile());
}

void TestMainWindow::failedSaveShowsTheError()
{
    Collection c;
    ScriptedPrompter prompter;
    Tform1 w(c.installation());
    w.start();
    // A directory where the tree file should go cannot be replaced by a file.
    QFile::remove(c.data() + "Dossiers.pmd");
    // A directory that holds an entry cannot be replaced by a file, so every save of the tree
    // fails.
    QVERIFY(QDir().mkpath(c.data() + "Dossiers.pmd/sub"));
    // A new folder must be saved: the failure is said, once.
    prompter.texts.enqueue(QStringLiteral("Timbres"));
    w.findChild<FolderCommands*>()->DossierClick();
    // The entry recorded during the folder command is dropped, so the count below covers what
    // follows it.
    prompter.shown.removeFirst();
    QVERIFY(w.close());
    QCOMPARE(prompter.shown.size(), 1);
    for (const ScriptedPrompter::Shown& shown : std::as_const(prompter.shown)) {
        QCOMPARE(shown.kind, Prompter::Kind::Error);
        QVERIFY2(shown.text.contains("Dossiers.pmd"), qPrintable(shown.text));
    }
    // The failed save neither removed the directory nor touched the folder file.
    QVERIFY(QFileInfo(c.data() + "Dossiers.pmd/sub").isDir());
    QCOMPARE(readAll(c.data() + "France.pmf"), c.france);
}

void TestMainWindow::treeNamesNeverReachOutside()
{
    Collection c;
    // A hand-edited tree file naming a file beside the data root.
    writeFile(c.data() + "Dossiers.pmd", "France\r\n../dehors\r\n");
    const QString outside = c.dir.filePath("dehors.pmf");
    const QByteArray outsideBytes = ListFile::serialize({coin("666", "ailleurs", "")});
    writeFile(outside, outsideBytes);
    c.setSetting("ConDSuppr", "0", Keys::Options);
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        w.selectFolder(1);
        QCOMPARE(w.itemModel()->rowCount(), 0);
        QVERIFY(w.folderDamaged());
        QCOMPARE(prompter.shown.size(), 1);
        // The folder is refused with a message and shows no items, and the outside file stays byte
        // for byte.
        QVERIFY(prompter.shown[0].text.startsWith("Le nom du dossier \"../dehors\" ne peut pas"));
        QVERIFY(w.close());
        QCOMPARE(readAll(outside), outsideBytes);

        // Renaming it gives it a file of its own; the outside file is never moved.
        prompter.texts.enqueue(QStringLiteral("Dehors"));
        // The queued text is the new name; after the rename, leaving and re-selecting the folder
        // shows it is no longer damaged.
        w.findChild<FolderCommands*>()->Renommer1Click();
        QCOMPARE(w.selectedFolderName(), QStringLiteral("Dehors"));
        QCOMPARE(readAll(outside), outsideBytes);
        w.selectFolder(0);
        w.selectFolder(1);
        QVERIFY(!w.folderDamaged());
    }
    {
        writeFile(c.data() + "Dossiers.pmd", "France\r\n../dehors\r\n");
        Tform1 w(c.installation());
        w.start();
        w.selectFolder(1);
        // Deleting the folder removes it from the tree only, and the file outside is left as it
        // was.
        w.findChild<FolderCommands*>()->Supprimer1Click();
        QCOMPARE(w.tree().names(), QStringList{"France"});
    }
    QCOMPARE(readAll(outside), outsideBytes);
}

namespace {

// Walks visual positions and maps each to its logical column, skipping hidden ones, so the result
// follows the order the user sees.
QStringList visibleCaptions(QTableView* view)
{
    QStringList out;
    QHeaderView* header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!view->isColumnHidden(column))
            out << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    return out;
}

} // namespace

void TestMainWindow::columnsSurviveRestart()
{
    Collection c;
    ScriptedPrompter prompter;
    {
        Tform1 w(c.installation());
        w.start();
        QTRY_VERIFY(w.columnOrderApplied());
        // After the first start the order file lists the nine columns 0 to 8 in natural order.
        QCOMPARE(readAll(c.data() + "Order.pmo"),
                 ListFile::serialize({ItemRecord("0", {}), ItemRecord("1", {}), ItemRecord("2", {}),
                                      ItemRecord("3", {}), ItemRecord("4", {}), ItemRecord("5", {}),
                                      ItemRecord("6", {}), ItemRecord("7", {}), ItemRecord("8", {})}));
        QString error;
        // The added field becomes column 9, with width 80 and the numeric kind checked after the
        // restart.
        QVERIFY(w.columns()->addField({QStringLiteral("Atelier"), FieldDefinition::Numeric, 80}, &error));
        // Swapping positions 1 and 2 puts Année before Type, as expected after the restart.
        w.columns()->swapPositions(1, 2);
        QVERIFY(w.columns()->saveOrder(&error));
        w.listView()->setColumnWidth(9, 123);
        w.listView()->setColumnWidth(2, 90);
        QVERIFY(w.close());
    }
    Tform1 w(c.installation());
    w.start();
    QTRY_VERIFY(w.columnOrderApplied());
    const QStringList expected{"Réf.", "Année", "Type", "Etat", "Pays", "Cote", "Quantité", "Atelier"};
    QCOMPARE(visibleCaptions(w.listView()), expected);
    QCOMPARE(w.listView()->columnWidth(9), 123);
    QCOMPARE(w.listView()->columnWidth(2), 90);
    QCOMPARE(w.columns()->field(0).kind, int(FieldDefinition::Numeric));
    QVERIFY(prompter.shown.isEmpty());
}

void TestMainWindow::mismatchedOrderFileGivesNaturalOrder()
{
    Collection c;
    ItemList nine;
    // The order file lists nine columns from 8 down to 0, while Columns.pmm adds a tenth.
    for (int i = 8; i >= 0; --i)
        nine.append(ItemRecord(QByteArray::number(i), {}));
    writeFile(c.data() + "Columns.pmm", ListFile::serialize({ItemRecord("Atelier", {"0", "70"})}));
    writeFile(c.data() + "Order.pmo", ListFile::serialize(nine));
    ScriptedPrompter prompter;
    Tform1 w(c.installation());
    w.start();
    QTRY_VERIFY(w.columnOrderApplied());
    // With ten columns against nine order entries the file is ignored, and the natural order is
    // used.
    QCOMPARE(visibleCaptions(w.listView()),
             (QStringList{"Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Atelier"}));
    ItemList order;
    // The order file is expected rewritten with ten entries, the last being 9.
    QCOMPARE(ListFile::LoadFromFile(order, c.data() + "Order.pmo", nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(order.size(), 10);
    QCOMPARE(order.last().captionText(), QStringLiteral("9"));
    QVERIFY(prompter.shown.isEmpty());
}

void TestMainWindow::frenchStandardButtons()
{
    QVERIFY(installFrenchTranslation(*QCoreApplication::instance()));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // remove('&') strips the mnemonic marker so only the French caption is compared.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Oui"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Non"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Annuler"));
}

void TestMainWindow::secondCopyBringsTheFirstToFront()
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("Pelmora.lock");
    SingleInstance first(lock);
    // The first holder gets the lock, the second is refused, and its activation request must reach
    // the first within five seconds.
    QVERIFY(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    SingleInstance second(lock);
    QVERIFY(!second.acquire());
    QVERIFY(second.activateRunning());
    QVERIFY(raised.wait(5000));
}

void TestMainWindow::secondProgramEndsWritingNothing()
{
    QTemporaryDir dir;
    SingleInstance first(Installation(dir.path()).lockFile());
    QVERIFY(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing the program at the temporary directory and using the offscreen platform lets it run
    // headless against the lock held above.
    env.insert("PELMORA_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(PELMORA_BIN_DIR "/Pelmora"), {});
    QVERIFY(second.waitForStarted());
    QVERIFY(raised.wait(10000));
    // It may have ended while the signal was awaited.
    if (second.state() != QProcess::NotRunning)
        QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    // A second program must end normally with exit code 0 once the first has been asked to come
    // forward.
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
