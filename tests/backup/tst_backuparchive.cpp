#include "backup/backuparchive.h"
#include "backup/backupchecks.h"
#include "backup/restorearchive.h"

#include "store/listfile.h"
#include "store/safefile.h"

#include "filesizelimit.h"
#include "testfiles.h"
#include "ziptools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace ziptools;
using Files = QMap<QString, QByteArray>;

namespace {

// Bytes that deflate cannot shrink.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator random(42);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// A collection directory inside a scratch directory, so that anything
// written beside it shows.
class Scratch
{
public:
    Scratch() { QDir().mkpath(data()); }
    QString root() const { return m_dir.path() + u'/'; }
    QString data() const { return root() + QStringLiteral("Data/"); }
    void write(const Files& files) const
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(data() + it.key(), it.value());
    }
    // Every file under the scratch directory, by its path below it.
    Files snapshot() const
    {
        Files all;
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            all.insert(path.mid(root().size()), readAll(path));
        }
        return all;
    }

private:
    QTemporaryDir m_dir;
};

// A list file whose values hold payload, cut to the size a value takes.
QByteArray listFile(const QByteArray& payload)
{
    ItemList records;
    QList<QByteArray> values;
    for (qsizetype at = 0; at < payload.size(); at += 250) {
        values << payload.mid(at, 250);
        if (values.size() == 19) {
            records.append(ItemRecord(QByteArray::number(records.size()), values));
            values.clear();
        }
    }
    if (!values.isEmpty())
        records.append(ItemRecord(QByteArray::number(records.size()), values));
    return ListFile::serialize(records);
}

// One item whose numbers and values are all noise: nothing for deflate to shrink.
QByteArray noiseList()
{
    const QByteArray bytes = noise(19 * 255 + 16);
    QList<QByteArray> values;
    for (int k = 0; k < 19; ++k)
        values << bytes.mid(k * 255, 255);
    ItemRecord record(bytes.right(16).left(8), values);
    const char* n = bytes.constData() + bytes.size() - 8;
    record.imageIndex = qint32(quint8(n[0]) | quint8(n[1]) << 8 | quint8(n[2]) << 16 | quint8(n[3]) << 24);
    record.stateIndex = qint32(quint8(n[4]) | quint8(n[5]) << 8 | quint8(n[6]) << 16 | quint8(n[7]) << 24);
    record.overlayIndex = record.imageIndex ^ record.stateIndex;
    record.data = quint32(record.stateIndex) * 2654435761u;
    return ListFile::serialize({record});
}

const Files kCollection{
    {"Columns.pmm", listFile("fields")},
    {"Dossiers.pmd", "France\r\nBillets\r\n"},
    {"France.pmf", listFile(QByteArray(3000, 'F'))},
    {"Billets.pmf", listFile("billets")},
    {"Rules.pmr", "rules"},
    {"Achats.pmb", "achats"},
    {"Order.pmo", "order"},
    {"history.txt", "history"},
};

// The offsets of a signature in an archive.
QList<qsizetype> offsetsOf(const QByteArray& bytes, const QByteArray& signature)
{
    QList<qsizetype> out;
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
        out << at;
    return out;
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char((value >> (8 * k)) & 0xFF);
}

} // namespace

class TestBackupArchive : public QObject
{
    Q_OBJECT

private slots:
    void backupPathChecks_data();
    void backupPathChecks();
    void restorePathChecks_data();
    void restorePathChecks();

    void archiveHoldsTheCollectionFiles();
    void listedByUnzip();
    void deflatedOrStored_data();
    void deflatedOrStored();
    void replacesAnOlderArchive();
    void fullDiskKeepsTheOldArchive();
    void emptyCollectionGivesAnEmptyArchive();
    void emptyCollectionKeepsAnOlderArchive();
    void backupDuringSavesHoldsWholeFiles();
    void damagedFileIsNeverArchived();

    void roundTrip();
    void restoreWithoutTreeKeepsTheTree();
    void entriesRestoredUnderBareNames_data();
    void entriesRestoredUnderBareNames();
    void refusedArchivesChangeNothing_data();
    void refusedArchivesChangeNothing();
    void tenThousandEntries();
    void directoryInTheWay();
};

