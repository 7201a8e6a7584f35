/*
 * Tests backing up a collection directory to a zip archive and restoring it. The tests cover
 * checks on the chosen path, writing and reading, damaged or hostile archives, and the journal
 * that finishes or undoes a restore cut short. Each test writes collection files under the Data/
 * directory of a Scratch directory. It then compares whole snapshots of the tree before and after,
 * so any stray file left beside the collection shows. Archives come from BackupArchive::write or
 * the ziptools helpers. Some are then patched byte by byte at known zip header offsets so that
 * they lie about their sizes.
 */
#include "backup/backuparchive.h"
#include "backup/backupchecks.h"
#include "backup/restorearchive.h"
#include "backup/ziperror.h"
#include "backup/restorejournal.h"
#include "store/collectionfiles.h"
#include "store/listfile.h"

#include "store/safefile.h"

#include "filesizelimit.h"
#include "processlimit.h"
#include "testfiles.h"
#include "ziptools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>

#include <sys/stat.h>

using namespace ziptools;
using Files = QMap<QString, QByteArray>;

namespace {

// Bytes that deflate cannot shrink.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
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
            // Left by whoever changed the collection, empty, never read.
            if (it.fileName() == CollectionFiles::kWriteLock)
                continue;
            // Keys are relative to the scratch root, for example "Data/France.pmf", and take in
            // files beside Data/ too.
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
    // Values are 250-byte slices, and each 19 slices make one record: a 5000-byte payload gives 20
    // slices, so one record of 19 captioned 0 and one of 1 captioned 1.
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
    // 19 values of 255 bytes, then 16 bytes: the first 8 become the caption and the last 8 the two
    // indexes, read little-endian.
    const QByteArray bytes = noise(19 * 255 + 16);
    QList<QByteArray> values;
    for (int k = 0; k < 19; ++k)
        values << bytes.mid(k * 255, 255);
    ItemRecord record(bytes.right(16).left(8), values);
    const char* n = bytes.constData() + bytes.size() - 8;
    record.imageIndex = qint32(quint8(n[0]) | quint8(n[1]) << 8 | quint8(n[2]) << 16 | quint8(n[3]) << 24);
    record.stateIndex = qint32(quint8(n[4]) | quint8(n[5]) << 8 | quint8(n[6]) << 16 | quint8(n[7]) << 24);
    // The remaining fields are derived from the same noise rather than left at their defaults.
    record.overlayIndex = record.imageIndex ^ record.stateIndex;
    record.data = quint32(record.stateIndex) * 2654435761u;
    return ListFile::serialize({record});
}

// A folder file of count items, as the reader takes it.
QByteArray folder(int count, const QByteArray& type = "Pièce")
{
    ItemList items;
    for (int k = 0; k < count; ++k)
        items.append(ItemRecord(QByteArray::number(k + 1), {type, "2001", "Bon", "France", "1,50"}));
    return ListFile::serialize(items);
}

// Of these files, an archive takes Columns.pmm, Dossiers.pmd and the two folder files. Rules.pmr,
// Achats.pmb, Order.pmo and history.txt are left out of backups and left alone by restores.
const Files kCollection{
    {"Columns.pmm", ListFile::serialize({ItemRecord("Atelier", {"0", "80"})})},
    {"Dossiers.pmd", "France\r\nBillets\r\n"},
    {"France.pmf", folder(100)},
    {"Billets.pmf", folder(1, "Billet")},
    {"Rules.pmr", "rules"},
    {"Achats.pmb", "achats"},
    {"Order.pmo", "order"},
    {"history.txt", "history"},
};

// The offsets of a signature in an archive.
QList<qsizetype> offsetsOf(const QByteArray& bytes, const QByteArray& signature)
{
    QList<qsizetype> out;
    // Each search starts again one past the last hit, so overlapping matches are found too.
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
        out << at;
    return out;
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char((value >> (8 * k)) & 0xFF);
}

// Gives an entry of an archive the Unix mode a zip tool stores for it.
bool setUnixMode(const QString& path, const QString& entry, quint32 mode)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!za)
        return false;
    const zip_int64_t index = zip_name_locate(za, entry.toUtf8().constData(), 0);
    const bool set = index >= 0 && zip_file_set_external_attributes(za, zip_uint64_t(index), 0,
                                                                    ZIP_OPSYS_UNIX, mode << 16) == 0;
    // zip_close runs even when the entry was not found, and both it and the attribute change must
    // succeed.
    return zip_close(za) == 0 && set;
}

