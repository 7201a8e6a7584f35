#include "dialogcontrols.h"
#include "fixedclock.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindowfixture.h"
#include "modalboxes.h"
#include "pdfprinter.h"
#include "pdftext.h"
#include "print/ui/tpreview.h"
#include "print/ui/tprintform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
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
        TPrintform* form = w->printOptions();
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
        QVERIFY(!form->run(QStringLiteral("France")));
        QVERIFY(*ran);
        // Closing the window cancels, and the options are remembered all the same.
        QCOMPARE(c->setting({"Software/Pelmora/Print", "addtitle_Checked", {}}), QStringLiteral("False"));
        QCOMPARE(c->setting({"Software/Pelmora/Print", "bord_Checked", {}}), QStringLiteral("False"));
        QCOMPARE(c->setting({"Software/Pelmora/Print", "fit_Checked", {}}), QStringLiteral("True"));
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

        for (const char* name :
             {"addtitle_Checked", "addnum_Checked", "adddate_Checked", "bord_Checked", "fit_Checked"})
            c->setSetting(name, stored, "Software/Pelmora/Print");
        c->setSetting("style_ItemIndex", QString::number(style), "Software/Pelmora/Print");
        startWindow();
        const auto ran = whenModal<TPrintform>([&](TPrintform* dialog) {
            for (const char* box : {"addtitle", "addnum", "adddate", "bord", "fit"})
                QCOMPARE(control<QCheckBox>(dialog, box)->isChecked(), checked);
            QCOMPARE(control<QComboBox>(dialog, "style")->currentIndex(), style);
            QCOMPARE(control(dialog, "style")->isEnabled(), checked);
            click(dialog, "OKButton");
        });
        QVERIFY(w->printOptions()->run("Billets"));
        QVERIFY(*ran);
        QCOMPARE(w->printOptions()->tableSettings().title, QStringLiteral("Billets"));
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
        m_printer->chooseAnswer = confirmed;
        startWindow();
        w->listView()->setFocus();
        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) { click(dialog, "OKButton"); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(*ran);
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
            QCOMPARE(preview->size(), QSize(681, 474));
            const QRectF page = preview->pageRect();
            QVERIFY(page.width() > 200 && page.height() > 100);
            QVERIFY(QRectF(preview->rect()).contains(page));
            // The page it draws holds ink: the title and the table.
            const QImage shot = preview->grab().toImage();
            int dark = 0;
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    dark += qGray(shot.pixel(x, y)) < 128;
            QVERIFY(dark > 50);
            preview->close();
        });
        w->findChild<QAction*>("Prvisualisation1")->trigger();
        QVERIFY(*ran);
        QVERIFY(!QFile::exists(pdf()));
    }

    void previewFromOptions()
    {
        startWindow();
        std::shared_ptr<bool> previewed;
        const auto ran = whenModal<TPrintform>([&previewed](TPrintform* dialog) {
            previewed = whenModal<TPreview>([](TPreview* preview) { preview->close(); });
            click(dialog, "bitbtn1");
            // The options dialog stays open once the preview is closed.
            QVERIFY(dialog->isVisible());
            dialog->close();
        });
        w->findChild<QAction*>("Listedeslmentsdudossier1")->trigger();
        QVERIFY(*ran);
        QVERIFY(previewed && *previewed);
        QCOMPARE(m_printer->chosen, 0);
        QVERIFY(!QFile::exists(pdf()));
    }

    void cardPrintedAtOnce()
    {
        startWindow();
        selectRows(w->listView(), {1});
        w->listView()->setFocus();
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
        m_printer->present = false;
        startWindow();
        m_printer->printer().setPageOrientation(QPageLayout::Portrait);
        addBuyEntry();
        w->findChild<QAction*>("ListeAacheter2")->trigger();
        QVERIFY(pdfLandscape(pdf()));
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("Pelmora 2004"));
        QVERIFY(text.contains("Marianne"));
        QVERIFY(QFile::remove(pdf()));

        const auto ran = whenModal<TPrintform>([](TPrintform* dialog) { click(dialog, "OKButton"); });
        w->findChild<QAction*>("Listedeslmentsdudossier1")->trigger();
        QVERIFY(*ran);
        QVERIFY(pdfLandscape(pdf()));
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
            emit menu->aboutToShow();
            const QStringList& names = QLatin1String(menuName) == "Imprimer1" ? menuActions : barActions;
            for (int i = 0; i < names.size(); ++i)
                QVERIFY2(w->findChild<QAction*>(names[i])->isEnabled() == enabled[i], qPrintable(names[i]));
        }
    }

    void setUpDialog()
    {
        startWindow();
        w->findChild<QAction*>("Configurationdelimpression1")->trigger();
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
        SystemPrinter system;
        system.printer().setOutputFileName(pdf());
        const auto ran = whenModal<QPrintDialog>([button](QPrintDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
        });
        QCOMPARE(system.choose(nullptr), chosen);
        QVERIFY(*ran);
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
    void addBuyEntry()
    {
        BuyEntry::Fields buy;
        buy.type = QStringLiteral("Marianne");
        w->buyView()->model()->setEntries({BuyEntry::build(buy, QStringLiteral("€"))});
    }
    QString pdf() const { return c->dir.filePath(QStringLiteral("printed.pdf")); }

    FixedClock m_clock;
    std::unique_ptr<PdfPrinter> m_printer;
};

QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
