/*
 * Checks the folder tree and the folder names and paths around it. The tree is a flat list of
 * folders with depths, stored one per line with leading tabs, CR LF line ends and Windows-1252
 * names. The parse, save and load tests read that form back and write it out again, and further
 * tests cover moves and subtree edits on the flat list. The name checker is tested problem by
 * problem, and CollectionFiles is checked to build file paths under the installation's Data
 * directory and to refuse names that would leave it.
 */
#include "store/collectionfiles.h"
#include "store/foldernames.h"
#include "store/foldertree.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets folders be used in QTest data columns.
Q_DECLARE_METATYPE(FolderTree::Folder)

namespace {

using Folders = QList<FolderTree::Folder>;

// Builds a tree by writing each folder as a line of depth tabs, name and CR LF, then parsing that
// text. Parse errors are not collected.
FolderTree treeOf(const Folders& folders)
{
    FolderTree t;
    QByteArray bytes;
    for (const auto& f : folders)
        bytes += QByteArray(f.depth, '\t') + f.name.toLatin1() + "\r\n";
    t.parse(bytes, nullptr);
    return t;
}

// France { Francs, Euros }, Billets
const Folders kExample{{"France", 0}, {"Francs", 1}, {"Euros", 1}, {"Billets", 0}};

} // namespace

class TestFolderTree : public QObject
{
    Q_OBJECT

private slots:
    void writesTheExampleFile();
    void readsLines_data();
    void readsLines();
    void emptyTreeIsEmptyFile();
    void namesRoundTripToTheByte();
    void moveBefore_data();
    void moveBefore();
    void removeAndChildren();
    void nameInUseIgnoresOnlyAsciiCase();
    void checksNames_data();
    void checksNames();
    void collectionPaths();
};

void TestFolderTree::writesTheExampleFile()
{
    // Folders are written in list order, and each line, the last one included, ends with CR LF.
    QCOMPARE(treeOf(kExample).toFileBytes(), QByteArray("France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n"));
}

void TestFolderTree::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Folders>("folders");
    QTest::addColumn<QString>("error");

    QTest::newRow("CR LF") << QByteArray("France\r\n\tFrancs\r\n\tEuros\r\nBillets\r\n") << kExample << "";
    QTest::newRow("LF only") << QByteArray("France\n\tFrancs\n\tEuros\nBillets") << kExample << "";
    // All three line-end styles give the same folders, and a last line with no line end is still
    // read.
    QTest::newRow("CR only") << QByteArray("France\r\tFrancs\r\tEuros\rBillets\r") << kExample << "";
    // A leading blank counts as one depth level, just like a tab.
    QTest::newRow("blanks for depth")
        << QByteArray("France\r\n Francs\r\n Euros\r\nBillets\r\n") << kExample << "";
    QTest::newRow("deeper then back")
        << QByteArray("A\r\n\tB\r\n\t\tC\r\nD\r\n") << Folders{{"A", 0}, {"B", 1}, {"C", 2}, {"D", 0}} << "";
    // Depth may fall by more than one level at once. Only rising by more than one is refused.
    QTest::newRow("back two levels to a sibling")
        << QByteArray("A\n\tB\n\t\tC\n\tE\n") << Folders{{"A", 0}, {"B", 1}, {"C", 2}, {"E", 1}} << "";
    // The first line is top-level whatever its indent, and the next line counts its depth from
    // there.
    QTest::newRow("first line top-level whatever its level")
        << QByteArray("\t\tA\n\tB\n") << Folders{{"A", 0}, {"B", 1}} << "";
    // Going from depth 0 to 2 stops the parse. The folders read so far stay, and the error gives
    // the bad level and the folder's name.
    QTest::newRow("too deep keeps what was read")
        << QByteArray("A\r\n\t\tC\r\nD\r\n") << Folders{{"A", 0}}
        << QStringLiteral("Niveau incorrect (2) pour l'élément \"C\"");
    // Empty lines and blank-only lines are skipped instead of becoming folders with empty names.
    QTest::newRow("blank lines name no folder")
        << QByteArray("A\r\n\r\n \r\nB\r\n") << Folders{{"A", 0}, {"B", 0}} << "";
    QTest::newRow("Windows-1252 names") << QByteArray("Pi\xE8"
                                                      "ces \x80\r\n")
                                        << Folders{{"Pièces €", 0}} << "";
}

void TestFolderTree::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Folders, folders);
    QFETCH(QString, error);
    FolderTree t;
    // The stale folder shows that parse replaces the tree's contents.
    t.appendTopLevel("stale");
    QString got;
    // parse returns true exactly when it reports no error.
    QCOMPARE(t.parse(bytes, &got), error.isEmpty());
    QCOMPARE(got, error);
    QCOMPARE(t.folders(), folders);
}

