#pragma once

#include "keyboard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// What every box says of a character the collection files cannot store.
inline QString cannotStore(const QString& character)
{
    return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.").arg(character);
}

// What the collector finds after a refused OK.
struct AfterOk
{
    bool stayed = false;  // the dialog is still open
    bool focused = false; // the box has the focus back
    QString kept;         // what the box shows
};

// Types typed over the text of box, goes to elsewhere, as a collector does
// before deciding, and clicks ok.
inline AfterOk typeThenOk(QWidget* box, const QString& typed, QWidget* elsewhere, QAbstractButton* ok)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    (combo ? combo->lineEdit() : box)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(typed);
    elsewhere->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(ok, Qt::LeftButton);

    AfterOk after;
    after.stayed = box->window()->isVisible();
    QWidget* focus = QApplication::focusWidget();
    after.focused = focus == box || box->isAncestorOf(focus);
    if (combo)
        after.kept = combo->currentText();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        after.kept = text->toPlainText();
    else
        after.kept = qobject_cast<QLineEdit*>(box)->text();
    return after;
}
