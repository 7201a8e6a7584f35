/*
 * An event filter that blocks typing into one line edit once its text reaches kMaxTyped
 * characters.
 */
#include "mainwindow/ui/titlelimit.h"

#include <QKeyEvent>
#include <QLineEdit>

TitleLimit::TitleLimit(QLineEdit* edit) : QObject(edit), m_edit(edit) {}

void TitleLimit::install(QLineEdit* edit)
{
    edit->installEventFilter(new TitleLimit(edit));
}

bool TitleLimit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || m_edit->text().size() < kMaxTyped)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString typed = key->text();
    // Returning true swallows the key. Delete, the arrows and other non-printing keys pass
    // through.
    return key->matches(QKeySequence::Paste) || (!typed.isEmpty() && typed.at(0).isPrint());
}

#include "moc_titlelimit.cpp"
