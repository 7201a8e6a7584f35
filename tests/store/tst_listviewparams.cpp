/*
 * Checks that ListViewParams reads its list and dialog settings from an ini-backed Settings store,
 * keeps its defaults for any text it cannot read, and writes texts that read back to the same
 * values. Each test works in its own temporary directory, so no file is shared between tests.
 * Reading always calls readList then readDialog, because the parameters live under two groups:
 * keys starting with ListView_ go in Keys::Main, and the rest go in Keys::LvParams.
 */
#include "store/listviewparams.h"
#include "store/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestListViewParams : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithNothingStored();
    void readsStoredTexts_data();
    void readsStoredTexts();
    void writesStringsInTheirGroups();
};

void TestListViewParams::defaultsWithNothingStored()
{
    QTemporaryDir dir;
    Settings settings(dir.filePath("Pelmora.ini"));
    ListViewParams p;
    // Every field is first set away from its default, so the comparison proves that reading an
    // empty store overwrites each field rather than leaving it as it was.
    p.gridLines = false;
    p.border = true;
    p.itemHeight = 30;
    p.customSelection = true;
    p.selectionColor = 0xFF;
    p.boldType = false;
    p.coteColumn = false;
    p.readList(settings);
    p.readDialog(settings);
    QCOMPARE(p, ListViewParams());
    QCOMPARE(p.itemHeight, 17);
    QCOMPARE(p.selectionColor, ColorText::kHighlight);
}

void TestListViewParams::readsStoredTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<ListViewParams>("expected");

    const ListViewParams d;
    // Builds an expected value from the defaults with a single field changed, so each row states
    // only what its stored text should alter.
    auto with = [&](auto change) {
        ListViewParams p = d;
        change(p);
        return p;
    };
    QTest::newRow("grid off") << "ListView_GridLines"
                              << "False" << with([](auto& p) { p.gridLines = false; });
    // Boolean texts are matched without regard to case, while the digit 0 in the next row is not
    // one of them and leaves the default.
    QTest::newRow("grid in other case") << "ListView_GridLines"
                                        << "false" << with([](auto& p) { p.gridLines = false; });
    QTest::newRow("grid unreadable") << "ListView_GridLines"
                                     << "0" << d;
    QTest::newRow("single border") << "ListView_BorderStyle"
                                   << "bsSingle" << with([](auto& p) { p.border = true; });
    // Only bsSingle turns the border on; any other border style name leaves the default, which is
    // off.
    QTest::newRow("other border style") << "ListView_BorderStyle"
                                        << "bsSizeable" << d;
    QTest::newRow("row height") << "ListView_ItemHeight"
                                << "25" << with([](auto& p) { p.itemHeight = 25; });
    QTest::newRow("row height unreadable") << "ListView_ItemHeight"
                                           << "grand" << d;
    // Heights out of range are brought into it rather than refused: the test expects 0 to give 10
    // and 500 to give 60, while an unreadable text keeps the default 17.
    QTest::newRow("row height too small") << "ListView_ItemHeight"
                                          << "0" << with([](auto& p) { p.itemHeight = 10; });
    QTest::newRow("row height too large") << "ListView_ItemHeight"
                                          << "500" << with([](auto& p) { p.itemHeight = 60; });
    QTest::newRow("custom selection") << "Sel_Checked"
                                      << "True" << with([](auto& p) { p.customSelection = true; });
    QTest::newRow("custom selection unreadable") << "Sel_Checked"
                                                 << "Oui" << d;
    QTest::newRow("colour by name") << "Cl_SelectionColor"
                                    << "clRed" << with([](auto& p) { p.selectionColor = 0xFF; });
    // A colour is read either by name or as a dollar sign followed by eight hex digits taken as
    // written, so $00563412 gives 0x563412.
    QTest::newRow("colour by digits") << "Cl_SelectionColor"
                                      << "$00563412" << with([](auto& p) { p.selectionColor = 0x563412; });
    QTest::newRow("colour unreadable") << "Cl_SelectionColor"
                                       << "rouge" << d;
    QTest::newRow("type not bold") << "bold_Checked"
                                   << "False" << with([](auto& p) { p.boldType = false; });
    QTest::newRow("cote not coloured") << "colonne_Checked"
                                       << "False" << with([](auto& p) { p.coteColumn = false; });
}

void TestListViewParams::readsStoredTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(ListViewParams, expected);
    QTemporaryDir dir;
    Settings settings(dir.filePath("Pelmora.ini"));
    // Each key must be stored in the group its reader looks in, or the read would find nothing and
    // the row would check only the defaults.
    const QString group = name.startsWith("ListView_") ? Keys::Main : Keys::LvParams;
    settings.setText({group, name, {}}, stored);
    ListViewParams p;
    p.readList(settings);
    p.readDialog(settings);
    QCOMPARE(p, expected);
}

void TestListViewParams::writesStringsInTheirGroups()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Pelmora.ini");
    ListViewParams p;
    p.gridLines = false;
    p.border = true;
    p.itemHeight = 25;
    p.customSelection = true;
    p.selectionColor = 0x563412;
    p.boldType = false;
    {
        Settings settings(ini);
        p.writeList(settings);
        p.writeDialog(settings);
        QVERIFY(settings.sync());
    }
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // coteColumn was left at its default and is still written, as True, and FormVersion=0 is
    // expected alongside the fields.
    for (const char* line :
         {"Pelmora\\Main\\ListView_GridLines=False", "Pelmora\\Main\\ListView_BorderStyle=bsSingle",
          "Pelmora\\Main\\ListView_ItemHeight=25", "Pelmora\\LvParams\\Sel_Checked=True",
          "Pelmora\\LvParams\\Cl_SelectionColor=$00563412", "Pelmora\\LvParams\\bold_Checked=False",
          "Pelmora\\LvParams\\colonne_Checked=True", "Pelmora\\LvParams\\FormVersion=0"})
        QVERIFY2(text.contains(line), line);

    // A fresh Settings reads the written file back, so every value must survive its round trip
    // through text.
    Settings settings(ini);
    ListViewParams back;
    back.readList(settings);
    back.readDialog(settings);
    QCOMPARE(back, p);
}

QTEST_GUILESS_MAIN(TestListViewParams)
#include "tst_listviewparams.moc"
