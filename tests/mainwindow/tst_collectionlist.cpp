/*
 * Tests the collection store against a real installation in a temporary directory. It covers the
 * list file "Collections.pml", adding, renaming and removing entries, opening a collection and its
 * directory, the start-up number kept in settings, and the refusal of names that could reach
 * outside the data root. Each test builds a Home, lays down a starting tree with write(), drives a
 * Collections object, and then compares its names and the on-disk tree from tree(). A second
 * object from home.collections() reloads from disk, which proves what was actually written. Each
 * data-driven body fetches the columns its _data table added, in the same order.
 */
#include "store/collections.h"
#include "store/installation.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Outcome = Collections::Outcome;
using Kind = Collections::Outcome::Kind;
// Paths relative to the data root, and their content; a name ending in '/' is a directory.
using Files = QMap<QString, QByteArray>;

// An installation in a temporary directory, with its data root and settings.
class Home
{
public:
    // settings is built from a path that depends on dir, so this only works because dir is
    // declared before settings and is therefore constructed first.
    Home() : settings(installation().settingsFile()) {}
    // A fresh Installation is made from the temporary path on each call. root() and path() are
    // derived from it, and path() appends the name directly, so the expected paths in these tests
    // rely on the data root ending with a separator.
    Installation installation() const { return Installation(dir.path()); }
    QString root() const { return installation().dataRoot(); }
    QString path(const QString& name) const { return root() + name; }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

    // Keys ending in '/' only create that directory. Any other key first gets its parent
    // directories, so "Timbres/Dossiers.pmd" needs no separate "Timbres/" entry, and is then
    // written with its content. A failing QVERIFY here returns from write() only, after recording
    // the failure.
    void write(const Files& files) const
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (it.key().endsWith(u'/')) {
                QVERIFY(QDir().mkpath(path(it.key())));
                continue;
            }
            QVERIFY(QDir().mkpath(QFileInfo(path(it.key())).path()));
            writeFile(path(it.key()), it.value());
        }
    }
    // Every file and directory under the data root, relative to it.
    QStringList tree() const
    {
        QStringList out;
        // Hidden entries are included so nothing under the root escapes the comparison, and the
        // iterator recurses into every sub-directory.
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // Directories get a trailing '/', the same convention as the Files keys, so
            // expectations read like {"Timbres/", "Timbres/Dossiers.pmd"}.
            out << QDir(root()).relativeFilePath(p) + (QFileInfo(p).isDir() ? "/" : "");
        }
        // Sorting makes the result independent of the order the iterator visits entries in, so
        // expected lists must be written in sorted order.
        out.sort();
        return out;
    }
    // The returned object is loaded from the current disk state. A load failure is only logged, so
    // tests that lay down broken files still get an object to inspect.
    std::unique_ptr<Collections> collections()
    {
        auto c = std::make_unique<Collections>(root(), settings);
        QString error;
        if (!c->load(&error))
            qWarning("%s", qPrintable(error));
        return c;
    }

    QTemporaryDir dir;
    Settings settings;
};

// Each name is written in Latin-1 and followed by CR LF, the last one included, which is the form
// the tests expect Collections itself to write. Latin-1 gives the same bytes as Windows-1252 for
// the accented letters that appear in these lists.
QByteArray listBytes(const QStringList& names)
{
    QByteArray out;
    for (const QString& n : names)
        out += n.toLatin1() + "\r\n";
    return out;
}

// A file name used as a marker inside a collection's directory: finding its content under a new
// path proves the directory moved or was reused.
const QString kTree = QStringLiteral("Dossiers.pmd");

} // namespace

// Registered so that Kind can be used as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestCollectionList : public QObject
{
    Q_OBJECT

private slots:
    void firstRunWritesNothing();
    void readsListFile_data();
    void readsListFile();
    void writesWindows1252WithCrLf();
    void add_data();
    void add();
    void openingNewCollectionCreatesItsDirectory();
    void newCollectionFindsLeftoverDirectory();
    void rename_data();
    void rename();
    void renamingCurrentCollectionSignalsItsName();
    void removal_data();
    void removal();
    void removingEarlierEntryKeepsCurrentCollection();
    void startup_data();
    void startup();
    void storeStartupWritesGestSection();
    void unsafeNamesNeverBecomePaths_data();
    void unsafeNamesNeverBecomePaths();
    void unsafeRemovalTouchesNothingOutsideRoot();
    void reloadKeepsOpenCollectionsDirectory();
    void failedListWriteIsReported();
};

