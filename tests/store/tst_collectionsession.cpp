/*
 * Tests CollectionSession on a collection directory made of the folder tree Dossiers.pmd, one .pmf
 * item list per folder, and the to-buy list Achats.pmb. Each test opens a Fixture, usually calls
 * readTree first, then runs folder or item commands. It checks the returned Outcome (kind, text,
 * done, askAgain, reload) against the bytes left on disk. Several tests change files behind the
 * session, as another program would. They check that the session refuses to write over a version
 * it did not read, saves its own list as a ".conflit-" copy instead, and asks for a reload. Others
 * check how a damaged tree or list locks writing, and that CollectionLock keeps writers in two
 * threads apart.
 */
#include "store/collectionsession.h"
#include "store/foldernames.h"
#include "store/listfile.h"
#include "testfiles.h"

#include "store/collectionlock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

using Outcome = CollectionSession::Outcome;
using Kind = Outcome::Kind;

namespace {

// CRLF lines, with one tab per level: France is index 0, its sub-folder Francs index 1, and
// Billets index 2 at the top level.
const QByteArray kTree = "France\r\n\tFrancs\r\nBillets\r\n";

// Each record has the given reference and a single field "Type".
ItemList items(const QList<QByteArray>& references)
{
    ItemList list;
    for (const QByteArray& r : references)
        list.append(ItemRecord(r, {"Type"}));
    return list;
}

// Gives the caption of each record in the file; for records built by items this is the reference
// they were made with.
QList<QByteArray> references(const QString& path)
{
    ItemList list;
    ListFile::LoadFromFile(list, path, nullptr);
    QList<QByteArray> out;
    for (const ItemRecord& r : std::as_const(list))
        out << r.caption().toByteArray();
    return out;
}

// A collection directory with the tree above, opened.
struct Fixture
{
    QTemporaryDir dir;
    CollectionSession session;

    // A null tree writes no Dossiers.pmd, and opening then reads whatever the directory holds; the
    // path passed to open ends with a slash.
    explicit Fixture(const QByteArray& tree = kTree)
    {
        if (!tree.isNull())
            writeFile(path("Dossiers.pmd"), tree);
        session.open(dir.path() + u'/');
    }
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    QByteArray tree() const { return readAll(path("Dossiers.pmd")); }
};

// What another program does: a new file renamed over the old one.
void saveAsAnotherProgram(const QString& path, const ItemList& list)
{
    // Inside this void helper a failing QVERIFY returns only from the helper; the test records the
    // failure and goes on.
    QVERIFY(ListFile::SaveToFile(list, path, nullptr));
}

// A conflict copy is named after the file it stands for, followed by ".conflit-".
QStringList conflictCopies(const Fixture& f)
{
    return QDir(f.dir.path()).entryList({"*.conflit-*"}, QDir::Files);
}

} // namespace

class TestCollectionSession : public QObject
{
    Q_OBJECT

private slots:
    void newFolderNames_data();
    void newFolderNames();
    void leftoverFileIsRemovedBeforeCreation();
    void rename_data();
    void rename();
    void renameKeepsItemsAndDropsLeftover();
    void deleteRemovesFileAndSubFolders();
    void damagedTree_data();
    void damagedTree();
    void treeFaultNamesTheFile_data();
    void treeFaultNamesTheFile();
    void damagedTreeLeftAloneIsNeverWritten();
    void copyNeverRewritesDamagedDestination();
    void moveWritesDestinationFirst();
    void longestNameKeepsWorking();
    void unsafeFolderNameHasNoFile();
    void damagedBuysWithoutCopyAreNeverWritten();
    void anotherProgramsVersionIsNeverOverwritten_data();
    void anotherProgramsVersionIsNeverOverwritten();
    void unchangedFilesAreNeverWrittenAgain();
    void folderCommandOnATreeChangedMeanwhile();
    void moveOutOfAFolderChangedMeanwhile();
    void lockIsExclusiveBetweenThreads();
};

