/*
 * Drives the backup and restore wizard (Tbackup) of the main window with keys and clicks, on a
 * collection c and window w from MainWindowFixture, whose prompter records every message box shown
 * and answers from a queue. Tests open the wizard through its menu action, move from Welcome to
 * Choice to a path page with Return, and check the page reached, button states, label texts, the
 * prompts shown and the files on disk. Restore tests also check that the window reloads its tree,
 * item list and custom fields, that undo and redo swap the collection's files, and that an
 * interrupted restore journal is settled when the window starts.
 */
#include "backup/backupchecks.h"
#include "backup/restorejournal.h"
#include "backup/ui/backupcontroller.h"
#include "backup/ui/tbackup.h"

#include "mainwindowfixture.h"
#include "ziptools.h"

#include "mainwindow/itemlistmodel.h"
#include "store/collectionfiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace ziptools;

// The fixture supplies c, w, prompter, startWindow and the set-up and tear-down used by init and
// cleanup.
class TestTbackup : public QObject, protected MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingChoice_data();
    void openingChoice();
    void backupWithTheKeyboard();
    void backupPathRefused_data();
    void backupPathRefused();
    void replaceQuestion_data();
    void replaceQuestion();
    void failedBackupStaysOnItsPage();
    void restoreWithTheKeyboard();
    void restoreUndoneAndRedone();
    void restoreRefused_data();
    void restoreRefused();
    void failedRestoreLeavesTheCollection();
    void interruptedRestoreFinishedWhenTheWindowOpens();
    void closeQuestion_data();
    void closeQuestion();
    void browseAddsTheExtension();
    void previousPages();

private:
    // Reached through the window's BackupController child, so it needs a started window.
    Tbackup* wizard() const { return w->findChild<BackupController*>()->wizard(); }
    // qFatal stops the whole test binary with the missing name, so a renamed form control shows at
    // once rather than as a crash on a null pointer.
    template <typename T> T* control(const char* name) const
    {
        T* found = wizard()->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    // Opens the wizard from the menu, as the collector does.
    void openWizard();
    // Keys go to whatever widget has focus, so tests rely on the focus moves the wizard makes
    // between pages.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // From the welcome page to the path page of the chosen operation.
    void goToPath(bool restore);
    // A backup of another collection: a folder Asie with one item.
    QString otherBackup();
    // Restores otherBackup through the wizard, answering Oui, and leaves it on its last page.
    void restoreOtherBackup();
    // The collection's files, without the writers' lock and what a step keeps aside.
    QMap<QString, QByteArray> collectionFiles() const;
    QString archivePath() const { return c->dir.path() + "/sauvegarde.pmba"; }
};

// The window is not started here: each test writes any files it needs, then calls startWindow.
// Rules.pmr and Achats.pmb let restore tests prove these files stay untouched.
void TestTbackup::init()
{
    setUpWindowFixture();
    writeFile(c->data() + "Rules.pmr", ListFile::serialize({ItemRecord("R1", {"4", "1", "", "clBlue"})}));
    writeFile(c->data() + "Achats.pmb",
              ListFile::serialize({ItemRecord("Napoléon", {"1810", "", "", "1", ""})}));
}

void TestTbackup::cleanup()
{
    tearDownWindowFixture();
}

void TestTbackup::openWizard()
{
    w->findChild<QAction*>("Assistantdesauvegarde1")->trigger();
    // The wizard must be visible and active before key clicks, or they would land in the main
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(wizard()));
    // The desktop hands the keyboard to a window that opens; the offscreen one leaves it to us.
    wizard()->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == wizard(); }));
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Suivant"));
    QCOMPARE(wizard()->page(), Tbackup::Welcome);
}

void TestTbackup::goToPath(bool restore)
{
    openWizard();
    press(Qt::Key_Return);
    QCOMPARE(wizard()->page(), Tbackup::Choice);
    // Down moves from Creation to Restauration; when there are no folders Creation is disabled and
    // Restauration already checked, so the key is skipped.
    if (restore && control<QRadioButton>("Creation")->isChecked())
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(wizard()->page(), restore ? Tbackup::RestorePath : Tbackup::BackupPath);
    QCOMPARE(QApplication::focusWidget(),
             control<QLineEdit>(restore ? "FichierRestauration" : "FichierSauvegarde"));
}