void TestBackupArchive::backupPathChecks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << BackupChecks::kNoBackupName;
    QTest::newRow("blanks") << "   " << BackupChecks::kWrongExtension;
    QTest::newRow("zip") << "/tmp/sauvegarde.zip" << BackupChecks::kWrongExtension;
    QTest::newRow("no extension") << "/tmp/sauvegarde" << BackupChecks::kWrongExtension;
    QTest::newRow("dot in a directory") << "/tmp/a.pmba/sauvegarde" << BackupChecks::kWrongExtension;
    QTest::newRow("trailing blank") << "/tmp/sauvegarde.pmba " << BackupChecks::kWrongExtension;
    QTest::newRow("lower case") << "/tmp/sauvegarde.pmba" << QString();
    QTest::newRow("capitals") << "/tmp/SAUVEGARDE.PMBA" << QString();
    QTest::newRow("mixed") << "/tmp/s.old.PmBa" << QString();
}

void TestBackupArchive::backupPathChecks()
{
    QFETCH(QString, path);
    QFETCH(QString, problem);
    QCOMPARE(BackupChecks::backupPathProblem(path), problem);
}

void TestBackupArchive::restorePathChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << "" << BackupChecks::kNoRestorePath;
    QTest::newRow("blanks") << "  \t " << BackupChecks::kNoRestorePath;
    QTest::newRow("missing") << "absente.pmba" << BackupChecks::kNoSuchFile;
    QTest::newRow("a directory") << "Data" << BackupChecks::kNoSuchFile;
    QTest::newRow("a file") << "sauvegarde.pmba" << QString();
    // Any file may be tried: its content decides.
    QTest::newRow("another extension") << "sauvegarde.zip" << QString();
}

void TestBackupArchive::restorePathChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    Scratch s;
    writeFile(s.root() + "sauvegarde.pmba", "x");
    writeFile(s.root() + "sauvegarde.zip", "x");
    const QString path = name.trimmed().isEmpty() ? name : s.root() + name;
    QCOMPARE(BackupChecks::restorePathProblem(path), problem);
}

void TestBackupArchive::archiveHoldsTheCollectionFiles()
{
    Scratch s;
    s.write(kCollection);
    // Neither a sub-directory (another collection), nor a name whose case
    // differs from the pattern, nor what a save or a conflict left beside.
    QDir(s.data()).mkpath("Timbres");
    writeFile(s.data() + "Timbres/Timbres.pmf", "other collection");
    writeFile(s.data() + "Ancien.PMF", "case");
    writeFile(s.data() + "France.pmf.conflit-2026-12-14-063000", "conflict");
    writeFile(s.data() + "Modification.lock", "");
    const QString archive = s.root() + "s.pmba";

    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));

    const QList<Listed> entries = readZip(archive);
    QCOMPARE(names(entries), QStringList({"Columns.pmm", "Dossiers.pmd", "Billets.pmf", "France.pmf"}));
    for (const Listed& e : entries)
        QCOMPARE(e.bytes, kCollection.value(e.name));
}

void TestBackupArchive::listedByUnzip()
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        QSKIP("unzip is not installed");
    Scratch s;
    s.write(kCollection);
    writeFile(s.data() + "Pi\u00e8ces.pmf", listFile("accent"));
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));

    QProcess list;
    list.start(unzip, {"-Z1", archive});
    QVERIFY(list.waitForFinished());
    QCOMPARE(list.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
             QStringList({"Columns.pmm", "Dossiers.pmd", "Billets.pmf", "France.pmf", "Pi\u00e8ces.pmf"}));

    QProcess test;
    test.start(unzip, {"-tq", archive});
    QVERIFY(test.waitForFinished());
    QCOMPARE(test.exitCode(), 0);

    QProcess extract;
    extract.start(unzip, {"-p", archive, "France.pmf"});
    QVERIFY(extract.waitForFinished());
    QCOMPARE(extract.readAllStandardOutput(), kCollection.value("France.pmf"));
}

