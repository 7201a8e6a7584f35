/*
 * Runs the command-line backup and restore commands in-process through CliCommands::run, each
 * against a fresh temporary home whose Data directory holds a folder list naming France, its
 * folder file and a purchases file. The run helper prepends --home for that directory and gathers
 * stdout and stderr into a Result. Data rows pair arguments with the exact message expected, and
 * most tests also check the exit code and that archives and collection files keep their bytes
 * after a refusal. One test starts the built executable with a bare environment to see where the
 * installation directory is looked for.
 */
#include "backup/backuparchive.h"
#include "backup/backupchecks.h"
#include "backup/restorejournal.h"
#include "cli/commandline.h"
#include "store/listfile.h"

#include "testfiles.h"
#include "ziptools.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace ziptools;

namespace {

// A folder file of one item.
const QByteArray kItems = ListFile::serialize({ItemRecord("001", {"Pièce"})});

// Outcome of one command; code stays -1 until CliCommands::run returns.
struct Result
{
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestBackupCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void usageErrors_data();
    void usageErrors();
    void refusals_data();
    void refusals();
    void backupAndForce();
    void restoreReplacesTheFolders();
    void wrongHomeWritesNothing_data();
    void wrongHomeWritesNothing();
    void cronWithoutTheRightHome_data();
    void cronWithoutTheRightHome();
    void emptyCollectionKeepsTheLastBackup();
    void folderFileThatIsNoFileIsNamed_data();
    void folderFileThatIsNoFileIsNamed();
    void interruptedRestoreSaidOnOpening_data();
    void interruptedRestoreSaidOnOpening();

private:
    // Each stream writes into a Result string, and both are flushed before returning because
    // QTextStream buffers, so unflushed text would be missing when compared. The --home prefix
    // ties every command to this test's temporary collection.
    Result run(const QStringList& args)
    {
        Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.code = CliCommands::run(QStringList{"--home", home->path()} + args, out, err);
        out.flush();
        err.flush();
        return r;
    }
    // Ends with a slash so file names append directly; the error text in wizard-home rows expects
    // that same trailing slash.
    QString data() const { return home->path() + "/Data/"; }

    // Replaced in init for every test function and data row, so no test sees another's files;
    // resetting the unique_ptr deletes the previous directory.
    std::unique_ptr<QTemporaryDir> home;
};

// Achats.pmb sits in Data but backupAndForce expects only Dossiers.pmd and France.pmf in the
// archive, and restoreReplacesTheFolders expects it to keep "buys".
void TestBackupCli::init()
{
    home = std::make_unique<QTemporaryDir>();
    QDir().mkpath(data());
    writeFile(data() + "Dossiers.pmd", "France\r\n");
    writeFile(data() + "France.pmf", kItems);
    writeFile(data() + "Achats.pmb", "buys");
}

void TestBackupCli::usageErrors_data()
{
    // Each row's problem must be the first line of stderr; more text may follow, as the check only
    // uses startsWith.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    QTest::newRow("backup without file")
        << QStringList{"backup"} << "La commande backup attend un fichier de sauvegarde (.pmba).";
    QTest::newRow("restore with an empty path")
        << QStringList{"restore", "", "--yes"}
        << "La commande restore attend un fichier de sauvegarde (.pmba).";
    QTest::newRow("--yes with backup")
        << QStringList{"backup", "s.pmba", "--yes"} << "L'option --yes ne sert qu'à la commande restore.";
    QTest::newRow("--force with restore") << QStringList{"restore", "s.pmba", "--force"}
                                          << "L'option --force ne sert pas à la commande restore.";
    QTest::newRow("--force with a value")
        << QStringList{"backup", "s.pmba", "--force=1"} << "L'option --force ne prend pas de valeur.";
}

// Usage mistakes return UsageError rather than Failure, and the relative name s.pmba, resolved
// against the working directory, must not have been created there.
void TestBackupCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    const Result r = run(args);
    QCOMPARE(r.code, int(CliCommands::UsageError));
    QVERIFY2(r.err.startsWith(problem + '\n'), qPrintable(r.err));
    QVERIFY(!QFile::exists(QDir::current().filePath("s.pmba")));
}