QString TestTbackup::otherBackup()
{
    // The archive holds a custom column Atelier, a tree with the single folder Asie, and Asie's
    // folder file with one item, so each reload can be checked separately.
    const QString path = c->dir.path() + "/autre.pmba";
    makeZip(path, {{"Columns.pmm", ListFile::serialize({ItemRecord("Atelier", {"0", "80"})})},
                   {"Dossiers.pmd", "Asie\r\n"},
                   {"Asie.pmf", ListFile::serialize({coin("001", "1 yen", "1 \x80")})}});
    return path;
}

void TestTbackup::openingChoice_data()
{
    // An empty Dossiers.pmd must disable the backup choice and preselect restore.
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<bool>("backupChosen");
    QTest::newRow("folders") << QByteArray("France\r\n") << true;
    QTest::newRow("no folder") << QByteArray("") << false;
}

void TestTbackup::openingChoice()
{
    QFETCH(QByteArray, tree);
    QFETCH(bool, backupChosen);
    writeFile(c->data() + "Dossiers.pmd", tree);
    startWindow();
    openWizard();
    QCOMPARE(wizard()->windowTitle(), QStringLiteral("Assistant Sauvegarde/Retauration de données"));
    QCOMPARE(control<QRadioButton>("Creation")->isEnabled(), backupChosen);
    QCOMPARE(control<QRadioButton>("Creation")->isChecked(), backupChosen);
    QCOMPARE(control<QRadioButton>("Restauration")->isChecked(), !backupChosen);
    QVERIFY(control<QPushButton>("Fermer")->isEnabled());
    QVERIFY(!control<QPushButton>("Precedent")->isEnabled());
    // The line breaks of the texts are kept whole through the form file.
    QCOMPARE(text("CreationTexte"),
             QStringLiteral("Cette opération vous permet de sauvegarder les \r\ndonnées "
                            "de la collection en cours pour les récupèrer\r\nen cas de perte."));
    QVERIFY(text("Attention").contains(QStringLiteral("sauvegarde. \r\n\r\nSi vous")));
    // The main window takes no input meanwhile.
    QCOMPARE(QApplication::activeModalWidget(), wizard());
    // Two Returns pass Welcome and Choice with the preselected option, landing on its path page.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(wizard()->page(), backupChosen ? Tbackup::BackupPath : Tbackup::RestorePath);
}

void TestTbackup::backupWithTheKeyboard()
{
    startWindow();
    goToPath(false);
    // The name typed ends in upper-case PMBA, and the archive is written under exactly that name.
    QTest::keyClicks(QApplication::focusWidget(), archivePath().chopped(4) + "PMBA");
    press(Qt::Key_Return);

    const QString written = archivePath().chopped(4) + "PMBA";
    QCOMPARE(names(readZip(written)), QStringList({"Dossiers.pmd", "France.pmf"}));
    QCOMPARE(wizard()->page(), Tbackup::BackupRun);
    QCOMPARE(text("EtatSauvegarde"), BackupChecks::kBackupDone);
    QVERIFY(control<QLabel>("FinSauvegarde1")->isVisible());
    QVERIFY(control<QLabel>("FinSauvegarde2")->isVisible());
    QCOMPARE(control<QPushButton>("Suivant")->text(), QStringLiteral("&Terminer"));
    QVERIFY(control<QPushButton>("Suivant")->isEnabled());
    QVERIFY(!control<QPushButton>("Fermer")->isEnabled());
    QVERIFY(!control<QPushButton>("Precedent")->isEnabled());
    // A successful backup reports only on the EtatSauvegarde label, with no message box.
    QVERIFY(prompter->shown.isEmpty());

    // Terminer hides the wizard, which must come back reset: Welcome page, Suivant text, empty
    // path and hidden end labels, with Fermer and Suivant enabled when opened again.
    press(Qt::Key_Return);
    QVERIFY(!wizard()->isVisible());
    QVERIFY(prompter->shown.isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Ready for the next time.
    QCOMPARE(wizard()->page(), Tbackup::Welcome);
    QCOMPARE(control<QPushButton>("Suivant")->text(), QStringLiteral("&Suivant >"));
    QVERIFY(control<QLineEdit>("FichierSauvegarde")->text().isEmpty());
    QVERIFY(!control<QLabel>("FinSauvegarde1")->isVisibleTo(wizard()));
    w->findChild<QAction*>("Assistantdesauvegarde1")->trigger();
    QCOMPARE(wizard()->page(), Tbackup::Welcome);
    QVERIFY(control<QPushButton>("Fermer")->isEnabled());
    QVERIFY(control<QPushButton>("Suivant")->isEnabled());
}

void TestTbackup::backupPathRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // An empty name and a name of blanks give different messages; blanks count as a name with the
    // wrong extension.
    QTest::newRow("empty") << "" << BackupChecks::kNoBackupName;
    QTest::newRow("blanks") << "   " << BackupChecks::kWrongExtension;
    QTest::newRow("zip") << "sauvegarde.zip" << BackupChecks::kWrongExtension;
}

