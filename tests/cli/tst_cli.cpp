/*
 * Exercises the command-line program against throwaway installations. Each test builds a Home, a
 * temporary directory whose Data subdirectory is collection 0. It fills that directory with a
 * folder tree (Dossiers.pmd), item files (.pmf), field definitions (Columns.pmm) and settings,
 * then runs a command. Commands run either in-process through Home::run, which adds --home, or as
 * the built binary through runBinary, which sets PELMORA_HOME and LC_ALL. The tests then compare
 * standard output, error text, exit code (0 done, 1 refused or damaged data, 2 usage error) and
 * the files left behind. The fixed clock and French locale installed by initTestCase are assumed
 * by every expected value.
 */
#include "cli/commandline.h"
#include "common/clock.h"
#include "store/collectionsession.h"
#include "store/foldernames.h"
#include "store/itemrecord.h"
#include "store/itemvalues.h"
#include "store/listfile.h"
#include "store/settings.h"

#include "clirun.h"
#include "filesizelimit.h"
#include "testfiles.h"

#include "store/codec.h"
#include <QDir>
#include <QFile>

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <locale.h>
#include <sys/stat.h>

namespace {

using Files = QMap<QString, QByteArray>;
// Values of the sort group of the settings, by name as written.
using Stored = QMap<QString, QString>;

// A null tree means no tree file at all.
const QByteArray kNoTree;

// Compared whole, as UTF-8 plus a newline, against the binary's error output when mkdir reuses a
// name, so any change to the program's wording must be mirrored here byte for byte, accents
// included.
const QString kNameInUse =
    QStringLiteral("Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.");
// The sub-folder variant of the same refusal, chosen by the program when --parent is given; the
// mkdir rows check it with contains, so only this sentence must appear.
const QString kSubNameInUse = QStringLiteral(
    "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.");

using Result = CliResult;

// An installation in a temporary directory; files are named relative to its
// data root, the directory of collection 0.
class Home
{
public:
    // Only the data root is created up front; the temporary directory itself already exists, and
    // the settings file next to it is left absent until a test writes one.
    Home() { QDir().mkpath(dataRoot()); }
    QString dir() const { return m_dir.path(); }
    // Ends with a slash so path() can append a bare name; callers that compare against the
    // program's own messages normalise it with QDir first.
    QString dataRoot() const { return m_dir.path() + QStringLiteral("/Data/"); }
    QString path(const QString& name) const { return dataRoot() + name; }

    // A failed open records the test failure but only returns from this helper, so the calling
    // test goes on and usually fails later on missing content.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(f.fileName()));
        f.write(bytes);
    }
    void writeAll(const Files& files) const
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            write(it.key(), it.value());
    }
    // A null array writes nothing, which is how kNoTree stands for "no tree file"; an empty but
    // non-null array still creates an empty Dossiers.pmd.
    void writeTree(const QByteArray& bytes) const
    {
        if (!bytes.isNull())
            write(QStringLiteral("Dossiers.pmd"), bytes);
    }
    // Returns a null array when the file cannot be opened, which also happens for directories, so
    // a missing file and an unreadable entry read the same here.
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    // Every entry of the data root with its content, but the writers' lock
    // file, which is no collection file.
    Files snapshot() const
    {
        Files all;
        // Hidden entries are listed so dot-files such as .cache.pmf count, and directories appear
        // too, with empty content since read() cannot open them; comparing two snapshots therefore
        // catches any added, removed or rewritten entry.
        const QStringList names =
            QDir(dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names)
            if (name != "Modification.lock")
                all.insert(name, read(name));
        return all;
    }

    // Lives in the installation directory, beside Data, not inside the data root, so snapshot()
    // never includes it and tests read it separately with settingsBytes().
    QString settingsFile() const { return m_dir.path() + QStringLiteral("/Pelmora.ini"); }
    // Written the way the main window writes them; nothing for an empty map.
    void writeSort(const Stored& values) const
    {
        if (values.isEmpty())
            return;
        // Key names go in exactly as the row spells them, so rows like "TRIER" can prove the
        // program finds them without regard to case; the values are stored as text, "1" or "0" for
        // the direction.
        Settings settings(settingsFile());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setText({Keys::Tri, it.key(), {}}, it.value());
        // Without a successful sync the program under test could read a settings file that does
        // not yet hold these values.
        QVERIFY(settings.sync());
    }
    // Null when there is no settings file.
    QByteArray settingsBytes() const
    {
        QFile f(settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Taking the list by value lets the --home pair be prepended without touching the caller's
    // list; the program therefore sees --home first, ahead of the command.
    Result run(QStringList args) const
    {
        args.prepend(dir());
        args.prepend(QStringLiteral("--home"));
        return runCli(args);
    }

    // Runs with the caller's arguments untouched, for tests that must control --home themselves or
    // rely on PELMORA_HOME instead.
    static Result runCli(const QStringList& args) { return ::runCli(args); }

private:
    // Owned by the Home: the whole installation, settings included, is removed when the Home goes
    // out of scope at the end of each test or row.
    QTemporaryDir m_dir;
};

// Produces the on-disk bytes of a list through the program's own writer, so expected file contents
// compare equal to what the program writes.
QByteArray listBytes(const ItemList& list)
{
    return ListFile::serialize(list);
}

ItemRecord item(const QByteArray& reference, const QList<QByteArray>& values)
{
    return ItemRecord(reference, values);
}

// Three records whose third claims a caption running past the end of the
// file: the reader keeps the first two and stops.
QByteArray damagedAfterTwo(const ItemList& list = {item("001", {"A"}), item("002", {"B"}),
                                                   item("003", {"C"})})
{
    // Start from a well-formed file so only the one byte below differs.
    QByteArray bytes = listBytes(list);
    // Offset of the third record as the arithmetic counts it: 8 bytes before the first record,
    // then 20 bytes ahead of each packed record. It depends on the first two records only, so any
    // list of at least three records can be damaged this way.
    const qsizetype third = 8 + 20 + list[0].packed().size() + 20 + list[1].packed().size();
    // One byte in the third record's area becomes 0xFF. The rows that use this helper expect the
    // reader to report that element 3 runs past the file's size, while keeping the first two
    // records.
    bytes[third + 20] = char(0xFF);
    return bytes;
}

// A size field larger than the file.
const QByteArray kTruncatedList("\x40\x00\x00\x00\x01\x00\x00\x00", 8);

// Two top-level folders; France holds Francs, which holds Anciens, and Euros. Tabs give the depth
// and lines end in CR LF, as the program writes its tree.
const QByteArray kExampleTree("France\r\n\tFrancs\r\n\t\tAnciens\r\n\tEuros\r\nBillets\r\n");

// Reference, Type, Année, Etat, Pays, Cote, Quantité. Every sort of the cases
// gives an order of its own, none of them the order of the file.
QByteArray sortFixture()
{
    // Each record sorts to a different place per key. Quantité as text gives "1" (002), "10"
    // (001), "2" (1000), "9" (003); Cote as text gives "" (1000), "100,00 €" (001), "20 €" (003),
    // "5 €" (002). The byte 0x80 is the euro sign in Windows-1252.
    return listBytes({item("002", {"Jeton", "", "", "Autriche", "5 \x80", "1"}),
                      item("003", {"Pi\xE8"
                                   "ce",
                                   "1999", "", "Suisse", "20 \x80", "9"}),
                      item("1000", {"billet", "2001", "", "Belgique", "", "2"}),
                      item("001", {"M\xE9"
                                   "daille",
                                   "1850", "", "France", "100,00 \x80", "10"})});
}

// Every test runs in the year 2024.
class FixedClock : public Clock
{
public:
    // Pinned date and time; the add rows expect the year 2024 in fresh items because of it.
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 1), QTime(12, 0)); }
};

// Shown for a year or quantity that cannot be read; the Cote refusal adds the decimal-separator
// advice after it.
const QString kNotNumeric = QStringLiteral("Cette case doit contenir une valeur numérique.");
// Two blank-line-separated paragraphs, so the refused add output has three more lines than
// kNotNumeric alone; addRefused counts newlines to match.
const QString kCoteMessage =
    kNotNumeric + QStringLiteral("\n\nVérifiez si vous avez saisi un point '.' au lieu "
                                 "d'une virgule ',' pour taper les nombres décimaux.");
// The first and second photo messages differ only in the ordinal, so each row proves which photo
// was checked first.
const QString kFirstPhotoMessage = QStringLiteral(
    "La première image spécifiée n'existe pas.\n\nVérifiez si vous avez tapé le chemin correctement.");
const QString kSecondPhotoMessage = QStringLiteral(
    "La deuxième image spécifiée n'existe pas.\n\nVérifiez si vous avez tapé le chemin correctement.");

// Custom fields 1 to 4: Texte, Numérique, Date, Monétaire.
const ItemList kFourFields{item("Ville", {"0", "50"}), item("Poids", {"1", "50"}), item("Achat", {"2", "50"}),
                           item("Pay\xE9", {"3", "50"})};

// The reference and the 19 values a fresh editor writes for Type t, as
// Windows-1252 bytes; changes replaces values by index.
QList<QByteArray> defaultItem(const QByteArray& reference, const QByteArray& type,
                              const QMap<int, QByteArray>& changes = {})
{
    // Index 0 is Type, then Année (2024 from the fixed clock), Etat, Pays, Cote, Quantité, photos
    // and remarks. Index 8 onward holds custom fields 1 to 11.
    QList<QByteArray> values{type, "2024", "Bon", "France", "", "1", "", ""};
    // Pads to 19 values, the count a fresh editor writes; custom fields stay null here, which
    // serializes like an empty value.
    while (values.size() < 19)
        values << QByteArray();
    // Changes are indexed before the reference is prepended, so {3, "Japon"} replaces Pays, not
    // Etat.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values[it.key()] = it.value();
    // The reference ends up first, and add() splits it back off with first() and mid(1) to build
    // the expected record.
    values.prepend(reference);
    return values;
}

// References 001 to 006, so the next reference an add picks for this folder is 007.
ItemList sixItems()
{
    ItemList list;
    // The loop only reaches 6, so the two-zero prefix always yields three digits.
    for (int i = 1; i <= 6; ++i)
        list << item("00" + QByteArray::number(i), {"Jeton"});
    return list;
}

// Keeps the first tab-separated column of each non-empty line, the reference in an items listing;
// other columns are ignored, so sorting tests compare order only.
QStringList references(const QString& out)
{
    QStringList refs;
    // The trailing newline would otherwise give an empty last entry.
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        refs << line.section(u'\t', 0, 0);
    return refs;
}

// The built program, its exit code or -1 when it did not end normally.
int runBinary(const QStringList& args, const QString& envHome, QByteArray* out, QByteArray* err,
              const QString& locale = QStringLiteral("C.UTF-8"))
{
    // PELMORA_CLI names the built program; the process inherits the whole environment except the
    // two variables set below.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The installation used when no --home is given; tests pass a second Home's directory here to
    // check that --home wins.
    env.insert("PELMORA_HOME", envHome);
    // LC_ALL overrides every other locale variable, so each row of amountsUnderProcessLocale sees
    // only the locale it names; C.UTF-8 by default keeps UTF-8 arguments readable.
    env.insert("LC_ALL", locale);
    p.setProcessEnvironment(env);
    p.start(PELMORA_CLI, args);
    // On timeout the function returns before touching out and err, so callers keep whatever those
    // arrays held from an earlier run.
    if (!p.waitForFinished(60000))
        return -1;
    *out = p.readAllStandardOutput();
    *err = p.readAllStandardError();
    // A crash returns -1, not its exit code, so no crash can pass as an expected exit code of 0, 1
    // or 2.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// Each pair of slots named x_data and x is one data-driven test: the first adds columns and rows,
// the second fetches them and runs once per row.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void folders_data();
    void folders();
    void items_data();
    void items();
    void sortOrder_data();
    void sortOrder();
    void mkdir_data();
    void mkdir();
    void mkdirThenItemsShowsNoLeftoverItems();
    void damagedTreeIsLeftAsItWas_data();
    void damagedTreeIsLeftAsItWas();
    void unsafeFolderNameRefusedAsInTheWindow_data();
    void unsafeFolderNameRefusedAsInTheWindow();
    void check_data();
    void check();
    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void fields_data();
    void fields();
    void binaryWritesUtf8AndHonoursHome();
    void binaryTakesAccentedSortKey();
    void add_data();
    void add();
    void addRefused_data();
    void addRefused();
    void addKeepsTypeHistory_data();
    void addKeepsTypeHistory();
    void historyWaitsForTheFolder();
    void checkReportsUnusableFiles();
    void addSortsWithStoredOrder_data();
    void addSortsWithStoredOrder();
    void collections_data();
    void collections();
    void collectionOption_data();
    void collectionOption();
    void commandsWorkInChosenCollection();
    void checkLooksAtChosenCollection();
    void currencyUpdate_data();
    void currencyUpdate();
    void currencyUpdateStopsAtUnreadableCote();
    void addTakesTheStoredCurrency();
    void amountsUnderProcessLocale_data();
    void amountsUnderProcessLocale();
};