// On a first run, start-up yields the single default entry and leaves no trace on disk. Only the
// call to dataPath() creates the data root, and it stays empty.
void TestCollectionList::firstRunWritesNothing()
{
    Home home;
    auto c = home.collections();
    QString error;
    QVERIFY(c->openStartup(&error));
    QCOMPARE(c->names(), QStringList{"Ma collection"});
    QCOMPARE(c->startup(), 0);
    QCOMPARE(c->current(), 0);
    QCOMPARE(c->currentName(), "Ma collection");
    QVERIFY(!QFileInfo::exists(home.root()));
    QVERIFY(!QFileInfo::exists(home.installation().settingsFile()));

    // The first collection's directory is the data root, made when first asked for.
    QCOMPARE(c->dataPath(), home.root());
    QVERIFY(QFileInfo(home.root()).isDir());
    QCOMPARE(home.tree(), QStringList{});
}

// Any of CR, LF or CR LF ends a line, so "A\rB\nC\r\nD" gives four names, and CR LF counts as one
// break, not two. A final line without an end still counts, and a blank line stays an entry so
// later indices keep their places.
void TestCollectionList::readsListFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("CR LF") << QByteArray("Ma collection\r\nTimbres\r\n")
                           << QStringList{"Ma collection", "Timbres"};
    QTest::newRow("last line without its end") << QByteArray("A\r\nB") << QStringList{"A", "B"};
    QTest::newRow("CR, LF and both") << QByteArray("A\rB\nC\r\nD") << QStringList{"A", "B", "C", "D"};
    QTest::newRow("blank line keeps its place") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
    // The literal is split so the hex escape stops at its two digits; written as one literal, the
    // following "ce" would be taken as more hex digits.
    QTest::newRow("Windows-1252") << QByteArray("Ma collection\r\nPi\xE8"
                                                "ces \x80\r\n")
                                  << QStringList{"Ma collection", "Pièces €"};
    // An empty file still gives the default first entry, so index 0 always exists.
    QTest::newRow("empty file still has the first collection")
        << QByteArray("") << QStringList{"Ma collection"};
}

void TestCollectionList::readsListFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);

    Home home;
    home.write({{"Collections.pml", bytes}});
    QCOMPARE(home.collections()->names(), names);
}

// add() writes the list file at once. The bytes must match Windows-1252 with CR LF exactly, and a
// reload must give back the same names.
void TestCollectionList::writesWindows1252WithCrLf()
{
    Home home;
    auto c = home.collections();
    QVERIFY(c->add(QStringLiteral("Pièces €")).done);
    QCOMPARE(readAll(home.path("Collections.pml")), QByteArray("Ma collection\r\nPi\xE8"
                                                               "ces \x80\r\n"));
    QCOMPARE(home.collections()->names(), c->names());
}