void TestTbackup::backupPathRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // An existing file of the refused name is not touched.
    writeFile(c->dir.path() + "/sauvegarde.zip", "old");
    startWindow();
    goToPath(false);
    QTest::keyClicks(QApplication::focusWidget(),
                     typed.endsWith(".zip") ? c->dir.path() + "/" + typed : typed);
    press(Qt::Key_Return);
    QCOMPARE(prompter->shownTexts(), QStringList{message});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Warning);
    QCOMPARE(wizard()->page(), Tbackup::BackupPath);
    QCOMPARE(readAll(c->dir.path() + "/sauvegarde.zip"), QByteArray("old"));
}

void TestTbackup::replaceQuestion_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("OK") << true;
    QTest::newRow("Annuler") << false;
}

void TestTbackup::replaceQuestion()
{
    QFETCH(bool, replace);
    makeZip(archivePath(), {{"Vieux.pmf", "old"}});
    const QByteArray old = readAll(archivePath());
    startWindow();
    goToPath(false);
    QTest::keyClicks(QApplication::focusWidget(), archivePath());
    // The answer is queued before Return because the replace question is asked during that key
    // press.
    prompter->answers.enqueue(replace ? Prompter::Answer::Ok : Prompter::Answer::Cancel);
    press(Qt::Key_Return);
    QCOMPARE(prompter->shownTexts(),
             QStringList{"Le fichier " + archivePath() + " existe dèja. Voulez-vous le remplacer ?"});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Warning);
    // Ok replaces the archive and moves to BackupRun; Cancel stays on BackupPath and keeps the old
    // bytes.
    if (replace) {
        QCOMPARE(wizard()->page(), Tbackup::BackupRun);
        QCOMPARE(names(readZip(archivePath())), QStringList({"Dossiers.pmd", "France.pmf"}));
    } else {
        QCOMPARE(wizard()->page(), Tbackup::BackupPath);
        QCOMPARE(readAll(archivePath()), old);
    }
}

void TestTbackup::failedBackupStaysOnItsPage()
{
    startWindow();
    goToPath(false);
    // The parent directory absent does not exist, so writing fails with one error box.
    const QString path = c->dir.path() + "/absent/sauvegarde.pmba";
    QTest::keyClicks(QApplication::focusWidget(), path);
    press(Qt::Key_Return);
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
    QVERIFY2(prompter->shown[0].text.startsWith("La sauvegarde " + path + " n'a pas pu être écrite : "),
             qPrintable(prompter->shown[0].text));
    // The page still advances to BackupRun but keeps its in-progress text, with Suivant disabled
    // and no end label, so Fermer is the only way out.
    QCOMPARE(wizard()->page(), Tbackup::BackupRun);
    QCOMPARE(text("EtatSauvegarde"), QStringLiteral("Sauvegarde en cours..."));
    QVERIFY(!control<QPushButton>("Suivant")->isEnabled());
    QVERIFY(!control<QLabel>("FinSauvegarde1")->isVisible());
    // Left with Fermer, after the question.
    QVERIFY(control<QPushButton>("Fermer")->isEnabled());
    prompter->answers.enqueue(Prompter::Answer::Yes);
    QTest::mouseClick(control<QPushButton>("Fermer"), Qt::LeftButton);
    QCOMPARE(prompter->shown.last().text, Tbackup::kUnfinished);
    QVERIFY(!wizard()->isVisible());
}