// Runs once before every test, so every in-process run and every Settings or ListFile call made by
// the tests sees this clock and locale.
void TestCli::initTestCase()
{
    // Static so the clock outlives this function; only a pointer to it is handed over.
    static const FixedClock clock;
    Clock::setInstance(&clock);
    // The expected texts are French: amounts with a decimal comma, and messages as the French
    // program shows them.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// Clears the clock pointer before the static clock is destroyed at program exit.
void TestCli::cleanupTestCase()
{
    Clock::setInstance(nullptr);
}

// The tree is printed one folder per line, two spaces per level; the err column holds a fragment
// of the message, and code the exit status.
void TestCli::folders_data()
{
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("code");

    // Neither a missing tree nor an empty one is an error: both print nothing and exit 0.
    QTest::newRow("no tree file") << kNoTree << ""
                                  << "" << 0;
    QTest::newRow("empty tree file") << QByteArray("") << ""
                                     << "" << 0;
    // Worked example: Anciens sits two tabs deep, so it is printed after four spaces.
    QTest::newRow("depths") << kExampleTree << "France\n  Francs\n    Anciens\n  Euros\nBillets\n"
                            << "" << 0;
    QTest::newRow("Windows-1252 names") << QByteArray("Pi\xE8"
                                                      "ces \x80\r\n\tD\xE9j\xE0 vu\r\n")
                                        << "Pièces €\n  Déjà vu\n"
                                        << "" << 0;
    // B is at level 1 and C jumps to level 3. The reader stops at C, prints A and B, reports level
    // 3, and D after the bad line is not printed.
    QTest::newRow("level error keeps the folders before it")
        << QByteArray("A\r\n\tB\r\n\t\t\tC\r\nD\r\n") << "A\n  B\n"
        << "Niveau incorrect (3) pour l'élément \"C\"" << 1;
}

// Every row runs in a fresh installation, so no file carries over from one row to the next.
void TestCli::folders()
{
    QFETCH(QByteArray, tree);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, code);

    Home home;
    home.writeTree(tree);
    const Result r = home.run({"folders"});
    QCOMPARE(r.out, out);
    // A clean run must write nothing at all on the error stream, not even a blank line.
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        // The error names the file it is about.
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(home.path("Dossiers.pmd"))), qPrintable(r.err));
        // The whole error is one line: the file name and the fault are not split over several
        // lines.
        QCOMPARE(r.err.count(u'\n'), 1);
    }
    QCOMPARE(r.code, code);
}

// Item files are written under the names given in the files column, which may differ in case from
// the tree so the lookup rule can be tested.
void TestCli::items_data()
{
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("code");

    const QByteArray tree("Pi\xE8"
                          "ces\r\n\tEuros\r\nBillets\r\n");

    // Values are shown with tab as \t, CR and LF as \r and \n, and backslash doubled, so one line
    // always holds one item. The reference "0\02" therefore prints as "0\\02".
    QTest::newRow("escapes and Windows-1252 accents")
        << tree
        << Files{{"Pi\u00E8ces.pmf",
                  listBytes({item("001", {"Pi\xE8"
                                          "ce",
                                          "12,50 \x80", "a\tb", "l1\r\nl2", "C:\\Photos\\a.jpg|"}),
                             item("0\\02", {})})}}
        << "Pièces"
        << "001\tPièce\t12,50 €\ta\\tb\tl1\\r\\nl2\tC:\\\\Photos\\\\a.jpg|\n0\\\\02\n"
        << "" << 0;

    // Every byte once: each one's UTF-8 form or its escape.
    const auto listed = [](const QByteArray& bytes) {
        // Builds the expected text of one value the way the listing escapes it, after decoding the
        // bytes as Windows-1252.
        QString text;
        for (const QChar c : Cp1252::decode(bytes))
            text += c == u'\t'   ? QStringLiteral("\\t")
                    : c == u'\r' ? QStringLiteral("\\r")
                    : c == u'\n' ? QStringLiteral("\\n")
                    : c == u'\\' ? QStringLiteral("\\\\")
                                 : QString(c);
        return text;
    };
    // Bytes 1 to 255; the 255 bytes are split 200 and 55 over two values so both columns are
    // checked.
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += char(b);
    QTest::newRow("every byte")
        << tree << Files{{"Euros.pmf", listBytes({item("1", {everyByte.left(200), everyByte.mid(200)})})}}
        << "Euros"
        << "1\t" + listed(everyByte.left(200)) + "\t" + listed(everyByte.mid(200)) + "\n"
        << "" << 0;

    // Twenty-two values after reference 007, more than the 19 an editor writes; the listing prints
    // every stored value.
    QList<QByteArray> many;
    QStringList manyText{"007"};
    for (int i = 0; i < 22; ++i) {
        many << QByteArray::number(i);
        manyText << QString::number(i);
    }
    // The expected line is the reference and the numbers 0 to 21 joined by tabs.
    QTest::newRow("values past the nineteenth")
        << tree << Files{{"Euros.pmf", listBytes({item("007", many)})}} << "Euros"
        << manyText.join(u'\t') + "\n"
        << "" << 0;
    // Item 001 stores three values, the last two empty, and prints two trailing tabs; 002 stores
    // none and prints its reference alone.
    QTest::newRow("trailing empty values are stored values")
        << tree << Files{{"Euros.pmf", listBytes({item("001", {"A", "", ""}), item("002", {})})}} << "Euros"
        << "001\tA\t\t\n002\n"
        << "" << 0;
    // Items are sorted by reference, and the two items with reference 2 keep their file order, b
    // before a.
    QTest::newRow("reference order, equal references in file order")
        << tree
        << Files{{"Euros.pmf", listBytes({item("3", {}), item("2", {"b"}), item("1", {}), item("2", {"a"})})}}
        << "Euros"
        << "1\n2\tb\n2\ta\n3\n"
        << "" << 0;
    // EUROS matches the tree's Euros, and the file read is Euros.pmf, named as in the tree. The
    // decoy EUROS.pmf with item 999 must not show up on a case-sensitive file system.
    QTest::newRow("folder found without regard to case, file under the tree's name")
        << tree
        << Files{{"Euros.pmf", listBytes({item("001", {"x"})})}, {"EUROS.pmf", listBytes({item("999", {})})}}
        << "EUROS"
        << "001\tx\n"
        << "" << 0;
    // Only unaccented letters are matched without regard to case: PIÈCES does not find Pièces.
    QTest::newRow("accented letters keep their case") << tree << Files{} << "PIÈCES"
                                                      << ""
                                                      << "Le dossier \"PIÈCES\" n'existe pas." << 1;
    QTest::newRow("unknown folder") << tree << Files{} << "Timbres"
                                    << ""
                                    << "Le dossier \"Timbres\" n'existe pas." << 1;
    // A folder whose file does not exist lists nothing and still succeeds.
    QTest::newRow("missing item file means no items") << tree << Files{} << "Billets"
                                                      << ""
                                                      << "" << 0;
    QTest::newRow("empty folder file") << tree << Files{{"Billets.pmf", listBytes({})}} << "Billets"
                                       << ""
                                       << "" << 0;
    // What was read before the damage is printed, the error names the element, and the exit code
    // is 1.
    QTest::newRow("damaged file prints what was read")
        << tree << Files{{"Billets.pmf", damagedAfterTwo()}} << "Billets"
        << "001\tA\n002\tB\n"
        << "Billets.pmf\" est endommagé : l'élément 3 dépasse la taille du fichier." << 1;
    // The tests expect the program to report an 8-byte file whose size field announces 64 bytes,
    // reading no item.
    QTest::newRow("file shorter than its size field")
        << tree << Files{{"Billets.pmf", kTruncatedList}} << "Billets"
        << ""
        << "Billets.pmf\" est endommagé : il fait 8 octets alors que sa taille annoncée est de 64 octets."
        << 1;
    // With a bad line in the tree, folders before it are still found and listed with exit 0,
    // without any error.
    QTest::newRow("damaged tree, folder read before the bad line")
        << QByteArray("A\r\n\t\t\tB\r\n") << Files{{"A.pmf", listBytes({item("001", {})})}} << "A"
        << "001\n"
        << "" << 0;
    // A folder named after the bad line cannot be found, so the tree's own fault is reported
    // instead of the listing.
    QTest::newRow("damaged tree, folder after the bad line")
        << QByteArray("A\r\n\t\t\tB\r\n") << Files{{"B.pmf", listBytes({item("001", {})})}} << "B"
        << ""
        << "Niveau incorrect (3) pour l'élément \"B\"" << 1;
}

// Each row is checked twice: in-process for the text, then through the built program for the exact
// bytes on its output.
void TestCli::items()
{
    QFETCH(QByteArray, tree);
    QFETCH(Files, files);
    QFETCH(QString, folder);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, code);

    Home home;
    home.writeTree(tree);
    home.writeAll(files);
    const Result r = home.run({"items", folder});
    QCOMPARE(r.out, out);
    // Error rows need the fragment and exactly one line of error text.
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(err) && r.err.count(u'\n') == 1, qPrintable(r.err));
    QCOMPARE(r.code, code);

    // The program writes the listing's bytes straight to its output.
    QByteArray binaryOut;
    QByteArray binaryErr;
    // The binary must give the same exit code; its output must be the expected text encoded as
    // UTF-8, checked byte for byte.
    QCOMPARE(runBinary({"--home", home.dir(), "items", folder}, home.dir(), &binaryOut, &binaryErr), code);
    QCOMPARE(binaryOut, out.toUtf8());
}

// Each row writes the stored sort settings, adds command-line options, and gives the expected
// reference order of sortFixture's items.
void TestCli::sortOrder_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("order");

    // A stored Décroissance of "1" means ascending and "0" descending, despite the name;
    // Croissance is not read, as the rows that set it alone show.
    const QString ascending = QStringLiteral("1");
    const QString descending = QStringLiteral("0");
    // Reference order also compares text: "003" comes before "1000" since '0' sorts before '1'.
    const QStringList byReference{"001", "002", "003", "1000"};

    QTest::newRow("nothing stored: reference, ascending") << Stored{} << QStringList{} << byReference;
    // Décroissance is "1" here, so ascending wins even though Croissance is "0".
    QTest::newRow("Quantité compares texts: 10 before 2 before 9")
        << Stored{{"Trier", "Quantité"}, {"Croissance", "0"}, {"Décroissance", ascending}} << QStringList{}
        << QStringList{"002", "001", "1000", "003"};
    // Stored as Côte with a circumflex; the empty Cote of 1000 sorts first.
    QTest::newRow("Côte compares texts: empty, 100,00 €, 20 €, 5 €")
        << Stored{{"Trier", "Côte"}} << QStringList{} << QStringList{"1000", "001", "003", "002"};
    // Folded comparison: billet (1000), Jeton (002), Médaille (001), Pièce (003), so the
    // lower-case billet is not put after the capitals.
    QTest::newRow("Type, lower case folded")
        << Stored{{"Trier", "Type"}} << QStringList{} << QStringList{"1000", "002", "001", "003"};
    // Empty year of 002 first, then 1850 (001), 1999 (003), 2001 (1000).
    QTest::newRow("Année, empty first")
        << Stored{{"Trier", "Année"}} << QStringList{} << QStringList{"002", "001", "003", "1000"};
    // Descending by Pays: Suisse (003), France (001), Belgique (1000), Autriche (002).
    QTest::newRow("descending chosen")
        << Stored{{"Trier", "Pays"}, {"Croissance", "1"}, {"Décroissance", descending}} << QStringList{}
        << QStringList{"003", "001", "1000", "002"};
    // Croissance "1" is ignored, so Pays stays ascending: Autriche, Belgique, France, Suisse.
    QTest::newRow("Croissance alone leaves the order ascending")
        << Stored{{"Trier", "Pays"}, {"Croissance", "1"}} << QStringList{}
        << QStringList{"002", "1000", "001", "003"};
    // No key stored, so references in reverse: 1000, 003, 002, 001.
    QTest::newRow("Décroissance 0 alone makes it descending")
        << Stored{{"Décroissance", descending}} << QStringList{} << QStringList{"1000", "003", "002", "001"};
    // A direction that is neither "1" nor "0" is taken as ascending rather than refused.
    QTest::newRow("unreadable direction reads as ascending")
        << Stored{{"Décroissance", "non"}} << QStringList{} << byReference;
    // An unknown stored key is not an error; the listing falls back to reference order.
    QTest::newRow("Cote without circumflex falls back to the reference")
        << Stored{{"Trier", "Cote"}} << QStringList{} << byReference;
    // Both setting names are in another case, and still give Côte descending: 5 €, 20 €, 100,00 €,
    // then the empty one.
    QTest::newRow("names found without regard to case")
        << Stored{{"TRIER", "Côte"}, {"décroissance", descending}} << QStringList{}
        << QStringList{"002", "003", "001", "1000"};
    // Quantité texts descending are 9, 2, 10, 1, so the order is 003, 1000, 001, 002; the stored
    // Pays key is ignored.
    QTest::newRow("--sort replaces the key, the stored direction stays")
        << Stored{{"Trier", "Pays"}, {"Croissance", "1"}, {"Décroissance", descending}}
        << QStringList{"--sort", "Quantité"} << QStringList{"003", "1000", "001", "002"};
    // The stored Pays key stays and --asc overrides the stored descending direction.
    QTest::newRow("--asc replaces the direction, the stored key stays")
        << Stored{{"Trier", "Pays"}, {"Croissance", "1"}, {"Décroissance", descending}}
        << QStringList{"--asc"} << QStringList{"002", "1000", "001", "003"};
    // Only the direction is given, so the key falls back to the reference.
    QTest::newRow("--desc with nothing stored")
        << Stored{} << QStringList{"--desc"} << QStringList{"1000", "003", "002", "001"};
    // The option's key and direction both win over the stored ones: Côte descending.
    QTest::newRow("--sort=Côte --desc over both stored values")
        << Stored{{"Trier", "Type"}, {"Décroissance", ascending}} << QStringList{"--sort=Côte", "--desc"}
        << QStringList{"002", "003", "001", "1000"};
    // Référence can be asked for by name, overriding a stored key.
    QTest::newRow("--sort Référence over a stored key")
        << Stored{{"Trier", "Côte"}} << QStringList{"--sort", "Référence"} << byReference;
    // The column caption "Cote", without circumflex, is also accepted on the command line, though
    // not as a stored key.
    QTest::newRow("--sort as the column is captioned")
        << Stored{{"Trier", "Type"}, {"Décroissance", ascending}} << QStringList{"--sort", "Cote", "--desc"}
        << QStringList{"002", "003", "001", "1000"};
    // Sorting on the abbreviated caption "Réf." equals sorting on Référence.
    QTest::newRow("--sort Réf. as the column is captioned")
        << Stored{{"Trier", "Côte"}} << QStringList{"--sort", "Réf."} << byReference;
}