// Each row gives the list on disk, the typed text, the expected outcome kind, message and askAgain
// flag, and the list afterwards. Typed text is trimmed first. The in-use check ignores letter
// case, the first entry included, but "élan" and "Élan" both stay, so accented capitals are not
// matched. Empty or blank answers are dropped with no message and no second prompt.
void TestCollectionList::add_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("askAgain");
    QTest::addColumn<QStringList>("after");

    const QStringList two{"Ma collection", "Timbres"};
    const QString forbidden = Collections::kForbidden;

    QTest::newRow("appended") << two << "Monnaies" << Kind::None << "" << false
                              << two + QStringList{"Monnaies"};
    QTest::newRow("blanks around removed")
        << two << "  \tMonnaies  " << Kind::None << "" << false << two + QStringList{"Monnaies"};
    QTest::newRow("accents, blanks, dot at the end")
        << two << "Pièces & billets (1999)." << Kind::None << "" << false
        << two + QStringList{"Pièces & billets (1999)."};
    QTest::newRow("accented capitals are not folded")
        << QStringList{"Ma collection", "élan"} << "Élan" << Kind::None << "" << false
        << QStringList{"Ma collection", "élan", "Élan"};
    QTest::newRow("empty answer") << two << "" << Kind::None << "" << false << two;
    QTest::newRow("blanks only") << two << "   " << Kind::None << "" << false << two;
    QTest::newRow("in use, other case")
        << two << "timbres" << Kind::Information << Collections::kNameInUse << true << two;
    QTest::newRow("the first collection's name")
        << two << " MA COLLECTION" << Kind::Information << Collections::kNameInUse << true << two;
    // Each forbidden character, and each name made only of dots or starting with "../", becomes a
    // row named by the text itself.
    for (const char* name :
         {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", ".", "..", "../x"})
        QTest::newRow(name) << two << name << Kind::Information << forbidden << true << two;
    // Trimming comes before the check, so " .. " becomes ".." and is refused like the bare form.
    QTest::newRow("dots after trimming") << two << " .. " << Kind::Information << forbidden << true << two;
    QTest::newRow("TAB inside")
        << two << "a\tb" << Kind::Information
        << "Un nom de collection ne peut pas contenir de saut de ligne ni de caractère "
           "de contrôle."
        << true << two;
    QTest::newRow("line break inside") << two << "a\nb" << Kind::Information
                                       << "Un nom de collection ne peut pas contenir de saut de ligne ni de "
                                          "caractère de contrôle."
                                       << true << two;
    QTest::newRow("not Windows-1252")
        << two << "Ωmega" << Kind::Information
        << "Le caractère « Ω » ne peut pas être utilisé dans un nom de collection." << true << two;
    // The length limit counts an accented letter as two: 255 'x' are accepted, 256 'x' are
    // refused, and 128 'é' count 256 and are refused.
    const QString tooLong = QStringLiteral("Ce nom de collection est trop long : il ne peut pas dépasser 255 "
                                           "caractères, une lettre accentuée en comptant deux.");
    QTest::newRow("longest name") << two << QString(255, u'x') << Kind::None << "" << false
                                  << two + QStringList{QString(255, u'x')};
    QTest::newRow("one byte too long")
        << two << QString(256, u'x') << Kind::Information << tooLong << true << two;
    QTest::newRow("accents count twice")
        << two << QString(128, u'é') << Kind::Information << tooLong << true << two;
}

// The file bytes are read before the call so that a refused or empty answer can be shown to leave
// the list file byte for byte as it was.
void TestCollectionList::add()
{
    QFETCH(QStringList, before);
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(bool, askAgain);
    QFETCH(QStringList, after);

    Home home;
    home.write({{"Collections.pml", listBytes(before)}});
    const QByteArray file = readAll(home.path("Collections.pml"));
    auto c = home.collections();
    const Outcome o = c->add(typed);
    QCOMPARE(o.kind, kind);
    QCOMPARE(o.text, text);
    QCOMPARE(o.askAgain, askAgain);
    // done is expected exactly when the list changed, so every refusal and every dropped blank
    // answer must report false.
    QCOMPARE(o.done, after != before);
    QCOMPARE(c->names(), after);
    if (after == before)
        QCOMPARE(readAll(home.path("Collections.pml")), file);
    else
        QCOMPARE(home.collections()->names(), after);
    // No directory until the collection is opened.
    QCOMPARE(home.tree(), QStringList{"Collections.pml"});
}

// open() alone does not create the directory: it appears when dataPath() is asked, while
// directory(1) only computes a path and creates nothing.
void TestCollectionList::openingNewCollectionCreatesItsDirectory()
{
    Home home;
    auto c = home.collections();
    QVERIFY(c->add("Monnaies").done);
    QVERIFY(c->add("Timbres").done);
    QString error;
    QVERIFY(c->open(2, &error));
    QCOMPARE(c->current(), 2);
    QVERIFY(!home.exists("Timbres"));
    QCOMPARE(c->dataPath(), home.path("Timbres/"));
    QVERIFY(QFileInfo(home.path("Timbres")).isDir());
    QCOMPARE(c->directory(1), home.path("Monnaies/"));
    QVERIFY(!home.exists("Monnaies"));

    // A number out of range opens the first collection.
    QVERIFY(c->open(7, &error));
    QCOMPARE(c->current(), 0);
    QCOMPARE(c->dataPath(), home.root());
}

// A directory left on disk with no list entry blocks renaming another entry to that name, but a
// new entry of that name is accepted, and opening it picks up the files already in the directory.
void TestCollectionList::newCollectionFindsLeftoverDirectory()
{
    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "Timbres"})},
                {"Timbres/", {}},
                {"Monnaies/Dossiers.pmd", "Euros\r\n"}});
    auto c = home.collections();
    QCOMPARE(c->rename(1, "Monnaies").text, Collections::kDirectoryExists);
    QVERIFY(c->add("Monnaies").done);
    QString error;
    QVERIFY(c->open(2, &error));
    QCOMPARE(readAll(c->dataPath() + kTree), QByteArray("Euros\r\n"));
}