// A parent of -1 means the top level and 0 means France; the expected tree shows the bytes left in
// Dossiers.pmd.
void TestCollectionSession::newFolderNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("askAgain");
    QTest::addColumn<QByteArray>("tree");
    QTest::newRow("top level") << "Timbres" << -1 << int(Kind::None) << QString() << false
                               << QByteArray(kTree + "Timbres\r\n");
    // A new sub-folder goes after France's existing children, so Centimes follows Francs.
    QTest::newRow("sub-folder") << "Centimes" << 0 << int(Kind::None) << QString() << false
                                << QByteArray("France\r\n\tFrancs\r\n\tCentimes\r\nBillets\r\n");
    // Names clash whatever their case, so the answer is an error that asks for another name;
    // accents are not folded, and Billéts is stored as its Cp1252 byte E9.
    QTest::newRow("in use, other case")
        << "billets" << -1 << int(Kind::Error) << CollectionSession::kNameInUse << true << kTree;
    QTest::newRow("sub-folder in use")
        << "FRANCS" << 0 << int(Kind::Error) << CollectionSession::kSubNameInUse << true << kTree;
    QTest::newRow("accent is not folded")
        << "Billéts" << -1 << int(Kind::None) << QString() << false << QByteArray(kTree + "Bill\xE9ts\r\n");
    // A forbidden character gives information without asking again; an empty name cancels, with no
    // message and nothing done.
    QTest::newRow("forbidden character") << "a/b" << -1 << int(Kind::Information)
                                         << QString("Un nom de dossier ne peut pas contenir l'un des "
                                                    "caractères :  \\ / : * ? \" < > |")
                                         << false << kTree;
    QTest::newRow("empty: cancelled") << "" << -1 << int(Kind::None) << QString() << false << kTree;
}

void TestCollectionSession::newFolderNames()
{
    QFETCH(QString, name);
    QFETCH(int, parent);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, askAgain);
    QFETCH(QByteArray, tree);
    Fixture f;
    // A sound tree reads with no errors.
    QVERIFY(f.session.readTree().isEmpty());
    const Outcome outcome = f.session.createFolder(name, parent);
    QCOMPARE(int(outcome.kind), kind);
    if (!text.isNull())
        QCOMPARE(outcome.text, text);
    QCOMPARE(outcome.askAgain, askAgain);
    // A command is done only when there was no message and a name was given.
    QCOMPARE(outcome.done, kind == int(Kind::None) && !name.isEmpty());
    QCOMPARE(f.tree(), tree);
}

void TestCollectionSession::leftoverFileIsRemovedBeforeCreation()
{
    Fixture f;
    f.session.readTree();
    // A list left from an earlier folder of the same name must not become the new folder's items.
    writeFile(f.path("Timbres.pmf"), ListFile::serialize(items({"001"})));
    int index = -1;
    QVERIFY(f.session.createFolder("Timbres", -1, &index).done);
    // Timbres goes after France, Francs and Billets, hence index 3.
    QCOMPARE(index, 3);
    QVERIFY(!QFile::exists(f.path("Timbres.pmf")));
    QVERIFY(f.session.readFolder(index).items.isEmpty());
}

void TestCollectionSession::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("tree");
    // Index 2 is Billets; changing only the case of its own name is allowed, while "france"
    // clashes with folder 0 and gives kNameInUse.
    QTest::newRow("new name") << "Bons" << int(Kind::None) << QByteArray("France\r\n\tFrancs\r\nBons\r\n");
    QTest::newRow("case only") << "BILLETS" << int(Kind::None)
                               << QByteArray("France\r\n\tFrancs\r\nBILLETS\r\n");
    QTest::newRow("name of another folder") << "france" << int(Kind::Error) << kTree;
    QTest::newRow("forbidden") << "a:b" << int(Kind::Information) << kTree;
    QTest::newRow("emptied") << "" << int(Kind::None) << kTree;
}

