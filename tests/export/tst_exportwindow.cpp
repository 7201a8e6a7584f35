/*
 * Runs the export and import commands through a started main window and checks the files they
 * write, the prompts they show and what they hand to the shell. The fixture's prompter answers
 * file dialogs, questions and name prompts from lists that each test fills before it triggers a
 * command. The app's own option dialogs are answered by whenModal callbacks, which are registered
 * before the trigger; the returned flag then shows the dialog really appeared. init gives each
 * test a new temporary directory and window, and cleanup tears the fixture down. The last two
 * tests use the real QtPrompter, so the platform file dialog itself is checked.
 */
#include "export/exporters.h"
#include "export/folderimport.h"
#include "export/ui/texform.h"
#include "export/ui/texpform.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindowfixture.h"
#include "modalboxes.h"
#include "store/codec.h"
#include "store/fielddefinitions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace modalboxes;
using Answer = Prompter::Answer;

// The exports and imports driven through the main window as the collector
// drives them, the boxes answered by the scripted prompter.
class TestExportWindow : public QObject, public MainWindowFixture
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Paths of written files point into the per-test temporary directory, so no test sees another
    // test's output.
    QString out(const QString& name) const { return m_dir->filePath(name); }
    QString outDir() const { return m_dir->path(); }

    void trigger(const char* action)
    {
        // Commands are found by their QAction object name. The name is also the failure message,
        // so a renamed action is reported plainly.
        auto* a = w->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }

    // Answers the web options dialog: the card when asked for and possible,
    // photos as given, then OK by the keyboard.
    std::shared_ptr<bool> answerWebOptions(bool card, bool photos, bool* cardEnabled = nullptr)
    {
        // The callback captures cardEnabled by value as a pointer, so the caller's bool must live
        // until the dialog has run; the returned flag tells whether it ran.
        return whenModal<TExpForm>([=](TExpForm* dialog) {
            auto* rb2 = dialog->findChild<QRadioButton*>("rb2");
            // The card choice is recorded before any click; webPageFromTheButton expects it to be
            // enabled only when a list row is selected.
            if (cardEnabled)
                *cardEnabled = rb2->isEnabled();
            if (card && rb2->isEnabled())
                QTest::mouseClick(rb2, Qt::LeftButton);
            auto* ph = dialog->findChild<QCheckBox*>("ph");
            // A click toggles the box, so it is clicked only when its state differs from the one
            // wanted. The click lands near its left edge, at mid height.
            if (ph->isChecked() != photos)
                QTest::mouseClick(ph, Qt::LeftButton, {}, QPoint(5, ph->height() / 2));
            // Return on the focused widget confirms the dialog, as a keyboard user would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    }

private slots:
    void init()
    {
        // A fresh directory per test also makes the saved export directory differ between tests.
        m_dir = std::make_unique<QTemporaryDir>();
        setUpWindowFixture();
        startWindow();
    }
    void cleanup() { tearDownWindowFixture(); }

    // Columns: action name, name typed in the dialog, file expected on disk, and whether it is
    // then opened. For example, "inventaire.TXT" becomes "inventaire.TXT.txt": an upper-case
    // suffix does not count as the extension. The data file is written with its own suffix but is
    // not opened.
    void exportCompletesTheNameAndOpensTheFile_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("opened");
        QTest::newRow("text") << QByteArray("FText") << "inventaire"
                              << "inventaire.txt" << true;
        QTest::newRow("text, upper case") << QByteArray("FText") << "inventaire.TXT"
                                          << "inventaire.TXT.txt" << true;
        QTest::newRow("document") << QByteArray("Word") << "inventaire"
                                  << "inventaire.doc" << true;
        QTest::newRow("csv") << QByteArray("FichierCSV2") << "liste"
                             << "liste.csv" << true;
        QTest::newRow("data file, not opened") << QByteArray("Dcm") << "copie"
                                               << "copie.pmf" << false;
        QTest::newRow("drop-down entry") << QByteArray("FText2") << "x"
                                         << "x.txt" << true;
    }
    void exportCompletesTheNameAndOpensTheFile()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, opened);
        // The chosen path is queued before the trigger, because the command asks for it while
        // running.
        prompter->files << out(chosen);
        trigger(action);
        QVERIFY(QFile::exists(out(written)));
        // Exactly one URL is expected when the file is opened, and none for the data file.
        QCOMPARE(shell->opened, opened ? QList<QUrl>{QUrl::fromLocalFile(out(written))} : QList<QUrl>());
        const Prompter::FileChoice& choice = prompter->fileChoices.last();
        QCOMPARE(choice.title, QStringLiteral("Exporter"));
        QCOMPARE(choice.name, QStringLiteral("France"));
        QCOMPARE(choice.filters, Exporters::filters());
        // The directory of the confirmed file is stored as the export directory.
        QCOMPARE(c->setting(Keys::ExportDir), outDir());
        // The next dialog opens where this one was confirmed.
        prompter->files << QString();
        trigger(action);
        QCOMPARE(prompter->fileChoices.last().dir, outDir());
    }

    void photoAndRemarksOnlyInCsvAndDataFile()
    {
        ItemList items = readList(c->data() + "France.pmf");
        // Value 6 is the photo column and value 7 the remarks, one column on from the values,
        // since column 0 holds the reference.
        items[0].setValue(6, "recto.jpg|verso.jpg");
        items[0].setValue(7, "remarque");
        QVERIFY(ListFile::SaveToFile(items, c->data() + "France.pmf", nullptr));
        // Selecting another folder and coming back reloads France from the file just saved.
        w->selectFolder(1);
        w->selectFolder(0);
        for (const char* action : {"FText", "Word", "FichierCSV2", "Dcm"}) {
            prompter->files << out(QString::fromLatin1(action));
            trigger(action);
        }
        // Text and document exports leave out photos and remarks. CSV keeps both in column order,
        // and the data file keeps value 7.
        QVERIFY(!readAll(out("FText.txt")).contains("recto"));
        QVERIFY(!readAll(out("Word.doc")).contains("remarque"));
        QVERIFY(readAll(out("FichierCSV2.csv")).contains(",recto.jpg|verso.jpg,remarque,"));
        QCOMPARE(readList(out("Dcm.pmf")).at(0).value(7), QByteArrayView("remarque"));
    }

    void theFilterInForceChoosesTheWriter()
    {
        prompter->files << out("liste");
        // The queued filter index stands for the user switching the dialog to CSV. Although the
        // plain-text action runs, the CSV writer is used: a .csv name and comma-separated fields,
        // and no .txt file.
        prompter->filterIndexes << Exporters::Csv;
        trigger("FText");
        QVERIFY(!QFile::exists(out("liste.txt")));
        QVERIFY(readAll(out("liste.csv")).startsWith("001,1 franc Semeuse,1960,"));
    }

    // Each row pins the exact question text per writer. The text export's question has no trailing
    // " ?", the others do.
    void replacingAFile_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("text, OK") << QByteArray("FText") << "a.txt" << int(Answer::Ok)
                                  << "Remplacer le fichier \"a.txt\"" << true;
        QTest::newRow("text, Annuler") << QByteArray("FText") << "a.txt" << int(Answer::Cancel)
                                       << "Remplacer le fichier \"a.txt\"" << false;
        QTest::newRow("document, OK")
            << QByteArray("Word") << "a.doc" << int(Answer::Ok) << "Remplacer le fichier \"a.doc\" ?" << true;
        QTest::newRow("csv, Annuler") << QByteArray("FichierCSV2") << "a.csv" << int(Answer::Cancel)
                                      << "Remplacer le fichier \"a.csv\" ?" << false;
    }
    void replacingAFile()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, replaced);
        // The old content "ancien" is the marker: the file counts as replaced when its content
        // differs afterwards.
        writeFile(out(name), "ancien");
        prompter->files << out(name);
        prompter->answers << Answer(answer);
        trigger(action);
        QCOMPARE(prompter->shown.last().kind, Prompter::Kind::Warning);
        QCOMPARE(prompter->shown.last().text, question);
        QCOMPARE(readAll(out(name)) != "ancien", replaced);
        // The file is opened only when it was replaced.
        QCOMPARE(shell->opened.size(), replaced ? 1 : 0);
    }

    void replacedThenCancelledLeavesNoFile()
    {
        writeFile(out("page.html"), "ancien");
        prompter->files << out("page.html");
        prompter->answers << Answer::Ok;
        // After OK to the replace question, Escape closes the web options dialog. Neither the old
        // page nor a new one remains, and nothing is opened.
        const auto ran = whenModal<TExpForm>(
            [](TExpForm*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        trigger("PageWeb");
        QVERIFY(*ran);
        QVERIFY(!QFile::exists(out("page.html")));
        QVERIFY(shell->opened.isEmpty());
    }

    void csvOfAnEmptyFolderWritesNothing()
    {
        // Folder 2 holds no items. No CSV file is written, yet the path is still passed to the
        // shell, and one prompt with empty text is recorded.
        w->selectFolder(2);
        prompter->files << out("vide");
        trigger("FichierCSV2");
        QVERIFY(!QFile::exists(out("vide.csv")));
        QCOMPARE(shell->opened, QList<QUrl>{QUrl::fromLocalFile(out("vide.csv"))});
        QCOMPARE(prompter->shownTexts(), QStringList{QString()});
    }

    void spreadsheetIsWrittenThenOpened()
    {
        prompter->files << out("x");
        const auto ran = whenModal<TExForm>(
            [](TExForm*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        trigger("Excel");
        QVERIFY(*ran);
        // Only the first four bytes are compared, against a fixed signature.
        QCOMPARE(readAll(out("x.xls")).left(4), QByteArray("\xD0\xCF\x11\xE0"));
        QCOMPARE(shell->opened, QList<QUrl>{QUrl::fromLocalFile(out("x.xls"))});
    }

    void spreadsheetCancelledWritesNothing()
    {
        prompter->files << out("x");
        const auto ran = whenModal<TExForm>(
            [](TExForm*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        trigger("Excel");
        QVERIFY(*ran);
        // After Escape the output directory holds no file at all, not even a partial one.
        QCOMPARE(QDir(outDir()).entryList(QDir::Files), QStringList());
        QVERIFY(shell->opened.isEmpty());
    }

    // The package is a program: it is started, never handed to a viewer.
    void packageIsWrittenThenStarted()
    {
        // The package is built from a file that must sit beside the test programs; without it the
        // test stops with this message.
        QVERIFY2(QFile::exists(QCoreApplication::applicationDirPath() + "/Veraveri.000"),
                 "the viewer is built beside the programs");
        prompter->files << out("x");
        trigger("autonome2");
        // The written package must carry the executable permission and be started, not opened.
        QVERIFY(QFileInfo(out("x.exe")).isExecutable());
        QCOMPARE(shell->started, QStringList{out("x.exe")});
        QVERIFY(shell->opened.isEmpty());
    }

    // When nothing is selected the card option is disabled, so asking for it still gives the
    // folder page titled after the folder.
    void webPageFromTheButton_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("wantCard");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("nothing selected: folder page")
            << false << true << QByteArray("<title>France</title>");
        QTest::newRow("selected, folder page") << true << false << QByteArray("<title>France</title>");
        QTest::newRow("selected, card") << true << true << QByteArray("<title>5 francs 1960</title>");
    }
    void webPageFromTheButton()
    {
        QFETCH(bool, selected);
        QFETCH(bool, wantCard);
        QFETCH(QByteArray, title);
        // Row 1 is the item whose card title is "5 francs 1960".
        if (selected)
            selectRows(w->listView(), {1});
        // ".htm5" is not taken as the page's extension, so ".htm" is added: "page.htm5.htm".
        prompter->files << out("page.htm5");
        bool cardEnabled = false;
        const auto ran = answerWebOptions(wantCard, true, &cardEnabled);
        // The toolbar button, not an action, starts this export. The recorded filter index shows
        // that it opens the dialog on the web page filter.
        QTest::mouseClick(w->findChild<QToolButton*>("Exporte"), Qt::LeftButton, {}, QPoint(5, 5));
        // If the options dialog never ran, the failure message lists every prompt shown, so the
        // message that stopped the export is visible.
        QVERIFY2(*ran, qPrintable(prompter->shownTexts().join('|')));
        QCOMPARE(cardEnabled, selected);
        QCOMPARE(prompter->fileChoices.last().filterIndex, int(Exporters::WebPage));
        const QByteArray page = readAll(out("page.htm5.htm"));
        // The title line ends in CRLF; on failure the first 800 bytes of the page are shown.
        QVERIFY2(page.contains(title + "\r\n"), page.left(800).constData());
        QCOMPARE(shell->opened, QList<QUrl>{QUrl::fromLocalFile(out("page.htm5.htm"))});
    }

    void csvImportDetectsAndKeepsTheSeparator()
    {
        const QString source = out("source.csv");
        // ";" separates fields, and one field is quoted because it contains ";". Commas occur
        // inside fields, and the third line ends in an empty field.
        writeFile(source, "A1;\"x;y\";z,1\r\nA2;b;c;d,2,3\r\nA3;B;\r\n");
        prompter->files << source;
        prompter->texts << QStringLiteral("Importé");
        trigger("FichierCSV1");
        QCOMPARE(prompter->fileChoices.last().title, QStringLiteral("Importer"));
        // The import dialog opens on filter 2 with its own title; the folder name is then asked
        // with the shown title and text.
        QCOMPARE(prompter->fileChoices.last().filterIndex, 2);
        QCOMPARE(prompter->shown.last().title, QStringLiteral("Importer des données"));
        QCOMPARE(prompter->shown.last().text, QStringLiteral("Nom du dossier de destination :"));
        // The collection had four folders; the import adds one, which becomes the selected folder
        // in both the tree and the drop-down.
        QCOMPARE(w->tree().count(), 5);
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Importé"));
        QCOMPARE(w->folderDropDown()->currentText(), QStringLiteral("Importé"));
        // Only the file's rows, whatever folder was on screen before.
        const ItemList items = readList(c->data() + Cp1252::decode("Import\xE9") + ".pmf");
        QCOMPARE(captions(items), (QStringList{"A1", "A2", "A3"}));
        // Quotes are removed from "x;y", "z,1" stays one field, and the trailing empty field of
        // "A3;B;" gives no value.
        QCOMPARE(items[0].values(), (QList<QByteArray>{"x;y", "z,1"}));
        QCOMPARE(items[2].values(), QList<QByteArray>{"B"});
        QCOMPARE(w->itemModel()->rowCount(), 3);
        QCOMPARE(c->setting(Keys::ImportDir), outDir());
        // The separator found stays for the run: the CSV export uses it.
        prompter->files << out("retour");
        trigger("FichierCSV2");
        // The CSV export reuses ";" and quotes "x;y" again, so the first line comes back exactly
        // as imported.
        QVERIFY(readAll(out("retour.csv")).startsWith("A1;\"x;y\";z,1\r\n"));
    }

    // Every field of a line wider than the list gets a column, untitled, shown
    // and never stored; a new field takes its place after the fields.
    void wideCsvLineGetsUntitledColumns()
    {
        // The line gets A1 plus before+2 numbers, so before+3 fields and three columns past the
        // list. With 10 columns, for instance, columns 10 to 12 appear.
        const int before = w->itemModel()->columnCount();
        QByteArray line = "A1";
        for (int field = 1; field < before + 3; ++field)
            line += ";" + QByteArray::number(field);
        // Two lines alike, so that ";" is found as the separator.
        writeFile(out("large.csv"), line + "\r\n" + line + "\r\nA2;b\r\n");
        prompter->files << out("large.csv");
        prompter->texts << QStringLiteral("Large");
        trigger("FichierCSV1");
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Large"));
        QCOMPARE(w->itemModel()->columnCount(), before + 3);
        for (int column = before; column < before + 3; ++column) {
            QCOMPARE(w->itemModel()->headerData(column, Qt::Horizontal).toString(), QString());
            QVERIFY(!w->listView()->isColumnHidden(column));
            QCOMPARE(w->listView()->columnWidth(column), ColumnManager::kUntitledWidth);
        }
        // The CSV export writes a value per column of the list.
        prompter->files << out("retour");
        trigger("FichierCSV2");
        // Splitting on '\n' leaves the '\r' on the first line, so the export must match the source
        // line byte for byte.
        QCOMPARE(readAll(out("retour.csv")).split('\n').first(), line + "\r");
        // The field file is saved before addField, to show that adding a field rewrites it.
        const QByteArray fieldsBefore = readAll(c->data() + "Columns.pmm");

        QString error;
        // addField reports failure through its return value and fills error with the reason.
        QVERIFY2(w->columns()->addField({QStringLiteral("Atelier"), FieldDefinition::Text, 80}, &error),
                 qPrintable(error));
        // After the new field only one column is added past before: the three untitled columns are
        // gone and "Atelier" sits at index before.
        QCOMPARE(w->itemModel()->columnCount(), before + 1);
        QCOMPARE(w->itemModel()->headerData(before, Qt::Horizontal).toString(), QStringLiteral("Atelier"));
        QVERIFY(readAll(c->data() + "Columns.pmm") != fieldsBefore);
    }

    void importUnderATakenNameAsksAgain()
    {
        const QString source = out("source.pmf");
        writeFile(source, ListFile::serialize({coin("9", "Jeton", "")}));
        prompter->files << source << source;
        // "fRANCE" matches the existing France folder regardless of case. OK to the warning leads
        // to a second file dialog and the name "Jetons".
        prompter->texts << QStringLiteral("fRANCE") << QStringLiteral("Jetons");
        prompter->answers << Answer::Ok;
        trigger("DossierPelmora1");
        QVERIFY(prompter->shownTexts().contains(FolderImport::kNameInUse));
        QCOMPARE(prompter->fileChoices.size(), 2);
        QCOMPARE(w->selectedFolderName(), QStringLiteral("Jetons"));
        QCOMPARE(captions(w->itemModel()->items()), QStringList{"9"});
        // France's data file is untouched by the refused name.
        QCOMPARE(readAll(c->data() + "France.pmf"), c->france);
    }

    void importUnderATakenNameAnnulerStops()
    {
        prompter->files << out("s.pmf");
        prompter->texts << QStringLiteral("billets");
        prompter->answers << Answer::Cancel;
        trigger("DossierPelmora1");
        // Cancel ends the import after the name warning: no second file dialog and still four
        // folders.
        QCOMPARE(prompter->fileChoices.size(), 1);
        QCOMPARE(w->tree().count(), 4);
    }

    void badDataFileMakesNoFolder()
    {
        const QString source = out("faux.pmf");
        writeFile(source, "pas une liste");
        // The selected folder, the tree file and the absence of Faux.pmf together show that
        // nothing was created.
        const QString before = w->selectedFolderName();
        prompter->files << source;
        prompter->texts << QStringLiteral("Faux");
        trigger("DossierPelmora1");
        QVERIFY(prompter->shownTexts().contains(FolderImport::kBadDataFile));
        QCOMPARE(w->selectedFolderName(), before);
        QCOMPARE(readAll(c->data() + "Dossiers.pmd"), c->tree);
        QVERIFY(!QFile::exists(c->data() + "Faux.pmf"));
    }

    void exportCommandsNeedAFolder()
    {
        // Clearing the current tree item leaves no folder selected. The export button is then
        // disabled, and the action does not even open a file dialog.
        w->treeView()->setCurrentItem(nullptr);
        QCOMPARE(w->selectedFolder(), -1);
        QVERIFY(!w->findChild<QToolButton*>("Exporte")->isEnabled());
        prompter->files << out("rien");
        trigger("FText");
        QVERIFY(prompter->fileChoices.isEmpty());
    }

    // The real dialog shows the web page filter as written, and lists both
    // kinds of web page under it.
    void saveDialogListsWebPages()
    {
        // Two web pages with different suffixes and one text file; only the web pages may be
        // listed under the web page filter.
        for (const char* name : {"a.html", "b.htm", "c.txt"})
            writeFile(out(name), "x");
        QtPrompter real;
        Prompter::FileChoice choice;
        choice.title = QStringLiteral("Exporter");
        choice.dir = outDir();
        choice.filters = Exporters::filters();
        choice.filterIndex = Exporters::WebPage;
        QString shownFilter;
        QStringList listed;
        const auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
            shownFilter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
            auto* view = dialog->findChild<QListView*>("listView");
            // The names are sorted, so the comparison does not depend on the view's order.
            const auto names = [view] {
                QStringList found;
                for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                    found << view->model()->index(r, 0, view->rootIndex()).data().toString();
                found.sort();
                return found;
            };
            // The directory is read in the background; what it lists is compared below.
            [[maybe_unused]] const bool both = QTest::qWaitFor([&] { return names().size() >= 2; });
            listed = names();
            // Rejecting the dialog makes chooseFile return an empty string.
            dialog->reject();
        });
        QVERIFY(real.chooseFile(w.get(), choice).isEmpty());
        QVERIFY(*ran);
        QCOMPARE(shownFilter, QStringLiteral("Page Web (*.html, *.htm)"));
        QCOMPARE(listed, (QStringList{"a.html", "b.htm"}));
    }

    void saveDialogGivesTheFilterInForce()
    {
        // The real dialog, closed by the collector's keys.
        QtPrompter real;
        Prompter::FileChoice choice;
        choice.title = QStringLiteral("Exporter");
        choice.dir = outDir();
        choice.name = QStringLiteral("France");
        choice.filters = Exporters::filters();
        choice.filterIndex = Exporters::PlainText;
        QString shownFilter;
        const auto ran = whenModal<QFileDialog>([&](QFileDialog* dialog) {
            shownFilter = dialog->selectedNameFilter();
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            // The combo rows are one below the Exporters indexes, which is why 1 is subtracted
            // here and the choice reads back Csv.
            types->setCurrentIndex(Exporters::Csv - 1);
            // setCurrentIndex does not emit activated, which is sent only for user choices, so it
            // is emitted by hand for the dialog to take the new filter.
            emit types->activated(Exporters::Csv - 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        const QString chosen = real.chooseFile(w.get(), choice);
        QVERIFY(*ran);
        QCOMPARE(shownFilter, QStringLiteral("Document texte (*.txt)"));
        // The dialog returns the name without a suffix. chooseFile writes the filter in force back
        // into choice.filterIndex, and the command relies on that to pick the writer.
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("France"));
        QCOMPARE(choice.filterIndex, int(Exporters::Csv));
    }
};

// QTEST_MAIN creates a QApplication, which the window and dialogs need.
QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
