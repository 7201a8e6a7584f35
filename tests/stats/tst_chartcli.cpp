/*
 * Runs the chart and stats-report commands through runCli against a fresh collection fixture, then
 * checks the exit code, the stderr text and the PNG or PDF written. Each test first writes its
 * folder tree and folder files into the fixture directory, then calls the command, and file()
 * places every output in that same directory. In the cases shown, a refused command line ends with
 * code 2 and a message, and a failure on the data ends with code 1 and no output file. The last
 * two tests start the built program as a separate process with no display, to check that it draws
 * and stays silent on its own.
 */
#include "../print/pdftext.h"
#include "clirun.h"
#include "collectionfixture.h"
#include "imagepixels.h"
#include "scriptedrandom.h"
#include "stats/chartseries.h"
#include "stats/collectionstatistics.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// pelmora-cli chart and stats-report over France { Francs, Euros }, Billets,
// whose France holds three coins of one copy each.
class TestChartCli : public QObject
{
    Q_OBJECT

private slots:
    // Amounts and percentages in the expected texts use French formatting, such as a decimal
    // comma, so the default locale is set once for the whole run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    // QtTest calls init before every test function and every data row, so each row starts from a
    // new fixture without the files an earlier row wrote.
    void init()
    {
        m_c = std::make_unique<Collection>();
        m_random = std::make_unique<ScriptedRandom>();
    }
    // Both fixtures are dropped after each row, and init builds them again.
    void cleanup()
    {
        m_random.reset();
        m_c.reset();
    }