// The rows share a three-entry list where only "Timbres" has a directory. Entry 0 is the data root
// itself, so renaming it changes the name only. An entry with no directory cannot be renamed and
// gets a warning. A name that is the same after trimming, or blank, is a silent no-op, while a
// change of case alone is refused as taken.
void TestCollectionList::rename_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("tree");

    const Files files{{"Collections.pml", listBytes({"Ma collection", "Timbres", "Cartes"})},
                      {"Timbres/Dossiers.pmd", "France\r\n"}};
    const QStringList three{"Ma collection", "Timbres", "Cartes"};
    const QStringList untouched{"Collections.pml", "Timbres/", "Timbres/Dossiers.pmd"};
    const QString forbidden = Collections::kForbidden;

    QTest::newRow("directory follows the name")
        << files << 1 << " Monnaies " << Kind::None << ""
        << QStringList{"Ma collection", "Monnaies", "Cartes"}
        << QStringList{"Collections.pml", "Monnaies/", "Monnaies/Dossiers.pmd"};
    QTest::newRow("first collection changes name only")
        << files << 0 << "Pièces" << Kind::None << "" << QStringList{"Pièces", "Timbres", "Cartes"}
        << untouched;
    QTest::newRow("never opened: no directory to rename")
        << files << 2 << "Monnaies" << Kind::Warning << Collections::kRenameFailed << three << untouched;
    QTest::newRow("same name") << files << 1 << "Timbres " << Kind::None << "" << three << untouched;
    QTest::newRow("empty") << files << 1 << "  " << Kind::None << "" << three << untouched;
    QTest::newRow("change of case only")
        << files << 1 << "TIMBRES" << Kind::Information << Collections::kNameTaken << three << untouched;
    QTest::newRow("another collection's name")
        << files << 1 << "cartes" << Kind::Information << Collections::kNameTaken << three << untouched;
    QTest::newRow("forbidden before in use")
        << files << 1 << "Cartes?" << Kind::Information << forbidden << three << untouched;
    for (const char* name : {".", "..", "../x"})
        QTest::newRow(name) << files << 1 << name << Kind::Information << forbidden << three << untouched;

    // A directory with no list entry blocks the new name, even for entry 0, whose rename would
    // move nothing.
    Files leftover = files;
    leftover.insert("Monnaies/", {});
    // Sorted so that it matches the order tree() returns.
    QStringList withLeftover = untouched + QStringList{"Monnaies/"};
    withLeftover.sort();
    QTest::newRow("leftover directory") << leftover << 1 << "Monnaies" << Kind::Warning
                                        << Collections::kDirectoryExists << three << withLeftover;
    QTest::newRow("leftover directory, first collection too")
        << leftover << 0 << "Monnaies" << Kind::Warning << Collections::kDirectoryExists << three
        << withLeftover;

    // A plain file bearing the old name is not treated as the collection's directory: the rename
    // fails and the file stays where it is.
    Files notDirectory = files;
    notDirectory.insert("Cartes", "a file, not a collection");
    QStringList withFile = untouched + QStringList{"Cartes"};
    withFile.sort();
    QTest::newRow("a file of the old name is not moved") << notDirectory << 2 << "Monnaies" << Kind::Warning
                                                         << Collections::kRenameFailed << three << withFile;
}

// Comparing a reload against the expected names proves that a successful rename rewrites the list
// file and that a refusal leaves it alone.
void TestCollectionList::rename()
{
    QFETCH(Files, files);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, tree);

    Home home;
    home.write(files);
    auto c = home.collections();
    const QStringList before = c->names();
    const Outcome o = c->rename(entry, typed);
    QCOMPARE(o.kind, kind);
    QCOMPARE(o.text, text);
    QCOMPARE(o.done, names != before);
    QCOMPARE(c->names(), names);
    QCOMPARE(home.collections()->names(), names);
    QCOMPARE(home.tree(), tree);
}