void TestCollectionSession::rename()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QByteArray, tree);
    Fixture f;
    f.session.readTree();
    const Outcome outcome = f.session.renameFolder(2, name);
    QCOMPARE(int(outcome.kind), kind);
    QCOMPARE(f.tree(), tree);
    if (kind == int(Kind::Error))
        QCOMPARE(outcome.text, CollectionSession::kNameInUse);
}

// Renaming carries Billets.pmf over to Bons.pmf, replacing the list of "999" left there, and
// removes the old file.
void TestCollectionSession::renameKeepsItemsAndDropsLeftover()
{
    Fixture f;
    f.session.readTree();
    writeFile(f.path("Billets.pmf"), ListFile::serialize(items({"001", "002"})));
    writeFile(f.path("Bons.pmf"), ListFile::serialize(items({"999"})));
    QVERIFY(f.session.renameFolder(2, "Bons").done);
    QCOMPARE(references(f.path("Bons.pmf")), (QList<QByteArray>{"001", "002"}));
    QVERIFY(!QFile::exists(f.path("Billets.pmf")));
}

void TestCollectionSession::deleteRemovesFileAndSubFolders()
{
    Fixture f;
    f.session.readTree();
    writeFile(f.path("France.pmf"), ListFile::serialize(items({"001"})));
    // Deleting France removes its sub-folder Francs from the tree too, along with France.pmf.
    QVERIFY(f.session.deleteFolder(0).done);
    QCOMPARE(f.tree(), QByteArray("Billets\r\n"));
    QVERIFY(!QFile::exists(f.path("France.pmf")));
}

void TestCollectionSession::damagedTree_data()
{
    QTest::addColumn<bool>("copyBlocked");
    QTest::newRow("original kept aside") << false;
    QTest::newRow("no copy possible") << true;
}

void TestCollectionSession::damagedTree()
{
    QFETCH(bool, copyBlocked);
    // Two tabs after a level-0 line make a level-2 folder, which the reader reports; the tree then
    // keeps only France.
    const QByteArray bad = "France\r\n\t\tFrancs\r\nBillets\r\n";
    Fixture f(bad);
    if (copyBlocked)
        QVERIFY(QDir().mkpath(f.path("Dossiers.pmd.bak/x")));
    const QStringList errors = f.session.readTree();
    QCOMPARE(errors.size(), copyBlocked ? 2 : 1);
    QCOMPARE(errors[0], QStringLiteral("Niveau incorrect (2) pour l'élément \"Francs\""));
    QVERIFY(f.session.treeDamaged());
    QCOMPARE(f.session.treeLocked(), copyBlocked);
    QCOMPARE(f.session.tree().names(), QStringList{"France"});
    if (!copyBlocked)
        QCOMPARE(readAll(f.path("Dossiers.pmd.bak")), bad);

    int moved = -1;
    // Every kind of tree command is tried: all five succeed once the damaged file is kept aside,
    // and all are refused with an error while the tree is locked.
    const Outcome outcomes[] = {f.session.createFolder("Timbres", -1), f.session.createFolder("Sous", 0),
                                f.session.renameFolder(0, "Pays"), f.session.moveFolder(0, -1, &moved),
                                f.session.deleteFolder(0)};
    for (const Outcome& o : outcomes) {
        QCOMPARE(o.done, !copyBlocked);
        QCOMPARE(o.kind, copyBlocked ? Kind::Error : Kind::None);
    }
    QVERIFY(!f.session.saveTree().done || !copyBlocked);
    // The damaged bytes stay on disk only while the tree is locked; otherwise the commands rewrite
    // Dossiers.pmd.
    QCOMPARE(readAll(f.path("Dossiers.pmd")) == bad, copyBlocked);
}

