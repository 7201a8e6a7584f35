/*
 * Checks ProgramFiles::locate against a temporary prefix holding the file in some mix of three
 * places: beside bin, under lib/pelmora and under share/pelmora. Each row creates its listed files
 * and asks locate for help/advanced.html from the bin directory. It then expects one exact path.
 * Together the rows fix the search order as beside the program, then lib, then share.
 */
#include "common/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A build tree keeps the program's files beside it, an installed prefix in
// share/pelmora; both layouts must find the same file.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void locate_data();
    void locate();
};

void TestProgramFiles::locate_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");

    const QString beside = QStringLiteral("bin/help/advanced.html");
    const QString lib = QStringLiteral("lib/pelmora/help/advanced.html");
    const QString shared = QStringLiteral("share/pelmora/help/advanced.html");
    QTest::newRow("build tree") << QStringList{beside} << beside;
    QTest::newRow("installed program") << QStringList{lib} << lib;
    QTest::newRow("installed data") << QStringList{shared} << shared;
    // All three present: the file beside the program wins.
    QTest::newRow("beside the program first") << QStringList{shared, lib, beside} << beside;
    QTest::newRow("the program's before the data") << QStringList{shared, lib} << lib;
    // The message then names where a build tree keeps it.
    QTest::newRow("nowhere") << QStringList{} << beside;
}

void TestProgramFiles::locate()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);

    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QDir root(prefix.path());
    // bin is always made, since it is the directory handed to locate even when no file is listed.
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString& path : present) {
        // Parent folders must exist before QFile can create the file; opening it for writing is
        // enough to create it empty.
        QVERIFY(root.mkpath(QFileInfo(root.filePath(path)).path()));
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Compared as strings, so locate must return the path in the same form as root.filePath.
    QCOMPARE(ProgramFiles::locate(root.filePath(QStringLiteral("bin")), QStringLiteral("help/advanced.html")),
             root.filePath(expected));
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