void TestFolderTree::emptyTreeIsEmptyFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Dossiers.pmd");
    FolderTree t;
    // Saving an empty tree writes a zero-byte file, and loading that file gives Loaded with an
    // empty tree.
    QVERIFY(t.save(path, nullptr));
    QCOMPARE(QFileInfo(path).size(), 0);
    t.appendTopLevel("x");
    QCOMPARE(t.load(path, nullptr), ListFile::LoadStatus::Loaded);
    QVERIFY(t.isEmpty());
    t.appendTopLevel("x");
    // A missing file is reported as Missing, and the tree is still emptied.
    QCOMPARE(t.load(dir.filePath("absent.pmd"), nullptr), ListFile::LoadStatus::Missing);
    QVERIFY(t.isEmpty());
}

void TestFolderTree::namesRoundTripToTheByte()
{
    QByteArray bytes;
    for (int b = 0x21; b < 256; ++b)
        bytes += QByteArray(b % 3 ? 0 : 1, '\t') + "n" + char(b) + "\r\n";
    bytes.prepend("first\r\n");
    FolderTree t;
    QVERIFY(t.parse(bytes, nullptr));
    // The bytes come back unchanged, so reading and writing the names loses nothing for these
    // bytes.
    QCOMPARE(t.toFileBytes(), bytes);
}

void TestFolderTree::moveBefore_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("after");

    // France { Francs, Euros { Cents } }, Billets { Anciens }
    QTest::newRow("before a folder of another branch")
        << "Anciens"
        << "Euros" << QByteArray("France|.Francs|.Anciens|.Euros|..Cents|Billets|");
    // A moved folder takes its sub-folders along. Euros goes from depth 1 to the target's depth 0,
    // and Cents keeps its offset, going from 2 to 1.
    QTest::newRow("with its sub-folders to the top level")
        << "Euros"
        << "Billets" << QByteArray("France|.Francs|Euros|.Cents|Billets|.Anciens|");
    // Moving a folder into its own subtree is refused and leaves the tree as it was.
    QTest::newRow("onto its own sub-folder changes nothing")
        << "France"
        << "Cents" << QByteArray("France|.Francs|.Euros|..Cents|Billets|.Anciens|");
    QTest::newRow("onto itself changes nothing")
        << "Euros"
        << "Euros" << QByteArray("France|.Francs|.Euros|..Cents|Billets|.Anciens|");
    // A target of -1 places the folder first, at top level.
    QTest::newRow("nowhere: before the first folder")
        << "Anciens"
        << "" << QByteArray("Anciens|France|.Francs|.Euros|..Cents|Billets|");
    QTest::newRow("a parent after its sibling")
        << "Billets"
        << "France" << QByteArray("Billets|.Anciens|France|.Francs|.Euros|..Cents|");
}

void TestFolderTree::moveBefore()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(QByteArray, after);
    FolderTree t =
        treeOf({{"France", 0}, {"Francs", 1}, {"Euros", 1}, {"Cents", 2}, {"Billets", 0}, {"Anciens", 1}});
    // moveBefore returns the folder's new index, and the next line checks that this index names
    // the moved folder.
    const int at = t.moveBefore(t.indexOfName(moved), target.isEmpty() ? -1 : t.indexOfName(target));
    QCOMPARE(t.at(at).name, moved);
    QByteArray shape;
    for (const auto& f : t.folders())
        shape += QByteArray(f.depth, '.') + f.name.toLatin1() + "|";
    QCOMPARE(shape, after);
}

void TestFolderTree::removeAndChildren()
{
    FolderTree t = treeOf({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 1}, {"E", 0}});
    // childrenOf(-1) gives the top-level folders. Only direct children are listed, so C under B is
    // absent from childrenOf(0).
    QCOMPARE(t.childrenOf(-1), (QList<int>{0, 4}));
    QCOMPARE(t.childrenOf(0), (QList<int>{1, 3}));
    QCOMPARE(t.parentOf(2), 1);
    QCOMPARE(t.parentOf(4), -1);
    QVERIFY(t.hasChildren(1));
    QVERIFY(!t.hasChildren(3));
    // F goes after B's last descendant C, at index 3, and D moves down one place.
    QCOMPARE(t.appendChild(1, "F"), 3);
    QCOMPARE(t.names(), (QStringList{"A", "B", "C", "F", "D", "E"}));
    // Removing B also removes C and F, the folders below it.
    t.removeSubtree(1);
    QCOMPARE(t.names(), (QStringList{"A", "D", "E"}));
}

void TestFolderTree::nameInUseIgnoresOnlyAsciiCase()
{
    const FolderTree t = treeOf({{"Pièces", 0}, {"Euro", 1}});
    // Only ASCII letters ignore case: "PIèCES" matches Pièces, but È does not match è. The whole
    // name must match, so Euros is not the same as Euro.
    QVERIFY(t.nameInUse(u"euro"));
    QVERIFY(t.nameInUse(u"EURO"));
    QVERIFY(t.nameInUse(u"PIèCES"));
    QVERIFY(!t.nameInUse(u"PIÈCES"));
    QVERIFY(!t.nameInUse(u"Euros"));
}