// currentNameChanged fires only when the renamed entry is the open one, and it carries the new
// name. dataPath() then points at the moved directory.
void TestCollectionList::renamingCurrentCollectionSignalsItsName()
{
    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "Timbres", "Cartes"})},
                {"Timbres/Dossiers.pmd", "France\r\n"},
                {"Cartes/", {}}});
    auto c = home.collections();
    QString error;
    QVERIFY(c->open(1, &error));
    QSignalSpy spy(c.get(), &Collections::currentNameChanged);
    QVERIFY(c->rename(2, "Cartes postales").done);
    QCOMPARE(spy.count(), 0);
    QVERIFY(c->rename(1, "Monnaies").done);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), "Monnaies");
    // The open collection's files are found under its new name.
    QCOMPARE(readAll(c->dataPath() + kTree), QByteArray("France\r\n"));
    QCOMPARE(c->dataPath(), home.path("Monnaies/"));
}

// Removal is refused while the collection's Dossiers.pmd lists any folder; a damaged line after a
// folder still counts as holding data. Dossiers.pmd, Achats.pmb and Columns.pmm are deleted, and
// the directory goes only if nothing else is left in it. Entry 0 is never removed: the row expects
// done false with no message and the data root untouched.
void TestCollectionList::removal_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<int>("entry");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("tree");

    const QByteArray list = listBytes({"Ma collection", "Timbres", "Cartes"});
    const QStringList three{"Ma collection", "Timbres", "Cartes"};
    const QStringList left{"Ma collection", "Cartes"};
    const Files threeFiles{{"Collections.pml", list},
                           {"Timbres/Dossiers.pmd", ""},
                           {"Timbres/Achats.pmb", "x"},
                           {"Timbres/Columns.pmm", "x"}};

    QTest::newRow("folders left: refused")
        << Files{{"Collections.pml", list},
                 {"Timbres/Dossiers.pmd", "France\r\n"},
                 {"Timbres/Achats.pmb", "x"}}
        << 1 << Kind::Information << Collections::kHoldsData << three
        << QStringList{"Collections.pml", "Timbres/", "Timbres/Achats.pmb", "Timbres/Dossiers.pmd"};
    QTest::newRow("damaged tree with a folder before the bad line: refused")
        << Files{{"Collections.pml", list}, {"Timbres/Dossiers.pmd", "A\r\n\t\t\tB\r\n"}} << 1
        << Kind::Information << Collections::kHoldsData << three
        << QStringList{"Collections.pml", "Timbres/", "Timbres/Dossiers.pmd"};
    QTest::newRow("three files and the empty directory removed")
        << threeFiles << 1 << Kind::None << "" << left << QStringList{"Collections.pml"};
    Files more = threeFiles;
    more.insert("Timbres/Order.pmo", "x");
    more.insert("Timbres/France.pmf", "x");
    QTest::newRow("other files keep the directory")
        << more << 1 << Kind::None << "" << left
        << QStringList{"Collections.pml", "Timbres/", "Timbres/France.pmf", "Timbres/Order.pmo"};
    QTest::newRow("never opened") << Files{{"Collections.pml", list}} << 1 << Kind::None << "" << left
                                  << QStringList{"Collections.pml"};
    QTest::newRow("the first collection is never removed")
        << Files{{"Collections.pml", list}, {"Achats.pmb", "x"}} << 0 << Kind::None << "" << three
        << QStringList{"Achats.pmb", "Collections.pml"};
}

// allowed is derived from whether the expected names differ from the loaded ones. checkRemoval()
// must predict exactly what remove() then does.
void TestCollectionList::removal()
{
    QFETCH(Files, files);
    QFETCH(int, entry);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QStringList, tree);

    Home home;
    home.write(files);
    auto c = home.collections();
    const bool allowed = names != c->names();
    const Outcome check = c->checkRemoval(entry);
    QCOMPARE(check.done, allowed);
    QCOMPARE(check.kind, kind);
    QCOMPARE(check.text, text);

    const Outcome o = c->remove(entry);
    QCOMPARE(o.done, allowed);
    QCOMPARE(o.kind, kind);
    QCOMPARE(c->names(), names);
    QCOMPARE(home.tree(), tree);
    // The list file waits for the dialog to close.
    QCOMPARE(readAll(home.path("Collections.pml")), files.value("Collections.pml"));
}

