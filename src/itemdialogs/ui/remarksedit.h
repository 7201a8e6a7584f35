#pragma once

#include <QPlainTextEdit>

// A multi-line box that takes no more text than fits the stored value: at
// most maxLength characters, a line break counting two as it is stored.
// Typing stops at the limit; a paste or an input method's text is cut there,
// in the box, where the collector sees it.
class RemarksEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit RemarksEdit(QWidget* parent = nullptr);

    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // The text as stored: line breaks as carriage return and line feed, and
    // no-break spaces kept, where toPlainText() would turn them into blanks.
    QString storedText() const;
    void setStoredText(const QString& stored);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many stored characters may still be added in place of the selection.
    qsizetype room() const;
    // The part of text, line breaks as the box holds them, that fits room().
    QString fitting(QString text) const;

    int m_maxLength = 255;
};