void TestCollectionSession::treeFaultNamesTheFile_data()
{
    // The damage mode passed to open, and whether Dossiers.pmd is made unreadable by replacing it
    // with a directory.
    QTest::addColumn<int>("damage");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("faulty line, kept aside") << int(CollectionSession::Damage::KeepAside) << false;
    QTest::newRow("faulty line, left alone") << int(CollectionSession::Damage::LeaveAlone) << false;
    QTest::newRow("file that cannot be read") << int(CollectionSession::Damage::LeaveAlone) << true;
}

void TestCollectionSession::treeFaultNamesTheFile()
{
    QFETCH(int, damage);
    QFETCH(bool, unreadable);
    Fixture f("France\r\n\t\tFrancs\r\n");
    const QString shown = QDir::toNativeSeparators(f.path("Dossiers.pmd"));
    if (unreadable) {
        QVERIFY(QFile::remove(f.path("Dossiers.pmd")));
        QVERIFY(QDir().mkpath(f.path("Dossiers.pmd")));
    }
    // Reopens the same directory in the row's damage mode; readTree then reads the tree under that
    // mode.
    f.session.open(f.dir.path() + u'/', CollectionSession::Damage(damage));
    const QStringList errors = f.session.readTree();
    QVERIFY(!errors.isEmpty());
    if (unreadable) {
        // The reading error names the file already, for the window too.
        QVERIFY2(errors[0].contains(shown), qPrintable(errors[0]));
        QCOMPARE(f.session.treeFault(), errors[0]);
    } else {
        // The window shows the line's error alone, the command line with its file.
        QCOMPARE(errors[0], QStringLiteral("Niveau incorrect (2) pour l'élément \"Francs\""));
        QCOMPARE(f.session.treeFault(), "Le fichier \"" + shown + "\" est endommagé : " + errors[0]);
    }
    QVERIFY(f.session.treeDamaged());

    // A tree read whole again has no fault left.
    if (unreadable)
        QVERIFY(QDir(f.path("Dossiers.pmd")).removeRecursively());
    // The directory must go first so that a real tree file can be written in its place.
    writeFile(f.path("Dossiers.pmd"), kTree);
    QVERIFY(f.session.readTree().isEmpty());
    QCOMPARE(f.session.treeFault(), QString());
    QVERIFY(!f.session.treeDamaged());
    QVERIFY(!f.session.treeLocked());
}

// LeaveAlone keeps no copy and locks the tree, so creating a folder and saving both fail.
void TestCollectionSession::damagedTreeLeftAloneIsNeverWritten()
{
    const QByteArray bad = "France\r\n\t\tFrancs\r\nBillets\r\n";
    Fixture f(bad);
    f.session.open(f.dir.path() + u'/', CollectionSession::Damage::LeaveAlone);
    QCOMPARE(f.session.readTree().size(), 1);
    QVERIFY(f.session.treeLocked());
    const Outcome created = f.session.createFolder("Timbres", -1);
    QVERIFY(!created.done);
    QCOMPARE(created.kind, Kind::Error);
    QVERIFY(!f.session.saveTree().done);
    QCOMPARE(f.tree(), bad);
    // Hidden entries are listed too, so no backup, temporary or lock file may be left beside
    // Dossiers.pmd.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Dossiers.pmd"});
}

