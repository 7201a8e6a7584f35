/*
 * Runs each file writer of the program under three failures: a file-size limit only a few bytes
 * above the old file, a directory without write rights that already holds the file, and the same
 * directory with no file yet. Each data row pairs a file name with a lambda that writes that file
 * into a given directory. answerOf turns the writer's result and error into bytes, in the form "1"
 * or "0", a newline, then the error text. checkRefused then requires a refusal naming the cause
 * and the file, the old content intact, and no other file left in the directory.
 */
#include "itemdialogs/typehistory.h"
#include "options/policefile.h"
#include "rules/displayrules.h"
#include "store/collections.h"
#include "store/foldertree.h"
#include "store/listfile.h"
#include "store/settings.h"

#include "filesizelimit.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <unistd.h>

// Every writer of the program, on a disk that takes no more than a few bytes
// and in a directory it may not write to: the old file stays whole, the error
// names the cause, nothing says success.
using Writer = std::function<bool(const QString& dir, QString* error)>;
// Declaring the std::function type as a metatype lets it be used as a QTest data column.
Q_DECLARE_METATYPE(Writer)

class TestFailingWrites : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    // The read-only tests reuse the same writers and file names as the full-disk test.
    void readOnlyDirectory_data() { fullDisk_data(); }
    void readOnlyDirectory();
    void newFileInReadOnlyDirectory_data() { fullDisk_data(); }
    void newFileInReadOnlyDirectory();
};

void TestFailingWrites::fullDisk_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Writer>("writer");

    QTest::newRow("folder items") << "France.pmf" << Writer([](const QString& dir, QString* error) {
        return ListFile::SaveToFile({ItemRecord("001", {"Franc"})}, dir + "/France.pmf", error);
    });
    QTest::newRow("folder tree") << "Dossiers.pmd" << Writer([](const QString& dir, QString* error) {
        FolderTree tree;
        tree.appendTopLevel("France");
        tree.appendTopLevel("Billets");
        return tree.save(dir + "/Dossiers.pmd", error);
    });
    QTest::newRow("display rules") << "Rules.pmr" << Writer([](const QString& dir, QString* error) {
        DisplayRules rules;
        rules.append({"R1", "0", "0", "Franc", "clRed", 0, -1, -1, 0, {}});
        return rules.save(dir + u'/', error);
    });
    QTest::newRow("Type history") << "history.txt" << Writer([](const QString& dir, QString* error) {
        TypeHistory history;
        history.add("Franc semeuse");
        return history.save(dir + u'/', error);
    });
    QTest::newRow("display font") << "Police.pm" << Writer([](const QString& dir, QString* error) {
        return PoliceFile::save(DisplayFont(), dir + "/Police.pm", error);
    });
    QTest::newRow("collection list") << "Collections.pml" << Writer([](const QString& dir, QString* error) {
        // The settings file sits in a subdirectory, which keeps it out of the directory whose file
        // list must hold only Collections.pml.
        Settings settings(dir + "/ailleurs/Pelmora.ini");
        Collections list(dir + u'/', settings);
        list.add("Timbres");
        return list.save(error);
    });
    QTest::newRow("settings") << "Pelmora.ini" << Writer([](const QString& dir, QString* error) {
        Settings settings(dir + "/Pelmora.ini");
        // A value is set so that sync has content to write.
        settings.setText(Keys::Trier, "Année");
        return settings.sync(error);
    });
}

namespace {

// What the writer answered in its child process: "1" or "0", then its error.
QByteArray answerOf(const Writer& writer, const QString& dir)
{
    QString error;
    const bool ok = writer(dir, &error);
    // Only the first two bytes carry success, so the checks can also search the rest for the error
    // text.
    return QByteArray(ok ? "1\n" : "0\n") + error.toUtf8();
}

// The writer's answer in a directory whose rights forbid writing, with no
// file-size limit in the way.
QByteArray answerInReadOnlyDirectory(const Writer& writer, const QTemporaryDir& dir)
{
    // Owner and others keep only read and search rights on the directory. If the change fails, the
    // returned text does not begin with "0\n", so the checks that follow fail.
    if (!QFile::setPermissions(dir.path(),
                               QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther))
        return "cannot make the directory read-only";
    const QByteArray answer = asOrdinaryUser([&] { return answerOf(writer, dir.path()); });
    // Write rights are restored afterwards, since without them the temporary directory could not
    // delete the files inside it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return answer;
}

// Refused, with the cause and the file named, the old file whole and nothing left beside it.
void checkRefused(const QByteArray& answer, const char* cause, const QString& file, const QTemporaryDir& dir,
                  const QByteArray& old)
{
    QVERIFY2(answer.startsWith("0\n"), answer.constData());
    QVERIFY2(answer.contains(cause), answer.constData());
    // The file name is searched as UTF-8 bytes, the same encoding answerOf uses for the error.
    QVERIFY2(answer.contains(file.toUtf8()), answer.constData());
    QCOMPARE(readAll(dir.filePath(file)), old);
    // Hidden entries are listed too, so a leftover temporary file beside the target also fails the
    // test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
}

} // namespace

void TestFailingWrites::fullDisk()
{
    QFETCH(QString, file);
    QFETCH(Writer, writer);
    QTemporaryDir dir;
    const QByteArray old = "ancien";
    writeFile(dir.filePath(file), old);

    // The limit is 6 + 2 = 8 bytes, small enough that each writer's new content goes past it.
    const QByteArray answer =
        underFileSizeLimit(rlim_t(old.size() + 2), [&] { return answerOf(writer, dir.path()); });
    // The expected cause is the French text of the program's messages.
    checkRefused(answer, "le fichier est trop grand", file, dir, old);
}

void TestFailingWrites::readOnlyDirectory()
{
    QFETCH(QString, file);
    QFETCH(Writer, writer);
    QTemporaryDir dir;
    const QByteArray old = "ancien";
    writeFile(dir.filePath(file), old);
    QVERIFY(
        QFile::setPermissions(dir.filePath(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    checkRefused(answerInReadOnlyDirectory(writer, dir), "accès refusé", file, dir, old);
}

// No file yet: the cause is the directory's rights, not a missing directory.
void TestFailingWrites::newFileInReadOnlyDirectory()
{
    QFETCH(QString, file);
    QFETCH(Writer, writer);
    QTemporaryDir dir;
    // The directory starts empty, so the writer is refused while creating the file, not while
    // replacing it.
    const QByteArray answer = answerInReadOnlyDirectory(writer, dir);
    QVERIFY2(answer.startsWith("0\n"), answer.constData());
    QVERIFY2(answer.contains("accès refusé"), answer.constData());
    QVERIFY2(answer.contains(file.toUtf8()), answer.constData());
    // Not even a partial or temporary file may remain after the refusal.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(TestFailingWrites)
#include "tst_failingwrites.moc"