void TestTbackup::restoreOtherBackup()
{
    const QString archive = otherBackup();
    goToPath(true);
    QTest::keyClicks(QApplication::focusWidget(), archive);
    // Yes answers the kRestoreWarning question asked before anything is replaced.
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Return);
}

QMap<QString, QByteArray> TestTbackup::collectionFiles() const
{
    QMap<QString, QByteArray> files;
    // Hidden files are included, while the lock file and the .annulation- copies are skipped, so
    // comparisons cover only collection content.
    for (const QString& name : QDir(c->data()).entryList(QDir::Files | QDir::Hidden))
        if (name != QFileInfo(CollectionFiles::lockFile(c->data())).fileName() && !name.contains(".annulation-"))
            files.insert(name, readAll(c->data() + name));
    return files;
}

void TestTbackup::restoreWithTheKeyboard()
{
    startWindow();
    const QByteArray rules = readAll(c->data() + "Rules.pmr");
    const QByteArray buys = readAll(c->data() + "Achats.pmb");
    restoreOtherBackup();

    // The warning is the only prompt; the restore result shows on the EtatRestauration label.
    QCOMPARE(prompter->shownTexts(), QStringList{BackupChecks::kRestoreWarning});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Warning);
    QCOMPARE(wizard()->page(), Tbackup::RestoreRun);
    QCOMPARE(text("EtatRestauration"), BackupChecks::kRestoreDone);
    QVERIFY(control<QLabel>("FinRestauration")->isVisible());
    QVERIFY(control<QPushButton>("Suivant")->isEnabled());
    QVERIFY(!control<QPushButton>("Fermer")->isEnabled());
    // Everything is read again: tree, list, custom fields.
    QCOMPARE(w->tree().names(), QStringList{"Asie"});
    QCOMPARE(w->selectedFolderName(), QStringLiteral("Asie"));
    QCOMPARE(w->itemModel()->rowCount(), 1);
    QCOMPARE(w->customFields().size(), 1);
    QCOMPARE(w->customFields()[0].title, QStringLiteral("Atelier"));
    QCOMPARE(w->folderDropDown()->count(), 1);
    // Nothing was written over the restored files, and the rest is untouched.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), QByteArray("Asie\r\n"));
    QCOMPARE(readAll(c->data() + "Rules.pmr"), rules);
    QCOMPARE(readAll(c->data() + "Achats.pmb"), buys);
    // France.pmf, absent from the archive, is still on disk with its original bytes.
    QCOMPARE(readAll(c->data() + "France.pmf"), c->france);

    press(Qt::Key_Return);
    QVERIFY(!wizard()->isVisible());
    QCOMPARE(prompter->shown.size(), 1);
    // After Terminer the result label is cleared and the end label hidden for next time.
    QVERIFY(text("EtatRestauration").isEmpty());
    QVERIFY(!control<QLabel>("FinRestauration")->isVisibleTo(wizard()));
    // And at close the restored tree is what the window writes back.
    QVERIFY(w->close());
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), QByteArray("Asie\r\n"));
}

void TestTbackup::restoreUndoneAndRedone()
{
    startWindow();
    // Files and folder names are captured before the restore so undo can be compared against them
    // exactly.
    const QMap<QString, QByteArray> before = collectionFiles();
    const QStringList folders = w->tree().names();
    restoreOtherBackup();
    press(Qt::Key_Return);
    QVERIFY(!wizard()->isVisible());
    const QMap<QString, QByteArray> after = collectionFiles();
    QAction* undo = w->findChild<QAction*>("Annuler1");
    QAction* redo = w->findChild<QAction*>("Retablir1");
    QCOMPARE(undo->text(), QStringLiteral("&Annuler la restauration"));

    // The shortcuts need the main window active, since the wizard was the last active window.
    w->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z must bring back exactly the files present before the restore.
    QCOMPARE(collectionFiles(), before);
    // Everything is read again, as the collection stood before the restore.
    QCOMPARE(w->tree().names(), folders);
    QCOMPARE(w->selectedFolderName(), QStringLiteral("France"));
    QCOMPARE(w->itemModel()->rowCount(), readList(c->data() + "France.pmf").size());
    QVERIFY(w->customFields().isEmpty());
    QCOMPARE(redo->text(), QStringLiteral("&Rétablir la restauration"));

    // Ctrl+Y must bring back exactly the files the restore wrote, with one prompt in all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(collectionFiles(), after);
    QCOMPARE(w->tree().names(), QStringList{"Asie"});
    QCOMPARE(w->itemModel()->rowCount(), 1);
    QCOMPARE(w->customFields().size(), 1);
    QVERIFY(prompter->shown.size() == 1);
    // The files replaced are kept aside until the window closes, then go for good.
    QVERIFY(!QDir(c->data()).entryList({"*.annulation-*"}).isEmpty());
    QVERIFY(w->close());
    // Destroying the window is what removes the .annulation- copies; the restored files remain.
    w.reset();
    QVERIFY(QDir(c->data()).entryList({"*.annulation-*"}).isEmpty());
    QCOMPARE(collectionFiles(), after);
}