void TestCollectionSession::copyNeverRewritesDamagedDestination()
{
    Fixture f;
    f.session.readTree();
    QByteArray damaged = ListFile::serialize(items({"001", "002"}));
    // Cutting the last bytes leaves a list that cannot be read whole.
    damaged.chop(5);
    writeFile(f.path("Billets.pmf"), damaged);
    writeFile(f.path("France.pmf"), ListFile::serialize(items({"003", "004"})));
    f.session.readFolderToEdit(0);
    // Copying France's first item, "003", into the damaged Billets is refused, and Billets.pmf
    // keeps its cut bytes.
    const Outcome outcome = f.session.copyItems({0}, 2);
    QCOMPARE(outcome.kind, Kind::Error);
    QCOMPARE(readAll(f.path("Billets.pmf")), damaged);

    QVERIFY(f.session.copyItems({0}, 1).done);
    // Appending reads the destination afresh: what another program put there stays.
    saveAsAnotherProgram(f.path("Francs.pmf"), items({"001", "003"}));
    // Item 1 is "004"; it is appended after the "001" and "003" the other program wrote, with no
    // conflict copy.
    QVERIFY(f.session.copyItems({1}, 1).done);
    QCOMPARE(references(f.path("Francs.pmf")), (QList<QByteArray>{"001", "003", "004"}));
    QVERIFY(conflictCopies(f).isEmpty());
}

void TestCollectionSession::moveWritesDestinationFirst()
{
    Fixture f;
    f.session.readTree();
    const QByteArray source = ListFile::serialize(items({"001", "002", "003"}));
    writeFile(f.path("France.pmf"), source);
    QByteArray damaged = ListFile::serialize(items({"101"}));
    damaged.chop(2);
    writeFile(f.path("Billets.pmf"), damaged);

    f.session.readFolderToEdit(0);
    // A destination that cannot be read whole leaves both files as they were.
    const Outcome refused = f.session.moveItems({1}, 2);
    QCOMPARE(refused.kind, Kind::Error);
    QCOMPARE(readAll(f.path("France.pmf")), source);
    QCOMPARE(readAll(f.path("Billets.pmf")), damaged);

    // Moved to Francs instead, "002" leaves France.pmf and becomes the only item of Francs.pmf.
    QVERIFY(f.session.moveItems({1}, 1).done);
    QCOMPARE(references(f.path("France.pmf")), (QList<QByteArray>{"001", "003"}));
    QCOMPARE(references(f.path("Francs.pmf")), QList<QByteArray>{"002"});
}

// Saving and renaming take longer names than the folder's file: the longest
// name allowed must still go through both.
void TestCollectionSession::longestNameKeepsWorking()
{
    Fixture f;
    f.session.readTree();
    // kMaxNameBytes characters, the last one differing from the others.
    const QString longest = QString(FolderNames::kMaxNameBytes - 1, u'a') + u'b';
    int index = -1;
    QVERIFY(f.session.createFolder(longest, -1, &index).done);
    // The second write replaces a list already on disk under the longest name.
    QVERIFY(f.session.writeFolder(index, items({"001"})).done);
    QVERIFY(f.session.writeFolder(index, items({"001", "002"})).done);
    const QString renamed = QString(FolderNames::kMaxNameBytes, u'c');
    const Outcome outcome = f.session.renameFolder(index, renamed);
    QVERIFY2(outcome.done, qPrintable(outcome.text));
    QCOMPARE(f.session.readFolder(index).items.size(), 2);
    // One character more than kMaxNameBytes is refused with information.
    QCOMPARE(f.session.createFolder(renamed + u'd', -1).kind, Kind::Information);
}

void TestCollectionSession::unsafeFolderNameHasNoFile()
{
    // A tree line naming a path outside the directory.
    Fixture f("../dehors\r\n");
    f.session.readTree();
    const CollectionSession::FolderItems folder = f.session.readFolder(0);
    // The folder reads as damaged, writing into it is refused, and no file appears outside the
    // directory.
    QVERIFY(folder.damaged);
    QVERIFY(folder.error.contains("ne peut pas être un nom de fichier"));
    QCOMPARE(f.session.writeFolder(0, items({"001"})).kind, Kind::Error);
    QVERIFY(!QFile::exists(f.dir.path() + "/../dehors.pmf"));
}