void TestBackupArchive::deflatedOrStored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("method");
    QTest::newRow("repetitive") << listFile(QByteArray(5000, 'a')) << int(ZIP_CM_DEFLATE);
    QTest::newRow("incompressible") << noiseList() << int(ZIP_CM_STORE);
    QTest::newRow("empty list") << ListFile::serialize({}) << int(ZIP_CM_DEFLATE);
}

void TestBackupArchive::deflatedOrStored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, method);
    Scratch s;
    s.write({{"France.pmf", bytes}});
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
    const QList<Listed> entries = readZip(archive);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].method, method);
    QCOMPARE(entries[0].bytes, bytes);
}

void TestBackupArchive::replacesAnOlderArchive()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"Vieux.pmf", "old"}}));
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
    QCOMPARE(names(readZip(archive)),
             QStringList({"Columns.pmm", "Dossiers.pmd", "Billets.pmf", "France.pmf"}));
    // Nothing left beside it.
    QCOMPARE(QDir(s.root()).entryList(QDir::Files | QDir::Hidden), QStringList({"s.pmba"}));
}

void TestBackupArchive::fullDiskKeepsTheOldArchive()
{
    Scratch s;
    s.write({{"Dossiers.pmd", "France\r\n"}, {"France.pmf", listFile(noise(200000))}});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"Vieux.pmf", "old"}}));
    const QByteArray old = readAll(archive);

    const QByteArray answer = underFileSizeLimit(64 * 1024, [&] {
        QString error;
        return BackupArchive::write(archive, s.data(), &error) ? QByteArray("written") : error.toUtf8();
    });
    QVERIFY(!answer.isEmpty());
    QVERIFY2(answer.startsWith("La sauvegarde " + archive.toUtf8() + " n'a pas pu être écrite"), answer);
    QCOMPARE(readAll(archive), old);
    QCOMPARE(QDir(s.root()).entryList(QDir::Files | QDir::Hidden), QStringList({"s.pmba"}));
}

void TestBackupArchive::emptyCollectionGivesAnEmptyArchive()
{
    Scratch s;
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
    // libzip would have removed the file; an archive without entries still opens.
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    QVERIFY(za);
    QCOMPARE(zip_get_num_entries(za, 0), zip_int64_t(0));
    zip_discard(za);
}

void TestBackupArchive::emptyCollectionKeepsAnOlderArchive()
{
    Scratch s;
    s.write({{"Dossiers.pmd", "France\r\n"}, {"Columns.pmm", listFile("fields")}});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", listFile("old")}}));
    const QByteArray old = readAll(archive);
    QString error;
    QVERIFY(!BackupArchive::write(archive, s.data(), &error));
    QCOMPARE(error, BackupArchive::kNothingToReplaceWith);
    QCOMPARE(readAll(archive), old);
}

// Another program saves a folder over and over while backups are taken:
// every archived file is one whole version, never the start of one with
// the end of another.
void TestBackupArchive::backupDuringSavesHoldsWholeFiles()
{
    Scratch s;
    s.write(kCollection);
    const QList<QByteArray> versions{listFile(noise(60000)), listFile(QByteArray(90000, 'v')),
                                     listFile(noise(30000))};
    std::atomic<bool> stop = false;
    std::atomic<int> saves = 0;
    QThread* writer = QThread::create([&] {
        for (int k = 0; !stop; ++k) {
            QString error;
            if (SafeFile::writeWhole(s.data() + "France.pmf", versions[k % versions.size()], &error))
                ++saves;
        }
    });
    writer->start();
    QTRY_VERIFY(saves > 0);
    // As many backups as it takes for the saves to fall in between.
    constexpr int kBackups = 40;
    for (int k = 0; (k < kBackups || saves < kBackups) && k < 20 * kBackups; ++k) {
        const QString archive = s.root() + QStringLiteral("s%1.pmba").arg(k);
        QString error;
        QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
        const QList<Listed> entries = readZip(archive);
        QCOMPARE(names(entries), QStringList({"Columns.pmm", "Dossiers.pmd", "Billets.pmf", "France.pmf"}));
        QVERIFY(versions.contains(entries[3].bytes));
    }
    stop = true;
    writer->wait();
    delete writer;
    QVERIFY(saves >= kBackups);
}