void TestBackupCli::refusals_data()
{
    // '@' stands for the temporary home path and is replaced in both the arguments and the
    // expected text.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("backup, blanks") << QStringList{"backup", "   "} << BackupChecks::kWrongExtension;
    QTest::newRow("backup, zip") << QStringList{"backup", "@/old.zip"} << BackupChecks::kWrongExtension;
    QTest::newRow("backup over a file")
        << QStringList{"backup", "@/old.pmba"}
        << "Le fichier @/old.pmba existe dèja. Ajoutez --force pour le remplacer.";
    QTest::newRow("restore, blanks") << QStringList{"restore", "  ", "--yes"} << BackupChecks::kNoRestorePath;
    QTest::newRow("restore, missing")
        << QStringList{"restore", "@/absente.pmba", "--yes"} << BackupChecks::kNoSuchFile;
    // The archive exists and is valid here; only the missing --yes stops the restore.
    QTest::newRow("restore unconfirmed") << QStringList{"restore", "@/old.pmba"}
                                         << "Attention, tous les dossiers de la collection chargée seront "
                                            "remplacés par ceux de cette sauvegarde. "
                                            "Ajoutez --yes pour confirmer.";
    // old.zip holds the plain bytes "old", so reading it as an archive fails and the collection
    // must stay as it was.
    QTest::newRow("restore, not a zip")
        << QStringList{"restore", "@/old.zip", "--yes"}
        << "La sauvegarde @/old.zip ne peut pas être restaurée : ce n'est pas une archive zip.\n"
           "Aucun fichier de la collection n'a été modifié.";
}

// Sets up a text old.zip and a real old.pmba, snapshots both, then requires the whole stderr
// (message plus newline), a Failure code, and unchanged bytes in both files and in France.pmf.
void TestBackupCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    writeFile(home->path() + "/old.zip", "old");
    makeZip(home->path() + "/old.pmba", {{"France.pmf", "restored"}});
    const QByteArray oldZip = readAll(home->path() + "/old.zip");
    const QByteArray oldPmba = readAll(home->path() + "/old.pmba");
    // Takes each argument by reference so the replacement edits the list passed to run.
    for (QString& a : args)
        a.replace('@', home->path());
    const Result r = run(args);
    QCOMPARE(r.err, error.replace('@', home->path()) + '\n');
    QCOMPARE(r.code, int(CliCommands::Failure));
    QCOMPARE(readAll(home->path() + "/old.zip"), oldZip);
    QCOMPARE(readAll(home->path() + "/old.pmba"), oldPmba);
    QCOMPARE(readAll(data() + "France.pmf"), kItems);
}

void TestBackupCli::backupAndForce()
{
    // The extension is typed in upper case and still accepted.
    const QString archive = home->path() + "/s.PMBA";
    Result r = run({"backup", archive});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, BackupChecks::kBackupDone + '\n');
    QCOMPARE(names(readZip(archive)), QStringList({"Dossiers.pmd", "France.pmf"}));

    // Billets.pmf is not named in Dossiers.pmd, yet the forced backup below includes it, so the
    // archive takes the folder files present in Data.
    writeFile(data() + "Billets.pmf", kItems);
    r = run({"backup", archive, "--force"});
    QCOMPARE(r.code, int(CliCommands::Success));
    QCOMPARE(names(readZip(archive)), QStringList({"Dossiers.pmd", "Billets.pmf", "France.pmf"}));
}