// A restore of France.pmf and Dossiers.pmd over kCollection, with a new
// folder file between them, cut short at some moment.
const QByteArray kNewTree = "France\r\nBillets\r\nNouveau\r\n";
// Each journal entry gives a file name, its new size and whether it replaces an existing file:
// France.pmf and Dossiers.pmd replace, Nouveau.pmf is new.
const QList<RestoreJournal::Entry> kCutShort{
    {"France.pmf", folder(5).size(), true},
    {"Nouveau.pmf", folder(6).size(), false},
    {"Dossiers.pmd", kNewTree.size(), true},
};
const QList<QByteArray> kCutShortContent{folder(5), folder(6), kNewTree};

// What a finished restore leaves: kCollection under Data/ with the three cut-short files written
// over it.
Files restoredCollection()
{
    Files files;
    for (auto it = kCollection.cbegin(); it != kCollection.cend(); ++it)
        files.insert("Data/" + it.key(), it.value());
    for (int i = 0; i < kCutShort.size(); ++i)
        files.insert("Data/" + kCutShort[i].name, kCutShortContent[i]);
    return files;
}

Files oldCollection()
{
    Files files;
    for (auto it = kCollection.cbegin(); it != kCollection.cend(); ++it)
        files.insert("Data/" + it.key(), it.value());
    return files;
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
    void libzipErrorsInFrench_data();
    void libzipErrorsInFrench();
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

    void hostileArchivesChangeNothing_data();
    void hostileArchivesChangeNothing();
    void archiveWithoutCollectionFileIsRefused();
    void renameFailingHalfWayChangesNothing();
    void interruptedRestoreIsFinishedOrUndone_data();
    void interruptedRestoreIsFinishedOrUndone();
    void leftoversGoWhenTheCollectionOpens_data();
    void leftoversGoWhenTheCollectionOpens();
    void restoredFilesTakeTheModeOfASave_data();
    void restoredFilesTakeTheModeOfASave();
    void thousandFoldersUnderTheOpenFileLimit();
};

void TestBackupArchive::backupPathChecks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem");
    // An empty path counts as no name at all, while blanks count as a name lacking the extension.
    QTest::newRow("empty") << "" << BackupChecks::kNoBackupName;
    QTest::newRow("blanks") << "   " << BackupChecks::kWrongExtension;
    QTest::newRow("zip") << "/tmp/sauvegarde.zip" << BackupChecks::kWrongExtension;
    QTest::newRow("no extension") << "/tmp/sauvegarde" << BackupChecks::kWrongExtension;
    QTest::newRow("dot in a directory") << "/tmp/a.pmba/sauvegarde" << BackupChecks::kWrongExtension;
    // The extension must end the name exactly, so a trailing blank or a dot only in a directory is
    // refused; case does not matter.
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
    // Blank names are passed as they are; other names become paths in the scratch root, where only
    // the two files above exist.
    const QString path = name.trimmed().isEmpty() ? name : s.root() + name;
    QCOMPARE(BackupChecks::restorePathProblem(path), problem);
}

void TestBackupArchive::archiveHoldsTheCollectionFiles()
{
    Scratch s;
    s.write(kCollection);
    // Neither a sub-directory (another collection), nor a name whose case
    // differs from the pattern, nor what a save, a conflict or an undo left beside.
    QDir(s.data()).mkpath("Timbres");
    writeFile(s.data() + "Timbres/Timbres.pmf", "other collection");
    writeFile(s.data() + "Ancien.PMF", "case");
    writeFile(s.data() + "France.pmf.conflit-2026-12-14-063000", "conflict");
    writeFile(s.data() + "Euros.pmf.annulation-1", "kept aside for an undo");
    writeFile(s.data() + "Modification.lock", "");
    const QString archive = s.root() + "s.pmba";

    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));

    const QList<Listed> entries = readZip(archive);
    // The tree and fields files come first, then the folder files by name; the other files of
    // kCollection are left out.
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
    // A non-ASCII name, which unzip must list in UTF-8 as written.
    writeFile(s.data() + "Pi\u00e8ces.pmf", listFile("accent"));
    const QString archive = s.root() + "s.pmba";
    QString error;
    QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));

    QProcess list;
    list.start(unzip, {"-Z1", archive});
    // -Z1 lists bare names, -tq tests every entry quietly, and -p writes one entry to standard
    // output.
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
    // Repetitive data must be deflated and noise stored, while an empty list is still deflated.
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

    // With files limited to 64 KiB, the archive of 200000 bytes of noise, which deflate cannot
    // shrink, cannot be written whole.
    const QByteArray answer = underFileSizeLimit(64 * 1024, [&] {
        QString error;
        return BackupArchive::write(archive, s.data(), &error) ? QByteArray("written") : error.toUtf8();
    });
    // On failure the answer is the French error text, so an empty answer would mean no error was
    // set.
    QVERIFY(!answer.isEmpty());
    QVERIFY2(answer.startsWith("La sauvegarde " + archive.toUtf8() + " n'a pas pu être écrite"), answer);
    // The failed write leaves the old archive byte for byte, with no temporary file beside it.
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

