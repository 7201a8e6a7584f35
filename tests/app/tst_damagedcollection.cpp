/*
 * Tests a collection home where nearly every file is damaged in a different way, beside one sound
 * folder. The damage covers a cut-short folder file, a named pipe, a dangling symbolic link, an
 * over-deep tree line, and damaged fields, rules and font files. The command-line check runs once.
 * The main window opens once with a scripted prompter. The test compares the texts shown and the
 * file bytes before and after.
 */
#include "mainwindow/ui/tform1.h"
#include "scriptedprompter.h"
#include "store/installation.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

ItemRecord record(const char* caption)
{
    return ItemRecord(caption, {});
}

} // namespace

// A collection with one file of every kind of damage: the window opens it,
// shows what it can, names each damaged file once and overwrites none of
// them; check lists every one.
class TestDamagedCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        qputenv("PELMORA_HOME", home.path().toUtf8());
        QDir().mkpath(data());
        // The last tree line starts with three tabs, jumping from level 0 to level 3, the level
        // the window reports for "Trop".
        writeFile(data() + "Dossiers.pmd", "Courte\r\nTube\r\nLien\r\nBonne\r\n\t\t\tTrop\r\n");
        writeFile(data() + "Courte.pmf", QByteArray("\x30\0\0\0\x01\0", 6));
        // A FIFO bearing a folder file's name: it must still not be a regular file once the window
        // has been through the collection.
        QVERIFY(mkfifo(QFile::encodeName(data() + "Tube.pmf").constData(), 0644) == 0);
        // The link's target is never created, so the link leads nowhere.
        QVERIFY(QFile::link(home.path() + "/nulle-part.pmf", data() + "Lien.pmf"));
        writeFile(data() + "Bonne.pmf", ListFile::serialize({record("001")}));
        writeFile(data() + "Columns.pmm", "garbage");
        // Order.pmo is not among damagedNames, yet check must name it once, while the window may
        // rewrite it.
        writeFile(data() + "Order.pmo", ListFile::serialize({record("0"), record("1"), record("99")}));
        writeFile(data() + "Rules.pmr", QByteArray("\x0c\0\0\0\x01\0\0\0", 8));
        writeFile(home.path() + "/Police.pm", "XXXX");
        Settings(Installation(home.path()).settingsFile()).setText(Keys::Tips, QStringLiteral("0"));
    }

    void checkListsEveryDamagedFile()
    {
        QProcess cli;
        cli.start(PELMORA_CLI, {"--home", home.path(), "check"});
        QVERIFY(cli.waitForFinished(60000));
        // check must end with exit code 1 on this collection.
        QCOMPARE(cli.exitCode(), 1);
        const QString out = QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError());
        for (const QString& name : damagedNames() + QStringList{"Order.pmo"})
            QVERIFY2(out.count(name + "\"") == 1, qPrintable(name + ":\n" + out));
    }

    void windowNamesEachDamagedFileOnceAndOverwritesNone()
    {
        const QMap<QString, QByteArray> before = contents();
        ScriptedPrompter prompter;
        {
            Tform1 w{Installation(home.path())};
            w.start();
            // Folders 1 to 3 are selected in turn so their files are read as well; the tree must
            // then hold 4 items, although Dossiers.pmd has five lines.
            for (int folder = 1; folder < 4; ++folder)
                w.selectFolder(folder);
            QCOMPARE(w.tree().count(), 4);
            w.close();
        }
        const QString shown = prompter.shownTexts().join(u'\n');
        // The tree's and the font file's own texts name the damage, not the file.
        for (const QString& name : damagedNames())
            if (name != "Dossiers.pmd" && name != "Police.pm")
                QVERIFY2(shown.count(name + "\"") == 1, qPrintable(name + ":\n" + shown));
        QCOMPARE(shown.count("Niveau incorrect (3) pour l'élément \"Trop\""), 1);
        QCOMPARE(shown.count("Format de flux incorrect"), 1);
        QVERIFY2(shown.contains("Lien.pmf\" : c'est un lien qui ne mène à aucun fichier"), qPrintable(shown));

        const QMap<QString, QByteArray> after = contents();
        // Only the order and the font file are rewritten by design.
        for (const QString& name : damagedNames())
            if (name != "Police.pm" && before.contains(name))
                QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
        // The pipe must not be replaced by a regular file, and the link must not be followed to
        // create its target.
        QVERIFY(QFileInfo(data() + "Tube.pmf").isFile() == false);
        QVERIFY(QFileInfo(data() + "Lien.pmf").isSymLink());
        QVERIFY(!QFile::exists(home.path() + "/nulle-part.pmf"));
    }

private:
    QTemporaryDir home;

    QString data() const { return home.path() + "/Data/"; }

    static QStringList damagedNames()
    {
        return {"Dossiers.pmd", "Courte.pmf", "Tube.pmf", "Lien.pmf",
                "Columns.pmm",  "Rules.pmr",  "Police.pm"};
    }

    // The regular files, by name.
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& dir : {home.path() + "/", data()})
            for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::System))
                if (info.isFile() && !info.isSymLink()) {
                    QFile f(info.filePath());
                    if (f.open(QIODevice::ReadOnly))
                        files.insert(info.fileName(), f.readAll());
                }
        return files;
    }
};

QTEST_MAIN(TestDamagedCollection)
#include "tst_damagedcollection.moc"