void TestBackupCli::restoreReplacesTheFolders()
{
    // The archive brings its own Achats.pmb ("other"); after the restore the local one still reads
    // "buys", and France.pmf, absent from the archive, is left in place.
    const QString archive = home->path() + "/s.pmba";
    const QByteArray asie = ListFile::serialize({ItemRecord("001", {"1 yen"})});
    makeZip(archive, {{"Dossiers.pmd", "Asie\r\n"}, {"Asie.pmf", asie}, {"Achats.pmb", "other"}});
    const Result r = run({"restore", archive, "--yes"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, BackupChecks::kRestoreDone + '\n');
    QCOMPARE(readAll(data() + "Dossiers.pmd"), QByteArray("Asie\r\n"));
    QCOMPARE(readAll(data() + "Asie.pmf"), asie);
    QCOMPARE(readAll(data() + "France.pmf"), kItems);
    QCOMPARE(readAll(data() + "Achats.pmb"), QByteArray("buys"));
    // The command's history ends with it: nothing replaced is kept aside.
    QCOMPARE(QDir(data()).entryList({"*.annulation-*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Reading commands and the backup on a directory that is not there: each
// says which, and neither a directory nor a file appears.
void TestBackupCli::wrongHomeWritesNothing_data()
{
    // These rows give --home themselves, so the test calls CliCommands::run directly instead of
    // run(), which would add a second --home.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    const QString missingHome = "Le dossier d'installation \"@/absent\" n'existe pas.";
    QTest::newRow("backup") << QStringList{"--home", "@/absent", "backup", "@/nuit.pmba", "--force"}
                            << missingHome;
    QTest::newRow("folders") << QStringList{"--home", "@/absent", "folders"} << missingHome;
    QTest::newRow("collections") << QStringList{"--home", "@/absent", "collections"} << missingHome;
    // The vide directory exists but has no Data inside it.
    QTest::newRow("no data directory")
        << QStringList{"--home", "@/vide", "backup", "@/nuit.pmba", "--force"}
        << "Le dossier de la collection \"@/vide/Data/\" n'existe pas.";
    // Collections.pml names Timbres, but Data/Timbres was never created; the row checks that
    // selecting it fails without creating it.
    QTest::newRow("collection never opened")
        << QStringList{"--home", "@", "--collection", "Timbres", "backup", "@/nuit.pmba", "--force"}
        << "Le dossier de la collection \"@/Data/Timbres/\" n'existe pas.";
}

// A real archive is written first with BackupArchive::write so a --force backup that got past the
// home check would change its bytes.
void TestBackupCli::wrongHomeWritesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QVERIFY(QDir().mkpath(home->path() + "/vide"));
    writeFile(data() + "Collections.pml", "Pieces\r\nTimbres\r\n");
    QVERIFY(BackupArchive::write(home->path() + "/nuit.pmba", data(), nullptr));
    const QByteArray lastNight = readAll(home->path() + "/nuit.pmba");
    for (QString& a : args)
        a.replace('@', home->path());
    Result r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    // Only err is flushed, as stdout is not compared here.
    r.code = CliCommands::run(args, out, err);
    err.flush();
    QCOMPARE(r.err, error.replace('@', home->path()) + '\n');
    QCOMPARE(r.code, int(CliCommands::Failure));
    QCOMPARE(readAll(home->path() + "/nuit.pmba"), lastNight);
    // None of the three missing directories may appear after the failure.
    QVERIFY(!QFileInfo::exists(home->path() + "/absent"));
    QVERIFY(!QFileInfo::exists(home->path() + "/vide/Data"));
    QVERIFY(!QFileInfo::exists(data() + "Timbres"));
}

// cron gives a bare environment: no $PELMORA_HOME, and a $HOME that is not the collector's.
void TestBackupCli::cronWithoutTheRightHome_data()
{
    // withHome true gives the child a HOME pointing at a directory that does not exist; false
    // gives it no variables at all.
    QTest::addColumn<bool>("withHome");
    QTest::newRow("HOME elsewhere") << true;
    // env -i: no HOME at all, Qt then looks under the root directory.
    QTest::newRow("no environment") << false;
}

void TestBackupCli::cronWithoutTheRightHome()
{
    QFETCH(bool, withHome);
    QVERIFY(BackupArchive::write(home->path() + "/nuit.pmba", data(), nullptr));
    const QByteArray lastNight = readAll(home->path() + "/nuit.pmba");
    // The expected installation path is .local/share/Pelmora under HOME, or under the root
    // directory when HOME is absent.
    const QString installation = withHome ? home->path() + "/pas-ici/.local/share/Pelmora" : "/.local/share/Pelmora";
    // Checked first so that its absence afterwards proves the command created nothing.
    QVERIFY(!QFileInfo::exists(installation));
    QProcess cli;
    // A default-constructed QProcessEnvironment is empty, so the child inherits none of the test's
    // variables.
    QProcessEnvironment bare;
    if (withHome)
        bare.insert("HOME", home->path() + "/pas-ici");
    cli.setProcessEnvironment(bare);
    // PELMORA_CLI names the executable to start.
    cli.start(PELMORA_CLI, {"backup", home->path() + "/nuit.pmba", "--force"});
    // waitForFinished returns false if the process could not start or ran past its default
    // timeout.
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), int(CliCommands::Failure));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             QStringLiteral("Le dossier d'installation \"%1\" n'existe pas.\n").arg(installation));
    QCOMPARE(readAll(home->path() + "/nuit.pmba"), lastNight);
    QVERIFY(!QFileInfo::exists(installation));
    // Not even the fake HOME directory may be created.
    QVERIFY(!QFileInfo::exists(home->path() + "/pas-ici"));
}

// After the only folder file is removed, a forced backup must fail with kNothingToReplaceWith,
// print nothing on stdout and keep the previous archive's bytes.
void TestBackupCli::emptyCollectionKeepsTheLastBackup()
{
    const QString archive = home->path() + "/nuit.pmba";
    QCOMPARE(run({"backup", archive}).code, int(CliCommands::Success));
    const QByteArray lastNight = readAll(archive);
    QVERIFY(QFile::remove(data() + "France.pmf"));
    const Result r = run({"backup", archive, "--force"});
    QCOMPARE(r.err, BackupArchive::kNothingToReplaceWith + '\n');
    QCOMPARE(r.code, int(CliCommands::Failure));
    QCOMPARE(r.out, QString());
    QCOMPARE(readAll(archive), lastNight);
}

void TestBackupCli::folderFileThatIsNoFileIsNamed_data()
{
    // kind selects how Billets.pmf is made: a link to an existing file, a link to a missing file,
    // or a FIFO created with mkfifo.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("link") << "link" << "est un lien symbolique, qui n'est pas sauvegardé";
    QTest::newRow("dangling link") << "dangling" << "est un lien symbolique, qui n'est pas sauvegardé";
    QTest::newRow("FIFO") << "fifo" << "n'est pas un fichier ordinaire, qui n'est pas sauvegardé";
}

void TestBackupCli::folderFileThatIsNoFileIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString billets = data() + "Billets.pmf";
    writeFile(home->path() + "/ailleurs.pmf", kItems);
    if (kind == "link")
        QVERIFY(QFile::link(home->path() + "/ailleurs.pmf", billets));
    else if (kind == "dangling")
        QVERIFY(QFile::link(home->path() + "/rien.pmf", billets));
    else
        QCOMPARE(QProcess::execute("mkfifo", {billets}), 0);
    const QString archive = home->path() + "/s.pmba";
    const Result r = run({"backup", archive});
    QCOMPARE(r.err, QStringLiteral("La sauvegarde %1 n'a pas pu être écrite : le fichier \"%2\" %3.\n")
                        .arg(archive, billets, why));
    QCOMPARE(r.code, int(CliCommands::Failure));
    // The whole backup is abandoned: no archive file is left behind.
    QVERIFY(!QFileInfo::exists(archive));
}