void TestBackupArchive::damagedFileIsNeverArchived()
{
    Scratch s;
    s.write(kCollection);
    QByteArray cut = kCollection.value("France.pmf");
    cut.chop(10);
    writeFile(s.data() + "France.pmf", cut);
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY(!BackupArchive::write(archive, s.data(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("La sauvegarde %1 n'a pas pu être écrite : le fichier \"%2\" est "
                                             "endommagé")
                                  .arg(archive, s.data() + "France.pmf")),
             qPrintable(error));
    QVERIFY(!QFileInfo::exists(archive));
}

void TestBackupArchive::roundTrip()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
    const Files before = s.snapshot();

    // What changed since the backup goes back; what came since stays on disk.
    s.write({{"France.pmf", "changed"},
             {"Dossiers.pmd", "France\r\nNouveau\r\n"},
             {"Columns.pmm", "more"},
             {"Nouveau.pmf", "new"},
             {"Rules.pmr", "new rules"},
             {"Achats.pmb", "new buys"}});
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));

    Files expected = before;
    expected.insert("Data/Nouveau.pmf", "new");
    expected.insert("Data/Rules.pmr", "new rules");
    expected.insert("Data/Achats.pmb", "new buys");
    QCOMPARE(s.snapshot(), expected);
}

void TestBackupArchive::restoreWithoutTreeKeepsTheTree()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.zip";
    QVERIFY(makeZip(archive, {{"France.pmf", "restored"}}));
    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    Files expected;
    for (auto it = kCollection.cbegin(); it != kCollection.cend(); ++it)
        expected.insert("Data/" + it.key(), it.value());
    expected.insert("Data/France.pmf", "restored");
    expected.insert("s.zip", readAll(archive));
    QCOMPARE(s.snapshot(), expected);
}

void TestBackupArchive::entriesRestoredUnderBareNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("restored"); // empty: ignored
    QTest::newRow("bare") << "France.pmf"
                          << "France.pmf";
    QTest::newRow("parent") << "../x.pmf"
                            << "x.pmf";
    QTest::newRow("deeper parent") << "../../../x.pmd"
                                   << "x.pmd";
    QTest::newRow("absolute") << "/tmp/pelmora-hors-collection.pmf"
                              << "pelmora-hors-collection.pmf";
    QTest::newRow("directory part") << "a/b.pmf"
                                    << "b.pmf";
    QTest::newRow("backslashes") << "..\\..\\c.pmm"
                                 << "c.pmm";
    QTest::newRow("rules") << "Rules.pmr"
                           << "";
    QTest::newRow("to-buy list") << "Achats.pmb"
                                 << "";
    QTest::newRow("directory entry") << "a.pmf/"
                                     << "";
    QTest::newRow("parent only") << "x/.."
                                 << "";
    QTest::newRow("other case") << "France.PMF"
                                << "";
}

void TestBackupArchive::entriesRestoredUnderBareNames()
{
    QFETCH(QString, entry);
    QFETCH(QString, restored);
    Scratch s;
    s.write({{"Dossiers.pmd", "France\r\n"}});
    QFile::remove("/tmp/pelmora-hors-collection.pmf");
    // The archive lies outside the scratch directory, which must end up
    // holding nothing but the collection.
    QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath("s.pmba");
    QVERIFY(makeZip(archive, {{entry, "content"}}));

    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    Files expected{{"Data/Dossiers.pmd", "France\r\n"}};
    if (!restored.isEmpty())
        expected.insert("Data/" + restored, "content");
    QCOMPARE(s.snapshot(), expected);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({"s.pmba"}));
    QVERIFY(!QFile::exists("/tmp/pelmora-hors-collection.pmf"));
}

