/*
 * Runs the command line's export and import through CliCommands::run against the fixture's
 * collection. Each Result holds the exit code and the output and error text. init gives every test
 * a fresh Collection and an empty temporary output folder. The rows check which file each format
 * writes and how --force replaces an old export only with a whole new one. They also check which
 * --fields lists are refused and how import reports bad files without creating a folder.
 */
#include "cli/commandline.h"
#include "collectionfixture.h"
#include "export/exporters.h"
#include "export/folderimport.h"
#include "filesizelimit.h"
#include "xlsreader.h"

#include <QTextStream>
#include <QtTest>

namespace {

struct Result
{
    // -1 until run stores the code returned by CliCommands::run.
    int code = -1;
    QString out;
    QString err;
};

} // namespace

// pelmora-cli's export and import, on the collection of the fixture.
class TestExportCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<Collection> c;
    // Output folder, kept apart from the collection's own folder.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString out(const QString& name) const { return m_dir->filePath(name); }

    Result run(QStringList args) const
    {
        // --home is put first so the command works on the fixture's collection.
        args = QStringList{"--home", c->dir.path()} + args;
        Result r;
        QTextStream o(&r.out);
        QTextStream e(&r.err);
        r.code = CliCommands::run(args, o, e);
        // Flushed before returning; text still buffered in the streams would otherwise be missing
        // from out and err.
        o.flush();
        e.flush();
        return r;
    }

