/*
 * Tests ShownList, which joins the nine standard columns, the custom fields of Columns.pmm, the
 * order in Order.pmo and captions and widths from the General group of Pelmora.ini into the
 * columns a collection window shows, together with item rows and a selection. Stored builds a
 * temporary collection directory and calls ShownList::fromStored on it. snapshot records every
 * file before and after, so each reading test also proves the directory is unchanged. An order
 * that does not fit gives ColumnOrder::natural, and a damaged Columns.pmm is reported through the
 * error string.
 */
#include "store/columnorder.h"
#include "store/listfile.h"
#include "store/settings.h"
#include "store/shownlist.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using Column = ShownList::Column;

namespace QTest {
// Lets QCOMPARE print a Column when two lists differ. qstrdup returns a heap copy, which QtTest
// owns and frees.
template <> char* toString(const Column& c)
{
    return qstrdup(QStringLiteral("{%1, \"%2\", %3%4}")
                       .arg(c.index)
                       .arg(c.caption)
                       .arg(c.width)
                       .arg(c.hidden ? QStringLiteral(", hidden") : QString())
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// Builds an Order.pmo body, one record per column index, the index as the record's text with no
// values.
QByteArray orderFile(const QList<QByteArray>& captions)
{
    ItemList records;
    for (const QByteArray& c : captions)
        records.append(ItemRecord(c, {}));
    return ListFile::serialize(records);
}

// Two custom fields whose second value is the width the list shows: Atelier becomes column 9 at 80
// pixels and Graveur column 10 at 45.
QByteArray twoFields()
{
    return ListFile::serialize({ItemRecord("Atelier", {"0", "80"}), ItemRecord("Graveur", {"1", "45"})});
}

// The standard columns as a new installation shows them, by index.
QList<Column> standardColumns()
{
    // Indexes 0 to 8 are the fixed columns, so custom fields start at 9. Photo and Remarques start
    // hidden with width 0.
    return {{0, "Réf.", 50, false},     {1, "Type", 138, false}, {2, "Année", 65, false},
            {3, "Etat", 70, false},     {4, "Pays", 75, false},  {5, "Cote", 80, false},
            {6, "Quantité", 60, false}, {7, "Photo", 0, true},   {8, "Remarques", 0, true}};
}

QList<int> indexes(const QList<Column>& columns)
{
    QList<int> out;
    for (const Column& c : columns)
        out << c.index;
    return out;
}

// Every file of the directory with its content: what a reader must leave alone.
QMap<QString, QByteArray> snapshot(const QTemporaryDir& dir)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readAll(dir.filePath(name)));
    return files;
}

// A collection directory with its settings file beside it.
struct Stored
{
    QTemporaryDir dir;
    QString dataPath() const { return dir.path() + u'/'; }
    QString iniFile() const { return dir.filePath("Pelmora.ini"); }
    // Each call opens, writes and syncs its own Settings, so several set calls accumulate in the
    // ini before build reads it.
    void set(const QString& name, const QString& value) const
    {
        Settings settings(iniFile());
        settings.setText({Keys::General, name, {}}, value);
        QVERIFY(settings.sync());
    }
    // false when fromStored reported a fault.
    bool build(ShownList& list, ItemList items = {}, QString* error = nullptr) const
    {
        // Settings is reopened on each build, so it sees every value set so far. When the caller
        // passes no error pointer, a local string takes the message, and fromStored always gets a
        // valid one.
        const Settings settings(iniFile());
        QString ignored;
        return ShownList::fromStored(dataPath(), settings, std::move(items), list, error ? error : &ignored);
    }
};

} // namespace

class TestShownList : public QObject
{
    Q_OBJECT

private slots:
    void storedCollectionAsTheWindowShowsIt();
    void orderThatDoesNotFitGivesTheNaturalOrder_data();
    void orderThatDoesNotFitGivesTheNaturalOrder();
    void storedWidths_data();
    void storedWidths();
    void damagedFieldsAreReportedNotKeptAside();
    void cells_data();
    void cells();
    void columnTheListLacks();
    void selection_data();
    void selection();
};

