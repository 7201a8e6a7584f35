/*
 * Installs the build into a scratch prefix whose name holds a blank and an accented letter, then
 * checks the installed tree by running only installed programs, from a directory that is neither
 * the build tree nor the prefix. Every child gets its environment from run(): a scratch
 * PELMORA_HOME, a UTF-8 C locale and a scratch runtime directory, plus any extra variables a test
 * passes. initTestCase installs and creates the "Billets" collection, and filesGetTheirTypes
 * exports that collection later. Some checks need system tools found on the path and fail when one
 * is missing. The MIME check runs this same binary again with --mime-type, so that a fresh type
 * database reads the installed directories.
 */
#include "common/programfiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// An installed Pelmora must work as the one in the build tree, from any
// directory: the build is installed into a scratch prefix, whose name holds
// a blank, and only what was installed is run.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsOnlyThePrograms();
    void cliAnswersHelpAndVersion_data();
    void cliAnswersHelpAndVersion();
    void exportsStandalonePackageFromAnotherDirectory();
    void findsHelpPages_data();
    void findsHelpPages();
    void desktopFilesValidate_data();
    void desktopFilesValidate();
    void menuEntryStartsInstalledProgram();
    void iconsHaveTheirSizes_data();
    void iconsHaveTheirSizes();
    void filesGetTheirTypes_data();
    void filesGetTheirTypes();
    void manualPageReadsCleanly();
    void manualPageNamesEveryCommand();
    void readmeShowsTheScriptsScreenshots();

private:
    // Outcome of one child process. code stays -1 when the child did not finish normally, and err
    // then holds QProcess's own error text instead of the child's output.
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };
    // Runs program with the shared environment; an empty workDir means the "ailleurs" directory.
    Run run(const QString& program, const QStringList& arguments, const QString& workDir = {},
            const QProcessEnvironment& extra = {}) const;
    Run cli(const QStringList& arguments) const;
    // Joins a relative path onto the prefix, e.g. "bin/pelmora-cli" gives "<scratch>/mon
    // préfixe/bin/pelmora-cli".
    QString installed(const QString& path) const { return m_prefix.filePath(path); }
    QString tool(const QString& name, const QString& package) const;

    // Owns the prefix, home and "ailleurs" directories and deletes them with the test object; it
    // also serves as the children's runtime directory and as the working directory of the exported
    // package.
    QTemporaryDir m_scratch;
    QDir m_prefix;
    // Passed to every child as PELMORA_HOME.
    QString m_home;
    // Default working directory of every child, and so where relative --out paths land.
    QString m_elsewhere;
};

// Starts the program, waits up to 240 seconds and keeps stdout and stderr apart. The variables in
// extra are inserted last, so they override the shared ones and the system's.
TestInstall::Run TestInstall::run(const QString& program, const QStringList& arguments,
                                  const QString& workDir, const QProcessEnvironment& extra) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each child sees the same home, which is what lets a later command find the collections that
    // earlier commands created.
    env.insert(QStringLiteral("PELMORA_HOME"), m_home);
    // A UTF-8 locale keeps accented arguments such as "Pièces" intact on their way to the child,
    // and it matches the fromUtf8 decoding of the output below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Qt says on the error output when it has to choose one itself.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_scratch.path());
    env.insert(extra);
    p.setProcessEnvironment(env);
    // Running away from the build tree and the prefix shows that nothing works only because it
    // sits beside its own files.
    p.setWorkingDirectory(workDir.isEmpty() ? m_elsewhere : workDir);
    p.start(program, arguments);
    Run r;
    // A crash also counts as a failure, even though the process did finish, and it leaves code at
    // -1.
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit) {
        r.err = p.errorString();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TestInstall::Run TestInstall::cli(const QStringList& arguments) const
{
    // Always the installed command-line program, never the build tree's copy.
    return run(installed(QStringLiteral("bin/pelmora-cli")), arguments);
}

// The project's Makefile installs these tools; a missing one fails the test.
QString TestInstall::tool(const QString& name, const QString& package) const
{
    // Searches the path; an empty result makes the calling test fail on its own QVERIFY.
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qWarning("%s is missing: apt-get install %s", qPrintable(name), qPrintable(package));
    return path;
}

void TestInstall::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    const QDir scratch(m_scratch.path());
    // The blank and the "é" catch unquoted or wrongly encoded install paths.
    QVERIFY(scratch.mkpath(QStringLiteral("mon préfixe")));
    QVERIFY(scratch.mkpath(QStringLiteral("home")));
    QVERIFY(scratch.mkpath(QStringLiteral("ailleurs")));
    m_prefix = QDir(scratch.filePath(QStringLiteral("mon préfixe")));
    m_home = scratch.filePath(QStringLiteral("home"));
    m_elsewhere = scratch.filePath(QStringLiteral("ailleurs"));

    // PELMORA_CMAKE and PELMORA_BUILD_DIR are string literals given at compile time; the install
    // goes through cmake itself, exactly as a user would run it.
    const Run r =
        run(QStringLiteral(PELMORA_CMAKE), {QStringLiteral("--install"), QStringLiteral(PELMORA_BUILD_DIR),
                                            QStringLiteral("--prefix"), m_prefix.path()});
    // On failure, the message shows cmake's own output.
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    // Creates the collection that the "data file" row of filesGetTheirTypes exports.
    QCOMPARE(cli({QStringLiteral("mkdir"), QStringLiteral("Billets")}).code, 0);
}