// Every row lists the same fixture in a one-folder tree, so only the settings and options change
// between rows.
void TestCli::sortOrder()
{
    QFETCH(Stored, stored);
    QFETCH(QStringList, options);
    QFETCH(QStringList, order);

    Home home;
    home.writeTree("Euros\r\n");
    home.write("Euros.pmf", sortFixture());
    // Nothing is written for an empty map, so the nothing-stored rows run with no settings file at
    // all.
    home.writeSort(stored);
    // Null when no settings file exists, so the comparison below also catches a file the listing
    // would create.
    const QByteArray settingsBefore = home.settingsBytes();

    const Result r = home.run(QStringList{"items", "Euros"} + options);
    QCOMPARE(references(r.out), order);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    // Listing never writes the settings, nor creates them.
    QCOMPARE(home.settingsBytes(), settingsBefore);
    // The settings file exists exactly when the row stored something: the listing must not create
    // one.
    QCOMPARE(QFile::exists(home.settingsFile()), !stored.isEmpty());
}

// Each row gives the tree and .pmf files before the run, mkdir's arguments, the exit code, an
// error fragment, and the tree and .pmf file names expected after.
void TestCli::mkdir_data()
{
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QByteArray>("treeAfter");
    QTest::addColumn<QStringList>("filesAfter");

    // Euro sits under France, so a top-level "euro" clashes with a folder of another branch.
    const QByteArray kEuro("France\r\n\tEuro\r\nBillets\r\n");
    // Content of stale item files; the row expects them kept unchanged where they survive.
    const QByteArray old = listBytes({item("001", {"ancien"})});

    // With no tree file, the first mkdir creates one holding the name in Windows-1252 with CR LF.
    QTest::newRow("first folder of an empty collection")
        << kNoTree << Files{} << QStringList{"Pièces €"} << 0 << ""
        << QByteArray("Pi\xE8"
                      "ces \x80\r\n")
        << QStringList{};
    // A new top-level folder is appended after the last line of the tree.
    QTest::newRow("top-level folder goes last")
        << kExampleTree << Files{} << QStringList{"Timbres"} << 0 << "" << kExampleTree + "Timbres\r\n"
        << QStringList{};
    // Centimes is inserted under France after Euros, France's last descendant, before Billets;
    // "france" also shows the parent is found without regard to case.
    QTest::newRow("sub-folder goes after the parent's last descendant")
        << kExampleTree << Files{} << QStringList{"Centimes", "--parent", "france"} << 0 << ""
        << QByteArray("France\r\n\tFrancs\r\n\t\tAnciens\r\n\tEuros\r\n\tCentimes\r\nBillets\r\n")
        << QStringList{};
    QTest::newRow("sub-folder of a sub-folder")
        << kExampleTree << Files{} << QStringList{"--parent=Anciens", "Sous"} << 0 << ""
        << QByteArray("France\r\n\tFrancs\r\n\t\tAnciens\r\n\t\t\tSous\r\n\tEuros\r\nBillets\r\n")
        << QStringList{};
    // A stale X.pmf is deleted when folder X is created, so the new folder starts empty; x.pmf
    // differs in case and stays, as checked on a case-sensitive file system.
    QTest::newRow("leftover item file removed") << kExampleTree << Files{{"X.pmf", old}, {"x.pmf", old}}
                                                << QStringList{"X"} << 0 << "" << kExampleTree + "X\r\n"
                                                << QStringList{"x.pmf"};
    // Names are unique over the whole tree without regard to case, so the refusal leaves the tree
    // and Euro.pmf untouched.
    QTest::newRow("name in use in another branch") << kEuro << Files{{"Euro.pmf", old}} << QStringList{"euro"}
                                                   << 1 << kNameInUse << kEuro << QStringList{"Euro.pmf"};
    QTest::newRow("sub-folder name in use")
        << kEuro << Files{{"Euro.pmf", old}} << QStringList{"EURO", "--parent", "Billets"} << 1
        << kSubNameInUse << kEuro << QStringList{"Euro.pmf"};
    // É and é count as different names, so Élan and élan can coexist.
    QTest::newRow("accented letters are not folded")
        << QByteArray("\xC9lan\r\n") << Files{} << QStringList{"élan"} << 0 << ""
        << QByteArray("\xC9lan\r\n\xE9lan\r\n") << QStringList{};
    // Names that cannot be file names are refused with the same message the window gives.
    QTest::newRow("forbidden character") << kEuro << Files{} << QStringList{"a/b"} << 1
                                         << FolderNames::kForbiddenMessage << kEuro << QStringList{};
    QTest::newRow("dot dot") << kEuro << Files{} << QStringList{".."} << 1 << FolderNames::kForbiddenMessage
                             << kEuro << QStringList{};
    QTest::newRow("leading blank") << kEuro << Files{} << QStringList{" Euro2"} << 1
                                   << FolderNames::message(FolderNames::Problem::LeadingBlank, u" Euro2")
                                   << kEuro << QStringList{};
    QTest::newRow("line break") << kEuro << Files{} << QStringList{"a\nb"} << 1
                                << FolderNames::message(FolderNames::Problem::LineBreak, u"a\nb") << kEuro
                                << QStringList{};
    // A name must fit in Windows-1252, the encoding of the tree; the message names the offending
    // character.
    QTest::newRow("not Windows-1252")
        << kEuro << Files{} << QStringList{"Ωmega"} << 1
        << "Le caractère « Ω » ne peut pas être utilisé dans un nom de dossier." << kEuro << QStringList{};
    QTest::newRow("unknown parent") << kEuro << Files{} << QStringList{"Y", "--parent", "Timbres"} << 1
                                    << "Le dossier parent \"Timbres\" n'existe pas." << kEuro
                                    << QStringList{};
    // The tree already has a bad level, so mkdir refuses it and leaves both the tree and Y.pmf as
    // they were.
    const QByteArray damaged("A\r\n\t\t\tB\r\nC\r\n");
    QTest::newRow("damaged tree is not rewritten")
        << damaged << Files{{"Y.pmf", old}} << QStringList{"Y"} << 1
        << "Niveau incorrect (3) pour l'élément \"B\"" << damaged << QStringList{"Y.pmf"};
}

// Output stays empty for every row: mkdir reports only through the error stream and the exit code.
void TestCli::mkdir()
{
    QFETCH(QByteArray, tree);
    QFETCH(Files, files);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, err);
    QFETCH(QByteArray, treeAfter);
    QFETCH(QStringList, filesAfter);

    Home home;
    home.writeTree(tree);
    home.writeAll(files);
    args.prepend("mkdir");
    const Result r = home.run(args);
    QCOMPARE(r.out, QString());
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QCOMPARE(r.code, code);

    // A null expected tree would mean no tree file may exist after the run.
    if (treeAfter.isNull())
        QVERIFY(!home.exists("Dossiers.pmd"));
    else
        QCOMPARE(home.read("Dossiers.pmd"), treeAfter);
    // Sorted by name, so the expected list must be written in that order, as "x.pmf" alone or in
    // sorted sequence.
    const QStringList left = QDir(home.dataRoot()).entryList({"*.pmf"}, QDir::Files, QDir::Name);
    QCOMPARE(left, filesAfter);
    // Each surviving item file must keep exactly the bytes it had before.
    for (const QString& name : filesAfter)
        QCOMPARE(home.read(name), files.value(name));
}

// End to end: a stale item file under the new folder's name does not reappear as items of that
// folder.
void TestCli::mkdirThenItemsShowsNoLeftoverItems()
{
    Home home;
    home.writeTree("France\r\n");
    // Euros.pmf exists though the tree has no Euros yet, as a folder deleted earlier might leave
    // it.
    home.write("Euros.pmf", listBytes({item("001", {"d'un ancien dossier"})}));

    // Creating Euros under France must drop the stale file, so the listing right after prints
    // nothing.
    QCOMPARE(home.run({"mkdir", "Euros", "--parent", "France"}).code, 0);
    const Result r = home.run({"items", "Euros"});
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(home.run({"folders"}).out, "France\n  Euros\n");
}

// A code of 0 means the command never reached the damaged part of the tree.
void TestCli::damagedTreeIsLeftAsItWas_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");

    QTest::newRow("folders") << QStringList{"folders"} << 1;
    // Folder A lies before the bad line and can be listed.
    QTest::newRow("items of a folder before the bad line") << QStringList{"items", "A"} << 0;
    QTest::newRow("items of a folder after it") << QStringList{"items", "C"} << 1;
    QTest::newRow("check") << QStringList{"check"} << 1;
    QTest::newRow("mkdir") << QStringList{"mkdir", "X"} << 1;
    QTest::newRow("add to a folder after the bad line") << QStringList{"add", "C", "--type", "X"} << 1;
    // currency-update would rewrite every folder, so it must refuse the damaged tree before
    // touching any file.
    QTest::newRow("currency-update") << QStringList{"currency-update", "cad"} << 1;
}

// The window keeps a damaged tree aside before anything can replace it; the
// command line reports it and writes nothing, not even that copy.
void TestCli::damagedTreeIsLeftAsItWas()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);

    Home home;
    home.writeTree("A\r\n\t\t\tB\r\nC\r\n");
    home.write("A.pmf", listBytes({item("001", {"12 \x80"})}));
    // Taken after the setup so the comparison below proves the command wrote, removed and created
    // nothing in the data root.
    const Files before = home.snapshot();
    const Result r = home.run(args);
    QCOMPARE(r.code, code);
    QCOMPARE(home.snapshot(), before);
    // Successful rows print no fault; failing ones must name the tree and its fault.
    if (code != 0) {
        const QString fault = "Le fichier \"" + QDir::toNativeSeparators(home.path("Dossiers.pmd")) +
                              "\" est endommagé : Niveau incorrect (3) pour l'élément \"B\"";
        // Output and error are joined because check reports on its output while other commands use
        // the error stream.
        QVERIFY2((r.out + r.err).contains(fault), qPrintable(r.out + r.err));
    }
}

// The folder column is the tree index passed to the window's session: 0 for "..", 1 for "a:b".
void TestCli::unsafeFolderNameRefusedAsInTheWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("after");

    // ".." is index 0 in the tree; a colon cannot appear in a file name the program accepts.
    QTest::newRow("items of \"..\"") << QStringList{"items", ".."} << 0 << "";
    QTest::newRow("items of a name with a colon") << QStringList{"items", "A:B"} << 1 << "";
    QTest::newRow("add to a name with a colon")
        << QStringList{"add", "a:b", "--type", "X"} << 1 << "\nAucun élément n'a été ajouté.";
}

// A tree edited by hand may name folders that can have no file: the command
// line refuses them with the text the window shows when they are selected.
void TestCli::unsafeFolderNameRefusedAsInTheWindow()
{
    // The expected message comes from CollectionSession, the object the window uses, so both texts
    // stay the same.
    QFETCH(QStringList, args);
    QFETCH(int, folder);
    QFETCH(QString, after);

    Home home;
    // Both names pass the tree reader; they are refused only when their file would be used.
    home.writeTree("..\r\na:b\r\n");
    // Opened on the same data root the command line will use.
    CollectionSession window;
    window.open(home.dataRoot());
    // The tree reads with no error, so the refusal below comes from the folder name itself.
    QVERIFY(window.readTree().isEmpty());
    // The error the window would show for this folder; a non-empty one is a precondition for the
    // comparison.
    const QString shownByWindow = window.readFolder(folder).error;
    QVERIFY(!shownByWindow.isEmpty());
    const Files before = home.snapshot();

    const Result r = home.run(args);
    // The whole error stream: the window's text, what the command adds, and one newline; nothing
    // else may be printed.
    QCOMPARE(r.err, shownByWindow + after + "\n");
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 1);
    QCOMPARE(home.snapshot(), before);
}

