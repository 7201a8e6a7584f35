/*
 * Tests SafeFile's whole-file reads and writes against failures that the disk or the file system
 * can cause: a full disk, a bad name or path, a read-only directory, and special files or symbolic
 * links. Writes that must fail for lack of room or rights go through writeAnswer, run inside
 * underFileSizeLimit or asOrdinaryUser, and come back as the bytes those helpers return. Each
 * failed write must name its cause in French and leave the old file and the directory as they
 * were.
 */
#include "store/safefile.h"

#include "store/listfile.h"

#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The outcome of a write made in the child: "1" or "0", a line feed, the error.
QByteArray writeAnswer(const QString& path, const QByteArray& bytes)
{
    // The result is packed into text because only the returned bytes come back from the child.
    QString error;
    const bool ok = SafeFile::writeWhole(path, bytes, &error);
    return QByteArray(ok ? "1\n" : "0\n") + error.toUtf8();
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void causesAreNamed_data();
    void causesAreNamed();
    void readOnlyDirectoryIsNamed();
    void specialFilesAreNeitherReadNorReplaced_data();
    void specialFilesAreNeitherReadNorReplaced();
};

void TestSafeFile::fullDiskKeepsOldFile_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("limit");
    // Qt keeps writes of up to 16 KB in its own buffer until the file closes.
    QTest::newRow("small file, kept in the buffer") << 6000 << 4096;
    // 6000 bytes still sit in that buffer when the file closes, so the 4096-byte limit is met on
    // the final flush. Against an 8192-byte limit, 16000 bytes lie just under the buffer and 40000
    // lie well over it.
    QTest::newRow("just below the buffer") << 16000 << 8192;
    QTest::newRow("larger than the buffer") << 40000 << 8192;
    // A limit of 0 lets no byte be written at all.
    QTest::newRow("nothing fits") << 100 << 0;
}

void TestSafeFile::fullDiskKeepsOldFile()
{
    QFETCH(int, newSize);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("Dossiers.pmd");
    const QByteArray old(3000, 'o');
    writeFile(path, old);

    // The new content is larger than the file size limit, so the write stops as it would on a full
    // disk.
    const QByteArray answer =
        underFileSizeLimit(rlim_t(limit), [&] { return writeAnswer(path, QByteArray(newSize, 'n')); });

    QVERIFY2(answer.startsWith("0\n"), answer.constData());
    QVERIFY2(answer.contains("le fichier est trop grand"), answer.constData());
    QVERIFY2(answer.contains("Dossiers.pmd"), answer.constData());
    QCOMPARE(readAll(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Dossiers.pmd"});
}

void TestSafeFile::causesAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    // 300 characters go beyond the usual 255-byte limit on a single name.
    QTest::newRow("name too long") << QString(300, u'a') << "le nom du fichier est trop long";
    QTest::newRow("missing directory") << "absent/Dossiers.pmd"
                                       << "le dossier n'existe pas";
    QTest::newRow("a file in the path") << "plain/Dossiers.pmd"
                                        << "un élément du chemin n'est pas un dossier";
    QTest::newRow("a directory in the way") << "inway"
                                            << "un dossier porte ce nom";
}

void TestSafeFile::causesAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    // plain is an ordinary file, so plain/Dossiers.pmd runs through something that is not a
    // directory. inway is a directory that is not empty, and it must still hold its content after
    // the refused write.
    writeFile(dir.filePath("plain"), "x");
    QVERIFY(QDir(dir.path()).mkpath("inway/inside"));
    QString error;
    QVERIFY(!SafeFile::writeWhole(dir.filePath(name), "contenu", &error));
    QVERIFY2(error.contains(cause), qPrintable(error));
    QVERIFY(QDir(dir.filePath("inway/inside")).exists());
}

void TestSafeFile::readOnlyDirectoryIsNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Achats.pmb");
    writeFile(path, "ancien");
    // Open to the writer, whoever runs the tests, but not to write in.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QByteArray answer = asOrdinaryUser([&] { return writeAnswer(path, "nouveau"); });
    // Write rights come back before any check, so a failed check does not leave a directory that
    // the temporary directory cannot remove.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(answer.startsWith("0\n"), answer.constData());
    QVERIFY2(answer.contains("accès refusé"), answer.constData());
    QCOMPARE(readAll(path), QByteArray("ancien"));
}

void TestSafeFile::specialFilesAreNeitherReadNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("readError");
    QTest::addColumn<QString>("writeError");
    const QString notRegular = QStringLiteral("ce n'est pas un fichier ordinaire");
    // A FIFO would block the reader forever, /dev/zero would fill the memory.
    QTest::newRow("FIFO") << "fifo" << notRegular << notRegular;
    // A link to /dev/zero is refused on reading because it is not an ordinary file, and refused on
    // writing because it is a link.
    QTest::newRow("link to a device") << "zero" << notRegular << QStringLiteral("c'est un lien symbolique");
    // Saving through a link would rewrite a file outside the collection.
    QTest::newRow("link to a file elsewhere")
        << "outside" << QString() << QStringLiteral("c'est un lien symbolique");
}

void TestSafeFile::specialFilesAreNeitherReadNorReplaced()
{
    QFETCH(QString, kind);
    QFETCH(QString, readError);
    QFETCH(QString, writeError);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString path = dir.filePath("Euros.pmf");
    const QString outside = elsewhere.filePath("autre.txt");
    writeFile(outside, "ailleurs");
    if (kind == "fifo")
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(QFile::link(kind == "zero" ? QStringLiteral("/dev/zero") : outside, path));

    QByteArray bytes;
    QString error;
    const SafeFile::ReadResult read = SafeFile::readWhole(path, bytes, &error);
    // An empty expected read error means the read goes through the link and succeeds.
    if (readError.isEmpty()) {
        QCOMPARE(read, SafeFile::ReadResult::Read);
    } else {
        QCOMPARE(read, SafeFile::ReadResult::Failed);
        QVERIFY2(error.contains(readError), qPrintable(error));
    }
    ItemList list;
    // ListFile must fail to load in every row, including the link to an ordinary file.
    QCOMPARE(ListFile::LoadFromFile(list, path, &error) == ListFile::LoadStatus::Failed, true);

    QVERIFY(!SafeFile::writeWhole(path, "nouveau", &error));
    QVERIFY2(error.contains(writeError), qPrintable(error));
    // The file the link points to must be untouched, and the link or FIFO must stay in place, so
    // the write neither followed nor replaced it.
    QCOMPARE(readAll(outside), QByteArray("ailleurs"));
    QVERIFY(QFileInfo(path).isSymLink() || kind == "fifo");
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
