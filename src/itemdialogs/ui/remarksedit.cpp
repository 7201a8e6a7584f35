#include "itemdialogs/ui/remarksedit.h"

#include "itemdialogs/itemform.h"

#include <QKeyEvent>
#include <QMimeData>

RemarksEdit::RemarksEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

qsizetype RemarksEdit::room() const
{
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    return m_maxLength - ItemForm::storedRemarksLength(toPlainText()) +
           ItemForm::storedRemarksLength(selected);
}

void RemarksEdit::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = lineBreak ? QStringLiteral("\n") : event->text();
    const bool inserts = lineBreak || (!text.isEmpty() && text.at(0).isPrint());
    if (inserts && ItemForm::storedRemarksLength(text) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RemarksEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    qsizetype left = room();
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        left -= text.at(keep) == u'\n' ? 2 : 1;
        if (left < 0)
            break;
    }
    textCursor().insertText(text.left(keep));
}