// Each row lists the files of the data root and the names check must report, in the order it
// prints them.
void TestCli::check_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("damaged");

    const QByteArray good = listBytes({item("001", {"A"})});
    // A collection with one file of each kind check reads; history.txt is plain text and must not
    // be parsed as a list.
    const Files clean{{"Dossiers.pmd", "France\r\n\tEuros\r\n"},
                      {"Euros.pmf", good},
                      {"Columns.pmm", good},
                      {"Achats.pmb", listBytes({})},
                      {"Urls.pml", good},
                      {"history.txt", "pas une liste"}};

    // An empty data root has nothing to report.
    QTest::newRow("empty installation") << Files{} << QStringList{};
    QTest::newRow("clean collection") << clean << QStringList{};

    Files bad = clean;
    bad["Euros.pmf"] = damagedAfterTwo();
    QTest::newRow("damaged item file") << bad << QStringList{"Euros.pmf"};

    bad = clean;
    bad["Ancien.pmf"] = kTruncatedList;
    bad[".cache.pmf"] = "xy";
    // Item files whose folder is not in the tree are checked too, hidden ones included, and
    // reported in the order shown.
    QTest::newRow("item files outside the tree, hidden ones too")
        << bad << QStringList{".cache.pmf", "Ancien.pmf"};

    // What a step of the window's history keeps aside, left by a crash, is
    // part of no collection.
    bad = clean;
    // The undo suffix makes the file part of no collection, so its damage is not reported.
    bad["Ancien.pmf.annulation-1"] = kTruncatedList;
    QTest::newRow("files kept aside for an undo") << bad << QStringList{};

    bad = clean;
    // A level jump from 0 to 2 damages the tree; the other assignments damage every other list
    // kind.
    bad["Dossiers.pmd"] = "A\r\n\t\tB\r\n";
    bad["Columns.pmm"] = kTruncatedList;
    bad["Order.pmo"] = kTruncatedList;
    bad["Rules.pmr"] = kTruncatedList;
    bad["Achats.pmb"] = kTruncatedList;
    bad["Urls.pml"] = kTruncatedList;
    bad["Collections.pml"] = kTruncatedList;
    // Collections.pml holds names, one per line, not a list of records, so accented text reads
    // fine.
    QTest::newRow("collection list of names is text, not damaged")
        << Files{{"Collections.pml", "Ma collection\r\nPi\xE8"
                                     "ces\r\n"}}
        << QStringList{};
    // A collection name of ".." would point outside the data root, so check counts it as damage.
    QTest::newRow("collection list naming the parent directory")
        << Files{{"Collections.pml", "Ma collection\r\nTimbres\r\n..\r\n"}} << QStringList{"Collections.pml"};

    // The rows are built in the order printed: tree first, then each list file.
    QTest::newRow("every kind of list and the tree")
        << bad << QStringList{"Dossiers.pmd", "Columns.pmm", "Order.pmo",      "Rules.pmr",
                              "Achats.pmb",   "Urls.pml",    "Collections.pml"};
}

// Errors go to the output, one line each, and the error stream stays empty in every row.
void TestCli::check()
{
    QFETCH(Files, files);
    QFETCH(QStringList, damaged);

    Home home;
    home.writeAll(files);
    const Result r = home.run({"check"});
    QCOMPARE(r.err, QString());
    // A clean collection prints one reassuring line and exits 0.
    if (damaged.isEmpty()) {
        QCOMPARE(r.out, "Aucun fichier endommagé.\n");
        QCOMPARE(r.code, 0);
        return;
    }
    // One line per damaged file, no more, no less.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), damaged.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Each line quotes the file's full native path, so the check is done on the quoted path,
        // not the bare name.
        const QString quoted = u'"' + QDir::toNativeSeparators(home.path(damaged[i])) + u'"';
        QVERIFY2(lines[i].startsWith("Le fichier " + quoted + " est endommagé : "), qPrintable(lines[i]));
    }
    QCOMPARE(r.code, 1);
}

// Columns.pmm records hold the title as caption, then the kind and the width; fields prints them
// tab-separated in file order.
void TestCli::fields_data()
{
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("code");

    // The titles are Windows-1252 bytes: Payé € in the expected output.
    const ItemList three{item("Atelier", {"1", "80"}), item("Pay\xE9 \x80", {"3", "60"}),
                         item("Achat", {"2", "100"})};

    QTest::newRow("no Columns.pmm") << QByteArray() << ""
                                    << "" << 0;
    QTest::newRow("no fields") << listBytes({}) << ""
                               << "" << 0;
    QTest::newRow("field order, Windows-1252 titles")
        << listBytes(three) << "Atelier\t1\t80\nPayé €\t3\t60\nAchat\t2\t100\n"
        << "" << 0;
    QTest::newRow("separators in a title are escaped")
        << listBytes({item("a\tb\\c", {"0", "50"})}) << "a\\tb\\\\c\t0\t50\n"
        << "" << 0;
    QTest::newRow("damaged file prints what was read")
        << damagedAfterTwo(three) << "Atelier\t1\t80\nPayé €\t3\t60\n"
        << "Columns.pmm\" est endommagé : l'élément 3 dépasse la taille du fichier." << 1;
    // Kinds 0 to 3 are the four known ones; 4 is printed unchanged and is not an error.
    QTest::newRow("kind beyond the four printed as stored")
        << listBytes({item("Atelier", {"4", "80"}), item("Achat", {"2", "100"})})
        << "Atelier\t4\t80\nAchat\t2\t100\n"
        << "" << 0;
    // An unreadable kind prints 0 and reports the field and the value, ending with exit 1.
    QTest::newRow("kind not a number reads as Texte")
        << listBytes({item("Atelier", {"x", "80"}), item("Achat", {"2", "100"})})
        << "Atelier\t0\t80\nAchat\t2\t100\n"
        << "champ \"Atelier\" : le type \"x\" n'est pas un nombre entier" << 1;
    // A missing width prints 50 and the empty value is quoted in the error.
    QTest::newRow("missing width reads as 50")
        << listBytes({item("Atelier", {"1"})}) << "Atelier\t1\t50\n"
        << "champ \"Atelier\" : la largeur \"\" n'est pas un nombre entier" << 1;
    QTest::newRow("file shorter than its size field")
        << kTruncatedList << ""
        << "Columns.pmm\" est endommagé : il fait 8 octets alors que sa taille annoncée est de 64 octets."
        << 1;
}

// fields only reads, so the entry lists of both directories and the bytes of Columns.pmm must be
// unchanged after it.
void TestCli::fields()
{
    QFETCH(QByteArray, columns);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, code);

    Home home;
    // A null columns value means no Columns.pmm at all.
    if (!columns.isNull())
        home.write("Columns.pmm", columns);
    // The installation directory is listed as well, so a settings file created by the read would
    // show up.
    const QStringList before =
        QDir(home.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList dataBefore =
        QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    const Result r = home.run({"fields"});
    QCOMPARE(r.out, out);
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(err) && r.err.contains(QDir::toNativeSeparators(home.path("Columns.pmm"))),
                 qPrintable(r.err));
    QCOMPARE(r.code, code);
    // A reading command leaves the installation as it found it, damaged files included.
    QCOMPARE(QDir(home.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // The data root is compared separately, since the first listing does not descend into Data.
    QCOMPARE(QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             dataBefore);
    if (!columns.isNull())
        QCOMPARE(home.read("Columns.pmm"), columns);
}

// Each row gives the arguments and the first line of the error; every row must exit 2.
void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no command") << QStringList{} << "Commande manquante.";
    // An unknown word in the command position is named as it was typed.
    QTest::newRow("unknown command") << QStringList{"rmdir", "X"} << "Commande inconnue : rmdir";
    QTest::newRow("unknown option") << QStringList{"folders", "--verbose"} << "Option inconnue : --verbose";
    // An option that exists for some commands is reported as misplaced, not unknown.
    QTest::newRow("an option of other commands")
        << QStringList{"folders", "--force"} << "L'option --force ne sert pas à la commande folders.";
    QTest::newRow("unknown short option") << QStringList{"-x", "folders"} << "Option inconnue : -x";
    QTest::newRow("items without folder")
        << QStringList{"items"} << "La commande items attend un nom de dossier.";
    QTest::newRow("mkdir without name")
        << QStringList{"mkdir"} << "La commande mkdir attend un nom de dossier.";
    // An empty name counts as missing.
    QTest::newRow("mkdir with an empty name")
        << QStringList{"mkdir", ""} << "La commande mkdir attend un nom de dossier.";
    QTest::newRow("too many arguments") << QStringList{"items", "A", "B"} << "Argument en trop : B";
    QTest::newRow("argument to folders") << QStringList{"folders", "A"} << "Argument en trop : A";
    QTest::newRow("argument to fields") << QStringList{"fields", "Euros"} << "Argument en trop : Euros";
    QTest::newRow("--sort with fields")
        << QStringList{"fields", "--sort", "Type"} << "L'option --sort ne sert qu'à la commande items.";
    QTest::newRow("--home without directory")
        << QStringList{"folders", "--home"} << "L'option --home attend un dossier.";
    // An empty value after = is refused like a missing one.
    QTest::newRow("--home= empty") << QStringList{"--home=", "folders"}
                                   << "L'option --home attend un dossier.";
    QTest::newRow("--parent without name")
        << QStringList{"mkdir", "A", "--parent"} << "L'option --parent attend un nom de dossier.";
    QTest::newRow("--parent elsewhere than mkdir")
        << QStringList{"items", "A", "--parent", "B"} << "L'option --parent ne sert qu'à la commande mkdir.";

    // The accepted sort keys, repeated at the end of each sort-key message.
    const QString keys = "(clés possibles : Référence, Type, Année, Quantité, Côte, Pays).";
    QTest::newRow("sort key unknown")
        << QStringList{"items", "A", "--sort", "Etat"} << "Clé de tri inconnue : Etat " + keys;
    // Sort keys are matched exactly on the command line, so pays is refused though Pays is
    // accepted; stored keys, by contrast, are found without regard to case.
    QTest::newRow("sort key in another case")
        << QStringList{"items", "A", "--sort=pays"} << "Clé de tri inconnue : pays " + keys;
    QTest::newRow("--sort without key")
        << QStringList{"items", "A", "--sort"} << "L'option --sort attend une clé de tri " + keys;
    QTest::newRow("--sort= empty") << QStringList{"--sort=", "items", "A"}
                                   << "L'option --sort attend une clé de tri " + keys;
    QTest::newRow("--asc and --desc")
        << QStringList{"items", "A", "--asc", "--desc"} << "Les options --asc et --desc s'excluent.";
    QTest::newRow("--desc with a value")
        << QStringList{"items", "A", "--desc=1"} << "L'option --desc ne prend pas de valeur.";
    QTest::newRow("--sort elsewhere than items")
        << QStringList{"folders", "--sort", "Type"} << "L'option --sort ne sert qu'à la commande items.";
    QTest::newRow("--asc elsewhere than items")
        << QStringList{"check", "--asc"} << "L'option --asc ne sert qu'à la commande items.";
    QTest::newRow("--desc with mkdir")
        << QStringList{"mkdir", "X", "--desc"} << "L'option --desc ne sert qu'à la commande items.";

    QTest::newRow("add without folder")
        << QStringList{"add", "--type", "X"} << "La commande add attend un nom de dossier.";
    // A Type made only of blanks passes this check; addition then stores it empty, per the add
    // rows.
    const QString noType = "La commande add attend un type non vide (--type TYPE).";
    QTest::newRow("add without --type") << QStringList{"add", "Euros", "--cote", "5"} << noType;
    QTest::newRow("add with an empty Type") << QStringList{"add", "Euros", "--type="} << noType;
    QTest::newRow("--year without value")
        << QStringList{"add", "Euros", "--type", "X", "--year"} << "L'option --year attend une valeur.";
    // References must be whole numbers of at least 1; 0, 1.5 and an empty value are all refused.
    const QString badRef = "L'option --ref attend un nombre entier d'au moins 1.";
    QTest::newRow("--ref 0") << QStringList{"add", "Euros", "--type", "X", "--ref", "0"} << badRef;
    QTest::newRow("--ref not whole") << QStringList{"add", "Euros", "--type", "X", "--ref=1.5"} << badRef;
    QTest::newRow("--ref empty") << QStringList{"add", "Euros", "--type", "X", "--ref", ""} << badRef;
    // Custom fields go from 1 to 11, the number of slots after the eight fixed values in a
    // 19-value item.
    const QString badField = "L'option --field attend NUMÉRO=VALEUR, NUMÉRO allant de 1 à 11.";
    QTest::newRow("--field without =")
        << QStringList{"add", "Euros", "--type", "X", "--field", "3"} << badField;
    QTest::newRow("--field 0") << QStringList{"add", "Euros", "--type", "X", "--field", "0=a"} << badField;
    QTest::newRow("--field 12") << QStringList{"add", "Euros", "--type", "X", "--field=12=a"} << badField;
    QTest::newRow("--field without number")
        << QStringList{"add", "Euros", "--type", "X", "--field", "=a"} << badField;
    QTest::newRow("--type elsewhere than add")
        << QStringList{"items", "Euros", "--type", "X"} << "L'option --type ne sert qu'à la commande add.";
    QTest::newRow("--field with mkdir")
        << QStringList{"mkdir", "X", "--field", "1=a"} << "L'option --field ne sert pas à la commande mkdir.";
    QTest::newRow("--sort with add") << QStringList{"add", "Euros", "--type", "X", "--sort", "Type"}
                                     << "L'option --sort ne sert qu'à la commande items.";
    // When several options do not fit the command, the first one typed is reported.
    QTest::newRow("two misplaced options of add: the first typed")
        << QStringList{"mkdir", "X", "--year", "1990", "--type", "Y"}
        << "L'option --year ne sert qu'à la commande add.";
    // Here --sort comes first yet --type is reported: misplaced options of add are checked before
    // those of items.
    QTest::newRow("add's misplaced options before the ones of items")
        << QStringList{"folders", "--sort", "Type", "--type", "X"}
        << "L'option --type ne sert qu'à la commande add.";
    // --collection is reported ahead of any other misplaced option, whatever the order typed.
    QTest::newRow("--collection before any other misplaced option")
        << QStringList{"collections", "--type", "X", "--collection", "1"}
        << "L'option --collection ne sert pas à la commande collections.";

    const QString noCollection = "L'option --collection attend un nom ou un numéro de collection.";
    QTest::newRow("--collection without value") << QStringList{"folders", "--collection"} << noCollection;
    QTest::newRow("--collection= empty") << QStringList{"--collection=", "folders"} << noCollection;
    QTest::newRow("--collection with collections")
        << QStringList{"collections", "--collection", "1"}
        << "L'option --collection ne sert pas à la commande collections.";
    // collections takes no argument, so any extra word is refused.
    QTest::newRow("argument to collections") << QStringList{"collections", "A"} << "Argument en trop : A";
}