void TestBackupArchive::refusedArchivesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("reason");

    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    const QByteArray content = "0123456789abcdef0123456789abcdef";
    QVERIFY(makeZip(path, {{"Dossiers.pmd", "Nouveau\r\n"}, {"France.pmf", content}}, true));
    const QByteArray stored = readAll(path);

    QTest::newRow("not a zip") << QByteArray("Dossiers\r\n") << RestoreArchive::kSizeLimit
                               << "ce n'est pas une archive zip";
    QTest::newRow("empty file") << QByteArray() << RestoreArchive::kSizeLimit
                                << "ce n'est pas une archive zip";
    QTest::newRow("truncated") << stored.left(stored.size() - 30) << RestoreArchive::kSizeLimit << "";

    // The second entry's data, changed after its CRC was written: the first
    // one is sound and must not be restored either.
    QByteArray crc = stored;
    crc[crc.indexOf(content) + 5] = 'X';
    QTest::newRow("CRC mismatch")
        << crc << RestoreArchive::kSizeLimit
        << "le fichier France.pmf qu'elle contient est endommagé (le contrôle CRC a échoué)";

    QVERIFY(makeZip(path, {{"France.pmf", QByteArray(100000, 'z')}}));
    const QByteArray deflated = readAll(path);
    QByteArray broken = deflated;
    const qsizetype data = offsetsOf(deflated, "PK\x03\x04").first() + 30 + 10;
    for (int k = 0; k < 8; ++k)
        broken[data + k] = char(0xFF);
    QTest::newRow("damaged deflate data") << broken << RestoreArchive::kSizeLimit << "France.pmf";

    QTest::newRow("over the limit") << deflated << qint64(99999)
                                    << "ses fichiers dépasseraient 0 Mo une fois décompressés";
    QVERIFY(makeZip(path, {{"A.pmf", QByteArray(60000, 'a')},
                           {"B.pmf", QByteArray(60000, 'b')},
                           {"Ignored.txt", QByteArray(900000, 'c')}}));
    QTest::newRow("over the limit in all")
        << readAll(path) << qint64(100000) << "ses fichiers dépasseraient 0 Mo une fois décompressés";

    // The sizes of both headers say 3 GB: the default limit refuses it
    // before anything is inflated.
    QByteArray bomb = deflated;
    putLe32(bomb, offsetsOf(bomb, "PK\x03\x04").first() + 22, 3000000000u);
    putLe32(bomb, offsetsOf(bomb, "PK\x01\x02").first() + 24, 3000000000u);
    QTest::newRow("declared past the default limit")
        << bomb << RestoreArchive::kSizeLimit << "ses fichiers dépasseraient 1024 Mo une fois décompressés";

    // Headers that claim less than the entry inflates to.
    QByteArray liar = deflated;
    putLe32(liar, offsetsOf(liar, "PK\x03\x04").first() + 22, 1000);
    putLe32(liar, offsetsOf(liar, "PK\x01\x02").first() + 24, 1000);
    QTest::newRow("inflates past its size") << liar << RestoreArchive::kSizeLimit << "France.pmf";
}

void TestBackupArchive::refusedArchivesChangeNothing()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    Scratch s;
    s.write(kCollection);
    const QString path = s.root() + "s.pmba";
    writeFile(path, archive);
    const Files before = s.snapshot();

    QString error;
    QVERIFY(!RestoreArchive::restore(path, s.data(), &error, limit));
    QVERIFY2(error.startsWith("La sauvegarde " + path + " ne peut pas être restaurée : "), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.endsWith("Aucun fichier de la collection n'a été modifié."), qPrintable(error));
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::tenThousandEntries()
{
    Scratch s;
    Entries entries;
    for (int k = 0; k < 10000; ++k)
        entries.append({QStringLiteral("D%1.pmf").arg(k), QByteArray::number(k)});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, entries));
    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    QCOMPARE(QDir(s.data()).entryList(QDir::Files | QDir::Hidden).size(), 10000);
    QCOMPARE(readAll(s.data() + "D9999.pmf"), QByteArray("9999"));
}

void TestBackupArchive::directoryInTheWay()
{
    Scratch s;
    s.write(kCollection);
    QDir(s.data()).mkpath("Timbres.pmf");
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", "restored"}, {"Timbres.pmf", "items"}}));
    const Files before = s.snapshot();
    QString error;
    QVERIFY(!RestoreArchive::restore(archive, s.data(), &error));
    QVERIFY2(error.contains("un dossier porte le nom de son fichier Timbres.pmf"), qPrintable(error));
    QCOMPARE(s.snapshot(), before);
}

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"