private slots:
    void init()
    {
        // init runs before each test, so no test sees files or changes left by another.
        c = std::make_unique<Collection>();
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void exportFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        // The extension is appended even when the name ends in another case of it: inv.TXT becomes
        // inv.TXT.txt, and page.htm5 becomes page.htm5.htm.
        QTest::newRow("txt, upper case") << "txt"
                                         << "inv.TXT"
                                         << "inv.TXT.txt"
                                         << QByteArray("R\xE9"
                                                       "f. ");
        // csv rows start directly with the first item, with no header line.
        QTest::newRow("csv") << "csv"
                             << "inv"
                             << "inv.csv" << QByteArray("001,1 franc Semeuse,1960,");
        QTest::newRow("doc") << "doc"
                             << "inv"
                             << "inv.doc" << QByteArray("{\\rtf1");
        QTest::newRow("html, htm5") << "html"
                                    << "page.htm5"
                                    << "page.htm5.htm" << QByteArray("<html>\r\n");
        // An empty start matches any file; the pmf row instead compares the whole file with the
        // fixture's france data.
        QTest::newRow("pmf") << "pmf"
                             << "copie"
                             << "copie.pmf" << QByteArray();
    }
    void exportFormats()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        const Result r = run({"export", "france", "--format", format, "--out", out(name)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        // On failure the first 60 bytes of the file are printed.
        QVERIFY2(readAll(out(written)).startsWith(start), readAll(out(written)).left(60).constData());
        if (format == u"pmf")
            QCOMPARE(readAll(out(written)), c->france);
    }

    void existingFileNeedsForce()
    {
        writeFile(out("inv.txt"), "ancien");
        Result r = run({"export", "France", "--format", "txt", "--out", out("inv")});
        QCOMPARE(r.code, 1);
        // Without --force the command exits with 1 and names the file, and the old content stays.
        QCOMPARE(r.err, QStringLiteral("Remplacer le fichier \"inv.txt\"\n"));
        QCOMPARE(readAll(out("inv.txt")), QByteArray("ancien"));
        r = run({"export", "France", "--format", "txt", "--out", out("inv"), "--force"});
        QCOMPARE(r.code, 0);
        QVERIFY(readAll(out("inv.txt")) != "ancien");
    }

    // --force replaces the old export only with a complete new one; an empty
    // folder's CSV replaces it with nothing, as the window does.
    void forceKeepsTheOldFileUntilTheNewIsWhole_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("oldKept");
        QTest::newRow("txt, disk full") << "txt" << "France" << "inv.txt" << 1 << true;
        QTest::newRow("pmf, disk full") << "pmf" << "France" << "inv.pmf" << 1 << true;
        QTest::newRow("csv, empty folder") << "csv" << "Euros" << "inv.csv" << 0 << false;
    }
    void forceKeepsTheOldFileUntilTheNewIsWhole()
    {
        QFETCH(QString, format);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(bool, oldKept);
        writeFile(out(file), "ancien");
        // The code comes back as text because the run happens inside underFileSizeLimit, whose
        // callback returns a QByteArray.
        const QByteArray answer = underFileSizeLimit(10, [&] {
            const Result r = run({"export", folder, "--format", format, "--out", out("inv"), "--force"});
            return QByteArray::number(r.code);
        });
        QCOMPARE(answer, QByteArray::number(code));
        QCOMPARE(QFile::exists(out(file)), oldKept);
        if (oldKept)
            QCOMPARE(readAll(out(file)), QByteArray("ancien"));
        // Only the expected file, or nothing, is left in the folder, so no partial new file
        // remains beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), oldKept ? QStringList{file} : QStringList());
    }

    void itemCardAndNoPhotos()
    {
        // --item 002 exports a single item's card, titled with that item's caption and year.
        Result r = run({"export", "France", "--format", "html", "--out", out("c"), "--item", "002"});
        QCOMPARE(r.code, 0);
        QVERIFY(readAll(out("c.htm")).contains("<title>5 francs 1960</title>\r\n"));
        // An unknown item exits with 1 and writes no file.
        r = run({"export", "France", "--format", "html", "--out", out("d"), "--item", "999"});
        QCOMPARE(r.code, 1);
        QVERIFY(!QFile::exists(out("d.htm")));
        r = run({"export", "France", "--format", "txt", "--out", out("e"), "--no-photos"});
        // --no-photos with txt exits with 2, a code apart from the 1 of a failed export.
        QCOMPARE(r.code, 2);
    }

    void emptyFolderWritesNoCsv()
    {
        const Result r = run({"export", "Euros", "--format", "csv", "--out", out("x")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        // Code 0 and no error text: writing no CSV for an empty folder counts as success.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    void spreadsheetAndPackage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QString>("err");
        QTest::newRow("xls, every field")
            << QStringList{"--format", "xls"} << "x.xls" << QByteArray("\xD0\xCF\x11\xE0") << QString();
        QTest::newRow("xls, two fields") << QStringList{"--format", "xls", "--fields", "Type,Réf."} << "x.xls"
                                         << QByteArray("\xD0\xCF\x11\xE0") << QString();
        QTest::newRow("xls, unknown field") << QStringList{"--format", "xls", "--fields", "Type,Photo"}
                                            << "x.xls" << QByteArray() << "Champ inconnu : Photo.\n";
        QTest::newRow("exe") << QStringList{"--format", "exe"} << "x.exe"
                             << QByteArray("\x7F"
                                           "ELF")
                             << QString();
    }
    void spreadsheetAndPackage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(QByteArray, start);
        QFETCH(QString, err);
        const Result r = run(QStringList{"export", "France", "--out", out("x")} + args);
        QCOMPARE(r.err, err);
        // The code is 0 with no error text and 1 when an error is expected.
        QCOMPARE(r.code, err.isEmpty() ? 0 : 1);
        QCOMPARE(readAll(out(file)).left(start.size()), start);
        // A package must also be marked executable.
        if (err.isEmpty() && file.endsWith(".exe"))
            QVERIFY(QFileInfo(out(file)).isExecutable());
    }

    // The columns come in the options dialog's order, as the window writes
    // them, whatever order --fields names them in.
    void fieldsInTheDialogsOrder()
    {
        const Result r = run({"export", "France", "--out", out("x"), "--format", "xls", "--fields", "Type,Réf."});
        QCOMPARE(r.code, 0);
        // The first row of the sheet holds the column captions.
        const QList<QStringList> rows = sheetTexts(readWorkbook(out("x.xls")));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first(), (QStringList{"Réf.", "Type"}));
    }

    void importKinds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        // A semicolon-separated csv imports into the new folder Neuf.
        QTest::newRow("csv") << "a.csv" << QByteArray("A;1\r\nB;2\r\n") << "Neuf" << 0 << QString();
        QTest::newRow("pmf") << "a.pmf" << ListFile::serialize({coin("7", "x", "")}) << "Neuf" << 0
                             << QString();
        QTest::newRow("not a list file")
            << "a.pmf" << QByteArray("rien") << "Neuf" << 1 << FolderImport::kBadDataFile + "\n";
        QTest::newRow("UTF-8 csv") << "a.csv" << QString("Pièce;1\r\n").toUtf8() << "Neuf" << 0 << QString();
        QTest::newRow("random bytes as csv")
            << "a.csv" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "Neuf" << 1
            << FolderImport::kBadCsv + "\nIl contient des octets nuls (ligne 3).\n";
        // BILLETS is refused as a name already in use, so folder names are compared without regard
        // to case.
        QTest::newRow("name in use, other case")
            << "a.csv" << QByteArray("A;1\r\n") << "BILLETS" << 1 << FolderImport::kNameInUse + "\n";
    }
    void importKinds()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, folder);
        QFETCH(int, code);
        QFETCH(QString, err);
        writeFile(out(file), bytes);
        // --folder names the folder to be made from the file.
        const Result r = run({"import", out(file), "--folder", folder});
        QCOMPARE(r.err, err);
        QCOMPARE(r.code, code);
        // A refused file makes no folder.
        QCOMPARE(readAll(c->data() + "Dossiers.pmd").endsWith("Neuf\r\n"), code == 0);
    }
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_exportcli.moc"
