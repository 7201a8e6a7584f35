/*
 * Drives the main window's printing through its menus, keys and dialogs. A PdfPrinter fixture
 * decides through its fields how the print dialog answers, and prints land in printed.pdf inside
 * the collection folder or in a file the prompter fixture hands out. whenModal arms a callback for
 * the next modal dialog of a given type and returns a shared flag that the test checks afterwards,
 * so each dialog is handled from inside its own event loop. The tests cover the options dialog and
 * its stored settings, the preview, prints made at once that ask for their own file, printing with
 * no printer and after a failed print, menu states, and the system dialogs reached through
 * SystemPrinter.
 */
#include "dialogcontrols.h"
#include "fixedclock.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindow/weblink.h"
#include "mainwindowfixture.h"
#include "modalboxes.h"
#include "pdfprinter.h"
#include "pdftext.h"
#include "print/ui/printcontroller.h"
#include "print/ui/tpreview.h"
#include "print/ui/tprintform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QtTest>

using modalboxes::whenModal;

class TestPrintWindows : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setInstance(&m_clock); }
    void cleanupTestCase() { Clock::setInstance(nullptr); }
    void init()
    {
        // pdf() reads the collection folder, so the window fixture is set up before the printer is
        // made. A new printer each time keeps orientation and output file from carrying over
        // between tests.
        setUpWindowFixture();
        m_printer = std::make_unique<PdfPrinter>(pdf());
    }
    void cleanup()
    {
        tearDownWindowFixture();
        m_printer.reset();
    }

    void optionsDefaultsAndStates()
    {
        startWindow();
        TPrintform* form = w->findChild<PrintController*>()->options();
        // The callback runs while form->run is blocked in the dialog's own loop.
        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Impression"));
            QCOMPARE(QApplication::focusWidget(), control(dialog, "addtitle"));
            QCOMPARE(control<QLineEdit>(dialog, "Title")->text(), QStringLiteral("France"));
            QCOMPARE(control<QComboBox>(dialog, "style")->currentText(), QStringLiteral("Double"));
            for (const char* box : {"addtitle", "addnum", "adddate", "bord", "fit"})
                QVERIFY2(control<QCheckBox>(dialog, box)->isChecked(), box);
            QVERIFY(control(dialog, "Title")->isEnabled());
            QVERIFY(control(dialog, "style")->isEnabled());
            // The space bar unticks the focused box, which disables its text box at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!control(dialog, "Title")->isEnabled());
            control(dialog, "bord")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!control(dialog, "style")->isEnabled());
            dialog->close();
        });
        // Closing the dialog rather than pressing OK makes run return false.
        QVERIFY(!form->run(QStringLiteral("France")));
        QVERIFY(*ran);
        // Closing the window cancels, and the options are remembered all the same.
        QCOMPARE(c->setting({"Software/Pelmora/Print", "addtitle_Checked", {}}), QStringLiteral("False"));
        QCOMPARE(c->setting({"Software/Pelmora/Print", "bord_Checked", {}}), QStringLiteral("False"));
        QCOMPARE(c->setting({"Software/Pelmora/Print", "fit_Checked", {}}), QStringLiteral("True"));
        // The settings read back follow the boxes as they were left: no title, no borders.
        const TablePrintSettings s = form->tableSettings();
        QVERIFY(!s.showTitle);
        QCOMPARE(s.borders, TablePrintSettings::Borders::None);
    }

    void optionsRememberedAcrossShows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("checked");

        QTest::newRow("Simple, unticked") << "False" << 0 << false;
        QTest::newRow("Double, ticked") << "True" << 1 << true;
        QTest::newRow("any case") << "fALSE" << 0 << false;
    }

    void optionsRememberedAcrossShows()
    {
        QFETCH(QString, stored);
        QFETCH(int, style);
        QFETCH(bool, checked);

        // All five boxes and the style index are stored before the window starts, so the dialog
        // loads them on its first show. The row "fALSE" shows that the stored value is read
        // without regard to case.
        for (const char* name :
             {"addtitle_Checked", "addnum_Checked", "adddate_Checked", "bord_Checked", "fit_Checked"})
            c->setSetting(name, stored, "Software/Pelmora/Print");
        c->setSetting("style_ItemIndex", QString::number(style), "Software/Pelmora/Print");
        startWindow();
        const auto ran = whenModal<TPrintform>([&](TPrintform* dialog) {
            for (const char* box : {"addtitle", "addnum", "adddate", "bord", "fit"})
                QCOMPARE(control<QCheckBox>(dialog, box)->isChecked(), checked);
            QCOMPARE(control<QComboBox>(dialog, "style")->currentIndex(), style);
            // The style combo is enabled only while its box is ticked.
            QCOMPARE(control(dialog, "style")->isEnabled(), checked);
            click(dialog, "OKButton");
        });
        // OK makes run return true, and the title passed to run replaces whatever title was
        // stored.
        QVERIFY(w->findChild<PrintController*>()->options()->run("Billets"));
        QVERIFY(*ran);
        QCOMPARE(w->findChild<PrintController*>()->options()->tableSettings().title, QStringLiteral("Billets"));
        // OK writes the style index back unchanged.
        QCOMPARE(c->setting({"Software/Pelmora/Print", "style_ItemIndex", {}}), QString::number(style));
    }

    // "&Imprimer" goes on to the system's print dialog; cancelling it prints nothing.
    void folderListPrint_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("printed") << true;
        QTest::newRow("print dialog cancelled") << false;
    }

    void folderListPrint()
    {
        QFETCH(bool, confirmed);
        // chooseAnswer is how the print dialog will answer.
        m_printer->chooseAnswer = confirmed;
        startWindow();
        w->listView()->setFocus();
        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) { click(dialog, "OKButton"); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(*ran);
        // The print dialog is asked once in both rows, but the PDF exists only if it was accepted.
        QCOMPARE(m_printer->chosen, 1);
        QCOMPARE(QFile::exists(pdf()), confirmed);
        if (!confirmed)
            return;
        const QString text = pdfPages(pdf()).join(u'\n');
        for (const char* shown : {"France", "07/03/2026", "1 franc Semeuse", "5 francs", "Page 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        QCOMPARE(pdfInfo(pdf(), "Title"), QStringLiteral("Impression - Pelmora 2004"));
    }

    void previewWindow()
    {
        startWindow();
        const auto ran = whenModal<TPreview>([](TPreview* preview) {
            QCOMPARE(preview->windowTitle(), QStringLiteral("Prévisualisation d'impression"));
            // The preview opens at a fixed size, and the page it shows must lie inside it.
            QCOMPARE(preview->size(), QSize(681, 474));
            const QRectF page = preview->pageRect();
            QVERIFY(page.width() > 200 && page.height() > 100);
            QVERIFY(QRectF(preview->rect()).contains(page));
            // The page it draws holds ink: the title and the table.
            const QImage shot = preview->grab().toImage();
            // Samples every second pixel in each direction and counts those darker than mid grey;
            // more than 50 means something was drawn on the page.
            int dark = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    dark += qGray(shot.pixel(x, y)) < 128;
            QVERIFY(dark > 50);
            preview->close();
        });
        w->findChild<QAction*>("Prvisualisation1")->trigger();
        QVERIFY(*ran);
        // Previewing writes nothing to the printer's file.
        QVERIFY(!QFile::exists(pdf()));
    }

    void previewFromOptions()
    {
        startWindow();
        std::shared_ptr<bool> previewed;
        const auto ran = whenModal<TPrintform>([&previewed](TPrintform* dialog) {
            // Armed from inside the options callback, so it catches the preview that bitbtn1 opens
            // while the options dialog is still running.
            previewed = whenModal<TPreview>([](TPreview* preview) { preview->close(); });
            click(dialog, "bitbtn1");
            // The options dialog stays open once the preview is closed.
            QVERIFY(dialog->isVisible());
            dialog->close();
        });
        w->findChild<QAction*>("Listedeslmentsdudossier1")->trigger();
        QVERIFY(*ran);
        QVERIFY(previewed && *previewed);
        // The print dialog was never reached.
        QCOMPARE(m_printer->chosen, 0);
        QVERIFY(!QFile::exists(pdf()));
    }

    void cardPrintedAtOnce()
    {
        startWindow();
        selectRows(w->listView(), {1});
        w->listView()->setFocus();
        // The card prints at once and asks the prompter for a file; the queued path is that
        // answer.
        prompter->files.enqueue(pdf());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("5 francs 1960"));
        QVERIFY(!pdfLandscape(pdf()));
        // The card's page is its own: the printer keeps the orientation it had.
        QCOMPARE(m_printer->printer().pageLayout().orientation(), QPageLayout::Landscape);
    }

    void cardPreviewed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("menu") << "Prvisualisationdelafiche1";
        QTest::newRow("toolbar, same name as the menu's print") << "Fichedellmentslectionn2";
        QTest::newRow("toolbar preview") << "Prvisualisationdelafiche2";
    }

    void cardPreviewed()
    {
        QFETCH(QString, action);
        startWindow();
        selectRows(w->listView(), {0});
        const auto ran = whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog* dialog) { dialog->close(); });
        w->findChild<QAction*>(action)->trigger();
        QVERIFY(*ran);
        QVERIFY(!QFile::exists(pdf()));
    }

    // The to-buy list turns the printer to landscape, and the folder list
    // printed next takes it.
    void landscapeStays()
    {
        // With no printer, the window leaves the orientation alone at startup (see
        // landscapeAtStartup), so the printer really starts out portrait.
        m_printer->present = false;
        startWindow();
        m_printer->printer().setPageOrientation(QPageLayout::Portrait);
        addBuyEntry();
        prompter->files.enqueue(pdf());
        w->findChild<QAction*>("ListeAacheter2")->trigger();
        QVERIFY(pdfLandscape(pdf()));
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("Pelmora 2004"));
        QVERIFY(text.contains("Marianne"));
        // Removed so that the next check reads only what the folder list writes.
        QVERIFY(QFile::remove(pdf()));

        // The folder list goes through the options and print dialogs to the same file, and comes
        // out landscape too.
        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) { click(dialog, "OKButton"); });
        w->findChild<QAction*>("Listedeslmentsdudossier1")->trigger();
        QVERIFY(*ran);
        QVERIFY(pdfLandscape(pdf()));
    }

    // After the folder list went to a PDF file in the print dialog, the
    // prints made at once ask for a file of their own.
    void atOncePrintsAskForTheirFile_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("named");

        QTest::newRow("to-buy list") << "buy" << true << "Liste à acheter.pdf"
                                     << "Marianne" << true;
        QTest::newRow("web list") << "web" << true << "Liens Web.pdf"
                                  << "Numista" << true;
        QTest::newRow("item card") << "card" << true << "Fiche 002.pdf"
                                   << "5 francs 1960" << true;
        QTest::newRow("to-buy list, no printer installed") << "buy" << false << "Liste à acheter.pdf"
                                                           << "Marianne" << true;
        QTest::newRow("to-buy list, dialog cancelled") << "buy" << true << "Liste à acheter.pdf"
                                                       << "" << false;
        QTest::newRow("item card, dialog cancelled") << "card" << true << "Fiche 002.pdf"
                                                     << "" << false;
    }

    void atOncePrintsAskForTheirFile()
    {
        QFETCH(QString, print);
        QFETCH(bool, present);
        QFETCH(QString, proposed);
        QFETCH(QString, shown);
        QFETCH(bool, named);

        m_printer->present = present;
        // dialogFile is the file the print dialog names as its output.
        m_printer->dialogFile = pdf();
        startWindow();
        addBuyEntry();
        addWebLink();
        // The folder list goes through the print dialog to printed.pdf first. Its bytes are kept
        // to show that the print made at once leaves that file alone.
        printFolderList();
        const QByteArray folderList = readAll(pdf());
        QVERIFY(folderList.startsWith("%PDF"));

        const QString chosen = c->dir.filePath(QStringLiteral("choisi.pdf"));
        // An empty name is the prompter's answer when the file dialog is cancelled; then no file
        // is written.
        prompter->files.enqueue(named ? chosen : QString());
        printAtOnce(print);
        // The print dialog was asked only once, for the folder list; the print made at once went
        // to the file dialog instead.
        QCOMPARE(m_printer->chosen, 1);
        QCOMPARE(prompter->fileChoices.size(), 1);
        const Prompter::FileChoice& choice = prompter->fileChoices[0];
        QVERIFY(choice.save);
        QCOMPARE(choice.title, QStringLiteral("Imprimer dans un fichier"));
        QCOMPARE(choice.name, proposed);
        // The file dialog opens in the collection folder and proposes the print's own name, not
        // printed.pdf.
        QCOMPARE(QDir(choice.dir), QDir(c->dir.path()));
        QCOMPARE(choice.filters, QStringList{"Document PDF (*.pdf)"});
        // The file dialog alone: no question, no error.
        QCOMPARE(prompter->shown.size(), 1);
        QCOMPARE(readAll(pdf()), folderList);
        QCOMPARE(QFile::exists(chosen), named);
        if (named)
            QVERIFY(pdfPages(chosen).join(u'\n').contains(shown));
        // The print dialog still offers the file it named.
        QCOMPARE(m_printer->printer().outputFileName(), pdf());
    }

    void atOncePrintAsksBeforeReplacing_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::newRow("Oui") << Prompter::Answer::Yes;
        QTest::newRow("Non") << Prompter::Answer::No;
    }

    void atOncePrintAsksBeforeReplacing()
    {
        QFETCH(Prompter::Answer, answer);
        startWindow();
        addBuyEntry();
        const QString named = c->dir.filePath(QStringLiteral("Liste à acheter.pdf"));
        writeFile(named, "ancien");
        prompter->files.enqueue(named);
        prompter->answers.enqueue(answer);
        printAtOnce(QStringLiteral("buy"));
        // First the file dialog, then the warning about replacing the file.
        QCOMPARE(prompter->shown.size(), 2);
        QCOMPARE(prompter->shown[1].kind, Prompter::Kind::Warning);
        QCOMPARE(prompter->shown[1].text,
                 QStringLiteral("Liste à acheter.pdf existe déjà.\nVoulez-vous le remplacer ?"));
        if (answer == Prompter::Answer::Yes)
            QVERIFY(pdfPages(named).join(u'\n').contains("Marianne"));
        else
            QCOMPARE(readAll(named), QByteArray("ancien"));
        // The chosen name is written, never printed.pdf.
        QVERIFY(!QFile::exists(pdf()));
    }

    // With no printer installed and no file named yet, the prints made at
    // once go through the print dialog, which offers their own file.
    void atOncePrintsWithoutPrinterOpenThePrintDialog_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("to-buy list") << "buy"
                                     << "Liste à acheter.pdf"
                                     << "Marianne";
        QTest::newRow("web list") << "web"
                                  << "Liens Web.pdf"
                                  << "Numista";
        QTest::newRow("item card") << "card"
                                   << "Fiche 002.pdf"
                                   << "5 francs 1960";
    }

    void atOncePrintsWithoutPrinterOpenThePrintDialog()
    {
        QFETCH(QString, print);
        QFETCH(QString, proposed);
        QFETCH(QString, shown);

        m_printer->present = false;
        // Cleared so that no file has been named yet when the print runs.
        m_printer->printer().setOutputFileName(QString());
        m_printer->dialogFile = pdf();
        startWindow();
        addBuyEntry();
        addWebLink();
        printAtOnce(print);
        QCOMPARE(m_printer->chosen, 1);
        // The print dialog is offered the print's own name in the home folder.
        QCOMPARE(m_printer->proposedFiles, QStringList{QDir::home().filePath(proposed)});
        QVERIFY(prompter->shown.isEmpty());
        QVERIFY(pdfPages(pdf()).join(u'\n').contains(shown));
    }

    // The to-buy list with no printer installed, the print dialog cancelled:
    // nothing fails, and the folder list then prints to the file named.
    void noPrinterToBuyThenFolderList()
    {
        m_printer->present = false;
        m_printer->printer().setOutputFileName(QString());
        startWindow();
        addBuyEntry();
        // The print dialog is refused for the to-buy list; no message follows.
        m_printer->chooseAnswer = false;
        printAtOnce(QStringLiteral("buy"));
        QCOMPARE(m_printer->chosen, 1);
        QVERIFY(prompter->shown.isEmpty());

        m_printer->chooseAnswer = true;
        m_printer->dialogFile = pdf();
        printFolderList();
        QVERIFY(prompter->shown.isEmpty());
        QVERIFY(pdfPages(pdf()).join(u'\n').contains("5 francs"));
    }

    // A print that failed leaves its printer refusing every change; the next
    // print starts from a sound one all the same, with the page chosen.
    void printAfterAFailedPrint_data()
    {
        QTest::addColumn<QString>("failedFile");
        QTest::newRow("no file named") << "";
        QTest::newRow("file in a missing folder") << "absent/liste.pdf";
    }

    void printAfterAFailedPrint()
    {
        QFETCH(QString, failedFile);
        m_printer->present = false;
        startWindow();
        addBuyEntry();
        m_printer->printer().setPageOrientation(QPageLayout::Portrait);
        m_printer->printer().setOutputFileName(QString());
        // Rows: no file named at all, or a file inside a folder that does not exist.
        m_printer->dialogFile = failedFile.isEmpty() ? QString() : c->dir.filePath(failedFile);
        if (failedFile.isEmpty()) {
            // What a print to no file leaves behind.
            QPainter painter;
            // A painter cannot begin on a printer with no output file, which leaves the printer as
            // a failed print does.
            QVERIFY(!painter.begin(&m_printer->printer()));
        } else {
            printAtOnce(QStringLiteral("buy"));
            // The failed print shows exactly one error, which is cleared so that the check after
            // the next print starts from nothing.
            QCOMPARE(prompter->shownTexts(),
                     QStringList{"L'impression n'a pas pu commencer.\nAucune imprimante n'est installée : "
                                 "installez-en une, ou choisissez « Imprimer dans un fichier (PDF) » dans la "
                                 "boîte de dialogue d'impression pour obtenir un fichier PDF."});
            QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Error);
            prompter->shown.clear();
        }

        m_printer->dialogFile = pdf();
        printFolderList();
        QVERIFY(prompter->shown.isEmpty());
        QVERIFY(pdfPages(pdf()).join(u'\n').contains("5 francs"));
        // Landscape only in the row where the to-buy print ran, since that list turns the printer
        // to landscape; in the other row the portrait page set above stays.
        QCOMPARE(pdfLandscape(pdf()), !failedFile.isEmpty());
    }

    void landscapeAtStartup_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("printer") << true;
        QTest::newRow("no printer") << false;
    }

    void landscapeAtStartup()
    {
        QFETCH(bool, present);
        m_printer->present = present;
        m_printer->printer().setPageOrientation(QPageLayout::Portrait);
        startWindow();
        // When a printer is present, the window turns it to landscape as it starts; without one,
        // the orientation is left as it was.
        QCOMPARE(m_printer->printer().pageLayout().orientation(),
                 present ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    void menuStates_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("buys");
        QTest::addColumn<QList<bool>>("enabled"); // card, folder, to-buy, web

        QTest::newRow("items, none selected")
            << "France" << false << false << QList<bool>{false, true, false, false};
        QTest::newRow("item selected, to-buy entry")
            << "France" << true << true << QList<bool>{true, true, true, false};
        QTest::newRow("empty folder")
            << "Billets" << false << false << QList<bool>{false, false, false, false};
    }

    void menuStates()
    {
        QFETCH(QString, folder);
        QFETCH(bool, select);
        QFETCH(bool, buys);
        QFETCH(QList<bool>, enabled);

        startWindow();
        w->selectFolder(w->tree().indexOfName(folder));
        if (select)
            selectRows(w->listView(), {0});
        if (buys) {
            addBuyEntry();
        }
        const QStringList menuActions{"Fichedellmentslectionn1", "Listedeslmentsdudossier1", "ListeAacheter2",
                                      "ListedesliensWeb1"};
        const QStringList barActions{"Fichedellmentslectionn2", "Contenududossier1", "ListeAacheter3",
                                     "ListedesliensWeb2"};
        for (const char* menuName : {"Imprimer1", "PopupMenu3"}) {
            auto* menu = w->findChild<QMenu*>(menuName);
            QVERIFY(menu);
            // Emitted by hand without opening the menu, and the enabled states are read right
            // after it.
            emit menu->aboutToShow();
            // PopupMenu3 holds the toolbar's actions, whose names differ from the menu's.
            const QStringList& names = QLatin1String(menuName) == "Imprimer1" ? menuActions : barActions;
            for (int i = 0; i < names.size(); ++i)
                QVERIFY2(w->findChild<QAction*>(names[i])->isEnabled() == enabled[i], qPrintable(names[i]));
        }
    }

    void setUpDialog()
    {
        startWindow();
        w->findChild<QAction*>("Configurationdelimpression1")->trigger();
        // setUps counts how often the page set-up was asked for.
        QCOMPARE(m_printer->setUps, 1);
    }

    // The system's own dialogs, closed by their own buttons.
    void systemPrintDialog_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Annuler") << QDialogButtonBox::Cancel << false;
        QTest::newRow("Imprimer") << QDialogButtonBox::Ok << true;
    }

    void systemPrintDialog()
    {
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(bool, chosen);
        // SystemPrinter opens the real QPrintDialog. With an output file already named, Ok accepts
        // it and choose returns true, while Cancel makes it return false.
        SystemPrinter system;
        system.printer().setOutputFileName(pdf());
        const auto ran = whenModal<QPrintDialog>([button](QPrintDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
        });
        QCOMPARE(system.choose(nullptr), chosen);
        QVERIFY(*ran);
    }

    // A print to no file leaves the system's printer active, refusing what
    // its dialog chooses; the dialog opened next works on a sound printer,
    // and the file typed in it takes the next print.
    void systemPrintDialogAfterAFailedPrint()
    {
        SystemPrinter system;
        system.printer().setOutputFormat(QPrinter::PdfFormat);
        system.printer().setOutputFileName(QString());
        system.printer().setPageOrientation(QPageLayout::Landscape);
        {
            QPainter painter;
            // Fails because no file is named.
            QVERIFY(!painter.begin(&system.printer()));
        }
        const auto ran = whenModal<QPrintDialog>([this](QPrintDialog* dialog) {
            // The file is the last of the printers offered.
            dialog->findChild<QComboBox*>(QStringLiteral("printers"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name && name->isEnabled());
            name->setFocus();
            // Ctrl+A selects the current name, so typing the path replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), pdf());
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QVERIFY(system.choose(nullptr));
        QVERIFY(*ran);
        // The typed file is now the printer's output, and the landscape orientation set before the
        // failure is kept in the printed page.
        QCOMPARE(system.printer().outputFileName(), pdf());
        QPainter painter;
        QVERIFY(painter.begin(&system.printer()));
        painter.drawText(100, 100, QStringLiteral("Marianne"));
        QVERIFY(painter.end());
        QVERIFY(pdfPages(pdf()).join(u'\n').contains("Marianne"));
        QVERIFY(pdfLandscape(pdf()));
    }

    void systemSetUpDialog()
    {
        SystemPrinter system;
        const auto ran = whenModal<QPageSetupDialog>([](QPageSetupDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        system.setUp(nullptr);
        QVERIFY(*ran);
    }

private:
    // The window active again once a dialog has closed, the keys to its list.
    void focusList()
    {
        w->activateWindow();
        // Waits until the window is active again, so the keys that follow reach its list.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->listView()->setFocus();
        QCOMPARE(QApplication::focusWidget(), w->listView());
    }
    // "Liste des éléments du dossier en cours..." by its key, then "&Imprimer" of the options.
    void printFolderList()
    {
        focusList();
        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) { click(dialog, "OKButton"); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(*ran);
    }
    // The card by its key, the lists through the "&Fichier" menu's letters.
    void printAtOnce(const QString& print)
    {
        focusList();
        if (print == u"card") {
            selectRows(w->listView(), {1});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
            return;
        }
        // "A&ffichage" shares the letter: each Alt+F opens the other menu.
        auto* fileMenu = w->findChild<QMenu*>("Fi");
        // At most three tries: Alt+F when no menu is open, Escape when the wrong one is. The loop
        // stops as soon as the file menu is the open popup.
        for (int i = 0; i < 3 && QApplication::activePopupWidget() != fileMenu; ++i) {
            if (QApplication::activePopupWidget())
                QTest::keyClick(keyboardOwner(), Qt::Key_Escape);
            else
                QTest::keyClick(keyboardOwner(), Qt::Key_F, Qt::AltModifier);
        }
        QCOMPARE(QApplication::activePopupWidget(), fileMenu);
        QTest::keyClick(keyboardOwner(), Qt::Key_I);
        QCOMPARE(QApplication::activePopupWidget(), w->findChild<QMenu*>("Imprimer1"));
        QTest::keyClick(keyboardOwner(), print == u"buy" ? Qt::Key_L : Qt::Key_W);
        // Waits until every menu has closed once the chosen print has started.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // An open menu holds the keyboard, as it does for the collector.
    static QWidget* keyboardOwner()
    {
        return QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                 : QApplication::focusWidget();
    }
    void addWebLink()
    {
        // The entry is set directly on the pane's model, without any dialog.
        w->webView()->model()->setEntries(
            {WebLink::build(QStringLiteral("Numista"), QStringLiteral("https://numista.example"),
                            QStringLiteral("Divers"), QString())});
    }
    void addBuyEntry()
    {
        BuyEntry::Fields buy;
        buy.type = QStringLiteral("Marianne");
        w->buyView()->model()->setEntries({BuyEntry::build(buy, QStringLiteral("€"))});
    }
    // Its name differs from the one the command-line tests use.
    QString pdf() const { return c->dir.filePath(QStringLiteral("printed.pdf")); }

    FixedClock m_clock;
    // Made in init after the window fixture and released in cleanup after the window is torn down.
    std::unique_ptr<PdfPrinter> m_printer;
};

QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