// Compares the whole file list, so any extra installed file in bin fails the test.
void TestInstall::installsOnlyThePrograms()
{
    // Tests, benchmarks and the viewer itself stay in the build tree.
    QCOMPARE(QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files),
             (QStringList{"Pelmora", "pelmora-cli"}));
    // The stub that exported packages begin with; the export test checks that it comes from here.
    QCOMPARE(QDir(installed(QStringLiteral("lib/pelmora"))).entryList(QDir::Files),
             QStringList{"Veraveri.000"});
    // The stub must be executable too, despite its extension.
    for (const char* program : {"bin/Pelmora", "bin/pelmora-cli", "lib/pelmora/Veraveri.000"})
        QVERIFY2(QFileInfo(installed(QString::fromLatin1(program))).isExecutable(), program);
}

// PELMORA_VERSION is a string literal joined at compile time, so the version row expects the exact
// first line "pelmora-cli <version>" and its line break.
void TestInstall::cliAnswersHelpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("start");

    QTest::newRow("--help") << "--help"
                            << "Utilisation : pelmora-cli ";
    QTest::newRow("-h") << "-h"
                        << "Utilisation : pelmora-cli ";
    QTest::newRow("--version") << "--version"
                               << "pelmora-cli " PELMORA_VERSION "\n";
}

// Help and version must exit 0 and write nothing to the error output.
void TestInstall::cliAnswersHelpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QString, start);

    const Run r = cli({option});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.startsWith(start), qPrintable(r.out));
}

// Order matters: create the collection, add one item, then export it as a package named "Pièces"
// into the working directory "ailleurs".
void TestInstall::exportsStandalonePackageFromAnotherDirectory()
{
    for (const QStringList& command :
         {QStringList{"mkdir", "Pièces"},
          QStringList{"add", "Pièces", "--type", "2 euros", "--year", "2002", "--cote", "3,50"},
          QStringList{"export", "Pièces", "--format", "exe", "--out", "Pièces"}}) {
        const Run r = cli(command);
        QVERIFY2(r.code == 0, qPrintable(command.join(u' ') + u'\n' + r.err));
    }

    // The package starts as the installed viewer, not the build tree's.
    const QString package = QDir(m_elsewhere).filePath(QStringLiteral("Pièces.exe"));
    // Checks that the package's first bytes equal the installed stub byte for byte and that more
    // data follows, so the export read its stub from the prefix.
    QFile stub(installed(QStringLiteral("lib/pelmora/Veraveri.000")));
    QFile built(package);
    QVERIFY(stub.open(QIODevice::ReadOnly));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QVERIFY(built.size() > stub.size());
    QVERIFY(built.read(stub.size()) == stub.readAll());
    built.close();

    // VERAVERI_PRINT and the offscreen platform let the package print its rows without a display;
    // it runs from the scratch directory, not from where it sits.
    QProcessEnvironment show;
    show.insert(QStringLiteral("VERAVERI_PRINT"), QStringLiteral("1"));
    show.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run r = run(package, {}, m_scratch.path(), show);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // "Bon" and "France" were never given to add, so the row also shows that the defaults were
    // filled in.
    QVERIFY2(r.out.contains(QStringLiteral("row: 001|2 euros|2002|Bon|France|")), qPrintable(r.out));
}