void TestCollectionSession::damagedBuysWithoutCopyAreNeverWritten()
{
    Fixture f;
    QByteArray damaged = ListFile::serialize(items({"A", "B"}));
    damaged.chop(3);
    // A to-buy list cut short, with its backup path blocked by a directory with content.
    writeFile(f.path("Achats.pmb"), damaged);
    QVERIFY(QDir().mkpath(f.path("Achats.pmb.bak/x")));
    ItemList entries;
    // Two errors: one for the damaged list and one for the copy that could not be made.
    QCOMPARE(f.session.readBuys(entries).size(), 2);
    const Outcome saved = f.session.saveBuys(items({"C"}));
    QVERIFY(!saved.done);
    // Saving is refused without a message kind of its own, and the damaged bytes stay.
    QCOMPARE(saved.kind, Kind::None);
    QCOMPARE(readAll(f.path("Achats.pmb")), damaged);
}

void TestCollectionSession::anotherProgramsVersionIsNeverOverwritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("folder") << "France.pmf";
    QTest::newRow("to-buy list") << "Achats.pmb";
}

void TestCollectionSession::anotherProgramsVersionIsNeverOverwritten()
{
    QFETCH(QString, file);
    Fixture f;
    f.session.readTree();
    writeFile(f.path(file), ListFile::serialize(items({"001"})));
    ItemList read;
    // Writes through the command that matches the row's file: writeFolder for France, saveBuys for
    // the to-buy list.
    const auto write = [&](const ItemList& list) {
        if (file == "France.pmf")
            return f.session.writeFolder(0, list);
        return f.session.saveBuys(list);
    };
    if (file == "Achats.pmb")
        f.session.readBuys(read);
    else
        read = (f.session.readFolderToEdit(0), f.session.editedItems());
    QCOMPARE(read.size(), 1);

    saveAsAnotherProgram(f.path(file), items({"001", "002"}));
    // The session read "001" alone, but the file now holds another program's "001" and "002".
    const Outcome outcome = write(items({"001", "003"}));
    QVERIFY(!outcome.done);
    QVERIFY(outcome.reload);
    QCOMPARE(outcome.kind, Kind::Error);
    // The other program's version stays; the session's list goes to a single conflict copy, and
    // the message names both paths.
    QCOMPARE(references(f.path(file)), (QList<QByteArray>{"001", "002"}));
    const QStringList copies = conflictCopies(f);
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies[0].startsWith(file + ".conflit-"));
    QCOMPARE(references(f.path(copies[0])), (QList<QByteArray>{"001", "003"}));
    QVERIFY(outcome.text.contains(QDir::toNativeSeparators(f.path(file)) + '"'));
    QVERIFY(outcome.text.contains(QDir::toNativeSeparators(f.path(copies[0]))));

    // Once read again, the file is the session's to write.
    if (file == "Achats.pmb")
        f.session.readBuys(read);
    else
        f.session.readFolderToEdit(0);
    QVERIFY(write(items({"004"})).done);
    QCOMPARE(references(f.path(file)), QList<QByteArray>{"004"});
    // The conflict copy from the refused write is still there.
    QCOMPARE(conflictCopies(f).size(), 1);
}

// The session's tree and to-buy list are unchanged since they were read, while another program
// rewrote both files on disk.
void TestCollectionSession::unchangedFilesAreNeverWrittenAgain()
{
    Fixture f;
    f.session.readTree();
    writeFile(f.path("Achats.pmb"), ListFile::serialize(items({"A"})));
    ItemList buys;
    f.session.readBuys(buys);
    const QByteArray tree = "France\r\nTimbres\r\n";
    QVERIFY(QFile::remove(f.path("Dossiers.pmd")));
    writeFile(f.path("Dossiers.pmd"), tree);
    saveAsAnotherProgram(f.path("Achats.pmb"), items({"A", "B"}));

    // Both saves report done, yet write nothing, so the other program's files survive with no
    // conflict copy.
    QVERIFY(f.session.saveTree().done);
    QVERIFY(f.session.saveBuys(buys).done);
    QCOMPARE(f.tree(), tree);
    QCOMPARE(references(f.path("Achats.pmb")), (QList<QByteArray>{"A", "B"}));
    QVERIFY(conflictCopies(f).isEmpty());
}

