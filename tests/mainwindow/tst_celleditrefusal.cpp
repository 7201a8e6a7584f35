/*
 * Drives a real table view over an item list model with CellEditRefusal installed, and types into
 * the in-place editor text that the model refuses. Each row edits the second item in one column.
 * The test then expects one information message naming the refused character and the editor
 * reopened on the same cell with the typed text. The cell and cellEdited must stay untouched until
 * a corrected text is stored, which emits cellEdited once.
 */
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/celleditrefusal.h"
#include "refusedtext.h"
#include "scriptedprompter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// The item list's answer to an in-place edit its model refuses, on a view of
// its own: the main window only has to install it.
class TestCellEditRefusal : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        prompter = std::make_unique<ScriptedPrompter>();
        model = std::make_unique<ItemListModel>();
        // Row 1, item "002", is the one edited; it has two values after its reference, so column 4
        // lies past them and reads as empty.
        model->setItems({ItemRecord("001", {"Franc", "1960"}), ItemRecord("002", {"Mark", "1971"})});
        view = std::make_unique<QTableView>();
        view->setModel(model.get());
        // EditKeyPressed lets F2 open the editor on the current cell.
        view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        CellEditRefusal::install(view.get(), model.get());
        view->show();
        // Waiting for the window to become active makes the view the focus widget that the key
        // clicks go to.
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    void cleanup()
    {
        // The view is released before the model it shows, and the prompter last.
        view.reset();
        model.reset();
        prompter.reset();
    }

    void refusedEditOpensAgainWithWhatWasTyped_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // The character the refusal message must name, passed to cannotStore() to build the
        // expected text.
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("before");
        QTest::newRow("reference") << 0 << "Ω-1"
                                   << "Ω"
                                   << "002";
        QTest::newRow("Type") << 1 << "50 złotych"
                              << "ł"
                              << "Mark";
        QTest::newRow("value past the item's last") << 4 << "Łódź"
                                                    << "Ł"
                                                    << "";
    }
    void refusedEditOpensAgainWithWhatWasTyped()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, character);
        QFETCH(QString, before);
        QSignalSpy edited(model.get(), &ItemListModel::cellEdited);
        const QModelIndex cell = model->index(1, column);
        view->setCurrentIndex(cell);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        // Ctrl+A selects the cell's current text, so the typed text replaces it instead of being
        // inserted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The delegate commits from the event loop; the reason comes in the round after.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        // Exactly one message, of kind Information, naming the refused character.
        QCOMPARE(prompter->shownTexts(), QStringList{cannotStore(character)});
        QCOMPARE(prompter->shown.first().kind, Prompter::Kind::Information);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The focused editor is open again on the same cell and still holds the refused text.
        QCOMPARE(view->indexWidget(cell), editor);
        QCOMPARE(editor->text(), typed);
        QCOMPARE(model->data(cell).toString(), before);
        // The main window writes the folder on cellEdited: nothing to write.
        QCOMPARE(edited.size(), 0);

        // Put right, the text goes in as typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // The corrected text is stored, emits cellEdited once and shows no further message.
        typeIntoFocus(QStringLiteral("50 zlotych"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(model->data(cell).toString(), QStringLiteral("50 zlotych"));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(prompter->shown.size(), 1);
    }

private:
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ItemListModel> model;
    std::unique_ptr<QTableView> view;
};

QTEST_MAIN(TestCellEditRefusal)
#include "tst_celleditrefusal.moc"