void TestShownList::storedCollectionAsTheWindowShowsIt()
{
    Stored s;
    writeFile(s.dir.filePath("Columns.pmm"), twoFields());
    // This lists all eleven indexes once each, so it fits and becomes the display order.
    writeFile(s.dir.filePath("Order.pmo"),
              orderFile({"0", "9", "2", "1", "7", "3", "4", "10", "5", "6", "8"}));
    s.set("Col1", "Nature");
    s.set("Col3", "État");
    // Start-up never reads the Photo caption back.
    s.set("Col7", "Image");
    // Coloun0 and Coloun2 override the widths of columns 0 and 2 with 40 and 90; the other columns
    // keep their standard widths.
    s.set("Coloun0", "40");
    s.set("Coloun2", "90");
    // Value i of an item fills column i + 1, column 0 being the reference. "Paris" and "Tiolier"
    // therefore land in the custom columns 9 and 10. The second item has only a Type.
    const ItemList items{ItemRecord("002", {"5 francs", "1960", "TTB", "France", "12,5 \x80", "3", "", "",
                                            "Paris", "Tiolier"}),
                         ItemRecord("001", {"Sou"})};
    const auto before = snapshot(s.dir);

    ShownList list;
    QString error;
    QVERIFY2(s.build(list, items, &error), qPrintable(error));

    // Col1 and Col3 rename Type and Etat, while Col7 leaves Photo as it was. Hidden columns keep
    // their place in columns() and are left out of visibleColumns().
    const QList<Column> expected{
        {0, "Réf.", 40, false},     {9, "Atelier", 80, false},  {2, "Année", 90, false},
        {1, "Nature", 138, false},  {7, "Photo", 0, true},      {3, "État", 70, false},
        {4, "Pays", 75, false},     {10, "Graveur", 45, false}, {5, "Cote", 80, false},
        {6, "Quantité", 60, false}, {8, "Remarques", 0, true}};
    QCOMPARE(list.columns(), expected);
    QCOMPARE(indexes(list.visibleColumns()), (QList<int>{0, 9, 2, 1, 3, 4, 10, 5, 6}));
    QCOMPARE(list.caption(10), QStringLiteral("Graveur"));
    QCOMPARE(list.width(9), 80);
    QVERIFY(list.isHidden(8));
    QVERIFY(!list.isHidden(9));

    // The rows stay in the order given and are the caller's records, not copies.
    QCOMPARE(list.rowCount(), 2);
    QVERIFY(list.rows().isSharedWith(items));
    QCOMPARE(list.text(0, 0), QStringLiteral("002"));
    // Cells are decoded from the stored bytes, so the 0x80 byte reads back as the euro sign.
    QCOMPARE(list.text(0, 5), QStringLiteral("12,5 €"));
    QCOMPARE(list.text(0, 10), QStringLiteral("Tiolier"));
    QCOMPARE(list.text(1, 1), QStringLiteral("Sou"));
    // A row with fewer values than there are columns gives an empty text for the missing cells.
    QCOMPARE(list.text(1, 9), QString());
    QVERIFY(list.selectedRows().isEmpty());

    QCOMPARE(snapshot(s.dir), before);
}