void TestBackupArchive::libzipErrorsInFrench_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text");
    QTest::newRow("exists") << int(ZIP_ER_EXISTS) << 0 << "le fichier existe déjà";
    QTest::newRow("not supported") << int(ZIP_ER_OPNOTSUPP) << 0 << "opération non prise en charge par l'archive";
    QTest::newRow("read-only") << int(ZIP_ER_RDONLY) << 0 << "l'archive est en lecture seule";
    QTest::newRow("internal") << int(ZIP_ER_INTERNAL) << 0 << "erreur interne de l'archive (code 20)";
    QTest::newRow("full disk") << int(ZIP_ER_WRITE) << int(ENOSPC) << "le disque est plein";
}

void TestBackupArchive::libzipErrorsInFrench()
{
    QFETCH(int, code);
    QFETCH(int, system);
    QTEST(ZipError::text(code, system), "text");
}

void TestBackupArchive::emptyCollectionKeepsAnOlderArchive()
{
    Scratch s;
    s.write({{"Dossiers.pmd", "France\r\n"}, {"Columns.pmm", listFile("fields")}});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", listFile("old")}}));
    const QByteArray old = readAll(archive);
    QString error;
    // There is a tree and a fields file but no folder file, so there is nothing to replace the
    // existing archive with, and it is kept.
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
    // The writer thread shares stop and saves with the test through atomics.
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
    // A failed check returns at once: the writer must not outlive the versions.
    const auto stopWriter = qScopeGuard([&] {
        stop = true;
        writer->wait();
        delete writer;
    });
    QTRY_VERIFY(saves > 0);
    // As many backups as it takes for the saves to fall in between.
    constexpr int kBackups = 40;
    // At least 40 backups, and more while fewer than 40 saves have happened, but no more than 800.
    for (int k = 0; (k < kBackups || saves < kBackups) && k < 20 * kBackups; ++k) {
        const QString archive = s.root() + QStringLiteral("s%1.pmba").arg(k);
        QString error;
        QVERIFY2(BackupArchive::write(archive, s.data(), &error), qPrintable(error));
        const QList<Listed> entries = readZip(archive);
        QCOMPARE(names(entries), QStringList({"Columns.pmm", "Dossiers.pmd", "Billets.pmf", "France.pmf"}));
        // France.pmf is the fourth entry and must equal one of the three versions exactly.
        QVERIFY(versions.contains(entries[3].bytes));
    }
    QVERIFY(saves >= kBackups);
}

void TestBackupArchive::damagedFileIsNeverArchived()
{
    Scratch s;
    s.write(kCollection);
    QByteArray cut = kCollection.value("France.pmf");
    // Ten bytes cut off the end make the folder file fail its check, and no archive file is
    // created.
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
    // before already holds s.pmba, which the restore leaves in place.
    QCOMPARE(s.snapshot(), expected);
}

void TestBackupArchive::restoreWithoutTreeKeepsTheTree()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.zip";
    // An archive with one folder file and no tree: France.pmf is replaced and Dossiers.pmd is
    // kept.
    QVERIFY(makeZip(archive, {{"France.pmf", folder(3)}}));
    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    Files expected;
    for (auto it = kCollection.cbegin(); it != kCollection.cend(); ++it)
        expected.insert("Data/" + it.key(), it.value());
    expected.insert("Data/France.pmf", folder(3));
    expected.insert("s.zip", readAll(archive));
    QCOMPARE(s.snapshot(), expected);
}

