#include "collectionfixture.h"
#include "itemlistmodel.h"
#include "scriptedprompter.h"
#include "tform1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

namespace {

QStringList refs(const ItemList& items)
{
    QStringList out;
    for (const ItemRecord& r : items)
        out << r.captionText();
    return out;
}

ItemList readList(const QString& path)
{
    ItemList list;
    ListFile::LoadFromFile(list, path, nullptr);
    return list;
}

void selectRows(QTableView* view, const QList<int>& rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TestItemCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init();
    void cleanup();

    void createWithoutFolder_data();
    void createWithoutFolder();
    void deleteItems_data();
    void deleteItems();
    void editCellInPlace();
    void selectAll();
    void damagedFolderRefusesChanges();

private:
    std::unique_ptr<Collection> c;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Tform1> w;
    QByteArray five;

    void startWindow()
    {
        w = std::make_unique<Tform1>(c->installation());
        w->start();
        prompter->shown.clear();
    }
};

void TestItemCommands::init()
{
    c = std::make_unique<Collection>();
    prompter = std::make_unique<ScriptedPrompter>();
    five = ListFile::serialize({coin("001", "a", ""), coin("002", "b", ""), coin("003", "c", ""),
                                coin("004", "d", ""), coin("005", "e", "")});
    writeFile(c->data() + "France.pmf", five);
}

void TestItemCommands::cleanup()
{
    w.reset();
    prompter.reset();
    c.reset();
}

void TestItemCommands::createWithoutFolder_data()
{
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<QStringList>("shown");
    const QString question = QStringLiteral("Vous ne pouvez pas créer des éléments. Aucun dossier n'est disponible.\r\r"
                                            "Voulez-vous créer un nouveau dossier maintenant ?");
    QTest::newRow("Non") << Prompter::Answer::No << QStringList{question};
    QTest::newRow("Oui opens the folder box") << Prompter::Answer::Yes << QStringList{question, "Nom du dossier :"};
}

void TestItemCommands::createWithoutFolder()
{
    QFETCH(Prompter::Answer, answer);
    QFile::remove(c->data() + "Dossiers.pmd");
    startWindow();
    prompter->answers.enqueue(answer);
    w->findChild<QAction*>("Creer1")->trigger();
    QTEST(prompter->shownTexts(), "shown");
    QCOMPARE(prompter->shown[0].kind, Prompter::Kind::Information);
    QVERIFY(w->tree().isEmpty());
}

void TestItemCommands::deleteItems_data()
{
    QTest::addColumn<QString>("conESuppr");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<Prompter::Answer>>("answers");
    QTest::addColumn<QStringList>("question");
    QTest::addColumn<QStringList>("left");

    const QString plural = "Etes-vous sûr de vouloir supprimer ces éléments de la liste ?";
    const QString singular = "Etes-vous sûr de vouloir supprimer cet élément de la liste ?";
    const QStringList all{"001", "002", "003", "004", "005"};
    using A = QList<Prompter::Answer>;
    QTest::newRow("three, Oui") << "1" << QList<int>{1, 2, 4} << A{Prompter::Answer::Yes} << QStringList{plural}
                                << QStringList{"001", "004"};
    QTest::newRow("three, Non") << "1" << QList<int>{1, 2, 4} << A{Prompter::Answer::No} << QStringList{plural} << all;
    QTest::newRow("one, Oui") << "1" << QList<int>{0} << A{Prompter::Answer::Yes} << QStringList{singular}
                              << QStringList{"002", "003", "004", "005"};
    QTest::newRow("confirmation off") << "0" << QList<int>{1, 2, 4} << A{} << QStringList{}
                                      << QStringList{"001", "004"};
    QTest::newRow("nothing selected") << "1" << QList<int>{} << A{Prompter::Answer::Yes} << QStringList{singular}
                                      << all;
}

void TestItemCommands::deleteItems()
{
    QFETCH(QString, conESuppr);
    QFETCH(QList<int>, selected);
    QFETCH(QList<Prompter::Answer>, answers);
    QFETCH(QStringList, question);
    QFETCH(QStringList, left);
    c->setSetting("ConESuppr", conESuppr, Keys::Options);
    startWindow();
    selectRows(w->listView(), selected);
    // The file is written whatever the answer: remove it to see that.
    QFile::remove(c->data() + "France.pmf");
    prompter->answers.append(answers);
    w->findChild<QAction*>("supprimer")->trigger();
    QCOMPARE(prompter->shownTexts(), question);
    QCOMPARE(refs(w->itemModel()->items()), left);
    QCOMPARE(refs(readList(c->data() + "France.pmf")), left);
    if (left.size() == 5)
        QCOMPARE(readAll(c->data() + "France.pmf"), five);
}

void TestItemCommands::editCellInPlace()
{
    startWindow();
    QTableView* view = w->listView();
    const QModelIndex year = view->model()->index(2, 2);
    view->setCurrentIndex(year);
    view->edit(year);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("vers 1900"));
    QTest::keyClick(editor, Qt::Key_Return);

    // The delegate commits from the event loop.
    QTRY_COMPARE(w->itemModel()->items()[2].valueText(1), QStringLiteral("vers 1900"));
    QCOMPARE(refs(w->itemModel()->items()), (QStringList{"001", "002", "003", "004", "005"}));
    const ItemList onDisk = readList(c->data() + "France.pmf");
    QCOMPARE(onDisk[2].valueText(1), QStringLiteral("vers 1900"));
    QCOMPARE(onDisk[2].valueCount(), 19);

    // Any text goes, the reference too, and the list is not sorted again.
    QVERIFY(view->model()->setData(view->model()->index(0, 0), QStringLiteral("zz")));
    QCOMPARE(refs(readList(c->data() + "France.pmf")), (QStringList{"zz", "002", "003", "004", "005"}));
}

void TestItemCommands::selectAll()
{
    startWindow();
    w->listView()->setFocus();
    w->findChild<QAction*>("Slctionnertout1")->trigger();
    QCOMPARE(w->listView()->selectionModel()->selectedRows().size(), 5);
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("5 Elément(s) dans ce dossier, 5 sélectionné(s)"));
    auto* menu = w->findChild<QMenu*>("El");
    emit menu->aboutToShow();
    QVERIFY(w->findChild<QAction*>("supprimer")->isEnabled());
    QVERIFY(w->findChild<QAction*>("dep")->isEnabled());
}

void TestItemCommands::damagedFolderRefusesChanges()
{
    QByteArray damaged = five;
    damaged.chop(3);
    writeFile(c->data() + "France.pmf", damaged);
    startWindow();
    QVERIFY(w->folderDamaged());
    w->listView()->selectAll();
    auto* menu = w->findChild<QMenu*>("El");
    emit menu->aboutToShow();
    QVERIFY(!w->findChild<QAction*>("supprimer")->isEnabled());
    QVERIFY(!w->findChild<QAction*>("Creer1")->isEnabled());
    QVERIFY(!w->findChild<QAction*>("SupprimerButton")->isEnabled());
    QVERIFY(!w->listView()->model()->setData(w->listView()->model()->index(0, 1), QStringLiteral("x")));
    QMetaObject::invokeMethod(w.get(), "supprimerClick");
    QCOMPARE(readAll(c->data() + "France.pmf"), damaged);
}

QTEST_MAIN(TestItemCommands)
#include "tst_itemcommands.moc"