void TestInstall::findsHelpPages_data()
{
    QTest::addColumn<QString>("page");

    QTest::newRow("general_options") << "help/general_options.html";
    QTest::newRow("preferences") << "help/preferences.html";
    QTest::newRow("advanced") << "help/advanced.html";
}

// Resolving from the installed bin directory must land in share/pelmora under the same prefix, and
// the file must exist there.
void TestInstall::findsHelpPages()
{
    QFETCH(QString, page);

    const QString found = ProgramFiles::locate(installed(QStringLiteral("bin")), page);
    QCOMPARE(found, installed(QStringLiteral("share/pelmora/") + page));
    QVERIFY2(QFileInfo::exists(found), qPrintable(found));
}

void TestInstall::desktopFilesValidate_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    QTest::newRow("menu entry") << "desktop-file-validate"
                                << "desktop-file-utils" << QStringList{}
                                << "share/applications/org.example.pelmora.Pelmora.desktop";
    QTest::newRow("metadata") << "appstreamcli"
                              << "appstream" << QStringList{"validate", "--no-net"}
                              << "share/metainfo/org.example.pelmora.Pelmora.metainfo.xml";
}

void TestInstall::desktopFilesValidate()
{
    QFETCH(QString, tool);
    QFETCH(QString, package);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);

    const QString program = this->tool(tool, package);
    QVERIFY(!program.isEmpty());
    const Run r = run(program, arguments << installed(file));
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    // desktop-file-validate answers nothing when all is well, hints included.
    if (tool == u"desktop-file-validate")
        QCOMPARE(r.out + r.err, QString());
}

// Reads the menu entry as an INI file. Exec holds the bare name "Pelmora", so the entry depends on
// the installed bin/Pelmora being found on the path.
void TestInstall::menuEntryStartsInstalledProgram()
{
    QSettings entry(installed(QStringLiteral("share/applications/org.example.pelmora.Pelmora.desktop")),
                    QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("Pelmora"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("pelmora"));
    // What the menu runs is what was installed in bin.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/Pelmora"))).isExecutable());
    // The icon name "pelmora" must have a scalable version in the hicolor theme.
    QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/pelmora.svg"))));
}

// Eight sizes times three icons gives 24 rows, each named after its relative path.
void TestInstall::iconsHaveTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("share/icons/hicolor/%1x%1/").arg(size);
        for (const QString& icon : {QStringLiteral("apps/pelmora.png"),
                                    QStringLiteral("mimetypes/application-x-pelmora-backup.png"),
                                    QStringLiteral("mimetypes/application-x-pelmora-data.png")})
            QTest::newRow(qPrintable(dir + icon)) << dir + icon << size;
    }
}

// Format and size are read from the image file itself, so a file of the wrong size placed in a
// directory for another size fails.
void TestInstall::iconsHaveTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(int, size);

    QImageReader reader(installed(path));
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
}

// Both commands write their file into "ailleurs"; the second one exports the collection that
// initTestCase created.
void TestInstall::filesGetTheirTypes_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");

    QTest::newRow("backup") << QStringList{"backup", "Sauvegarde.pmba"} << "Sauvegarde.pmba"
                            << "application/x-pelmora-backup";
    QTest::newRow("data file") << QStringList{"export", "Billets", "--format", "pmf", "--out", "Billets"}
                               << "Billets.pmf"
                               << "application/x-pelmora-data";
}