void TestBackupArchive::entriesRestoredUnderBareNames_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("restored"); // empty: ignored, so the archive holds nothing to restore
    QTest::newRow("bare") << "France.pmf"
                          << "France.pmf";
    // Directory parts are dropped, so every entry lands in the collection directory under its last
    // name.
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
    // Rules and to-buy files, directory entries, names ending in .. and extensions in another case
    // are ignored, which leaves nothing to restore.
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
    // Removed first, so that the check at the end cannot see a file from an earlier run.
    QFile::remove("/tmp/pelmora-hors-collection.pmf");
    // The archive lies outside the scratch directory, which must end up
    // holding nothing but the collection.
    QTemporaryDir elsewhere;
    const QString archive = elsewhere.filePath("s.pmba");
    // What the reader of its kind takes.
    const QByteArray content = entry.endsWith(".pmd") ? QByteArray("Asie\r\n") : folder(2);
    QVERIFY(makeZip(archive, {{entry, content}}));

    QString error;
    QCOMPARE(RestoreArchive::restore(archive, s.data(), &error), !restored.isEmpty());
    Files expected{{"Data/Dossiers.pmd", "France\r\n"}};
    if (!restored.isEmpty())
        expected.insert("Data/" + restored, content);
    else
        QCOMPARE(error, QStringLiteral("Cette archive ne contient aucun fichier de collection."));
    QCOMPARE(s.snapshot(), expected);
    // The archive's own directory must hold only the archive: no entry reached it through ../ or
    // an absolute path.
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
    const QByteArray content = "Nouveau\r\nAutre\r\nEncore\r\n";
    // The CRC case below finds the tree's text raw in the bytes of this archive.
    QVERIFY(makeZip(path, {{"France.pmf", folder(2)}, {"Dossiers.pmd", content}}, true));
    const QByteArray stored = readAll(path);

    QTest::newRow("not a zip") << QByteArray("Dossiers\r\n") << RestoreArchive::kSizeLimit
                               << "ce n'est pas une archive zip";
    QTest::newRow("empty file") << QByteArray() << RestoreArchive::kSizeLimit
                                << "ce n'est pas une archive zip";
    // Thirty bytes off the end take the archive's end record and part of its central directory;
    // the empty reason matches any message.
    QTest::newRow("truncated") << stored.left(stored.size() - 30) << RestoreArchive::kSizeLimit << "";

    // The second entry's data, changed after its CRC was written: the first
    // one is sound and must not be restored either.
    QByteArray crc = stored;
    // Byte 5 of the tree's text, the 'a' of "Nouveau", becomes 'X', while the stored CRC still
    // describes the original.
    crc[crc.indexOf(content) + 5] = 'X';
    QTest::newRow("CRC mismatch")
        << crc << RestoreArchive::kSizeLimit
        << "le fichier Dossiers.pmd qu'elle contient est endommagé (le contrôle CRC a échoué)";

    QVERIFY(makeZip(path, {{"France.pmf", QByteArray(100000, 'z')}}));
    const QByteArray deflated = readAll(path);
    QByteArray broken = deflated;
    // The local header is 30 bytes plus the 10 bytes of the name France.pmf, so with no extra
    // field this is the first byte of deflated data; eight 0xFF bytes there break the stream.
    const qsizetype data = offsetsOf(deflated, "PK\x03\x04").first() + 30 + 10;
    for (int k = 0; k < 8; ++k)
        broken[data + k] = char(0xFF);
    QTest::newRow("damaged deflate data") << broken << RestoreArchive::kSizeLimit << "France.pmf";

    // A limit of 99999 bytes against an entry of 100000; the message gives the limit in whole
    // megabytes, so it reads 0.
    QTest::newRow("over the limit") << deflated << qint64(99999)
                                    << "ses fichiers dépasseraient 0 Mo une fois décompressés";
    QVERIFY(makeZip(path, {{"A.pmf", QByteArray(60000, 'a')},
                           {"B.pmf", QByteArray(60000, 'b')},
                           {"Ignored.txt", QByteArray(900000, 'c')}}));
    // A.pmf and B.pmf are each under the limit of 100000 bytes, but together they are over it.
    QTest::newRow("over the limit in all")
        << readAll(path) << qint64(100000) << "ses fichiers dépasseraient 0 Mo une fois décompressés";

    // The sizes of both headers say 3 GB: the default limit refuses it
    // before anything is inflated.
    QByteArray bomb = deflated;
    // Offset 22 of a local header and offset 24 of a central one hold the uncompressed size.
    putLe32(bomb, offsetsOf(bomb, "PK\x03\x04").first() + 22, 3000000000u);
    putLe32(bomb, offsetsOf(bomb, "PK\x01\x02").first() + 24, 3000000000u);
    QTest::newRow("declared past the default limit")
        << bomb << RestoreArchive::kSizeLimit << "ses fichiers dépasseraient 1024 Mo une fois décompressés";

    // Headers that claim less than the entry inflates to.
    QByteArray liar = deflated;
    // Both headers say 1000 bytes while the data inflates to 100000, and the entry must be refused
    // by name.
    putLe32(liar, offsetsOf(liar, "PK\x03\x04").first() + 22, 1000);
    putLe32(liar, offsetsOf(liar, "PK\x01\x02").first() + 24, 1000);
    QTest::newRow("inflates past its size") << liar << RestoreArchive::kSizeLimit << "France.pmf";

    // 0xFFFFFFFF sends the reader to a 64-bit size the entry does not have.
    for (const char* header : {"PK\x03\x04", "PK\x01\x02"}) {
        QByteArray sized = deflated;
        // The size sits at offset 22 in the local header and 24 in the central one, chosen by the
        // signature's last byte.
        putLe32(sized, offsetsOf(sized, header).first() + (header[3] == '\x04' ? 22 : 24), 0xFFFFFFFFu);
        QTest::addRow("size 0xFFFFFFFF without its 64-bit field, %s header", header[3] == '\x04' ? "local" : "central")
            << sized << RestoreArchive::kSizeLimit << "l'archive est endommagée";
    }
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
    // restore takes an optional size limit; rows pass the default kSizeLimit unless they test the
    // limit.
    QVERIFY(!RestoreArchive::restore(path, s.data(), &error, limit));
    QVERIFY2(error.startsWith("La sauvegarde " + path + " ne peut pas être restaurée : "), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.endsWith("Aucun fichier de la collection n'a été modifié."), qPrintable(error));
    // A refused archive must leave every file under the scratch root, the archive included,
    // exactly as it was.
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::tenThousandEntries()
{
    Scratch s;
    Entries entries;
    // Ten thousand folder files whose type is their index, so the last file's content can be
    // checked.
    for (int k = 0; k < 10000; ++k)
        entries.append({QStringLiteral("D%1.pmf").arg(k), folder(1, QByteArray::number(k))});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, entries));
    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    QCOMPARE(QDir(s.data()).entryList({"*.pmf"}, QDir::Files | QDir::Hidden).size(), 10000);
    QCOMPARE(readAll(s.data() + "D9999.pmf"), folder(1, "9999"));
}