    void drawsEachChart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("repartition") << "repartition";
        QTest::newRow("objets") << "objets";
        QTest::newRow("valeur") << "valeur";
    }
    void drawsEachChart()
    {
        QFETCH(QString, kind);
        // Without --width and --height the chart comes out at 700 by 460 pixels.
        const CliResult flat = runCli({"chart", kind, "--png", file("flat.png")});
        QCOMPARE(flat.err, QString());
        QCOMPARE(flat.code, 0);
        const QImage image(file("flat.png"));
        QCOMPARE(image.size(), QSize(700, 460));
        // Both option spellings are accepted here: a separate value after --width and an attached
        // one in --height=200.
        QCOMPARE(
            runCli({"chart", kind, "--png", file("deep.png"), "--3d", "--width", "300", "--height=200"}).code,
            0);
        const QImage deep(file("deep.png"));
        QCOMPARE(deep.size(), QSize(300, 200));
        // The 3D picture must differ from the flat one shrunk to the same size, so --3d changes
        // the drawing and not only the scale.
        QVERIFY(deep != image.scaled(300, 200));
    }

    // Eight folders make two pages; a page beyond them is refused.
    void pages()
    {
        QString tree;
        for (int i = 1; i <= 8; ++i)
            tree += QStringLiteral("D%1\r\n").arg(i);
        // Eight CRLF-ended lines, one per folder, are encoded as Latin-1; only D1 gets a file, and
        // the other folders stay without one.
        writeFile(m_c->data() + "Dossiers.pmd", tree.toLatin1());
        writeFile(m_c->data() + "D1.pmf", m_c->france);
        QCOMPARE(runCli({"chart", "objets", "--png", file("1.png")}).code, 0);
        // At seven folders a page, page 1 holds D1 to D7 and page 2 only D8, so the two pictures
        // differ.
        QCOMPARE(runCli({"chart", "objets", "--png", file("2.png"), "--page", "2"}).code, 0);
        QVERIFY(QImage(file("1.png")) != QImage(file("2.png")));
        // Page 3 is past the last one: it gives exit code 1, names the page count in the message
        // and writes no file.
        const CliResult third = runCli({"chart", "objets", "--png", file("3.png"), "--page", "3"});
        QCOMPARE(third.code, 1);
        QCOMPARE(third.err, QString("Le graphique n'a que 2 page(s).\n"));
        QVERIFY(!QFile::exists(file("3.png")));
    }

    // Each page of the pie shows its folders at their share of the whole, the
    // others as one grey slice, every mark within the picture.
    void pagedPieShowsTheOtherFolders_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("options");
        QTest::newRow("first page") << 1 << "";
        QTest::newRow("second page") << 2 << "";
        QTest::newRow("second page in 3D") << 2 << "--3d";
    }
    void pagedPieShowsTheOtherFolders()
    {
        QFETCH(int, page);
        QFETCH(QString, options);
        QString tree;
        // With twelve folders that are each a copy of the France file, page 1 shows seven of them
        // and a grey slice for the other five, and page 2 shows the last five and a grey slice for
        // the first seven.
        for (int i = 1; i <= 12; ++i) {
            tree += QStringLiteral("Monnaies de France %1\r\n").arg(i);
            writeFile(m_c->data() + QStringLiteral("Monnaies de France %1.pmf").arg(i), m_c->france);
        }
        writeFile(m_c->data() + "Dossiers.pmd", tree.toLatin1());
        QStringList args{
            "chart", "repartition", "--png", file("pie.png"), "--page", QString::number(page), "--width",
            "420",   "--height",    "300"};
        if (!options.isEmpty())
            args << options;
        const CliResult r = runCli(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QImage image(file("pie.png"));
        // More than 1000 pixels of the others' colour means the grey slice for the folders off
        // this page is drawn at a visible size.
        QVERIFY(pixelsOf(image, ChartSeries::kOthersColour) > 1000);
        // Pixels of this colour are taken as the drawn marks, and their bounding box must lie at
        // least one pixel inside the picture on every side.
        const QRect marks = boundsOf(image, QColor(255, 255, 225));
        QVERIFY(!marks.isEmpty());
        QVERIFY(image.rect().adjusted(1, 1, -1, -1).contains(marks));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("no file") << QStringList{"chart", "objets"} << 2
                                 << "La commande chart attend --png FICHIER.";
        QTest::newRow("unknown chart") << QStringList{"chart", "camembert", "--png", "x.png"} << 2
                                       << "La commande chart attend repartition, objets ou valeur.";
        QTest::newRow("width too small")
            << QStringList{"chart", "objets", "--png", "x.png", "--width", "5"} << 2
            << "L'option --width attend un nombre de pixels de 100 à 10000.";
        // Page numbers count from 1 on the command line, so 0 is refused with code 2.
        QTest::newRow("page zero") << QStringList{"chart", "objets", "--png", "x.png", "--page", "0"} << 2
                                   << "L'option --page attend un numéro de page d'au moins 1.";
        // --png is refused on any other command, such as stats.
        QTest::newRow("png elsewhere") << QStringList{"stats", "--png", "x.png"} << 2
                                       << "L'option --png ne sert qu'à la commande chart.";
        QTest::newRow("report without pdf")
            << QStringList{"stats-report"} << 2 << "Les commandes d'impression attendent --pdf FICHIER.";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCli(args);
        QTEST(r.code, "code");
        QFETCH(QString, error);
        // Only the start of stderr is fixed: the message and its line end, whatever may follow
        // them.
        QVERIFY2(r.err.startsWith(error + u'\n'), qPrintable(r.err));
    }

    // The charts word the lack of objects their own way; the report as the statistics do.
    void nothingToDraw_data()
    {
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("report");
        // An empty tree file has no folder at all, and both commands give the statistics'
        // no-folder text.
        QTest::newRow("no folder") << QByteArray() << CollectionStatistics::kNoFolder
                                   << CollectionStatistics::kNoFolder;
        // A folder listed in the tree without its file leaves no object, and here the chart and
        // the report each use their own text.
        QTest::newRow("no object") << QByteArray("Vide\r\n") << ChartSeries::kNoObject
                                   << CollectionStatistics::kNoObject;
    }
    void nothingToDraw()
    {
        QFETCH(QByteArray, tree);
        writeFile(m_c->data() + "Dossiers.pmd", tree);
        const CliResult chart = runCli({"chart", "repartition", "--png", file("x.png")});
        QCOMPARE(chart.code, 1);
        QTEST(chart.err.trimmed(), "chart");
        const CliResult report = runCli({"stats-report", "--pdf", file("x.pdf")});
        QCOMPARE(report.code, 1);
        QTEST(report.err.trimmed(), "report");
        // Neither command leaves a file behind when it has nothing to show.
        QVERIFY(!QFile::exists(file("x.png")));
        QVERIFY(!QFile::exists(file("x.pdf")));
    }

    void reportPage()
    {
        // Billets gets a one-item file next to the fixture's France folder.
        writeFile(m_c->data() + "Billets.pmf", ListFile::serialize({coin("010", "Billet", "5 \x80")}));
        const CliResult r = runCli({"stats-report", "--pdf", file("report.pdf")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        // The whole report fits on one portrait A4 page.
        QCOMPARE(pdfInfo(file("report.pdf"), "Pages"), QString("1"));
        QVERIFY(pdfInfo(file("report.pdf"), "Page size").contains("(A4)"));
        QVERIFY(!pdfLandscape(file("report.pdf")));
        const QString text = pdfPages(file("report.pdf")).join(u'\n');
        // France's three objects and the one Billet make 4 objects: France holds 3 of 4, which is
        // 75 %, and Billets 1 of 4, which is 25 %.
        for (const char* shown :
             {"Statistiques de collection", "Statistiques générales :",
              "Nombre total d'objets de collection :", "Nombre de catégories d'objets :",
              "Valeur totale de la collection :", "Pourcentages :", "20 €", "France 75 %", "Billets 25 %"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        // \s+ lets any run of spaces or line breaks stand between the label and the figure, and \b
        // keeps 4 from matching the start of a longer number such as 40.
        QVERIFY(text.contains(QRegularExpression("objets de collection :\\s+4\\b")));
        QVERIFY(text.contains(QRegularExpression("catégories d'objets :\\s+4\\b")));
    }

    // The end-to-end case: the program itself draws without a display.
    void programDrawsWithoutDisplay()
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform and display variables are removed so the program runs as it would with no
        // graphical session at hand.
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        // PELMORA_HOME points the program at the fixture's collection.
        env.insert("PELMORA_HOME", m_c->dir.path());
        // The fixture's amounts are written with a decimal comma.
        env.insert("LC_ALL", "fr_FR.UTF-8");
        cli.setProcessEnvironment(env);
        cli.start(PELMORA_CLI, {"chart", "valeur", "--3d", "--png", file("prog.png")});
        QVERIFY(cli.waitForFinished());
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        // The separate program also keeps the default size of 700 by 460.
        QCOMPARE(QImage(file("prog.png")).size(), QSize(700, 460));
    }

    // Run without a session, the drawing commands write nothing on stderr,
    // and leave no runtime directory behind.
    void programStaysSilentWithoutSession_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("chart") << QStringList{"chart", "repartition", "--png", "prog.png"};
        QTest::newRow("stats-report") << QStringList{"stats-report", "--pdf", "prog.pdf"};
    }
    void programStaysSilentWithoutSession()
    {
        QFETCH(QStringList, args);
        QTemporaryDir temporary;
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        // With no runtime directory and TMPDIR pointed at an empty temporary directory, any file
        // the program left there shows up in the listing below.
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", temporary.path());
        env.insert("PELMORA_HOME", m_c->dir.path());
        env.insert("LC_ALL", "fr_FR.UTF-8");
        cli.setProcessEnvironment(env);
        // The output names in args are relative, so this working directory puts them in the
        // fixture directory where file() looks for them.
        cli.setWorkingDirectory(m_c->dir.path());
        cli.start(PELMORA_CLI, args);
        QVERIFY(cli.waitForFinished());
        // Nothing at all may be written on stderr, warnings included.
        QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(QFile::exists(file(args.last())));
        // Hidden entries are listed too, so a dot-file left in TMPDIR also fails the test.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

private:
    // Returns the absolute path of name inside the fixture's directory, where outputs and folder
    // files all go.
    QString file(const QString& name) const { return m_c->dir.path() + u'/' + name; }

    std::unique_ptr<Collection> m_c;
    std::unique_ptr<ScriptedRandom> m_random;
};

QTEST_MAIN(TestChartCli)
#include "tst_chartcli.moc"
