/*
 * Runs the real viewer, from PackageWriter::stubPath(), as a separate process, with packages that
 * PackageWriter writes from it. run sets VERAVERI_PRINT and removes the display settings, so the
 * program prints its window as text lines and exits. The good cases compare those lines with what
 * is expected and require no error output and exit code 0. The damaged cases, and the bare viewer,
 * must print nothing, exit with 1 and name the cause on the error output.
 */
#include "packagefixture.h"
#include "testfiles.h"
#include "viewer/packagewriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Packages run as the collector's friends run them: a program of its own,
// which reads itself. VERAVERI_PRINT makes it print its window and end.
class TestVeraveri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void packageReadsItself_data();
    void packageReadsItself();
    void refusesToShowNothing_data();
    void refusesToShowNothing();

private:
    // exitCode stays -1 when the program did not finish normally.
    struct Run
    {
        int exitCode = -1;
        QStringList out;
        QString err;
    };
    // Starts program with no arguments and returns its exit code, its output split into non-empty
    // lines, and its error output.
    Run run(const QString& program) const;

    // Shared by every test; it also serves as the runtime directory given to the program.
    QTemporaryDir m_dir;
};

TestVeraveri::Run TestVeraveri::run(const QString& program) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERAVERI_PRINT"), QStringLiteral("1"));
    // Printing alone needs no display, as on a server or in cron.
    for (const char* display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(display));
    // Qt says on the error output when it has to choose one itself.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    p.setProcessEnvironment(env);
    p.start(program, {});
    Run r;
    // Waits up to 60 seconds. A timeout or a crash is logged and returns a Run with exitCode -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        qWarning() << program << p.errorString();
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void TestVeraveri::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every test here needs the built viewer beside the test program.
    QVERIFY2(QFile::exists(PackageWriter::stubPath()), qPrintable(PackageWriter::stubPath()));
}

void TestVeraveri::packageReadsItself_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<PersonalInfo>("info");
    QTest::addColumn<QStringList>("expected");

    // The printed columns leave out Photo, whose column the viewer hides.
    const QString columns = QStringLiteral("columns: Réf.|Type|Année|Etat|Pays|Cote|Quantité|Remarques");
    // Each expected line is one part of the window, in the order the program prints them. Rows
    // list values separated by "|", with empty values for those not set.
    QTest::newRow("two items") << 2 << sampleInfo()
                               << QStringList{"title: Pièces - Pelmora",
                                              "application: Pièces",
                                              "heading: Pièces",
                                              "name: Jean Dupré",
                                              "email: jean@exemple.fr",
                                              columns,
                                              "row: 001|Pièce 1||||1,50 €||Remarque 1",
                                              "row: 002|Pièce 2||||2,50 €||Remarque 2"};
    // With no items, no row lines follow the columns, and the 300-character name is cut to 255.
    QTest::newRow("empty folder, long name") << 0 << PersonalInfo{QString(300, u'n'), {}, {}}
                                             << QStringList{"title: Pièces - Pelmora",
                                                            "application: Pièces",
                                                            "heading: Pièces",
                                                            "name: " + QString(255, u'n'),
                                                            "email: ",
                                                            columns};
}

void TestVeraveri::packageReadsItself()
{
    QFETCH(int, items);
    QFETCH(PersonalInfo, info);
    QFETCH(QStringList, expected);

    // The target's name contains a non-ASCII character, so the program must find and read itself
    // under a path like that.
    const QString target = m_dir.filePath(QStringLiteral("Pièces.exe"));
    QString error;
    QVERIFY2(PackageWriter::write(sampleList(items), PackageWriter::stubPath(), QStringLiteral("Pièces"),
                                  info, target, &error),
             qPrintable(error));
    const Run r = run(target);
    // Anything on the error output, even a warning, fails the test.
    QCOMPARE(r.err.trimmed(), QString());
    QCOMPARE(r.exitCode, 0);
    // Trailing blanks are the empty e-mail's.
    QStringList out = r.out;
    for (QString& line : out)
        line = line.trimmed();
    for (QString& line : expected)
        line = line.trimmed();
    QCOMPARE(out, expected);
}

void TestVeraveri::refusesToShowNothing_data()
{
    QTest::addColumn<QString>("damage"); // empty: the bare viewer
    QTest::addColumn<QString>("message");
    QTest::newRow("bare viewer") << QString() << QStringLiteral("Ce programme ne contient aucun dossier à afficher.");
    QTest::newRow("damaged package") << QStringLiteral("stream")
                                     << QStringLiteral("Le dossier contenu dans ce programme est endommagé");
    QTest::newRow("package cut short") << QStringLiteral("cut") << QStringLiteral("Ce programme est endommagé : il a été tronqué");
    QTest::newRow("bytes appended") << QStringLiteral("appended") << QStringLiteral("Ce programme est endommagé : il a été tronqué");
}

void TestVeraveri::refusesToShowNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);

    // An empty damage runs the bare viewer itself, which has no package.
    QString program = PackageWriter::stubPath();
    if (!damage.isEmpty()) {
        program = m_dir.filePath(QStringLiteral("abîmé.exe"));
        QVERIFY(PackageWriter::write(sampleList(), PackageWriter::stubPath(), QStringLiteral("Pièces"), {},
                                     program, nullptr));
        QFile f(program);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const QByteArray all = f.readAll();
        // The file is truncated and then rewritten in place, so it keeps its name and permissions.
        QVERIFY(f.resize(0));
        // Cutting 1033 bytes and putting back the last 1032 removes only the stream's last byte.
        // The trailer and its offset stay as they were.
        if (damage == "stream") // a list stream one byte short of its end tags
            f.write(all.left(all.size() - 1033) + all.right(1032));
        else if (damage == "cut") // a copy that stopped before its end
            f.write(all.left(all.size() - 700));
        else
            f.write(all + "\r\n");
    }
    const Run r = run(program);
    // Every refusal exits with 1 and prints nothing on the standard output.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestVeraveri)
#include "tst_veraveri.moc"