// The stored start-up number 3 opens "Trois". After removing entry 1, the current index moves from
// 3 to 2 but still names the same collection and directory.
void TestCollectionList::removingEarlierEntryKeepsCurrentCollection()
{
    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "Un", "Deux", "Trois"})},
                {"Trois/Dossiers.pmd", "France\r\n"}});
    home.settings.setText(Keys::Bevel1Tag, "3");
    auto c = home.collections();
    QString error;
    QVERIFY(c->openStartup(&error));
    QCOMPARE(c->current(), 3);

    // Neither the first nor the current one.
    QVERIFY(!c->checkRemoval(3).done);
    QVERIFY(!c->remove(3).done);

    QVERIFY(c->remove(1).done);
    QCOMPARE(c->names(), QStringList({"Ma collection", "Deux", "Trois"}));
    QCOMPARE(c->current(), 2);
    QCOMPARE(c->currentName(), "Trois");
    QCOMPARE(c->dataPath(), home.path("Trois/"));
    QCOMPARE(readAll(c->dataPath() + kTree), QByteArray("France\r\n"));

    // The start-up number is left alone: it now names no collection.
    QCOMPARE(c->startup(), 3);
    QCOMPARE(c->startupCollection(), 0);
    QVERIFY(c->remove(1).done);
    QCOMPARE(c->current(), 1);
    QCOMPARE(c->currentName(), "Trois");
}

// The stored text is parsed into startup(): -1 is kept as -1, and text that is not a number reads
// as 0. Any number outside the list, such as 3 with three entries, or -1, opens entry 0.
void TestCollectionList::startup_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("startup");
    QTest::addColumn<int>("opened");

    QTest::newRow("nothing stored") << QString() << 0 << 0;
    QTest::newRow("second") << "1" << 1 << 1;
    QTest::newRow("third") << "2" << 2 << 2;
    QTest::newRow("past the end opens the first") << "3" << 3 << 0;
    QTest::newRow("-1") << "-1" << -1 << 0;
    QTest::newRow("not a number") << "deux" << 0 << 0;
}

void TestCollectionList::startup()
{
    QFETCH(QString, stored);
    QFETCH(int, startup);
    QFETCH(int, opened);

    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "Timbres", "Cartes"})}});
    if (!stored.isNull())
        home.settings.setText(Keys::Bevel1Tag, stored);
    // The object is built without a prior load(), yet start-up finds all three entries, so
    // openStartup() reads the list itself.
    auto c = std::make_unique<Collections>(home.root(), home.settings);
    QString error;
    QVERIFY2(c->openStartup(&error), qPrintable(error));
    QCOMPARE(c->startup(), startup);
    QCOMPARE(c->startupCollection(), opened);
    QCOMPARE(c->current(), opened);
}

// The inner block ends the object's life before the settings file is read through a separate
// QSettings. The start-up number is stored as text under the Gest group together with FormVersion
// "0", and a fresh object reads 2 back.
void TestCollectionList::storeStartupWritesGestSection()
{
    Home home;
    {
        Collections c(home.root(), home.settings);
        c.setStartup(2);
        QString error;
        QVERIFY(c.storeStartup(&error));
    }
    QSettings ini(home.installation().settingsFile(), QSettings::IniFormat);
    QCOMPARE(ini.value("Software/Pelmora/Gest/Bevel1_Tag").toString(), "2");
    QCOMPARE(ini.value("Software/Pelmora/Gest/FormVersion").toString(), "0");
    QCOMPARE(Collections(home.root(), home.settings).startup(), 2);
}

// Names that would point at the data root, its parent or beyond, or that contain separators or
// control characters, plus a blank entry.
void TestCollectionList::unsafeNamesNeverBecomePaths_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("parent's sub-directory") << "../x";
    QTest::newRow("two levels up") << "../../etc";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("blank line") << "";
    QTest::newRow("TAB") << "a\tb";
}

