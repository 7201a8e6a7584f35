/*
 * Runs the command-line program as separate processes against a temporary home that holds one
 * collection, to check that writers to that collection are serialized. One test starts pairs of
 * processes that each add an item or create a folder, waits for both and then counts what reached
 * the files. The other test takes the collection lock inside the test itself and checks that a
 * command told to wait zero reports busy and changes nothing. Before each row, init gives a fresh
 * home whose tree file lists one folder.
 */
#include "cli/commandline.h"
#include "store/collectionlock.h"
#include "store/listfile.h"

#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Two programs changing one collection at once: each waits for the other,
// and nothing either wrote is lost.
class TestCliLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void concurrentWritersLoseNothing_data();
    void concurrentWritersLoseNothing();
    void busyCollectionIsLeftAlone_data();
    void busyCollectionIsLeftAlone();

private:
    QProcess* start(const QStringList& args)
    {
        // The test object is the parent, so a process the caller does not delete is freed with the
        // test object.
        auto* cli = new QProcess(this);
        // Every run gets --home, so it reads and writes only inside the temporary directory.
        cli->start(PELMORA_CLI, QStringList{"--home", home->path()} + args);
        return cli;
    }
    // The trailing slash lets callers append a file name directly.
    QString data() const { return home->path() + "/Data/"; }

    std::unique_ptr<QTemporaryDir> home;
};

void TestCliLock::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes the directory of
    // the previous row.
    home = std::make_unique<QTemporaryDir>();
    QDir().mkpath(data());
    // The tree starts with one line, which the folder count at the end has to allow for.
    writeFile(data() + "Dossiers.pmd", "Euros\r\n");
}

void TestCliLock::concurrentWritersLoseNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("add") << "add";
    QTest::newRow("mkdir") << "mkdir";
}

void TestCliLock::concurrentWritersLoseNothing()
{
    QFETCH(QString, command);
    constexpr int kPairs = 50;
    for (int pair = 0; pair < kPairs; ++pair) {
        QList<QProcess*> both;
        // Both processes of a pair are started before either is waited on, so their runs overlap.
        for (int k = 0; k < 2; ++k) {
            // Names run from 1 to 100: pair 0 gives 1 and 2, and pair 49 gives 99 and 100. Every
            // reference or folder name is therefore distinct.
            const QString name = QString::number(2 * pair + k + 1);
            both << start(command == "add" ? QStringList{"add", "Euros", "--type", "Pièce", "--ref", name}
                                           : QStringList{"mkdir", "Dossier " + name});
        }
        for (QProcess* cli : both) {
            QVERIFY(cli->waitForFinished());
            // Empty stderr and exit code 0 mean that neither process of the pair gave up or
            // failed.
            QCOMPARE(cli->readAllStandardError(), QByteArray());
            QCOMPARE(cli->exitCode(), 0);
            delete cli;
        }
    }
    if (command == "add") {
        ItemList items;
        QCOMPARE(ListFile::LoadFromFile(items, data() + "Euros.pmf", nullptr), ListFile::LoadStatus::Loaded);
        QCOMPARE(items.size(), 2 * kPairs);
    } else {
        // The 100 new folders plus the initial "Euros" line give 101 line endings.
        QCOMPARE(readAll(data() + "Dossiers.pmd").count("\r\n"), 2 * kPairs + 1);
    }
}

void TestCliLock::busyCollectionIsLeftAlone_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("add") << QStringList{"add", "Euros", "--type", "Pièce"};
    QTest::newRow("mkdir") << QStringList{"mkdir", "Timbres"};
    QTest::newRow("currency-update") << QStringList{"currency-update", "cad"};
    QTest::newRow("backup") << QStringList{"backup", "@/s.pmba"};
}

void TestCliLock::busyCollectionIsLeftAlone()
{
    QFETCH(QStringList, args);
    // Seeds a list file so that its exact bytes can be compared after the refused command.
    writeFile(data() + "Euros.pmf", ListFile::serialize({ItemRecord("001", {"Pièce", "", "", "", "2,5 \x80"})}));
    const QByteArray tree = readAll(data() + "Dossiers.pmd");
    const QByteArray euros = readAll(data() + "Euros.pmf");
    // The '@' placeholder becomes the home path, so the backup target lies inside the temporary
    // directory.
    for (QString& a : args)
        a.replace('@', home->path());
    // Another program holds the collection for as long as the command waits.
    const CollectionLock held(data());
    QVERIFY(held.held());
    // With --wait 0 the command must give up at once, while the lock is still held.
    QProcess* cli = start(QStringList{"--wait", "0"} + args);
    QVERIFY(cli->waitForFinished());
    QCOMPARE(QString::fromUtf8(cli->readAllStandardError()), CollectionLock::kBusy + '\n');
    QCOMPARE(cli->exitCode(), 1);
    QCOMPARE(readAll(data() + "Dossiers.pmd"), tree);
    QCOMPARE(readAll(data() + "Euros.pmf"), euros);
    // A refused backup must not leave even a partial archive behind.
    QVERIFY(!QFileInfo::exists(home->path() + "/s.pmba"));
}

QTEST_GUILESS_MAIN(TestCliLock)
#include "tst_clilock.moc"