void TestBackupArchive::directoryInTheWay()
{
    Scratch s;
    s.write(kCollection);
    // A directory bears the name of an archive entry; the restore must refuse before France.pmf is
    // replaced.
    QDir(s.data()).mkpath("Timbres.pmf");
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", folder(3)}, {"Timbres.pmf", folder(4)}}));
    const Files before = s.snapshot();
    QString error;
    QVERIFY(!RestoreArchive::restore(archive, s.data(), &error));
    QVERIFY2(error.contains("un dossier porte le nom de son fichier Timbres.pmf"), qPrintable(error));
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::hostileArchivesChangeNothing_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<quint32>("mode"); // of the last entry, 0 for none
    QTest::addColumn<QString>("reason");

    const QByteArray tree = "France\r\nBillets\r\n";
    QByteArray cut = folder(5);
    cut.chop(3);
    // Cut 3 bytes short; the message goes on with the size found, so only its start is matched.
    QTest::newRow("folder file cut short") << Entries{{"Dossiers.pmd", tree}, {"France.pmf", cut}} << 0u
                                           << "le fichier \"France.pmf\" est endommagé : il fait";
    QTest::newRow("folder file of text")
        << Entries{{"France.pmf", "Pièce\t2001\tBon"}} << 0u << "le fichier \"France.pmf\" est endommagé";
    QTest::newRow("one bad folder among good ones")
        << Entries{{"Dossiers.pmd", tree}, {"France.pmf", folder(3)}, {"Billets.pmf", "x"}} << 0u
        << "le fichier \"Billets.pmf\" est endommagé : il est trop court";
    QTest::newRow("damaged fields file") << Entries{{"Columns.pmm", QByteArray(40, '\xFF')}} << 0u
                                         << "le fichier \"Columns.pmm\" est endommagé";
    QTest::newRow("level jump in the tree")
        << Entries{{"Dossiers.pmd", "France\r\n\t\tFrancs\r\n"}} << 0u
        << "le fichier Dossiers.pmd qu'elle contient est endommagé : niveau incorrect (2) pour l'élément "
           "\"Francs\"";
    QTest::newRow("tree naming a folder no file can bear")
        << Entries{{"Dossiers.pmd", "France\r\n..\r\n"}} << 0u
        << "le fichier Dossiers.pmd qu'elle contient nomme un dossier « .. » qui ne peut pas être un nom "
           "de fichier";
    // The entry's content is a path; only the mode set below makes the entry a link.
    QTest::newRow("link entry") << Entries{{"France.pmf", "/etc/passwd"}} << quint32(S_IFLNK | 0777)
                                << "le fichier France.pmf qu'elle contient est un lien symbolique";
    QTest::newRow("device entry") << Entries{{"France.pmf", folder(1)}} << quint32(S_IFCHR | 0666)
                                  << "le fichier France.pmf qu'elle contient n'est pas un fichier ordinaire";
    // 300 characters plus ".pmf" make 304 bytes, against the disk's limit of 255.
    QTest::newRow("name longer than the disk takes")
        << Entries{{QString(300, u'a') + ".pmf", folder(1)}} << 0u
        << "qu'elle contient est trop long pour ce disque (304 octets, 255 au plus)";
    QTest::newRow("line break in a name")
        << Entries{{"Fr\nance.pmf", folder(1)}} << 0u << "tient un caractère de commande";
}

