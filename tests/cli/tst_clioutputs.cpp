/*
 * Checks how every output-writing command handles an existing destination. For each command, the
 * test creates the destination in advance as a plain file, a symbolic link, a FIFO or a directory,
 * then runs the command through runCli. It compares stderr and the exit code with the expected
 * refusal, or with success when no refusal is given. Across all rows, a separate file "ailleurs"
 * that serves as the link target must still read "old", so a link is never written through. init
 * seeds the Data folder with a tree and four list files, so every command has input.
 */
#include "clirun.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Every command that writes a file follows one rule: an existing file is
// replaced only with --force, and never a link, a FIFO or a directory.
class TestCliOutputs : public QObject
{
    Q_OBJECT

private slots:
    // The expected refusal messages are in French, and the default locale is set once before any
    // row runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void targets_data();
    void targets();

private:
    QString data() const { return home->path() + "/Data/"; }
    std::unique_ptr<QTemporaryDir> home;
};

void TestCliOutputs::init()
{
    home = std::make_unique<QTemporaryDir>();
    QDir().mkpath(data());
    writeFile(data() + "Dossiers.pmd", "Euros\r\n");
    // Only entries 0, 4 and 5 of the 19 values are filled; the rest stay empty.
    QList<QByteArray> values(19);
    values[0] = "2 euros";
    values[4] = "3,5 \x80";
    values[5] = "1";
    writeFile(data() + "Euros.pmf", ListFile::serialize({ItemRecord("001", values)}));
    writeFile(data() + "Achats.pmb", ListFile::serialize({ItemRecord("Marianne", {"1960"})}));
    writeFile(data() + "Urls.pml", ListFile::serialize({ItemRecord("Club", {"https://club.test/"})}));
}

void TestCliOutputs::targets_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    const QStringList commands[] = {
        {"print", "Euros", "--pdf", "@"},
        {"print-card", "Euros", "001", "--pdf", "@"},
        {"print-tobuy", "--pdf", "@"},
        {"print-links", "--pdf", "@"},
        {"stats-report", "--pdf", "@"},
        {"chart", "repartition", "--png", "@"},
        {"export", "Euros", "--format", "txt", "--out", "@"},
    };
    for (const QStringList& args : commands) {
        // Export is given ".../sortie" but the file checked is "sortie.txt", so the extension
        // comes from the chosen format.
        const QString target = args[0] == "export" ? "sortie.txt" : "sortie";
        const QByteArray name = args[0].toUtf8();
        // Export refuses an existing file with its own message, which has no '@' for the path to
        // be inserted.
        QTest::newRow(name + ", existing") << args << target << "file"
                                          << (args[0] == "export"
                                                  ? QStringLiteral("Remplacer le fichier \"sortie.txt\"")
                                                  : QStringLiteral("Le fichier \"@\" existe déjà. Ajoutez --force "
                                                                   "pour le remplacer."));
        // An empty refusal marks a row that must succeed and overwrite the file.
        QTest::newRow(name + ", existing, --force") << args + QStringList{"--force"} << target << "file" << "";
        // The link, FIFO and directory rows all pass --force, which shows that force never
        // overrides these refusals.
        QTest::newRow(name + ", link") << args + QStringList{"--force"} << target << "link"
                                       << "Le fichier \"@\" est un lien symbolique : il n'est pas remplacé.";
        QTest::newRow(name + ", FIFO")
            << args + QStringList{"--force"} << target << "fifo"
            << "Le fichier \"@\" n'est pas un fichier ordinaire : il n'est pas remplacé.";
        QTest::newRow(name + ", directory") << args + QStringList{"--force"} << target << "directory"
                                            << "\"@\" est un dossier : il n'est pas remplacé.";
    }
}

void TestCliOutputs::targets()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    const QString path = home->path() + '/' + target;
    const QString elsewhere = home->path() + "/ailleurs";
    writeFile(elsewhere, "old");
    if (kind == "file")
        writeFile(path, "old");
    else if (kind == "link")
        QVERIFY(QFile::link(elsewhere, path));
    else if (kind == "fifo")
        QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
    else
        QVERIFY(QDir().mkpath(path));
    const QString given = args.contains("export") ? home->path() + "/sortie" : path;
    for (QString& a : args)
        a.replace('@', given);
    const CliResult r = runCli(QStringList{"--home", home->path()} + args);
    if (refusal.isEmpty()) {
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QVERIFY(readAll(path) != "old");
        QVERIFY(QFileInfo(path).size() > 0);
    } else {
        // '@' in the expected message becomes the full target path, for example "<home>/sortie"
        // for print.
        QCOMPARE(r.err, refusal.replace('@', path) + '\n');
        QCOMPARE(r.code, 1);
        // A refused link must still be a link, and no other kind of target may turn into one.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "link");
        if (kind == "file")
            QCOMPARE(readAll(path), QByteArray("old"));
    }
    // Holds for every row: the file behind the link was never written.
    QCOMPARE(readAll(elsewhere), QByteArray("old"));
}

QTEST_MAIN(TestCliOutputs)
#include "tst_clioutputs.moc"