void TestInstall::filesGetTheirTypes()
{
    QFETCH(QStringList, command);
    QFETCH(QString, file);
    QFETCH(QString, type);

    const QString update = tool(QStringLiteral("update-mime-database"), QStringLiteral("shared-mime-info"));
    QVERIFY(!update.isEmpty());
    // Builds the type cache inside the installed share/mime from the definitions installed there.
    const Run updated = run(update, {installed(QStringLiteral("share/mime"))});
    QVERIFY2(updated.code == 0, qPrintable(updated.err));

    const Run made = cli(command);
    QVERIFY2(made.code == 0, qPrintable(made.err));

    // Asked in a process of its own: a database reads its directories once.
    QProcessEnvironment env;
    // The installed share comes first and /usr/share after it, so the installed definitions are
    // found together with the system's base types.
    env.insert(QStringLiteral("XDG_DATA_DIRS"),
               installed(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    // Runs this test binary in its child mode (see main); trimmed() drops the line break it
    // prints.
    const Run r = run(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--mime-type"), QDir(m_elsewhere).filePath(file)}, {}, env);
    QCOMPARE(r.out.trimmed(), type);
}

void TestInstall::manualPageReadsCleanly()
{
    const QString man = tool(QStringLiteral("man"), QStringLiteral("man-db"));
    QVERIFY(!man.isEmpty());
    QProcessEnvironment env;
    // A fixed width makes the rendering the same on every terminal.
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const Run r = run(man,
                      {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                       QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"),
                       installed(QStringLiteral("share/man/man1/pelmora-cli.1.gz"))},
                      {}, env);
    // Any warning on the error output fails the test; more than 1000 characters rules out a page
    // that renders almost empty.
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    QVERIFY(r.out.size() > 1000);
}

// Every command listed in --help must have an entry in the manual page source.
void TestInstall::manualPageNamesEveryCommand()
{
    QFile page(QStringLiteral(PELMORA_SOURCE_DIR "/data/pelmora-cli.1.in"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(page.readAll());

    const Run help = cli({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    // A command line in the help text starts with two blanks and then a lowercase word that may
    // contain hyphens.
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z-]+)"),
                                                QRegularExpression::MultilineOption);
    QStringList commands;
    for (const QRegularExpressionMatch& m : commandLine.globalMatch(help.out))
        commands << m.captured(1);
    // At least ten matches, so a change of help layout that matches nothing cannot pass.
    QVERIFY2(commands.size() >= 10, qPrintable(help.out));
    for (QString command : std::as_const(commands)) {
        // Hyphens are written as \- in the manual source, so a command "a-b" must appear as a line
        // ".B a\-b", ".BI a\-b ..." or ".BR a\-b ...", followed by a blank or the end of the line.
        command.replace(QStringLiteral("-"), QStringLiteral("\\-"));
        const QRegularExpression entry(
            QStringLiteral("^\\.B[IR]? %1( |$)").arg(QRegularExpression::escape(command)),
            QRegularExpression::MultilineOption);
        QVERIFY2(entry.match(text).hasMatch(), qPrintable(command));
    }
}

// Each picture that README links as docs/<name>.png must be a real PNG and must be written by the
// screenshot script as $out/<name>.
void TestInstall::readmeShowsTheScriptsScreenshots()
{
    QFile readme(QStringLiteral(PELMORA_SOURCE_DIR "/README.md"));
    QFile script(QStringLiteral(PELMORA_SOURCE_DIR "/docs/make-screenshots.sh"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(script.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString shown = QString::fromUtf8(readme.readAll());
    const QString made = QString::fromUtf8(script.readAll());

    static const QRegularExpression picture(QStringLiteral("\\]\\(docs/([^)]+\\.png)\\)"));
    int pictures = 0;
    for (const QRegularExpressionMatch& m : picture.globalMatch(shown)) {
        const QString name = m.captured(1);
        QImageReader reader(QStringLiteral(PELMORA_SOURCE_DIR "/docs/") + name);
        QVERIFY2(reader.format() == "png", qPrintable(name));
        // A picture the script does not make would never be remade.
        QVERIFY2(made.contains(QStringLiteral("$out/") + name), qPrintable(name));
        ++pictures;
    }
    // At least one picture, so a link pattern that stops matching fails the test.
    QVERIFY(pictures > 0);
}

// The test runs itself to ask the type of one file with a fresh database.
int main(int argc, char** argv)
{
    // Child mode for filesGetTheirTypes: prints the type name of one file and exits without
    // running any test.
    if (argc == 3 && qstrcmp(argv[1], "--mime-type") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream(stdout) << QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[2])).name()
                            << '\n';
        return 0;
    }
    // Normal mode: runs every slot of TestInstall with the command-line arguments.
    QCoreApplication app(argc, argv);
    TestInstall test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_install.moc"