void TestBackupArchive::hostileArchivesChangeNothing()
{
    QFETCH(Entries, entries);
    QFETCH(quint32, mode);
    QFETCH(QString, reason);
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, entries));
    // setUnixMode rewrites the archive after makeZip, giving its last entry a link or device type.
    if (mode)
        QVERIFY(setUnixMode(archive, entries.last().first, mode));
    const Files before = s.snapshot();

    QString error;
    QVERIFY(!RestoreArchive::restore(archive, s.data(), &error));
    QVERIFY2(error.startsWith("La sauvegarde " + archive + " ne peut pas être restaurée : "),
             qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.endsWith("Aucun fichier de la collection n'a été modifié."), qPrintable(error));
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::archiveWithoutCollectionFileIsRefused()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"Rules.pmr", "rules"}, {"Achats.pmb", "buys"}, {"lisez-moi.txt", "texte"}}));
    const Files before = s.snapshot();
    QString error;
    QVERIFY(!RestoreArchive::restore(archive, s.data(), &error));
    QCOMPARE(error, QStringLiteral("Cette archive ne contient aucun fichier de collection."));
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::renameFailingHalfWayChangesNothing()
{
    Scratch s;
    s.write(kCollection);
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", folder(7)},
                              {"Billets.pmf", folder(8)},
                              {"Nouveau.pmf", folder(9)},
                              {"Dossiers.pmd", "France\r\nBillets\r\nNouveau\r\n"},
                              {"Columns.pmm", ListFile::serialize({})}}));
    // The tree's old file cannot go aside: a directory holds its place, once
    // the three folder files are in theirs.
    const QString blocked = RestoreJournal::oldAside(s.data(), 3);
    QVERIFY(QDir().mkpath(blocked));
    const Files before = s.snapshot();

    QString error;
    QVERIFY(!RestoreArchive::restore(archive, s.data(), &error));
    QCOMPARE(error, "Le fichier \"" + s.data() + "Dossiers.pmd\" n'a pas pu être renommé en \"" + blocked +
                        "\" : un dossier porte ce nom.\nLa restauration a été annulée : aucun fichier de la "
                        "collection n'a été modifié.");
    // The three folder files already moved must be put back, so the snapshot, blocking directory
    // included, is unchanged.
    QCOMPARE(s.snapshot(), before);
}