void TestShownList::orderThatDoesNotFitGivesTheNaturalOrder_data()
{
    QTest::addColumn<QByteArray>("stored");

    // Eleven columns: the nine standard ones and two custom fields.
    QTest::newRow("missing") << QByteArray();
    // Too few or too many entries, a repeated index and an unreadable index all fail to give each
    // of the eleven columns exactly once.
    QTest::newRow("10 entries for 11 columns")
        << orderFile({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"});
    QTest::newRow("12 entries for 11 columns")
        << orderFile({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "11"});
    QTest::newRow("a duplicate") << orderFile({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "1"});
    QTest::newRow("not a number") << orderFile({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "zéro"});
    QByteArray damaged = orderFile({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"});
    // Overwrites the first 32-bit field of an otherwise valid order file with 400, written
    // little-endian.
    qToLittleEndian<qint32>(400, damaged.data());
    QTest::newRow("damaged") << damaged;
}

void TestShownList::orderThatDoesNotFitGivesTheNaturalOrder()
{
    QFETCH(QByteArray, stored);
    Stored s;
    writeFile(s.dir.filePath("Columns.pmm"), twoFields());
    // An empty row means no Order.pmo at all.
    if (!stored.isEmpty())
        writeFile(s.dir.filePath("Order.pmo"), stored);
    const auto before = snapshot(s.dir);

    ShownList list;
    QVERIFY(s.build(list));
    QCOMPARE(indexes(list.columns()), ColumnOrder::natural(11));
    // The window rewrites such a file; a reader leaves it as found.
    QCOMPARE(snapshot(s.dir), before);
}

void TestShownList::storedWidths_data()
{
    QTest::addColumn<QString>("coloun1");
    QTest::addColumn<QByteArray>("customWidth");
    QTest::addColumn<int>("typeWidth");
    QTest::addColumn<int>("customColumnWidth");

    QTest::newRow("as stored") << "200" << QByteArray("45") << 200 << 45;
    QTest::newRow("zero") << "0" << QByteArray("0") << 0 << 0;
    // The list keeps its default for a negative standard width and shows a
    // negative custom width as none.
    QTest::newRow("negative") << "-5" << QByteArray("-7") << 138 << 0;
    // Unreadable widths fall back to the defaults: 138 for the Type column and 50 for a custom
    // column.
    QTest::newRow("not a number") << "large" << QByteArray("large") << 138 << 50;
}

void TestShownList::storedWidths()
{
    QFETCH(QString, coloun1);
    QFETCH(QByteArray, customWidth);
    Stored s;
    writeFile(s.dir.filePath("Columns.pmm"),
              ListFile::serialize({ItemRecord("Atelier", {"0", customWidth})}));
    s.set("Coloun1", coloun1);

    ShownList list;
    // The result of build is ignored here, because only the widths are checked.
    s.build(list);
    QTEST(list.width(1), "typeWidth");
    QTEST(list.width(9), "customColumnWidth");
}

void TestShownList::damagedFieldsAreReportedNotKeptAside()
{
    Stored s;
    QByteArray bytes = twoFields();
    // The size field cuts into the second record.
    qToLittleEndian<qint32>(60, bytes.data());
    writeFile(s.dir.filePath("Columns.pmm"), bytes);
    const auto before = snapshot(s.dir);

    ShownList list;
    QString error;
    // build reports the fault and names the file, yet the list still holds the standard columns
    // plus Atelier, the record read before the damage, and the file stays where and as it was.
    QVERIFY(!s.build(list, {}, &error));
    QVERIFY2(error.contains("Columns.pmm"), qPrintable(error));
    QList<Column> expected = standardColumns();
    expected.append({9, "Atelier", 80, false});
    QCOMPARE(list.columns(), expected);
    QCOMPARE(snapshot(s.dir), before);
}

void TestShownList::cells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("the reference") << 0 << "007" << QByteArray("007");
    QTest::newRow("Type, value 0") << 1 << "Pièce"
                                   << QByteArray("Pi\xE8"
                                                 "ce");
    QTest::newRow("Année, value 1 stored empty") << 2 << "" << QByteArray();
    QTest::newRow("Etat, value 2 beyond the item's values") << 3 << "" << QByteArray();
    QTest::newRow("a custom column beyond the values") << 12 << "" << QByteArray();
    QTest::newRow("no column") << -1 << "" << QByteArray();
}

void TestShownList::cells()
{
    QFETCH(int, column);
    QFETCH(QByteArray, bytes);
    // One item with two values. Type holds the encoded "Pièce", Année is stored empty, and Etat
    // and custom column 12 lie beyond the values. text decodes what cell returns as raw bytes.
    const ShownList list(standardColumns(), {ItemRecord("007", {"Pi\xE8"
                                                                "ce",
                                                                ""})});
    QTEST(list.text(0, column), "text");
    QCOMPARE(list.cell(0, column).toByteArray(), bytes);
}

void TestShownList::columnTheListLacks()
{
    // Built with no custom fields, so index 9 is outside the list. Lookups on it give an empty
    // caption, width 0 and hidden, and do not fail.
    const ShownList list(standardColumns(), {});
    QVERIFY(!list.hasColumn(9));
    QCOMPARE(list.caption(9), QString());
    QCOMPARE(list.width(9), 0);
    QVERIFY(list.isHidden(9));
    QVERIFY(!list.hasColumn(-1));
}

void TestShownList::selection_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("none") << QList<int>{} << QList<int>{};
    // The selection comes back sorted with each row once, and indexes outside 0 to 4 are dropped.
    QTest::newRow("sorted, each once") << QList<int>{3, 0, 3, 2} << QList<int>{0, 2, 3};
    QTest::newRow("rows the list lacks go") << QList<int>{-1, 4, 1, 9} << QList<int>{1, 4};
}

void TestShownList::selection()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, kept);
    ItemList five;
    for (const char* ref : {"001", "002", "003", "004", "005"})
        five.append(ItemRecord(ref, {}));

    const ShownList list(standardColumns(), five, selected);
    QCOMPARE(list.selectedRows(), kept);
    // rowsToExport(true) gives the selection, and false gives every row in order.
    QCOMPARE(list.rowsToExport(true), kept);
    QCOMPARE(list.rowsToExport(false), (QList<int>{0, 1, 2, 3, 4}));

    // Setting the selection after construction must give a list equal to one built with it, so
    // both paths sort and filter the same way.
    ShownList later(standardColumns(), five);
    later.setSelectedRows(selected);
    QCOMPARE(later, list);
}

QTEST_GUILESS_MAIN(TestShownList)
#include "tst_shownlist.moc"
