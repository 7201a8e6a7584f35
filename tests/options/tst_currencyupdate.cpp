/*
 * Tests CurrencyUpdate::run, which rewrites the Cote value of every item in every folder file of a
 * collection to a new currency symbol without converting the amount. Each test writes folder files
 * into a fresh Data directory, saves a FolderTree as Dossiers.pmd, opens a CollectionSession on
 * that directory and reads the tree, then runs the update. Results are checked through the Result
 * fields (ok, error, stoppedAt, foldersDone, skipped) and by comparing whole files byte for byte,
 * so any change beyond the Cote shows up.
 */
#include "options/currencyupdate.h"
#include "store/collectionsession.h"
#include "store/foldertree.h"
#include "store/listfile.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a record with valueCount values, so rows can also have no Cote at all (3 values) or stop
// before index 7 (5 values); the fixed image and state indexes and the CRLF value let a whole-file
// comparison catch any other field the update might alter.
ItemRecord item(const char* ref, QByteArray cote, int valueCount = 19)
{
    QList<QByteArray> values(valueCount);
    values[0] = "Semeuse";
    if (valueCount > 4)
        values[4] = cote;
    if (valueCount > 7)
        values[7] = "ligne 1\r\nligne 2";
    ItemRecord r(ref, values);
    r.imageIndex = 3;
    r.stateIndex = 7;
    return r;
}

// A file of one item per Cote.
QByteArray folderOf(const QList<QByteArray>& cotes)
{
    ItemList list;
    for (const QByteArray& cote : cotes)
        list.append(item("001", cote));
    // Every item carries ref 001, so two files made here differ only by their Cote values.
    return ListFile::serialize(list);
}

const QString kEuro = QStringLiteral("€");
const QString kCad = QStringLiteral("CAD");

} // namespace

class TestCurrencyUpdate : public QObject
{
    Q_OBJECT

private slots:
    // French is the default because run uses QLocale() unless given another locale, and the rows
    // write amounts with a decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();

    void rewritesCote_data();
    void rewritesCote();
    void leavesEverythingElseAsItWas();
    void everyFolderInTreeOrder();
    void stopsAtUnreadableCote();
    void damagedFolderStopsAndStaysWhole_data();
    void damagedFolderStopsAndStaysWhole();
    void folderNameThatCannotBeAFileIsSkipped();

private:
    // Folder files sit flat in Data, named after the folder alone, whatever its depth in the tree.
    QString data() const { return m_dir->path() + QStringLiteral("/Data/"); }
    QString file(const QString& folder) const { return data() + folder + QStringLiteral(".pmf"); }
    // A, B, C at the top level: folders 0, 1, 2.
    FolderTree threeFolders() const;
    // The update of the collection whose folders are tree, through a session
    // as the window and pelmora-cli run it.
    CurrencyUpdate::Result update(const FolderTree& tree, const QString& symbol,
                                  const QLocale& locale = QLocale()) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCurrencyUpdate::init()
{
    // A new directory per test and row, so no file from an earlier case remains.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(data()));
}

CurrencyUpdate::Result TestCurrencyUpdate::update(const FolderTree& tree, const QString& symbol,
                                                  const QLocale& locale) const
{
    // Nothing the test checks means anything if the tree is not on disk, hence the fatal stop.
    if (!tree.save(data() + QStringLiteral("Dossiers.pmd"), nullptr))
        qFatal("the tree could not be written");
    CollectionSession session;
    // The session must be opened and its tree read before run, which takes the folders from it.
    session.open(data());
    session.readTree();
    return CurrencyUpdate::run(session, symbol, locale);
}

FolderTree TestCurrencyUpdate::threeFolders() const
{
    FolderTree tree;
    for (const char* name : {"A", "B", "C"})
        tree.appendTopLevel(QString::fromLatin1(name));
    return tree;
}

void TestCurrencyUpdate::rewritesCote_data()
{
    QTest::addColumn<QByteArray>("cote"); // Windows-1252 bytes as stored
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("expected");

    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("euros to dollars, comma kept")
        << QByteArray("12,50 \x80") << kCad << french << QByteArray("12,5 CAD");
    QTest::newRow("dollars to euros") << QByteArray("7 CAD") << kEuro << french << QByteArray("7 \x80");
    // Leading and trailing blanks go, the only change besides the symbol.
    QTest::newRow("blanks around") << QByteArray("  7 CAD ") << kEuro << french << QByteArray("7 \x80");
    QTest::newRow("same currency again") << QByteArray("3,2 CAD") << kCad << french << QByteArray("3,2 CAD");
    QTest::newRow("empty stays empty") << QByteArray("") << kCad << french << QByteArray("");
    // Unlike the row above, nothing is trimmed when there is no amount at all.
    QTest::newRow("blanks stay as they are") << QByteArray("   ") << kCad << french << QByteArray("   ");
    QTest::newRow("zero") << QByteArray("0 \x80") << kCad << french << QByteArray("0 CAD");
    QTest::newRow("negative") << QByteArray("-2,5 \x80") << kCad << french << QByteArray("-2,5 CAD");
    QTest::newRow("no thousands separator")
        << QByteArray("1250000 \x80") << kCad << french << QByteArray("1250000 CAD");
    QTest::newRow("15 significant digits")
        << QByteArray("3,333333333333333333 \x80") << kCad << french << QByteArray("3,33333333333333 CAD");
    QTest::newRow("decimal point where the user has one")
        << QByteArray("12.50 \x80") << kCad << QLocale::c() << QByteArray("12.5 CAD");
}

void TestCurrencyUpdate::rewritesCote()
{
    QFETCH(QByteArray, cote);
    QFETCH(QString, symbol);
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, expected);