void TestBackupCli::interruptedRestoreSaidOnOpening_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("whole"); // the new tree waits whole aside
    QTest::addColumn<QString>("message");
    // tree is the folders command's expected stdout; the check rows leave it empty and never
    // compare it.
    QTest::addColumn<QString>("tree");
    const QString finished = "Une restauration des données a été interrompue : elle vient d'être achevée, "
                             "la collection est celle de la sauvegarde.";
    const QString undone = "Une restauration des données a été interrompue avant que tous ses fichiers "
                           "soient prêts : elle vient d'être annulée, la collection est celle d'avant la "
                           "restauration.";
    // whole writes all 6 bytes of "Asie\r\n" matching the size in the journal, giving the finished
    // message; otherwise only 3 bytes are written and the expected outcome is the undone message
    // with France back.
    QTest::newRow("folders, finished") << "folders" << true << finished << "Asie\n";
    QTest::newRow("folders, undone") << "folders" << false << undone << "France\n";
    QTest::newRow("check, finished") << "check" << true << finished << "";
    QTest::newRow("check, undone") << "check" << false << undone << "";
}

// Recreates a restore killed mid-way: a journal listing Dossiers.pmd with size 6, the live tree
// renamed to slot 0's old-aside name, and slot 0's new-aside file written whole or cut short.
void TestBackupCli::interruptedRestoreSaidOnOpening()
{
    QFETCH(QString, command);
    QFETCH(bool, whole);
    QFETCH(QString, message);
    QFETCH(QString, tree);
    // Killed with the tree's old file aside and its new one waiting.
    const QByteArray asie = "Asie\r\n";
    QVERIFY(RestoreJournal::write(data(), {{"Dossiers.pmd", asie.size(), true}}, nullptr));
    QVERIFY(QFile::rename(data() + "Dossiers.pmd", RestoreJournal::oldAside(data(), 0)));
    writeFile(RestoreJournal::newAside(data(), 0), whole ? asie : asie.left(3));

    Result r = run({command});
    QCOMPARE(r.err, message + '\n');
    if (command == "check") {
        // The interrupted restore is the check's first line, and a damage.
        QVERIFY2(r.out.startsWith(message + '\n'), qPrintable(r.out));
        QCOMPARE(r.code, int(CliCommands::Failure));
    } else {
        QCOMPARE(r.out, tree);
        QCOMPARE(r.code, int(CliCommands::Success));
    }
    // Finished leaves Asie's tree; undone brings back the original "France\r\n".
    QCOMPARE(readAll(data() + "Dossiers.pmd"), whole ? asie : QByteArray("France\r\n"));
    // Said once: the next command finds a collection like any other.
    r = run({"folders"});
    QCOMPARE(r.err, QString());
    // No file starting with Restauration is left in Data after recovery.
    QCOMPARE(QDir(data()).entryList({"Restauration*"}, QDir::Files), QStringList());
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, enough for these commands without widgets.
QTEST_GUILESS_MAIN(TestBackupCli)
#include "tst_backupcli.moc"