void TestBackupArchive::interruptedRestoreIsFinishedOrUndone_data()
{
    // Each entry of kCutShort: w its new file waits aside, a its old file is
    // aside and its name free, d its new file is in place and the old one
    // aside, c its new file is in place and the old one gone.
    QTest::addColumn<QString>("states");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<int>("damaged"); // the entry whose waiting file is damaged, -1 for none
    QTest::addColumn<bool>("cut");    // cut short rather than missing
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("message");

    const QString finished = "Une restauration des données a été interrompue : elle vient d'être achevée, "
                             "la collection est celle de la sauvegarde.";
    const QString undone = "Une restauration des données a été interrompue avant que tous ses fichiers "
                           "soient prêts : elle vient d'être annulée, la collection est celle d'avant la "
                           "restauration.";
    // With no journal, the waiting files are simply cleared: the old collection stays and no
    // message is given.
    QTest::newRow("extracting") << "www" << false << -1 << false << false << "";
    // Once the journal exists and every new file waits whole, the restore is carried through to
    // the end.
    QTest::newRow("journal written") << "www" << true << -1 << false << true << finished;
    QTest::newRow("first old file aside") << "aww" << true << -1 << false << true << finished;
    QTest::newRow("first file in place") << "dww" << true << -1 << false << true << finished;
    QTest::newRow("new file in place") << "ddw" << true << -1 << false << true << finished;
    QTest::newRow("last old file aside") << "dda" << true << -1 << false << true << finished;
    QTest::newRow("all in place") << "ddd" << true << -1 << false << true << finished;
    // With no journal but every file in place, the restored collection stays and nothing is
    // reported.
    QTest::newRow("journal removed") << "ddd" << false << -1 << false << true << "";
    QTest::newRow("old files partly removed") << "cdd" << false << -1 << false << true << "";
    // A waiting file missing, or short of its journal size, undoes the restore even when an
    // earlier file is already in place.
    QTest::newRow("a waiting file missing") << "dww" << true << 2 << false << false << undone;
    QTest::newRow("a waiting file cut short") << "dda" << true << 2 << true << false << undone;
    QTest::newRow("first waiting file missing") << "www" << true << 0 << false << false << undone;
}

void TestBackupArchive::interruptedRestoreIsFinishedOrUndone()
{
    QFETCH(QString, states);
    QFETCH(bool, journal);
    QFETCH(int, damaged);
    QFETCH(bool, cut);
    QFETCH(bool, restored);
    QFETCH(QString, message);
    Scratch s;
    s.write(kCollection);
    if (journal)
        QVERIFY(RestoreJournal::write(s.data(), kCutShort, nullptr));
    for (int i = 0; i < kCutShort.size(); ++i) {
        const QString target = s.data() + kCutShort[i].name;
        const QString waiting = RestoreJournal::newAside(s.data(), i);
        const QString kept = RestoreJournal::oldAside(s.data(), i);
        const QChar state = states[i];
        if (state == u'w') {
            writeFile(waiting, kCutShortContent[i]);
            continue;
        }
        // Only entries that replace a file move the old one aside, and not when it is already gone
        // (state c).
        if (kCutShort[i].replaces && state != u'c')
            QVERIFY(QFile::rename(target, kept));
        // In state a the old file is aside and the new one still waits; in d and c the new file is
        // in its place.
        if (state == u'a')
            writeFile(waiting, kCutShortContent[i]);
        else
            writeFile(target, kCutShortContent[i]);
    }
    if (damaged >= 0) {
        const QString waiting = RestoreJournal::newAside(s.data(), damaged);
        // Either cut to one byte less than the journal's size, or removed.
        QVERIFY(cut ? QFile::resize(waiting, kCutShort[damaged].size - 1) : QFile::remove(waiting));
    }

    // The text returned tells which way the restore went; it is empty when there was nothing to
    // finish or undo.
    QCOMPARE(RestoreJournal::finishInterruptedRestore(s.data()), message);
    // The collection must be wholly the backup's or wholly the old one, with nothing left aside or
    // waiting.
    QCOMPARE(s.snapshot(), restored ? restoredCollection() : oldCollection());
    // Nothing is left to do.
    QCOMPARE(RestoreJournal::finishInterruptedRestore(s.data()), QString());
}