void TestCollectionSession::folderCommandOnATreeChangedMeanwhile()
{
    Fixture f;
    f.session.readTree();
    // Timbres comes first, so index 0 now names Timbres instead of France.
    const QByteArray tree = "Timbres\r\n" + kTree;
    QVERIFY(QFile::remove(f.path("Dossiers.pmd")));
    writeFile(f.path("Dossiers.pmd"), tree);

    // The index the window gave names another folder now: nothing is done.
    const Outcome outcome = f.session.deleteFolder(0);
    QVERIFY(!outcome.done);
    QVERIFY(outcome.reload);
    QCOMPARE(outcome.kind, Kind::Information);
    QCOMPARE(f.tree(), tree);
    // The session has read the new tree, so the window can reload it.
    QCOMPARE(f.session.tree().names(), (QStringList{"Timbres", "France", "Francs", "Billets"}));

    // The next command works on the tree just read and appends Cartes to it.
    QVERIFY(f.session.createFolder("Cartes", -1).done);
    QCOMPARE(f.tree(), tree + "Cartes\r\n");
}

void TestCollectionSession::moveOutOfAFolderChangedMeanwhile()
{
    Fixture f;
    f.session.readTree();
    writeFile(f.path("France.pmf"), ListFile::serialize(items({"001", "002"})));
    f.session.readFolderToEdit(0);
    // The list the session is editing is "001" and "002"; the file now holds a third item.
    saveAsAnotherProgram(f.path("France.pmf"), items({"001", "002", "003"}));
    // Another reader, as the statistics, takes nothing from the version shown.
    f.session.readFolder(0);

    // The move is refused with a reload, France.pmf keeps its three items, and no Billets.pmf is
    // created.
    const Outcome outcome = f.session.moveItems({1}, 2);
    QVERIFY(!outcome.done);
    QVERIFY(outcome.reload);
    QCOMPARE(references(f.path("France.pmf")), (QList<QByteArray>{"001", "002", "003"}));
    QVERIFY(!QFile::exists(f.path("Billets.pmf")));
}

void TestCollectionSession::lockIsExclusiveBetweenThreads()
{
    Fixture f;
    const int wait = CollectionLock::wait();
    // A short wait, so that the refused lock gives up quickly; the previous value is restored at
    // the end.
    CollectionLock::setWait(50);
    std::atomic<bool> taken = false;
    std::atomic<bool> release = false;
    // The other thread holds the lock until release is set, and its lock is released when its
    // lambda returns.
    QThread* other = QThread::create([&] {
        const CollectionLock lock(f.dir.path() + u'/');
        taken = lock.held();
        while (!release)
            QThread::yieldCurrentThread();
    });
    other->start();
    // Polls until the other thread holds the lock.
    QTRY_VERIFY(taken);
    {
        const CollectionLock refused(f.dir.path() + u'/');
        QVERIFY(!refused.held());
        // A refused writer writes nothing.
        const Outcome outcome = f.session.createFolder("Timbres", -1);
        QCOMPARE(outcome.text, CollectionLock::kBusy);
        QCOMPARE(f.tree(), kTree);
    }
    release = true;
    other->wait();
    delete other;
    {
        const CollectionLock first(f.dir.path() + u'/');
        QVERIFY(first.held());
        // The thread that holds it may take it again, as nested commands do.
        const CollectionLock again(f.dir.path() + u'/');
        QVERIFY(again.held());
        // While this thread holds the lock twice, its own command still takes it and writes
        // Timbres.
        QVERIFY(f.session.createFolder("Timbres", -1).done);
    }
    CollectionLock::setWait(wait);
}

QTEST_GUILESS_MAIN(TestCollectionSession)
#include "tst_collectionsession.moc"