// Arguments are passed raw, without --home, so rows can test --home itself; the installation then
// comes from the environment.
void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);

    Home home;
    // Points the in-process run at this Home in case a row would reach the disk.
    qputenv("PELMORA_HOME", home.dir().toLocal8Bit());
    // The guard unsets the variable when the test returns, even after a failed check, so later
    // tests do not inherit it.
    const auto restore = qScopeGuard([] { qunsetenv("PELMORA_HOME"); });
    const Result r = Home::runCli(args);
    // Exit code 2 tells a usage error apart from failures on data, which give 1.
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(problem + "\n"), qPrintable(r.err));
    // The usage of what was called, not the whole help.
    QVERIFY(r.err.contains("Utilisation : pelmora-cli"));
    // A line of the full help that the short usage must not contain.
    QVERIFY2(!r.err.contains("--version affiche la version."), qPrintable(r.err));
    QVERIFY(r.err.endsWith("pelmora-cli --help affiche toutes les commandes et options.\n"));
    // Nothing touched the disk.
    QCOMPARE(QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{});
}

// Each row must print the full help to the output and exit 0.
void TestCli::help_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("--help alone") << QStringList{"--help"};
    QTest::newRow("-h after a command") << QStringList{"items", "-h"};
    // --help wins over an option that would otherwise be a usage error.
    QTest::newRow("before a bad option") << QStringList{"--help", "--force"};
}

// The help goes to the output with nothing on the error stream.
void TestCli::help()
{
    QFETCH(QStringList, args);

    Home home;
    const Result r = home.run(args);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // A short synopsis shares its line with the help, a long one stands alone,
    // and the options every command takes close the text.
    const QString lines[] = {
        "Utilisation : pelmora-cli [--home DOSSIER] [--collection NOM|NUMÉRO] [--wait SECONDES] COMMANDE\n",
        "\n  folders                      l'arborescence des dossiers\n",
        "\n  mkdir NOM [--parent PARENT]  crée un dossier, ou le dernier sous-dossier de PARENT\n",
        "\n  items DOSSIER [--sort CLÉ] [--asc | --desc]\n"
        "                               les éléments d'un dossier, séparés par des tabulations,\n",
        "\n      [--remarks TEXTE] [--field N=VALEUR]...\n"
        "                               ajoute un élément comme la fenêtre \"Ajouter un\n",
        "\n--collection NOM|NUMÉRO choisit la collection, par son nom (sans distinction de\n"
        "                               majuscules) ou à défaut son numéro dans la liste (0\n"};
    // Each fragment must appear somewhere in the help, with its exact column layout.
    for (const QString& line : lines)
        QVERIFY2(r.out.contains(line), qPrintable(line));
    // The synopsis is the very first line.
    QVERIFY(r.out.startsWith(lines[0]));
    QVERIFY(r.out.endsWith("                               programme ait fini de modifier la collection.\n"));
    const QStringList commands{"collections", "folders", "items",           "fields",
                               "mkdir",       "check",   "currency-update", "add"};
    // A leading newline and two spaces mark each command's line, so mentions of a command inside
    // other text do not count.
    for (const QString& command : commands)
        QVERIFY2(r.out.contains("\n  " + command + " "), qPrintable(command));
}

// Runs the built program to check the process environment, the output encoding and write failures.
void TestCli::binaryWritesUtf8AndHonoursHome()
{
    Home home;
    home.writeTree("Pi\xE8"
                   "ces\r\n");
    home.write("Pi\u00E8ces.pmf", listBytes({item("001", {"12,50 \x80", "\xE9t\xE9"})}));
    // A second, empty installation, used to tell which one the program opened.
    Home other;

    QByteArray out, err;
    // $PELMORA_HOME is the installation when no --home is given...
    QCOMPARE(runBinary({"items", "pièces"}, home.dir(), &out, &err), 0);
    // The euro sign and é come out as their UTF-8 bytes, and pièces found Pièces since è is the
    // same letter in both.
    QCOMPARE(out, QByteArray("001\t12,50 \xE2\x82\xAC\t\xC3\xA9t\xC3\xA9\n"));
    QCOMPARE(err, QByteArray());

    // ...and --home overrides it.
    QCOMPARE(runBinary({"--home", other.dir(), "folders"}, home.dir(), &out, &err), 0);
    // The other installation has no tree, so empty output proves --home was used over
    // PELMORA_HOME.
    QCOMPARE(out, QByteArray());
    // --home after the command also counts; Pièces already exists there, so mkdir refuses with
    // exit 1.
    QCOMPARE(runBinary({"mkdir", "Pièces", "--home", home.dir()}, other.dir(), &out, &err), 1);
    QCOMPARE(err, kNameInUse.toUtf8() + "\n");
    // A usage error from the binary exits 2, with the message followed by the usage.
    QCOMPARE(runBinary({"items"}, home.dir(), &out, &err), 2);
    QVERIFY(err.startsWith("La commande items attend un nom de dossier.\nUtilisation"));

#ifdef Q_OS_LINUX
    // A listing that could not be written is not a success.
    QProcess p;
    // On Linux every write to /dev/full fails, so the listing cannot be written.
    p.setStandardOutputFile("/dev/full");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home.dir());
    p.setProcessEnvironment(env);
    p.start(PELMORA_CLI, {"folders"});
    QVERIFY(p.waitForFinished(60000));
    // A listing that could not be written exits 1 even though the data was read fine.
    QCOMPARE(p.exitCode(), 1);

    // A full disk: the tree, smaller than Qt's write buffer, stays whole.
    const QByteArray tree = home.read("Dossiers.pmd");
    QProcess full;
    // limitFileSize caps, at 4 bytes here, the size of files the child process may write.
    limitFileSize(full, 4);
    full.setProcessEnvironment(env);
    full.start(PELMORA_CLI, {"mkdir", "Billets"});
    QVERIFY(full.waitForFinished(60000));
    QCOMPARE(full.exitCode(), 1);
    const QByteArray fullErr = full.readAllStandardError();
    // The error names the tree file and reports that the file is too large.
    QVERIFY2(fullErr.contains("Dossiers.pmd") && fullErr.contains("le fichier est trop grand"),
             fullErr.constData());
    // The old tree must survive the failed rewrite byte for byte.
    QCOMPARE(home.read("Dossiers.pmd"), tree);
#endif
}

// The accented key arrives as UTF-8 in the process arguments under the default C.UTF-8 locale.
void TestCli::binaryTakesAccentedSortKey()
{
    Home home;
    home.writeTree("Euros\r\n");
    home.write("Euros.pmf", sortFixture());

    QByteArray out, err;
    // Quantité texts descending are 9, 2, 10, 1, hence 003, 1000, 001, 002.
    QCOMPARE(runBinary({"items", "Euros", "--sort", "Quantité", "--desc"}, home.dir(), &out, &err), 0);
    QCOMPARE(references(QString::fromUtf8(out)), QStringList({"003", "1000", "001", "002"}));
    QCOMPARE(err, QByteArray());
}

using Values = QList<QByteArray>;

// Each row gives the folder's existing items, the collection's field definitions, the folder, the
// add options, and the reference plus values expected for the new item.
void TestCli::add_data()
{
    QTest::addColumn<ItemList>("existing");
    QTest::addColumn<ItemList>("columns");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Values>("expected");

    const ItemList none;
    const QStringList franc{"--type", "Franc"};

    // After six items the next reference is 007; the other values are the editor's defaults.
    QTest::newRow("fresh editor: reference after six items, 2024, Bon, France, 1")
        << sixItems() << none << "Euros" << franc << defaultItem("007", "Franc");
    // No Euros.pmf yet, so the reference starts at 001; "euros" finds Euros without regard to
    // case.
    QTest::newRow("missing folder file: reference 001")
        << none << none << "euros" << franc << defaultItem("001", "Franc");
    QTest::newRow("reference 42") << none << none << "Euros" << franc + QStringList{"--ref", "42"}
                                  << defaultItem("042", "Franc");
    QTest::newRow("reference 1200") << none << none << "Euros" << franc + QStringList{"--ref=1200"}
                                    << defaultItem("1200", "Franc");
    // A folder named after a country fills Pays with the country's name, capitalised as Japon.
    QTest::newRow("folder named after a country gives its Pays")
        << none << none << "japon" << franc << defaultItem("001", "Franc", {{3, "Japon"}});
    QTest::newRow("--pays over the folder's country")
        << none << none << "Japon" << franc + QStringList{"--pays", "Suisse"}
        << defaultItem("001", "Franc", {{3, "Suisse"}});

    // A point is read as the decimal separator and the amount is written with a comma and the euro
    // sign.
    QTest::newRow("Cote 12.5 is 12,5 €") << none << none << "Euros" << franc + QStringList{"--cote", "12.5"}
                                         << defaultItem("001", "Franc", {{4, "12,5 \x80"}});
    // The trailing zero is dropped: 1,50 is stored as 1,5 €.
    QTest::newRow("Cote 1,50 loses its trailing zero")
        << none << none << "Euros" << franc + QStringList{"--cote", "1,50"}
        << defaultItem("001", "Franc", {{4, "1,5 \x80"}});
    // 1234.567 rounds to 1234,57, and no thousands separator is added.
    QTest::newRow("Cote rounded to two decimals, no thousands separator")
        << none << none << "Euros" << franc + QStringList{"--cote", "1234.567"}
        << defaultItem("001", "Franc", {{4, "1234,57 \x80"}});
    // A zero Cote stores an empty value, the same as the default.
    QTest::newRow("Cote 0 is empty") << none << none << "Euros" << franc + QStringList{"--cote", "0"}
                                     << defaultItem("001", "Franc");
    QTest::newRow("empty Cote is empty")
        << none << none << "Euros" << franc + QStringList{"--cote", ""} << defaultItem("001", "Franc");

    // Type, Année, Etat and quantity are trimmed; Pays and remarks keep their blanks, and the
    // remark's line feed becomes CR LF.
    QTest::newRow("texts trimmed, Pays and remarks as typed")
        << none << none << "Euros"
        << QStringList{"--type", "  Franc  ", "--year",     " 1999 ", "--etat",    " TB ",
                       "--pays", " Suisse ",  "--quantity", " 3 ",    "--remarks", " a\nb "}
        << defaultItem("001", "Franc", {{1, "1999"}, {2, "TB"}, {3, " Suisse "}, {5, "3"}, {7, " a\r\nb "}});
    QTest::newRow("remarks already in CR LF")
        << none << none << "Euros" << franc + QStringList{"--remarks", "a\r\nb"}
        << defaultItem("001", "Franc", {{7, "a\r\nb"}});
    // 255 characters is the largest remark accepted; the refused rows show a line break counting
    // as two.
    QTest::newRow("remarks of 255 characters")
        << none << none << "Euros" << franc + QStringList{"--remarks", QString(255, u'r')}
        << defaultItem("001", "Franc", {{7, QByteArray(255, 'r')}});
    // Blanks alone pass the non-empty check and are then trimmed to an empty Type.
    QTest::newRow("a Type of blanks is saved empty")
        << none << none << "Euros" << QStringList{"--type", "   "} << defaultItem("001", "");
    QTest::newRow("empty year, Etat outside the list, Windows-1252 Type")
        << none << none << "Euros" << QStringList{"--type", "Pièce", "--year", "", "--etat", "Neuf"}
        << defaultItem("001",
                       "Pi\xE8"
                       "ce",
                       {{1, ""}, {2, "Neuf"}});

    // Poids, Achat and Payé are fields 1 to 3 here and take index 8 to 10. Left empty they get
    // their kind's default: 0, an empty date pattern, 0 €.
    QTest::newRow("three custom fields left empty: 0, date pattern, 0 €, 19 values")
        << none << kFourFields.mid(1) << "Euros" << franc
        << defaultItem("001", "Franc", {{8, "0"}, {9, "  /  /    "}, {10, "0 \x80"}});
    // Each value is written in its field's kind: Numérique 12.5 as 12,5, the Date as typed,
    // Monétaire 3 as 3 €.
    QTest::newRow("custom fields written by kind")
        << none << kFourFields << "Euros"
        << franc +
               QStringList{"--field", "1=Lyon", "--field", "2=12.5", "--field", "3=25/12/2003", "--field=4=3"}
        << defaultItem("001", "Franc", {{8, "Lyon"}, {9, "12,5"}, {10, "25/12/2003"}, {11, "3 \x80"}});
    // A Texte field keeps its blanks and any = after the first; emptied numeric and date fields
    // return to their defaults; 7,125 stays unrounded.
    QTest::newRow("Texte field as typed, amounts not rounded, emptied ones reset")
        << none << kFourFields << "Euros"
        << franc + QStringList{"--field", "1= a=b ", "--field", "2=", "--field", "4=7,125", "--field", "3="}
        << defaultItem("001", "Franc", {{8, " a=b "}, {9, "0"}, {10, "  /  /    "}, {11, "7,125 \x80"}});
    // An unknown kind is treated as Texte, so 12.5 keeps its point.
    QTest::newRow("kind beyond the four written as Texte")
        << none << ItemList{item("Note", {"7", "50"})} << "Euros" << franc + QStringList{"--field", "1=12.5"}
        << defaultItem("001", "Franc", {{8, "12.5"}});

    // The photo value is first|second; with only the second given, it starts with the separator.
    QTest::newRow("only the second photo")
        << none << none << "Euros" << franc + QStringList{"--photo2", "%H/b.jpg"}
        << defaultItem("001", "Franc", {{6, "|%H/b.jpg"}});
    QTest::newRow("only the first photo")
        << none << none << "Euros" << franc + QStringList{"--photo1", "%H/a.jpg"}
        << defaultItem("001", "Franc", {{6, "%H/a.jpg|"}});
    QTest::newRow("both photos, trimmed")
        << none << none << "Euros" << franc + QStringList{"--photo1", " %H/a.jpg ", "--photo2", "%H/b.jpg "}
        << defaultItem("001", "Franc", {{6, "%H/a.jpg|%H/b.jpg"}});
}