void TestCollectionList::unsafeNamesNeverBecomePaths()
{
    QFETCH(QString, name);

    Home home;
    // The unsafe name becomes entry 1, between the default entry and "Timbres", and the stored
    // start-up number points at it.
    home.write({{"Collections.pml", "Ma collection\r\n" + name.toLatin1() + "\r\nTimbres\r\n"}});
    home.settings.setText(Keys::Bevel1Tag, "1");
    auto c = std::make_unique<Collections>(home.root(), home.settings);
    QString error;
    // Start-up falls back on the first collection, with a word why.
    QVERIFY(!c->openStartup(&error));
    QVERIFY2(error.startsWith("La collection \"" + name + "\" ne peut pas être ouverte"), qPrintable(error));
    QCOMPARE(c->current(), 0);
    // No directory path is produced at all for an unsafe name.
    QCOMPARE(c->directory(1), std::nullopt);

    QVERIFY(c->open(2, &error));
    // A failed open() leaves the previously open collection current.
    QVERIFY(!c->open(1, &error));
    QCOMPARE(c->current(), 2);
    QCOMPARE(c->dataPath(), home.path("Timbres/"));

    // Renaming it would move a directory outside the data root.
    const Outcome o = c->rename(1, "Cartes");
    QCOMPARE(o.kind, Kind::Warning);
    QCOMPARE(o.text, Collections::kRenameFailed);
    QCOMPARE(c->name(1), name);
}

// "../x" and ".." are set up to resolve to a directory beside the data root and to the
// installation directory, both seeded with files of the kind a removal deletes. Both removals must
// succeed as list edits only; the second remove(1) takes ".." once "../x" is gone, and every
// outside file must survive.
void TestCollectionList::unsafeRemovalTouchesNothingOutsideRoot()
{
    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "../x", ".."})}});
    // What "../x" and ".." would name: a directory beside the data root, and the installation.
    const QString outside = home.dir.path() + "/x/";
    QVERIFY(QDir().mkpath(outside));
    writeFile(outside + "Achats.pmb", "x");
    writeFile(outside + "Dossiers.pmd", "");
    writeFile(home.dir.path() + "/Achats.pmb", "x");

    auto c = home.collections();
    QVERIFY(c->checkRemoval(1).done);
    QVERIFY(c->remove(1).done);
    QVERIFY(c->remove(1).done);
    QCOMPARE(c->names(), QStringList{"Ma collection"});
    QVERIFY(QFile::exists(outside + "Achats.pmb"));
    QVERIFY(QFile::exists(outside + "Dossiers.pmd"));
    QVERIFY(QFile::exists(home.dir.path() + "/Achats.pmb"));
}

// load() finds the open collection again by name, so its index follows hand edits of the list
// file.
void TestCollectionList::reloadKeepsOpenCollectionsDirectory()
{
    Home home;
    home.write({{"Collections.pml", listBytes({"Ma collection", "Timbres"})}, {"Timbres/", {}}});
    auto c = home.collections();
    QString error;
    QVERIFY(c->open(1, &error));

    // Edited by hand while Pelmora runs: the open collection moved down.
    home.write({{"Collections.pml", listBytes({"Ma collection", "Cartes", "Timbres"})}});
    QVERIFY(c->load(&error));
    QCOMPARE(c->current(), 2);
    QCOMPARE(c->dataPath(), home.path("Timbres/"));

    // ...then taken out, an unsafe name in its place: the open one stays listed.
    home.write({{"Collections.pml", listBytes({"Ma collection", "..", ".."})}});
    QVERIFY(c->load(&error));
    QCOMPARE(c->names(), QStringList({"Ma collection", "..", "..", "Timbres"}));
    QCOMPARE(c->current(), 3);
    QCOMPARE(c->dataPath(), home.path("Timbres/"));

    // The first collection is the data root whatever the file says.
    QVERIFY(c->open(0, &error));
    home.write({{"Collections.pml", listBytes({"Autre"})}});
    QVERIFY(c->load(&error));
    QCOMPARE(c->current(), 0);
    QCOMPARE(c->dataPath(), home.root());
}

// A directory sitting at the list file's path makes every write fail. add() still reports done,
// because the entry is kept in memory, but with an Error outcome whose text names the file. save()
// and load() both fail, and load() leaves the in-memory list unchanged.
void TestCollectionList::failedListWriteIsReported()
{
    Home home;
    // A directory where the list file should be.
    home.write({{"Collections.pml/", {}}});
    Collections c(home.root(), home.settings);
    const Outcome o = c.add("Timbres");
    QVERIFY(o.done);
    QCOMPARE(o.kind, Kind::Error);
    QVERIFY2(o.text.contains("Collections.pml"), qPrintable(o.text));
    QString error;
    QVERIFY(!c.save(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!c.load(&error));
    QCOMPARE(c.names(), QStringList({"Ma collection", "Timbres"}));
}

// The store is tested without any widget, so a non-GUI application is enough.
QTEST_GUILESS_MAIN(TestCollectionList)
#include "tst_collectionlist.moc"