void TestTbackup::restoreRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    // No answer is queued in any row, so the answered Non row gets the prompter's default answer.
    QTest::newRow("empty") << "" << BackupChecks::kNoRestorePath << int(Prompter::Kind::Information);
    QTest::newRow("blanks") << "   " << BackupChecks::kNoRestorePath << int(Prompter::Kind::Information);
    QTest::newRow("missing") << "absente.pmba" << BackupChecks::kNoSuchFile
                             << int(Prompter::Kind::Information);
    QTest::newRow("answered Non") << "autre.pmba" << BackupChecks::kRestoreWarning
                                  << int(Prompter::Kind::Warning);
}

void TestTbackup::restoreRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, kind);
    otherBackup();
    startWindow();
    goToPath(true);
    // Only the .pmba rows become full paths in the temporary directory; empty and blank entries
    // are typed as they are.
    QTest::keyClicks(QApplication::focusWidget(),
                     typed.endsWith(".pmba") ? c->dir.path() + "/" + typed : typed);
    press(Qt::Key_Return);
    QCOMPARE(prompter->shownTexts(), QStringList{message});
    QCOMPARE(int(prompter->shown[0].kind), kind);
    QCOMPARE(wizard()->page(), Tbackup::RestorePath);
    // Every refusal leaves the tree file and the window's folders as the fixture made them.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), c->tree);
    QCOMPARE(w->tree().names(), QStringList({"France", "Francs", "Euros", "Billets"}));
}

void TestTbackup::failedRestoreLeavesTheCollection()
{
    startWindow();
    // The first entry is sound, the second one is not.
    const QString archive = c->dir.path() + "/abimee.pmba";
    // Dossiers.pmd is sound while France.pmf's stored bytes are about to be altered.
    makeZip(archive, {{"Dossiers.pmd", "Asie\r\n"}, {"France.pmf", "0123456789abcdef0123456789"}}, true);
    QByteArray bytes = readAll(archive);
    // indexOf finds France.pmf's content in the archive bytes; +3 turns its '3' into 'X', so only
    // that entry is damaged.
    bytes[bytes.indexOf("0123456789abcdef") + 3] = 'X';
    writeFile(archive, bytes);

    goToPath(true);
    QTest::keyClicks(QApplication::focusWidget(), archive);
    prompter->answers.enqueue(Prompter::Answer::Yes);
    press(Qt::Key_Return);
    // Two prompts: the restore warning, then an error naming France.pmf.
    QCOMPARE(prompter->shown.size(), 2);
    QCOMPARE(prompter->shown[1].kind, Prompter::Kind::Error);
    QVERIFY2(prompter->shown[1].text.contains("France.pmf"), qPrintable(prompter->shown[1].text));
    QCOMPARE(wizard()->page(), Tbackup::RestoreRun);
    QCOMPARE(text("EtatRestauration"), QStringLiteral("Restauration..."));
    QVERIFY(!control<QPushButton>("Suivant")->isEnabled());
    QVERIFY(!control<QLabel>("FinRestauration")->isVisible());
    // Although the Dossiers.pmd entry was readable, neither file changed and the window keeps its
    // four folders.
    QCOMPARE(readAll(c->data() + "Dossiers.pmd"), c->tree);
    QCOMPARE(readAll(c->data() + "France.pmf"), c->france);
    QCOMPARE(w->tree().names(), QStringList({"France", "Francs", "Euros", "Billets"}));

    // Escape asks like Fermer does; Non keeps the wizard.
    press(Qt::Key_Escape);
    QCOMPARE(prompter->shown.last().text, Tbackup::kUnfinished);
    QCOMPARE(prompter->shown.last().kind, Prompter::Kind::Warning);
    QVERIFY(wizard()->isVisible());
    prompter->answers.enqueue(Prompter::Answer::Yes);
    QTest::mouseClick(control<QPushButton>("Fermer"), Qt::LeftButton);
    QVERIFY(!wizard()->isVisible());
    // Once closed, the wizard is back on Welcome.
    QCOMPARE(wizard()->page(), Tbackup::Welcome);
}