void TestBackupArchive::leftoversGoWhenTheCollectionOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after"); // the name it then has, empty when removed
    QTest::newRow("a restore's waiting file") << "Restauration-3.nouveau"
                                              << "";
    QTest::newRow("a restore's old file") << "Restauration-12.ancien"
                                          << "";
    QTest::newRow("a save's temporary file") << "Billets.pmf.aBcDeF"
                                             << "";
    QTest::newRow("the tree's temporary file") << "Dossiers.pmd.Xy12Zw"
                                               << "";
    QTest::newRow("the journal's temporary file") << "Restauration.journal.QwErTy"
                                                  << "";
    // A folder file left mid-rename takes its name back unless that name has been taken since.
    QTest::newRow("a renamed folder's file") << "Euros.pmf.renommage"
                                             << "Euros.pmf";
    QTest::newRow("a renamed folder's file whose name was taken since") << "France.pmf.renommage"
                                                                        << "France.pmf.renommage";
    // The collection list and the web links are shared by every collection.
    QTest::newRow("the collection list's temporary file") << "Collections.pml.aBcDeF"
                                                          << "Collections.pml.aBcDeF";
    // Leftovers of other kinds, and names that only begin like a restore file, stay.
    QTest::newRow("a damaged file's copy") << "Columns.pmm.bak"
                                           << "Columns.pmm.bak";
    QTest::newRow("a file of the collector's") << "Restauration-3.nouveau.txt"
                                               << "Restauration-3.nouveau.txt";
}

void TestBackupArchive::leftoversGoWhenTheCollectionOpens()
{
    QFETCH(QString, name);
    QFETCH(QString, after);
    Scratch s;
    s.write(kCollection);
    Files expected = oldCollection();
    writeFile(s.data() + name, "leftover");
    if (!after.isEmpty())
        expected.insert("Data/" + after, "leftover");

    // Clearing leftovers gives no message.
    QCOMPARE(RestoreJournal::finishInterruptedRestore(s.data()), QString());
    QCOMPARE(s.snapshot(), expected);
}

void TestBackupArchive::restoredFilesTakeTheModeOfASave_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("created");  // the mode of a file the restore adds
    QTest::addColumn<int>("replaced"); // the mode of a file it replaces, kept
    // Each replaced mode differs from what the umask would give, so a replaced file that kept its
    // mode can be told apart from one made anew.
    QTest::newRow("umask 022") << 022 << 0644 << 0600;
    QTest::newRow("umask 027") << 027 << 0640 << 0664;
    QTest::newRow("umask 077") << 077 << 0600 << 0644;
    QTest::newRow("umask 002") << 002 << 0664 << 0640;
}

void TestBackupArchive::restoredFilesTakeTheModeOfASave()
{
    QFETCH(int, mask);
    QFETCH(int, created);
    QFETCH(int, replaced);
    Scratch s;
    s.write(kCollection);
    // France.pmf gets the replaced mode first, and the restore must keep it whatever the umask is.
    QCOMPARE(::chmod(QFile::encodeName(s.data() + "France.pmf").constData(), mode_t(replaced)), 0);
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, {{"France.pmf", folder(2)}, {"Nouveau.pmf", folder(3)}}));

    const mode_t previous = ::umask(mode_t(mask));
    // The umask is process-wide, so it is set back even when a check fails.
    const auto restoreMask = qScopeGuard([previous] { ::umask(previous); });
    QString error;
    QVERIFY2(RestoreArchive::restore(archive, s.data(), &error), qPrintable(error));
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // New files follow the umask as a save's would: 0666 less 022 gives 0644.
    QCOMPARE(modeOf(s.data() + "Nouveau.pmf"), created);
    QCOMPARE(modeOf(s.data() + "France.pmf"), replaced);
}

void TestBackupArchive::thousandFoldersUnderTheOpenFileLimit()
{
    Scratch s;
    Entries entries;
    QByteArray tree;
    // 1016 entries against a limit of 1024 open files, so the restore cannot keep every extracted
    // file open until the end.
    for (int k = 0; k < 1015; ++k) {
        entries.append({QStringLiteral("D%1.pmf").arg(k), folder(1)});
        tree += "D" + QByteArray::number(k) + "\r\n";
    }
    entries.append({"Dossiers.pmd", tree});
    const QString archive = s.root() + "s.pmba";
    QVERIFY(makeZip(archive, entries));

    // The usual limit of a session.
    const QByteArray answer = underLimit(RLIMIT_NOFILE, 1024, [&] {
        QString error;
        return RestoreArchive::restore(archive, s.data(), &error) ? QByteArray("restaurée") : error.toUtf8();
    });
    QCOMPARE(answer, QByteArray("restaurée"));
    QCOMPARE(QDir(s.data()).entryList({"*.pmf"}, QDir::Files).size(), 1015);
    QCOMPARE(readAll(s.data() + "Dossiers.pmd"), tree);
}

// These tests run with no GUI application.
QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"
