/*
 * Checks that the ShownList taken from the running window equals the one built from the stored
 * files and settings alone. storedList reads the data folder's items, sorts them as the stored
 * sort settings say, and hands them to ShownList::fromStored. viewList asks the window. Each data
 * row writes files and settings before startWindow, and the comparison goes column by column and
 * cell by cell before the whole lists are compared. Two more tests drag a header border and select
 * rows with mouse and keys, then check that the window's ShownList follows.
 */
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/shownlistview.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindowfixture.h"
#include "store/columnorder.h"
#include "store/itemsorter.h"
#include "store/shownlist.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

namespace {

// Group, name and value of stored settings.
using StoredSettings = QList<QStringList>;

QByteArray orderFile(const QList<int>& order)
{
    // The column order is written in the list file format through ColumnOrder::toList.
    return ListFile::serialize(ColumnOrder::toList(order));
}

QByteArray twoFields()
{
    // Two records, Atelier and Graveur, each with two values.
    return ListFile::serialize({ItemRecord("Atelier", {"0", "80"}), ItemRecord("Graveur", {"1", "45"})});
}

// Items of France in file order; some stop before the custom fields.
QByteArray franceItems()
{
    auto item = [](const char* ref, const char* type, const char* pays, QList<QByteArray> custom) {
        // Eight fixed values come first; the custom values are appended after them.
        QList<QByteArray> values{type, "1960", "TTB", pays, "2,5 \x80", "1", "", ""};
        values.append(custom);
        return ItemRecord(ref, values);
    };
    // Item 002 has one custom value, item 003 holds only its type, and item 004's first custom
    // value is empty. The rows therefore differ in length.
    return ListFile::serialize({item("001", "Sou", "France", {"Paris", "Tiolier"}),
                                item("002", "Franc", "Belgique", {"Bruxelles"}), ItemRecord("003", {"Liard"}),
                                item("004", "Denier", "Suisse", {"", "Droz"})});
}

} // namespace

class TestShownListView : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }

    void viewEqualsStoredList_data();
    void viewEqualsStoredList();
    void viewFollowsResize();
    void viewFollowsSelection();

private:
    // The list as pelmora-cli sees the start-up folder: its items sorted as the
    // settings say, then the collection's files and settings.
    ShownList storedList()
    {
        const Settings settings(c->installation().settingsFile());
        ItemList items = readList(c->data() + "France.pmf");
        // Items are sorted before fromStored, as the window shows them sorted.
        ItemSorter::sort(items, ItemSorter::fromStored(settings.text(Keys::Trier)),
                         settings.flag(Keys::Decroissance));
        ShownList list;
        QString error;
        ShownList::fromStored(c->data(), settings, items, list, &error);
        return list;
    }

    ShownList viewList() const { return w->shownList(); }

    void startWithItems()
    {
        writeFile(c->data() + "France.pmf", franceItems());
        writeFile(c->data() + "Columns.pmm", twoFields());
        startWindow();
        // Polled because the window applies the column order after startWindow returns.
        QTRY_VERIFY(w->columnOrderApplied());
    }
};

void TestShownListView::viewEqualsStoredList_data()
{
    QTest::addColumn<QByteArray>("columnsFile");
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<StoredSettings>("settings");

    QTest::newRow("nothing stored") << QByteArray() << QByteArray() << StoredSettings{};
    QTest::newRow("stored order, captions, widths and sort")
        << twoFields() << orderFile({0, 9, 2, 1, 7, 3, 4, 10, 5, 6, 8})
        << StoredSettings{{Keys::General, "Col1", "Nature"}, {Keys::General, "Col3", "État"},
                          {Keys::General, "Col7", "Image"},  {Keys::General, "Coloun0", "40"},
                          {Keys::General, "Coloun2", "90"},  {Keys::Tri, "Trier", "Type"},
                          {Keys::Tri, "Croissance", "1"},    {Keys::Tri, "Décroissance", "0"}};
    QTest::newRow("an order that does not fit") << twoFields() << orderFile({10, 9, 8, 7, 6, 5, 4, 3, 2, 1})
                                                << StoredSettings{{Keys::Tri, "Trier", "Pays"}};
    // Negative and non-numeric widths, in the fields file and in the settings, must be read the
    // same way by the window and by the store.
    QTest::newRow("odd widths") << ListFile::serialize({ItemRecord("Atelier", {"0", "-7"}),
                                                        ItemRecord("Graveur", {"1", "large"})})
                                << QByteArray()
                                << StoredSettings{{Keys::General, "Coloun1", "-5"},
                                                  {Keys::General, "Coloun2", "large"}};
}

