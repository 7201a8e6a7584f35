#pragma once

#include <QPlainTextEdit>

// A multi-line box that takes no more text than fits the stored value: at
// most maxLength characters, a line break counting two as it is stored.
class RemarksEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit RemarksEdit(QWidget* parent = nullptr);

    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many stored characters may still be added in place of the selection.
    qsizetype room() const;

    int m_maxLength = 255;
};
