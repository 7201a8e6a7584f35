#pragma once

#include "collectionfixture.h"
#include "mainwindow/ui/tform1.h"
#include "recordingshell.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <memory>

// Selects exactly these rows of a list view, as the collector would.
inline void selectRows(QTableView* view, const QList<int>& rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

inline QPoint cellCentre(QTableView* view, int row, int column = 1)
{
    return view->visualRect(view->model()->index(row, column)).center();
}

// Clicks rows as the collector does: the first alone, the others with Ctrl.
inline void clickRows(QTableView* view, const QList<int>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          cellCentre(view, rows[i]));
}

// A key to the focused widget, as the collector types it.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// A collection on disk, scripted boxes, a recorded shell and the main window
// over them, made afresh for every test.
class MainWindowFixture
{
protected:
    void setUpWindowFixture()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        c = std::make_unique<Collection>();
        prompter = std::make_unique<ScriptedPrompter>();
        shell = std::make_unique<RecordingShell>();
    }
    void tearDownWindowFixture()
    {
        w.reset();
        shell.reset();
        prompter.reset();
        c.reset();
    }
    void startWindow()
    {
        w = std::make_unique<Tform1>(c->installation());
        w->start();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    std::unique_ptr<Collection> c;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<RecordingShell> shell;
    std::unique_ptr<Tform1> w;
};