void TestShownListView::viewEqualsStoredList()
{
    QFETCH(QByteArray, columnsFile);
    QFETCH(QByteArray, order);
    QFETCH(StoredSettings, settings);
    writeFile(c->data() + "France.pmf", franceItems());
    if (!columnsFile.isEmpty())
        writeFile(c->data() + "Columns.pmm", columnsFile);
    if (!order.isEmpty())
        writeFile(c->data() + "Order.pmo", order);
    for (const QStringList& s : settings)
        c->setSetting(s[1], s[2], s[0]);
    // Taken before the window rewrites an order that does not fit.
    const ShownList stored = storedList();

    startWindow();
    QTRY_VERIFY(w->columnOrderApplied());
    const ShownList shown = viewList();

    // Fields are compared one at a time first, so a failure names the field before the whole lists
    // are compared.
    QCOMPARE(shown.columns().size(), stored.columns().size());
    for (int k = 0; k < stored.columns().size(); ++k) {
        const ShownList::Column& s = stored.columns()[k];
        const ShownList::Column& v = shown.columns()[k];
        QCOMPARE(v.index, s.index);
        QCOMPARE(v.caption, s.caption);
        QCOMPARE(v.width, s.width);
        QCOMPARE(v.hidden, s.hidden);
    }
    // The four items of franceItems.
    QCOMPARE(shown.rowCount(), 4);
    QCOMPARE(shown.rowCount(), stored.rowCount());
    for (int row = 0; row < stored.rowCount(); ++row)
        for (const ShownList::Column& column : stored.columns())
            QCOMPARE(shown.text(row, column.index), stored.text(row, column.index));
    QCOMPARE(shown, stored);
}

void TestShownListView::viewFollowsResize()
{
    startWithItems();
    QHeaderView* header = w->listView()->horizontalHeader();
    const int column = 2;
    const int before = header->sectionSize(column);
    QCOMPARE(viewList().width(column), before);

    // The collector drags the right border of the Année header.
    const int border = header->sectionViewportPosition(column) + before - 1;
    const QPoint from(border, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(header->viewport(), from + QPoint(35, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(35, 0));
    QCOMPARE(header->sectionSize(column), before + 35);

    const ShownList shown = viewList();
    QCOMPARE(shown.width(column), before + 35);
    // A column that was not dragged still reports its header width.
    QCOMPARE(shown.width(1), header->sectionSize(1));
}

void TestShownListView::viewFollowsSelection()
{
    startWithItems();
    QTableView* view = w->listView();
    QVERIFY(viewList().selectedRows().isEmpty());

    // A click on the fourth row, Ctrl and a click on the second, then Shift
    // and Up from there: rows 0, 1 and 3.
    view->setFocus();
    auto rowPoint = [view](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(1));
    // Shift and Up from row 1 extend the selection to row 0, and row 3 stays selected from the
    // first click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);

    const ShownList shown = viewList();
    QCOMPARE(shown.selectedRows(), (QList<int>{0, 1, 3}));
    // With true only the selected rows are exported; with false every row is.
    QCOMPARE(shown.rowsToExport(true), (QList<int>{0, 1, 3}));
    QCOMPARE(shown.rowsToExport(false), (QList<int>{0, 1, 2, 3}));
    // Cell text matches what the item model displays for the same cell.
    QCOMPARE(shown.text(3, 0), w->itemModel()->index(3, 0).data().toString());
}

QTEST_MAIN(TestShownListView)
#include "tst_shownlistview.moc"