void TestTbackup::interruptedRestoreFinishedWhenTheWindowOpens()
{
    // Killed with the new tree in place and the old one aside.
    const QByteArray asie = "Asie\r\n";
    QVERIFY(RestoreJournal::write(c->data(), {{"Dossiers.pmd", asie.size(), true}}, nullptr));
    QVERIFY(QFile::rename(c->data() + "Dossiers.pmd", RestoreJournal::oldAside(c->data(), 0)));
    writeFile(c->data() + "Dossiers.pmd", asie);
    // Starting the window settles the journal: one warning, Asie's tree loaded, and the journal
    // and old-aside file removed.
    startWindow();
    QCOMPARE(prompter->shownTexts(),
             QStringList{"Une restauration des données a été interrompue : elle vient d'être achevée, la "
                         "collection est celle de la sauvegarde."});
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Warning);
    QCOMPARE(w->tree().names(), QStringList{"Asie"});
    QVERIFY(!QFile::exists(RestoreJournal::journalFile(c->data())));
    QVERIFY(!QFile::exists(RestoreJournal::oldAside(c->data(), 0)));
}

void TestTbackup::closeQuestion_data()
{
    // nexts counts Returns pressed from Welcome: 0 stays on Welcome, 1 reaches Choice, 2 reaches a
    // path page.
    QTest::addColumn<int>("nexts");
    QTest::addColumn<bool>("asked");
    QTest::newRow("welcome") << 0 << false;
    QTest::newRow("choice") << 1 << false;
    QTest::newRow("path") << 2 << true;
}

void TestTbackup::closeQuestion()
{
    QFETCH(int, nexts);
    QFETCH(bool, asked);
    startWindow();
    openWizard();
    for (int k = 0; k < nexts; ++k)
        press(Qt::Key_Return);
    // Non, the scripted default, keeps it open.
    wizard()->close();
    // Only from a path page is kUnfinished asked before closing.
    QCOMPARE(prompter->shownTexts(), asked ? QStringList{Tbackup::kUnfinished} : QStringList());
    QCOMPARE(wizard()->isVisible(), asked);
}

void TestTbackup::browseAddsTheExtension()
{
    startWindow();
    goToPath(false);
    // The queued name is what the scripted file dialog returns when Parcourir is pressed.
    prompter->files.enqueue(c->dir.path() + "/nouvelle");
    // Tab moves from the path field to ParcourirSauvegarde, and Space presses it.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control<QToolButton>("ParcourirSauvegarde")));
    press(Qt::Key_Space);
    QCOMPARE(prompter->shown.size(), 1);
    QCOMPARE(prompter->shown[0].title, QStringLiteral("Parcourir"));
    // The .pmba extension is added to the chosen name, and focus returns to the path field.
    QCOMPARE(control<QLineEdit>("FichierSauvegarde")->text(), c->dir.path() + "/nouvelle.pmba");
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>("FichierSauvegarde"));
}

void TestTbackup::previousPages()
{
    startWindow();
    goToPath(true);
    // Precedent goes back one page at a time and is disabled on Welcome.
    QTest::mouseClick(control<QPushButton>("Precedent"), Qt::LeftButton);
    QCOMPARE(wizard()->page(), Tbackup::Choice);
    QVERIFY(control<QPushButton>("Precedent")->isEnabled());
    QTest::mouseClick(control<QPushButton>("Precedent"), Qt::LeftButton);
    QCOMPARE(wizard()->page(), Tbackup::Welcome);
    QVERIFY(!control<QPushButton>("Precedent")->isEnabled());
}

// QTEST_MAIN builds a QApplication, which the wizard's widgets need.
QTEST_MAIN(TestTbackup)
#include "tst_tbackup.moc"