    writeFile(file("A"), folderOf({cote}));
    FolderTree tree;
    tree.appendTopLevel(QStringLiteral("A"));
    const CurrencyUpdate::Result result = update(tree, symbol, locale);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.foldersDone, 1);
    // The whole file is compared, so the Cote must be the only thing that changed.
    QCOMPARE(readAll(file("A")), folderOf({expected}));
}

void TestCurrencyUpdate::leavesEverythingElseAsItWas()
{
    // Short records, other values and the four numbers go back as they were read.
    ItemList before{item("001", "12,50 \x80"), item("002", "", 3), item("0\xE9", "1 CAD", 5)};
    writeFile(file("A"), ListFile::serialize(before));
    FolderTree tree;
    tree.appendTopLevel(QStringLiteral("A"));
    QVERIFY(update(tree, kCad).ok);

    ItemList expected = before;
    expected[0].setValue(4, "12,5 CAD");
    QCOMPARE(readAll(file("A")), ListFile::serialize(expected));
}

void TestCurrencyUpdate::everyFolderInTreeOrder()
{
    // France { Francs { Anciens } }, Billets: a sub-folder and a folder without a file.
    FolderTree tree;
    const int france = tree.appendTopLevel(QStringLiteral("France"));
    const int francs = tree.appendChild(france, QStringLiteral("Francs"));
    tree.appendChild(francs, QStringLiteral("Anciens"));
    tree.appendTopLevel(QStringLiteral("Billets"));
    writeFile(file("France"), folderOf({"1 \x80", "2,5 \x80"}));
    writeFile(file("Anciens"), folderOf({"0,15 \x80"}));

    const CurrencyUpdate::Result result = update(tree, kCad);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Four counts every folder of the tree, including Francs and Billets, which have no file.
    QCOMPARE(result.foldersDone, 4);
    QVERIFY(result.skipped.isEmpty());
    QCOMPARE(readAll(file("France")), folderOf({"1 CAD", "2,5 CAD"}));
    QCOMPARE(readAll(file("Anciens")), folderOf({"0,15 CAD"}));
    // Folders without a file get an empty one.
    QCOMPARE(readAll(file("Francs")), QByteArray::fromHex("0800000000000000"));
    QCOMPARE(readAll(file("Billets")), QByteArray::fromHex("0800000000000000"));
}