// Each row runs on a two-folder tree, Euros and Japon, so the country row has a folder to use.
void TestCli::add()
{
    QFETCH(ItemList, existing);
    QFETCH(ItemList, columns);
    QFETCH(QString, folder);
    QFETCH(QStringList, args);
    QFETCH(Values, expected);

    Home home;
    home.writeTree("Euros\r\nJapon\r\n");
    // Rows naming japon in any case write and check Japon.pmf; all others use Euros.pmf.
    const QString file = folder.compare("japon", Qt::CaseInsensitive) == 0 ? "Japon.pmf" : "Euros.pmf";
    if (!existing.isEmpty())
        home.write(file, listBytes(existing));
    if (!columns.isEmpty())
        home.write("Columns.pmm", listBytes(columns));
    // Empty files beside Data, so the photo paths given with %H exist.
    for (const char* photo : {"a.jpg", "b.jpg"}) {
        QFile f(home.dir() + "/" + photo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // %H stands for the installation directory in both the options and the expected values.
    args.replaceInStrings("%H", home.dir());
    // Expected values are bytes, so the directory is converted with the local 8-bit encoding.
    for (QByteArray& value : expected)
        value.replace("%H", home.dir().toLocal8Bit());

    const Result r = home.run(QStringList{"add", folder} + args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 0);
    // The new record must come last, after the existing ones written back unchanged; existing
    // lists are in reference order, so a re-sort would not move them.
    QCOMPARE(home.read(file), listBytes(existing + ItemList{item(expected.first(), expected.mid(1))}));
}

// Each row gives the files before the run, add's arguments after the command, and the tail of the
// error expected.
void TestCli::addRefused_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");

    // One item in Euros.pmf and no Columns.pmm, so the collection has no custom fields.
    const Files one{{"Euros.pmf", listBytes({item("001", {"Jeton"})})}};
    Files four = one;
    // The same with the four custom fields, for rows that set --field.
    four.insert("Columns.pmm", listBytes(kFourFields));
    const QStringList x{"Euros", "--type", "X"};

    // Validation, in the editor's order: each row also breaks every later check.
    QTest::newRow("year not a number, before a bad Cote")
        << one << x + QStringList{"--year", "19a9", "--cote", "a", "--quantity", "b"} << kNotNumeric;
    // 12,5,0 has two commas and is refused with the decimal-separator advice, before the quantity
    // and photo are checked.
    QTest::newRow("Cote not a number, before a bad quantity")
        << one << x + QStringList{"--cote", "12,5,0", "--quantity", "b", "--photo1", "none"} << kCoteMessage;
    QTest::newRow("Cote in words") << one << x + QStringList{"--cote", "douze"} << kCoteMessage;
    // An empty quantity is refused, and this happens before the missing photo is noticed.
    QTest::newRow("empty quantity, before a missing photo")
        << one << x + QStringList{"--quantity", "", "--photo1", "%H/none.jpg"} << kNotNumeric;
    // 2147483648 is one past the largest 32-bit signed int, so the quantity is refused as not
    // numeric.
    QTest::newRow("quantity past 32 bits")
        << one << x + QStringList{"--quantity", "2147483648"} << kNotNumeric;
    QTest::newRow("quantity with decimals") << one << x + QStringList{"--quantity", "2,5"} << kNotNumeric;
    // The ranges of the editor's spin boxes.
    const QString yearRange = QStringLiteral("L'année doit être comprise entre 1 et 9999.");
    // Years outside 1 to 9999 are refused with their own message.
    QTest::newRow("year 0") << one << x + QStringList{"--year", "0"} << yearRange;
    QTest::newRow("year -1") << one << x + QStringList{"--year", "-1"} << yearRange;
    QTest::newRow("year 10000") << one << x + QStringList{"--year", "10000"} << yearRange;
    QTest::newRow("quantity 0") << one << x + QStringList{"--quantity", "0"}
                                << QStringLiteral("La quantité doit être d'au moins 1.");
    QTest::newRow("quantity -1") << one << x + QStringList{"--quantity", "-1"}
                                 << QStringLiteral("La quantité doit être d'au moins 1.");
    // Both photos missing, and the first one is reported.
    QTest::newRow("missing first photo, before a missing second")
        << one << x + QStringList{"--photo1", "%H/none.jpg", "--photo2", "%H/none.jpg"} << kFirstPhotoMessage;
    // A directory is not an image, so a path to one counts as missing.
    QTest::newRow("first photo is a folder")
        << one << x + QStringList{"--photo1", "%H"} << kFirstPhotoMessage;
    QTest::newRow("missing second photo")
        << one << x + QStringList{"--photo2", "%H/none.jpg"} << kSecondPhotoMessage;

    QTest::newRow("unknown folder") << one << QStringList{"Timbres", "--type", "X"}
                                    << "Le dossier \"Timbres\" n'existe pas.";
    QTest::newRow("damaged folder file") << Files{{"Euros.pmf", damagedAfterTwo()}} << x
                                         << "Euros.pmf\" est endommagé : l'élément 3 dépasse la taille du "
                                            "fichier.\nAucun élément n'a été ajouté.";
    QTest::newRow("folder file shorter than its size field")
        << Files{{"Euros.pmf", kTruncatedList}} << x
        << "il fait 8 octets alors que sa taille annoncée est de 64 octets.\nAucun élément n'a été ajouté.";
    QTest::newRow("damaged Columns.pmm")
        << Files{{"Euros.pmf", one["Euros.pmf"]}, {"Columns.pmm", damagedAfterTwo(kFourFields)}} << x
        << "Columns.pmm\" est endommagé : l'élément 3 dépasse la taille du fichier.\nAucun élément n'a été "
           "ajouté.";
    // The key ending with / is created as a directory, so history.txt cannot be read as a file;
    // only the closing line of the message is checked.
    QTest::newRow("unreadable Type history") << Files{{"Euros.pmf", one["Euros.pmf"]}, {"history.txt/", {}}}
                                             << x << "\nAucun élément n'a été ajouté.";

    // The message gives the number of custom fields the collection has, here 4.
    QTest::newRow("field past the collection's")
        << four << x + QStringList{"--field", "5=a"}
        << "Le champ 5 n'existe pas : la collection a 4 champ(s) personnalisé(s).";
    QTest::newRow("field in a collection without fields")
        << one << x + QStringList{"--field", "1=a"}
        << "Le champ 1 n'existe pas : la collection a 0 champ(s) personnalisé(s).";
    // The message names the field by number, title and kind, and says what was expected.
    QTest::newRow("Numérique field in words") << four << x + QStringList{"--field", "2=abc"}
                                              << "La valeur \"abc\" ne convient pas au champ 2 (\"Poids\", "
                                                 "de type Numérique) : un nombre est attendu.";
    // 31/02/2003 matches the pattern but is no real day, so it is refused.
    QTest::newRow("Date field on a day that does not exist")
        << four << x + QStringList{"--field", "3=31/02/2003"}
        << "La valeur \"31/02/2003\" ne convient pas au champ 3 (\"Achat\", de type Date) : une date comme "
           "25/12/2003 est attendue.";
    // Monétaire values are typed without the symbol; the program adds it.
    QTest::newRow("Monétaire field with its symbol")
        << four << x + QStringList{"--field", "4=3 €"}
        << "La valeur \"3 €\" ne convient pas au champ 4 (\"Payé\", de type Monétaire) : un nombre est "
           "attendu.";
    // What the editor cannot store, named by its field: a control character
    // would cut the TAB-separated lines and the exports.
    const auto control = [](const char* field, const char* character) {
        // Builds the expected message for a control character, naming the field and the
        // character's code.
        return QStringLiteral("%1 : Le caractère de contrôle %2 ne peut pas être enregistré.")
            .arg(field, character);
    };
    // Control characters are refused in the Type too, not just in free text.
    QTest::newRow("tab in Type") << one << QStringList{"Euros", "--type", "a\tb"}
                                 << control("Type", "U+0009 (tabulation)");
    QTest::newRow("line feed in Pays")
        << one << x + QStringList{"--pays", "France\nBelgique"} << control("Pays", "U+000A (saut de ligne)");
    QTest::newRow("escape in a text field")
        << four << x + QStringList{"--field", "1=\x1B[31mParis"} << control("Champ 1 (\"Ville\")", "U+001B");
    QTest::newRow("tab in Remarques")
        << one << x + QStringList{"--remarks", "a\tb"} << control("Remarques", "U+0009 (tabulation)");
    QTest::newRow("carriage return alone in Remarques")
        << one << x + QStringList{"--remarks", "a\rb"} << control("Remarques", "U+000D (retour chariot)");
    // A character outside Windows-1252 cannot be stored, and the message quotes it.
    QTest::newRow("character Windows-1252 lacks") << one << x + QStringList{"--etat", "TB ★"}
                                                  << "Etat : Le caractère « ★ » ne peut pas être enregistré.";
    // 254 letters and a line feed make 256 once the line break counts as two, one over the limit.
    QTest::newRow("remarks past 255 once line breaks count two")
        << one << x + QStringList{"--remarks", QString(254, u'r') + "\n"}
        << "Les remarques ne peuvent pas dépasser 255 caractères, un retour à la ligne comptant pour deux.\n"
           "Aucun élément n'a été ajouté.";
}

// Each row must fail with exit 1, print nothing on the output, and change nothing in the data
// root.
void TestCli::addRefused()
{
    QFETCH(Files, files);
    QFETCH(QStringList, args);
    QFETCH(QString, err);

    Home home;
    home.writeTree("Euros\r\n");
    // A key ending in / makes a directory instead of a file.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key().endsWith(u'/'))
            QVERIFY(QDir().mkpath(home.path(it.key())));
        else
            home.write(it.key(), it.value());
    }
    args.replaceInStrings("%H", home.dir());
    // Taken after the setup, so the comparison proves nothing was written, removed or created.
    const Files before = home.snapshot();

    const Result r = home.run(QStringList{"add"} + args);
    // The whole message, but for the start of a file error's first line.
    QVERIFY2(r.err.endsWith(err + "\n") && r.err.count(u'\n') == err.count(u'\n') + 1, qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QCOMPARE(r.code, 1);
    // Not even a partial write or a Type history update may remain.
    QCOMPARE(home.snapshot(), before);
}

// Each row gives history.txt's bytes before the add (null for no file), the Type typed, and the
// bytes expected after.
void TestCli::addKeepsTypeHistory_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("after");

    // With no history file, the first Type creates it with a CR LF line.
    QTest::newRow("the first Type creates the file") << QByteArray() << "Franc" << QByteArray("Franc\r\n");
    QTest::newRow("a new Type is appended")
        << QByteArray("Franc\r\n") << "Franc semeuse" << QByteArray("Franc\r\nFranc semeuse\r\n");
    // FRANC matches Franc without regard to case, so the file is not even rewritten and keeps its
    // lone LF.
    QTest::newRow("the same Type in capitals leaves the file alone")
        << QByteArray("Franc\n") << "FRANC" << QByteArray("Franc\n");
    // É and é differ, so Écu is appended as a new Type in Windows-1252.
    QTest::newRow("accented capitals are not folded") << QByteArray("\xE9"
                                                                    "cu\r\n")
                                                      << "Écu"
                                                      << QByteArray("\xE9"
                                                                    "cu\r\n\xC9"
                                                                    "cu\r\n");
    // A rewrite puts CR LF after every line, including the last, which had no line end.
    QTest::newRow("the trimmed Type, lone line feeds rewritten")
        << QByteArray("A\nB") << "  Ecu  " << QByteArray("A\r\nB\r\nEcu\r\n");
}

