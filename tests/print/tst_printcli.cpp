/*
 * Tests the command line's printing commands, run in process through CliCommands::run against a
 * Collection fixture made fresh for each test, with a French locale and a fixed clock set for the
 * whole run. run() wraps the arguments with --home and with --pdf pointing at out.pdf inside the
 * collection folder, and captures the exit code and both streams. The PDF is then read back with
 * pdfinfo and pdftotext. Two tests instead start the built program as a separate process, one with
 * no display variables and one under a file size limit. Refusals and usage errors are checked for
 * their code and message, and for leaving no PDF.
 */
#include "cli/commandline.h"
#include "collectionfixture.h"
#include "filesizelimit.h"
#include "fixedclock.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/weblink.h"
#include "pdftext.h"

#include <QTextStream>
#include <QtTest>

namespace {

struct Result
{
    int code = -1;
    QString out;
    QString err;
};

// Builds count coins whose references are padded to three digits (7 gives "007") and serializes
// them in the list file format.
QByteArray items(int count)
{
    ItemList list;
    for (int i = 1; i <= count; ++i)
        list << coin(QByteArray::number(i).rightJustified(3, '0').constData(), "Semeuse", "1 \x80");
    return ListFile::serialize(list);
}

} // namespace

class TestPrintCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // The fixed clock stays installed until cleanupTestCase clears it, so the printed date can
        // be checked as a constant.
        Clock::setInstance(&m_clock);
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }
    // A new collection for each test, so one test's out.pdf and list files never reach the next.
    void init() { m_c = std::make_unique<Collection>(); }
    void cleanup() { m_c.reset(); }

    void folderListDefaults()
    {
        // The folder name in lower case is accepted for the France folder.
        const Result r = run({"print", "france"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QVERIFY(pdfLandscape(pdf()));
        QCOMPARE(pdfInfo(pdf(), "Title"), QStringLiteral("Impression - Pelmora 2004"));
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("France"));
        QVERIFY(text.contains("07/03/2026"));
        QVERIFY(text.contains("Page 1"));
        for (const char* shown : {"001", "002", "003", "1 franc Semeuse", "Pièce", "12,5 €"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        // The photo and remarks columns are left out.
        QVERIFY(!text.contains("Photo"));
        QVERIFY(!text.contains("Remarques"));
    }

    void folderListOptions()
    {
        const Result r = run({"print", "France", "--title", "Mes pièces", "--no-date", "--no-page-numbers",
                              "--borders", "none"});
        QCOMPARE(r.code, 0);
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("Mes pièces"));
        QVERIFY(!text.contains("07/03/2026"));
        QVERIFY(!text.contains("Page 1"));
        // The second run writes over out.pdf with --force, and with --no-title no line may hold
        // the folder name alone.
        QCOMPARE(run({"print", "France", "--no-title", "--force"}).code, 0);
        QVERIFY(!pdfPages(pdf()).join(u'\n').contains(
            QRegularExpression("^\\s*France\\s*$", QRegularExpression::MultilineOption)));
    }

    void everyItemPrinted()
    {
        // 500 items run over several pages. "Semeuse" must appear exactly 500 times in all, and
        // every padded reference at least once.
        writeFile(m_c->data() + "Billets.pmf", items(500));
        QCOMPARE(run({"print", "Billets"}).code, 0);
        const QStringList pages = pdfPages(pdf());
        QVERIFY(pages.size() > 1);
        const QString text = pages.join(u'\n');
        QCOMPARE(text.count("Semeuse"), 500);
        for (int i = 1; i <= 500; ++i)
            QVERIFY(text.contains(QString::number(i).rightJustified(3, u'0')));
    }

    // The program itself paints without a display of its own.
    void programWritesPdf()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables gone, the child process has no display named to it.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(env);
        program.start(PELMORA_CLI, {"--home", m_c->dir.path(), "print", "France", "--pdf", pdf()});
        // Waits at most 60 seconds for the child.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(pdfPages(pdf()).join(u'\n').contains("1 franc Semeuse"));
    }

    // A full disk: the command fails and leaves no PDF claiming to be whole.
    void fullDiskWritesNoPdf()
    {
        QProcess program;
        limitFileSize(program, 2048);
        // Under the limit of 2048 set on the child just above, the command must exit with 1, say
        // the file is too big, and leave no out.pdf behind.
        program.start(PELMORA_CLI, {"--home", m_c->dir.path(), "print", "France", "--pdf", pdf()});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 1);
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(err.contains("le fichier est trop grand"), err.constData());
        QVERIFY(!QFile::exists(pdf()));
    }

    void card()
    {
        // Reference "2" picks the second coin. Its card is a portrait page, and since the coin has
        // no photo, there is no photo heading.
        QCOMPARE(run({"print-card", "France", "2"}).code, 0);
        QVERIFY(!pdfLandscape(pdf()));
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains("5 francs 1960"));
        QVERIFY(text.contains("Informations générales :"));
        QVERIFY(!text.contains("Photo :"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("entry");

        QTest::newRow("to buy") << "print-tobuy"
                                << "Pelmora 2004"
                                << "Marianne";
        QTest::newRow("web links") << "print-links"
                                   << "Liste des liens Web - Pelmora 2004"
                                   << "numista.com";
    }

    void lists()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, entry);

        BuyEntry::Fields buy;
        buy.type = "Marianne";
        buy.annee = "1999";
        buy.pays = "France";
        // Both list files are written in every row, so each command runs with the other list
        // present too.
        writeFile(m_c->data() + "Achats.pmb", ListFile::serialize({BuyEntry::build(buy, "€")}));
        writeFile(m_c->data() + "Urls.pml",
                  ListFile::serialize({WebLink::build("Numista", "https://numista.com", "Divers", "")}));
        QCOMPARE(run({command}).code, 0);
        QVERIFY(pdfLandscape(pdf()));
        const QString text = pdfPages(pdf()).join(u'\n');
        QVERIFY(text.contains(title));
        QVERIFY(text.contains(entry));
        QVERIFY(text.contains("07/03/2026"));
    }

    // Where the window has the command disabled, nothing is written.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");

        QTest::newRow("unknown folder")
            << QStringList{"print", "Asie"} << "Le dossier \"Asie\" n'existe pas.";
        QTest::newRow("empty folder")
            << QStringList{"print", "Euros"} << "Le dossier \"Euros\" est vide : il n'y a rien à imprimer.";
        QTest::newRow("card of an empty folder")
            << QStringList{"print-card", "Euros", "1"}
            << "Le dossier \"Euros\" est vide : il n'y a rien à imprimer.";
        QTest::newRow("unknown reference") << QStringList{"print-card", "France", "7"}
                                           << "Le dossier \"France\" n'a pas d'élément de référence \"7\".";
        QTest::newRow("empty to-buy list")
            << QStringList{"print-tobuy"} << "La liste À acheter est vide : il n'y a rien à imprimer.";
        QTest::newRow("empty web list")
            << QStringList{"print-links"} << "La liste des liens Web est vide : il n'y a rien à imprimer.";
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);

        // Each refusal exits with 1, writes exactly the expected message to the error stream, and
        // creates no PDF.
        const Result r = run(args);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.trimmed(), message);
        QVERIFY(!QFile::exists(pdf()));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");

        QTest::newRow("no pdf") << QStringList{"--home", "x", "print", "France"};
        QTest::newRow("bad borders") << QStringList{"print", "France",    "--pdf",
                                                    "a.pdf", "--borders", "triple"};
        QTest::newRow("pdf on another command") << QStringList{"folders", "--pdf", "a.pdf"};
        QTest::newRow("card without reference") << QStringList{"print-card", "France", "--pdf", "a.pdf"};
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QString out, err;
        QTextStream o(&out), e(&err);
        // Called directly rather than through run(), so no --home or --pdf is added; every row
        // must come back as a usage error.
        QCOMPARE(CliCommands::run(args, o, e), int(CliCommands::UsageError));
    }

private:
    QString pdf() const { return m_c->dir.filePath("out.pdf"); }

    Result run(const QStringList& args) const
    {
        Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        // --home goes before the test's own arguments and --pdf after them.
        r.code = CliCommands::run(QStringList{"--home", m_c->dir.path()} + args + QStringList{"--pdf", pdf()},
                                  out, err);
        // Flushed so both strings hold all the output before r is returned.
        out.flush();
        err.flush();
        return r;
    }

    FixedClock m_clock;
    std::unique_ptr<Collection> m_c;
};

QTEST_MAIN(TestPrintCli)
#include "tst_printcli.moc"