void TestCurrencyUpdate::stopsAtUnreadableCote()
{
    // The middle record has an amount but no currency, which run refuses.
    const QByteArray b = folderOf({"4 \x80", "12,50", "5 \x80"});
    writeFile(file("A"), folderOf({"1 \x80"}));
    writeFile(file("B"), b);
    writeFile(file("C"), folderOf({"3 \x80"}));

    const CurrencyUpdate::Result result = update(threeFolders(), kCad);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("\"12,50\" n'est pas une valeur monétaire valable."));
    // stoppedAt is B's place in the tree (A 0, B 1, C 2), and foldersDone counts only A.
    QCOMPARE(result.stoppedAt, 1);
    QCOMPARE(result.foldersDone, 1);
    QCOMPARE(readAll(file("A")), folderOf({"1 CAD"}));
    // Not even the values read before the fault are written.
    QCOMPARE(readAll(file("B")), b);
    // Folders after the failing one are not reached at all.
    QCOMPARE(readAll(file("C")), folderOf({"3 \x80"}));
}

void TestCurrencyUpdate::damagedFolderStopsAndStaysWhole_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QString>("errorStart");

    QByteArray truncated = folderOf({"4 \x80", "5 \x80"});
    // Chopping ten bytes leaves the file shorter than its size field says.
    truncated.chop(10);
    QTest::newRow("shorter than its size field") << truncated << "Le fichier";
    QByteArray badCount = folderOf({"4 \x80"});
    // As the row name says, this value at byte 4 gives a record count larger than the file holds.
    badCount[4] = '\x7F';
    QTest::newRow("record count too large") << badCount << "Le fichier";
}

void TestCurrencyUpdate::damagedFolderStopsAndStaysWhole()
{
    QFETCH(QByteArray, damaged);
    QFETCH(QString, errorStart);

    writeFile(file("A"), folderOf({"1 \x80"}));
    writeFile(file("B"), damaged);

    const CurrencyUpdate::Result result = update(threeFolders(), kCad);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(errorStart) && result.error.contains(QStringLiteral("B.pmf")),
             qPrintable(result.error));
    QCOMPARE(result.stoppedAt, 1);
    QCOMPARE(readAll(file("A")), folderOf({"1 CAD"}));
    // What could be read is never written over the rest.
    QCOMPARE(readAll(file("B")), damaged);
    // C has no file and the update stops before it, so unlike in everyFolderInTreeOrder no empty
    // file is created.
    QCOMPARE(readAll(file("C")), QByteArray("<missing>"));
}

void TestCurrencyUpdate::folderNameThatCannotBeAFileIsSkipped()
{
    // A tree file edited by hand may name a folder that would reach outside the collection.
    const QString outside = m_dir->path() + QStringLiteral("/Dehors.pmf");
    writeFile(outside, folderOf({"9 \x80"}));
    writeFile(file("C"), folderOf({"3 \x80"}));
    FolderTree tree;
    tree.appendTopLevel(QStringLiteral("A"));
    // This name resolves to Dehors.pmf in the temporary directory, the file written above, outside
    // Data.
    tree.appendTopLevel(QStringLiteral("../Dehors"));
    tree.appendTopLevel(QStringLiteral("C"));

    const CurrencyUpdate::Result result = update(tree, kCad);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.skipped, QStringList{QStringLiteral("../Dehors")});
    // Two counts A and C; the skipped folder is left out of foldersDone, yet result.ok stays true.
    QCOMPARE(result.foldersDone, 2);
    QCOMPARE(readAll(outside), folderOf({"9 \x80"}));
    QCOMPARE(readAll(file("C")), folderOf({"3 CAD"}));
}

// Only files and settings are involved, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestCurrencyUpdate)
#include "tst_currencyupdate.moc"
