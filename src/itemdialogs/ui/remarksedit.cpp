/*
 * A plain-text box that caps its content at the stored length, with a line break counting as two.
 * room() measures what is left against the whole document, fitting() trims incoming text to that
 * room, and the key, paste and input-method handlers each check or trim before handing over to
 * QPlainTextEdit. storedText and setStoredText convert through ItemForm between the box's line
 * feeds and the stored form.
 */
#include "itemdialogs/ui/remarksedit.h"

#include "itemdialogs/itemform.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// Every character the document turns into a line break, as the line feed it becomes.
QString withLineFeeds(QString text)
{
    // Pairs first, so "\r\n" becomes one line feed, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

} // namespace

RemarksEdit::RemarksEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString RemarksEdit::storedText() const
{
    return ItemForm::remarksFromEditor(withLineFeeds(document()->toRawText()));
}

void RemarksEdit::setStoredText(const QString& stored)
{
    setPlainText(ItemForm::remarksForEditor(stored));
}

qsizetype RemarksEdit::room() const
{
    // The selection will be replaced, so its length is given back. Example: limit 255, 250 stored
    // and a 3-character selection leave 8.
    return m_maxLength - ItemForm::storedRemarksLength(withLineFeeds(document()->toRawText())) +
           ItemForm::storedRemarksLength(withLineFeeds(textCursor().selectedText()));
}

QString RemarksEdit::fitting(QString text) const
{
    text = withLineFeeds(std::move(text));
    qsizetype left = room();
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        // Example with room 3 and "a\nb": 'a' leaves 2, the line feed leaves 0, and 'b' would drop
        // below zero, so "a\n" is kept.
        left -= text.at(keep) == u'\n' ? 2 : 1;
        if (left < 0)
            break;
    }
    text.truncate(keep);
    return text;
}

void RemarksEdit::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString text = lineBreak ? QStringLiteral("\n") : event->text();
    const bool inserts = lineBreak || (!text.isEmpty() && text.at(0).isPrint());
    // A key that would pass the limit is swallowed, accepted so it does not travel on to the
    // parent.
    if (inserts && ItemForm::storedRemarksLength(text) > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RemarksEdit::insertFromMimeData(const QMimeData* source)
{
    // Only text is taken, inserted at the cursor in place of any selection.
    if (source->hasText())
        textCursor().insertText(fitting(source->text()));
}

void RemarksEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept = fitting(commit);
    // When the whole commit fits, the original event passes untouched.
    if (kept.size() == commit.size()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A copy with the same pre-edit text and attributes, but with the shortened commit string.
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
    event->accept();
}

#include "moc_remarksedit.cpp"