void TestFolderTree::checksNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("problem");
    using P = FolderNames::Problem;
    // Each reserved character, and the names "." and "..", is forbidden.
    for (const char* bad : {"a/b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\\b", "a\"b", ".", ".."})
        QTest::newRow(bad) << QString::fromLatin1(bad) << int(P::Forbidden);
    QTest::newRow("accepted") << QStringLiteral("Pièces & billets (1999).") << int(P::None);
    // Dots are allowed inside or at the start of a longer name.
    QTest::newRow("dots inside") << QStringLiteral("...a") << int(P::None);
    QTest::newRow("empty") << QString() << int(P::Empty);
    QTest::newRow("leading blank") << QStringLiteral(" Euros") << int(P::LeadingBlank);
    QTest::newRow("leading tab") << QStringLiteral("\tEuros") << int(P::LeadingBlank);
    QTest::newRow("line feed") << QStringLiteral("Eu\nros") << int(P::LineBreak);
    // A tab inside the name is reported as a line break, not as a blank.
    QTest::newRow("inner tab") << QStringLiteral("Eu\tros") << int(P::LineBreak);
    // The limit counts bytes: kMaxNameBytes letters fit, and one more is too long.
    QTest::newRow("longest") << QString(FolderNames::kMaxNameBytes, u'a') << int(P::None);
    QTest::newRow("one byte too long") << QString(FolderNames::kMaxNameBytes + 1, u'a') << int(P::TooLong);
    // Each é counts two bytes, so half the limit plus one of them already goes past it.
    QTest::newRow("accents count twice")
        << QString(FolderNames::kMaxNameBytes / 2 + 1, u'é') << int(P::TooLong);
    // Ω has no Windows-1252 byte, so the name could not be stored.
    QTest::newRow("no Windows-1252 byte") << QStringLiteral("Ωmega") << int(P::NotEncodable);
}

void TestFolderTree::checksNames()
{
    QFETCH(QString, name);
    QFETCH(int, problem);
    QCOMPARE(int(FolderNames::check(name)), problem);
    // The size check leaves out "." and "..". For the other forbidden names, validir must refuse
    // them too, and the message must list the reserved characters.
    if (problem == int(FolderNames::Problem::Forbidden) && name.size() > 2) {
        QVERIFY(!FolderNames::validir(name));
        QCOMPARE(FolderNames::message(FolderNames::Problem::Forbidden, name),
                 QStringLiteral(
                     "Un nom de dossier ne peut pas contenir l'un des caractères :  \\ / : * ? \" < > |"));
    }
    // Each problem that comes after Empty in the enum must have a message to show.
    if (problem > int(FolderNames::Problem::Empty))
        QVERIFY(!FolderNames::message(FolderNames::Problem(problem), name).isEmpty());
}

void TestFolderTree::collectionPaths()
{
    QTemporaryDir dir;
    const Installation inst(dir.path());
    // The data root is the installation directory plus "/Data/".
    QCOMPARE(inst.dataRoot(), dir.path() + "/Data/");
    const QStringList collections{"Ma collection", "Cartes", "Timbres"};
    const QString root = CollectionFiles::dataPath(inst.dataRoot(), 0, collections);
    // Collection 0 uses the data root itself, while other collections get a subdirectory named
    // after them.
    QCOMPARE(root, inst.dataRoot());
    QCOMPARE(CollectionFiles::folderItemFile(root, "Pièces"), inst.dataRoot() + "Pièces.pmf");
    QVERIFY(!QDir(inst.dataRoot() + "Timbres").exists());
    const QString second = CollectionFiles::dataPath(inst.dataRoot(), 2, collections);
    QCOMPARE(CollectionFiles::folderItemFile(second, "Pièces"), inst.dataRoot() + "Timbres/Pièces.pmf");
    // Asking for the path of collection 2 creates its directory.
    QVERIFY(QDir(inst.dataRoot() + "Timbres").exists());
    QCOMPARE(CollectionFiles::treeFile(second), inst.dataRoot() + "Timbres/Dossiers.pmd");
    // Names that would leave the data path, name a directory, or break a line give an empty path.
    for (const char* outside : {"..", ".", "../Pièces", "a/b", "a\\b", "", "x\ny"})
        QCOMPARE(CollectionFiles::folderItemFile(root, QString::fromUtf8(outside)), QString());

    // PELMORA_HOME chooses the installation directory that fromEnvironment returns.
    qputenv("PELMORA_HOME", dir.path().toUtf8());
    QCOMPARE(Installation::fromEnvironment().dir(), dir.path());
}

QTEST_GUILESS_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