// What stands where a file should be and cannot be used is damage too: the
// other commands fail on it, or would block on a FIFO.
void TestCli::checkReportsUnusableFiles()
{
    // Vide has no item file, which is no damage and is not reported.
    Home home;
    home.writeTree("France\r\nBillets\r\nBoucle\r\nTube\r\nVide\r\n");
    // A directory where France's item file should be.
    QVERIFY(QDir().mkpath(home.path("France.pmf")));
    // Billets.pmf is a symbolic link to a file that does not exist.
    QVERIFY(QFile::link(home.path("absent.pmf"), home.path("Billets.pmf")));
    // Boucle.pmf is a link to itself, so following it loops.
    QVERIFY(QFile::link(home.path("Boucle.pmf"), home.path("Boucle.pmf")));
    // A FIFO: opening it to read would wait for a writer, so the program must not open it blindly.
    QVERIFY(mkfifo(QFile::encodeName(home.path("Tube.pmf")).constData(), 0600) == 0);
    // A directory in place of the Type history.
    QVERIFY(QDir().mkpath(home.path("history.txt")));
    // A file in the installation directory, outside the data root, that check also reads and
    // reports.
    writeFile(home.dir() + "/Police.pm", "pas une police");

    const Result r = home.run({"check"});
    QCOMPARE(r.code, 1);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Lines are expected in this order: item files in tree order, then the Type history, then the
    // file beside Data.
    const QStringList expected{home.path("France.pmf"), home.path("Billets.pmf"), home.path("Boucle.pmf"),
                               home.path("Tube.pmf"),   home.path("history.txt"), home.dir() + "/Police.pm"};
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].contains(u'"' + QDir::toNativeSeparators(expected[i]) + u'"'),
                 qPrintable(lines[i]));

    // Reading the FIFO's folder fails at once instead of waiting for a writer.
    QCOMPARE(home.run({"items", "Tube"}).code, 1);
}

// "Nothing written" holds for the Type history too when the folder cannot be saved.
void TestCli::historyWaitsForTheFolder()
{
    // The folder must be saved before the Type history, so a failed folder write leaves the
    // history unchanged.
    Home home;
    home.writeTree("Euros\r\n");
    // Forty items make the folder file large enough that adding one more cannot fit under the
    // limit below.
    ItemList many;
    for (int i = 1; i <= 40; ++i)
        many.append(item(QByteArray::number(i), {"Jeton de collection"}));
    home.write("Euros.pmf", listBytes(many));
    home.write("history.txt", "Franc\r\n");
    // The file as written, used as both the size limit and the bytes expected afterwards.
    const QByteArray folder = home.read("Euros.pmf");

    QProcess p;
    // Limits files the child writes to the current folder size, so the rewrite with one more item
    // fails; the small history file would still fit.
    limitFileSize(p, rlim_t(folder.size()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home.dir());
    p.setProcessEnvironment(env);
    p.start(PELMORA_CLI, {"add", "Euros", "--type", "Nouveau type"});
    QVERIFY(p.waitForFinished(60000));
    // The failed save gives exit 1 and reports the file as too large.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(p.readAllStandardError().contains("le fichier est trop grand"));
    // The folder and the history keep their old bytes: the new Type Nouveau type was never
    // written.
    QCOMPARE(home.read("Euros.pmf"), folder);
    QCOMPARE(home.read("history.txt"), QByteArray("Franc\r\n"));
}

// Besides the history, the folder file must load as a valid list holding the single new item.
void TestCli::addKeepsTypeHistory()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, type);
    QFETCH(QByteArray, after);

    Home home;
    home.writeTree("Euros\r\n");
    if (!before.isNull())
        home.write("history.txt", before);
    const Result r = home.run({"add", "Euros", "--type", type});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(home.read("history.txt"), after);
    ItemList stored;
    // The program's own reader must load the written file fully, not as damaged.
    QCOMPARE(ListFile::LoadFromFile(stored, home.path("Euros.pmf"), nullptr), ListFile::LoadStatus::Loaded);
    QCOMPARE(stored.size(), 1);
}

// Each row gives stored sort settings, add's options and the resulting order as reference plus
// Type.
void TestCli::addSortsWithStoredOrder_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("order");

    // The file is written out of order; after add, the whole list is re-sorted by reference, and
    // the new item gets 004.
    QTest::newRow("nothing stored: reference, a file out of order sorted too")
        << Stored{} << QStringList{"--type", "Ecu"}
        << QStringList{"001 Medaille", "002 Billet", "003 Jeton", "004 Ecu"};
    // An equal reference goes after the items already there, so 002 Ecu follows 002 Billet.
    QTest::newRow("equal references: the new item after the old")
        << Stored{} << QStringList{"--type", "Ecu", "--ref", "2"}
        << QStringList{"001 Medaille", "002 Billet", "002 Ecu", "003 Jeton"};
    // Sorted by the stored Type: Billet, Ecu, Jeton, Medaille.
    QTest::newRow("stored Type") << Stored{{"Trier", "Type"}} << QStringList{"--type", "Ecu"}
                                 << QStringList{"002 Billet", "004 Ecu", "003 Jeton", "001 Medaille"};
    // Décroissance "0" reverses the Type order.
    QTest::newRow("stored Type, descending")
        << Stored{{"Trier", "Type"}, {"Décroissance", "0"}} << QStringList{"--type", "Ecu"}
        << QStringList{"001 Medaille", "003 Jeton", "004 Ecu", "002 Billet"};
}

// The same three-item file out of order in every row; the settings must not change.
void TestCli::addSortsWithStoredOrder()
{
    QFETCH(Stored, stored);
    QFETCH(QStringList, args);
    QFETCH(QStringList, order);

    Home home;
    home.writeTree("Euros\r\n");
    // References 003, 001 and 002 in this order, so any re-sort is visible.
    home.write("Euros.pmf",
               listBytes({item("003", {"Jeton"}), item("001", {"Medaille"}), item("002", {"Billet"})}));
    home.writeSort(stored);
    const QByteArray settingsBefore = home.settingsBytes();

    const Result r = home.run(QStringList{"add", "Euros"} + args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    ItemList list;
    QCOMPARE(ListFile::LoadFromFile(list, home.path("Euros.pmf"), nullptr), ListFile::LoadStatus::Loaded);
    QStringList got;
    // Caption text is the reference and value 0 is the Type, as the expected strings combine them.
    for (const ItemRecord& record : std::as_const(list))
        got << record.captionText() + " " + record.valueText(0);
    QCOMPARE(got, order);
    QCOMPARE(home.settingsBytes(), settingsBefore);
}

// Each row gives Collections.pml's bytes, the stored start-up index, and the expected list with *
// before the start-up collection.
void TestCli::collections_data()
{
    QTest::addColumn<QByteArray>("list"); // null: no Collections.pml
    QTest::addColumn<QString>("startup"); // null: nothing stored
    QTest::addColumn<QString>("out");

    const QByteArray three("Ma collection\r\nPi\xE8"
                           "ces \x80\r\nCartes\r\n");

    // With no list file, the only collection is Ma collection, marked as the start-up one.
    QTest::newRow("first run") << QByteArray() << QString() << "* Ma collection\n";
    QTest::newRow("list order, Windows-1252 names")
        << three << QString() << "* Ma collection\n  Pièces €\n  Cartes\n";
    // Index 2 is Cartes, counting Ma collection as 0.
    QTest::newRow("start-up collection marked") << three << "2"
                                                << "  Ma collection\n  Pièces €\n* Cartes\n";
    // Indexes outside the list fall back to the first collection; -1 does too.
    QTest::newRow("start-up past the end means the first") << three << "3"
                                                           << "* Ma collection\n  Pièces €\n  Cartes\n";
    QTest::newRow("start-up -1 means the first") << three << "-1"
                                                 << "* Ma collection\n  Pièces €\n  Cartes\n";
    // A lone CR or a lone LF both end a line, and the last line needs no line end.
    QTest::newRow("lines split at CR or LF") << QByteArray("A\rB\nC") << "1"
                                             << "  A\n* B\n  C\n";
}

// Listing collections reads only; the settings bytes and the data root's entries must be as
// before.
void TestCli::collections()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, startup);
    QFETCH(QString, out);

    Home home;
    if (!list.isNull())
        home.write("Collections.pml", list);
    // The start-up index is stored under the Gest group with the key Bevel1_Tag, the one the
    // program reads.
    if (!startup.isNull()) {
        Settings settings(home.settingsFile());
        settings.setText({Keys::Gest, "Bevel1_Tag", {}}, startup);
    }
    const QByteArray settingsBefore = home.settingsBytes();
    const Result r = home.run({"collections"});
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(home.settingsBytes(), settingsBefore);
    // Only the list file that was written may be in the data root: no collection directory is
    // created.
    QCOMPARE(QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             list.isNull() ? QStringList{} : QStringList{"Collections.pml"});
}

// Each row gives the list, the stored start-up index, options, and the tree printed or the error.
void TestCli::collectionOption_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("startup"); // null: nothing stored
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The first collection's tree holds Racine, Timbres's Timbre; Cartes was never opened.
    const QByteArray three("Ma collection\r\nTimbres\r\nCartes\r\n");
    const QStringList none;

    // With no start-up value, the first collection is used, whose tree holds Racine.
    QTest::newRow("nothing stored: the first") << three << QString() << none << "Racine\n"
                                               << "";
    QTest::newRow("the start-up collection") << three << "1" << none << "Timbre\n"
                                             << "";
    QTest::newRow("start-up past the end: the first") << three << "3" << none << "Racine\n"
                                                      << "";
    // Collection names are matched without regard to case.
    QTest::newRow("name without regard to case")
        << three << "0" << QStringList{"--collection", "TIMBRES"} << "Timbre\n"
        << "";
    QTest::newRow("number") << three << "0" << QStringList{"--collection", "1"} << "Timbre\n"
                            << "";
    // An explicit number overrides the stored start-up collection.
    QTest::newRow("number 0 over the start-up one")
        << three << "1" << QStringList{"--collection=0"} << "Racine\n"
        << "";
    QTest::newRow("first collection by name")
        << three << "1" << QStringList{"--collection", "ma collection"} << "Racine\n"
        << "";
    // A reading command names a directory never made instead of showing nothing.
    QTest::newRow("never opened: no directory made, and said")
        << three << QString() << QStringList{"--collection", "Cartes"} << ""
        << "Le dossier de la collection \"@Cartes/\" n'existe pas.";
    // A collection literally named "1" wins over index 1, so Timbres is not opened; its directory
    // was never made.
    QTest::newRow("a name made of digits goes before the numbers")
        << QByteArray("Ma collection\r\nTimbres\r\n1\r\n") << QString() << QStringList{"--collection", "1"}
        << ""
        << "Le dossier de la collection \"@1/\" n'existe pas.";
    QTest::newRow("unknown name") << three << QString() << QStringList{"--collection", "Jetons"} << ""
                                  << "La collection \"Jetons\" n'existe pas.";
    // É and é differ, so écus does not name Écus.
    QTest::newRow("accented letters keep their case")
        << QByteArray("Ma collection\r\n\xC9"
                      "cus\r\n")
        << QString() << QStringList{"--collection", "écus"} << ""
        << "La collection \"écus\" n'existe pas.";
    // The message gives the valid range, 0 to 2 for three collections.
    QTest::newRow("number past the end") << three << QString() << QStringList{"--collection", "3"} << ""
                                         << "La collection numéro 3 n'existe pas (numéros de 0 à 2).";
    QTest::newRow("negative number") << three << QString() << QStringList{"--collection", "-1"} << ""
                                     << "La collection numéro -1 n'existe pas (numéros de 0 à 2).";

    // A collection named ".." would open the installation directory itself, where the decoy tree
    // lives.
    const QByteArray unsafe("Ma collection\r\n..\r\n");
    const QString refused = "La collection \"..\" ne peut pas être ouverte : son nom ne peut pas être celui "
                            "d'un répertoire du dossier des données.";
    QTest::newRow("parent directory by number")
        << unsafe << QString() << QStringList{"--collection", "1"} << "" << refused;
    QTest::newRow("parent directory by name")
        << unsafe << QString() << QStringList{"--collection", ".."} << "" << refused;
    // The stored start-up index reaches ".." too and is refused the same way.
    QTest::newRow("parent directory at start-up") << unsafe << "1" << none << "" << refused;
}

// Every row runs folders in the same installation: three trees, one per possible target.
void TestCli::collectionOption()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, startup);
    QFETCH(QStringList, options);
    QFETCH(QString, out);
    QFETCH(QString, err);

    Home home;
    // Written first so every row has a list, even the ones that test numbers only.
    home.write("Collections.pml", list);
    home.writeTree("Racine\r\n");
    // Timbres, the second collection, gets its own directory and tree; Cartes gets none.
    QVERIFY(QDir().mkpath(home.path("Timbres")));
    home.write("Timbres/Dossiers.pmd", "Timbre\r\n");
    // What ".." would name: the installation directory itself.
    QFile outside(home.dir() + "/Dossiers.pmd");
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("Dehors\r\n");
    outside.close();
    // Only rows that give a start-up value create the settings file.
    if (!startup.isNull()) {
        Settings settings(home.settingsFile());
        settings.setText({Keys::Gest, "Bevel1_Tag", {}}, startup);
    }
    // The data root's entries before the run, to prove no collection directory is created by
    // folders.
    const QStringList before = QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Result r = home.run(QStringList{"folders"} + options);
    QCOMPARE(r.out, out);
    // @ in the row stands for the data root path with a trailing slash.
    err.replace('@', QDir(home.dataRoot()).path() + '/');
    QCOMPARE(r.err, err.isEmpty() ? QString() : err + "\n");
    QCOMPARE(r.code, err.isEmpty() ? 0 : 1);
    // Reading a never-opened collection must not create its directory.
    QCOMPARE(QDir(home.dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A folder created in a chosen collection lands in that collection's directory and is seen only
// there.
void TestCli::commandsWorkInChosenCollection()
{
    Home home;
    home.write("Collections.pml", "Ma collection\r\nTimbres\r\nCartes\r\n");
    home.writeTree("France\r\n");
    home.write("Columns.pmm", listBytes({item("Atelier", {"0", "80"})}));

    // The first folder of a never-opened collection makes its directory.
    QCOMPARE(home.run({"mkdir", "Postales", "--collection", "cartes"}).code, 0);
    // The first mkdir in Cartes creates its directory and tree; collection 0's tree is untouched.
    QCOMPARE(home.read("Cartes/Dossiers.pmd"), QByteArray("Postales\r\n"));
    QCOMPARE(home.read("Dossiers.pmd"), QByteArray("France\r\n"));

    // Collection 2 is Cartes, and postales finds Postales without regard to case.
    Result r = home.run({"--collection", "2", "add", "postales", "--type", "Vue"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QVERIFY(home.exists("Cartes/Postales.pmf"));
    QVERIFY(!home.exists("Postales.pmf"));
    // The collection's field definitions stay in collection 0; Cartes gets none.
    QVERIFY(!home.exists("Cartes/Columns.pmm"));
    QCOMPARE(references(home.run({"items", "Postales", "--collection", "Cartes"}).out), QStringList{"001"});
    QCOMPARE(home.run({"folders", "--collection", "Cartes"}).out, "Postales\n");
    QCOMPARE(home.run({"fields", "--collection", "Cartes"}).out, QString());
    // Collection 0 still has its own field, Atelier.
    QCOMPARE(home.run({"fields"}).out, "Atelier\t0\t80\n");

    // A folder of another collection is not found.
    r = home.run({"items", "Postales"});
    // Without --collection, the first collection is used, where Postales does not exist.
    QCOMPARE(r.err, "Le dossier \"Postales\" n'existe pas.\n");
    QCOMPARE(r.code, 1);
    // Nothing was created for Timbres, which no command chose.
    QVERIFY(!home.exists("Timbres"));
}

// check looks only at the chosen collection's directory.
void TestCli::checkLooksAtChosenCollection()
{
    Home home;
    home.write("Collections.pml", "Ma collection\r\nTimbres\r\n");
    QVERIFY(QDir().mkpath(home.path("Timbres")));
    // A damaged purchase list in Timbres only.
    home.write("Timbres/Achats.pmb", kTruncatedList);

    // Collection 0 itself has no damage, so the default check is clean.
    QCOMPARE(home.run({"check"}).out, "Aucun fichier endommagé.\n");
    const Result r = home.run({"check", "--collection", "Timbres"});
    QVERIFY2(r.out.startsWith("Le fichier \"" + QDir::toNativeSeparators(home.path("Timbres/Achats.pmb")) +
                              "\" est endommagé : "),
             qPrintable(r.out));
    QCOMPARE(r.out.count(u'\n'), 1);
    QCOMPARE(r.code, 1);
}

// Each row gives the target currency, the Cote before, the Cote expected after, and the stored
// Currency option.
void TestCli::currencyUpdate_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QByteArray>("cote");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("currency");
    // The euro amount is re-labelled, not converted: 12,50 € becomes 12,5 CAD and Currency becomes
    // "1".
    QTest::newRow("to cad") << "cad" << QByteArray("12,50 \x80") << "12,5 CAD"
                            << "1";
    // Back to euros: 7 CAD becomes 7 € and Currency "0".
    QTest::newRow("to euro") << "euro" << QByteArray("7 CAD") << QString::fromUtf8("7 €") << "0";
    // A Cote of blanks has no amount and is left as it is.
    QTest::newRow("blank stays blank") << "cad" << QByteArray("  ") << "  "
                                       << "1";
}

// The tree has two folders; Vide has no file yet.
void TestCli::currencyUpdate()
{
    QFETCH(QString, which);
    QFETCH(QByteArray, cote);
    QFETCH(QString, stored);
    QFETCH(QString, currency);
    Home home;
    // Vide is under France, so sub-folders are updated too.
    home.writeTree("France\r\n\tVide\r\n");
    home.write("France.pmf", listBytes({item("001", {"Franc", "1960", "TB", "France", cote, "1"})}));
    const Result r = home.run({"currency-update", which});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QString::fromUtf8("Mise à jour terminée\n"));
    ItemList list;
    // The rewritten file must parse, and the Cote is the fifth value after the reference.
    QVERIFY(ListFile::parse(home.read("France.pmf"), list, nullptr));
    QCOMPARE(list[0].valueText(4), stored);
    // A folder without a file gets an empty one.
    QCOMPARE(home.read("Vide.pmf"), listBytes({}));
    // The currency setting is read back after the run.
    QCOMPARE(Settings(home.settingsFile()).text({Keys::Options, "Currency", {}}), currency);
}

// Folders are converted in tree order and the run stops at the first Cote it cannot read.
void TestCli::currencyUpdateStopsAtUnreadableCote()
{
    Home home;
    home.writeTree("A\r\nB\r\nC\r\n");
    // 12 has no currency sign, so it cannot be read as an amount in euros.
    const QByteArray b = listBytes({item("001", {"x", "", "", "", "12", "1"})});
    const QByteArray c = listBytes({item("001", {"x", "", "", "", "3 \x80", "1"})});
    // A comes before B and is converted before the stop.
    home.write("A.pmf", listBytes({item("001", {"x", "", "", "", "1,5 \x80", "1"})}));
    home.write("B.pmf", b);
    home.write("C.pmf", c);
    const Result r = home.run({"currency-update", "cad"});
    // Stopping is a data failure, exit 1, with a message on the error stream.
    QCOMPARE(r.code, 1);
    QVERIFY(!r.err.isEmpty());
    ItemList a;
    QVERIFY(ListFile::parse(home.read("A.pmf"), a, nullptr));
    QCOMPARE(a[0].valueText(4), QStringLiteral("1,5 CAD"));
    // B, where the stop happened, and C after it keep their bytes.
    QCOMPARE(home.read("B.pmf"), b);
    QCOMPARE(home.read("C.pmf"), c);
    // The option still names the currency the unconverted folders are in.
    QVERIFY(Settings(home.settingsFile()).text({Keys::Options, "Currency", {}}) != QStringLiteral("1"));
    // dollar is not a currency the command takes, so it is a usage error, exit 2.
    QCOMPARE(home.run({"currency-update", "dollar"}).code, 2);
}

// add writes the Cote in the currency stored in the settings.
void TestCli::addTakesTheStoredCurrency()
{
    Home home;
    home.writeTree("France\r\n");
    // "1" is the stored value currencyUpdate expects after switching to CAD.
    Settings(home.settingsFile()).setText({Keys::Options, "Currency", {}}, "1");
    const Result r = home.run({"add", "France", "--type", "Franc", "--cote", "2,5"});
    QCOMPARE(r.err, QString());
    ItemList list;
    QVERIFY(ListFile::parse(home.read("France.pmf"), list, nullptr));
    // 2,5 is written with CAD instead of the euro sign.
    QCOMPARE(list[0].valueText(4), QStringLiteral("2,5 CAD"));
}

// Each row gives the process locale, a Cote already in the folder, the Cote typed, the Cote
// expected in the file, and the total stats must print.
void TestCli::amountsUnderProcessLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("kept"); // a Cote already in the folder
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("total");

    // No regional settings at all, as under cron: amounts are those of the
    // French program, both written and read.
    const QByteArray french("12,25 \x80");
    // Under C the amounts are French: 12,25 € plus 3,50 gives a total of 15,75 €.
    QTest::newRow("C") << "C" << french << "3,50" << QByteArray("3,5 \x80") << "15,75 €";
    QTest::newRow("POSIX") << "POSIX" << french << "3,50" << QByteArray("3,5 \x80") << "15,75 €";
    QTest::newRow("C.UTF-8") << "C.UTF-8" << french << "3,50" << QByteArray("3,5 \x80") << "15,75 €";
    // A point in the typed amount is accepted too and stored with a comma.
    QTest::newRow("C, typed with a point") << "C" << french << "3.50" << QByteArray("3,5 \x80") << "15,75 €";
    QTest::newRow("fr_FR.UTF-8") << "fr_FR.UTF-8" << french << "3,50" << QByteArray("3,5 \x80") << "15,75 €";
    // A regional locale keeps its own separator.
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << QByteArray("12.25 \x80") << "3,50"
                                 << QByteArray("3.5 \x80") << "15.75 €";
}

// Both commands run as the built binary, so LC_ALL really is the locale named in the row.
void TestCli::amountsUnderProcessLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, kept);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(QString, total);

    // The French locale comes with the project's set-up (make deps); the
    // program itself would take its name even when the system lacks it.
    if (locale == u"fr_FR.UTF-8") {
        // Fails the row instead of testing the fallback when fr_FR.UTF-8 is not installed.
        const locale_t installed = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t(0));
        QVERIFY2(installed, "the locale fr_FR.UTF-8 is not installed: run make deps");
        freelocale(installed);
    }
    Home home;
    home.writeTree("Euros\r\n");
    // A folder with one item whose Cote is the row's stored amount.
    home.write("Euros.pmf", listBytes({item("001", {"Jeton", "2001", "Bon", "France", kept, "1"})}));

    QByteArray out, err;
    QCOMPARE(runBinary({"add", "Euros", "--type", "Pièce", "--cote", typed}, home.dir(), &out, &err, locale),
             0);
    QCOMPARE(err, QByteArray());
    ItemList list;
    QVERIFY(ListFile::parse(home.read("Euros.pmf"), list, nullptr));
    QCOMPARE(list.size(), 2);
    // The second item is the one just added; its Cote bytes must match the row.
    QCOMPARE(list.at(1).value(ItemValue::Cote).toByteArray(), stored);

    // stats reads the folder back under the same locale; it must read both amounts to reach the
    // total.
    QCOMPARE(runBinary({"stats"}, home.dir(), &out, &err, locale), 0);
    QCOMPARE(err, QByteArray());
    // The total line is tab-separated, ending with the amount and a newline.
    QVERIFY2(QString::fromUtf8(out).contains(QStringLiteral("Valeur totale\t") + total + u'\n'),
             out.constData());
}

// No GUI application is made, so the tests and the in-process runs need no display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
