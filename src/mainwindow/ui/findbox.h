#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The quick-search find box: one text box, find-next and cancel. It stays
// open beside the main window between searches.
class FindBox : public QDialog
{
    Q_OBJECT

public:
    explicit FindBox(QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* textBox() const { return m_text; }
    QPushButton* findNextButton() const { return m_next; }

signals:
    void findNext(const QString& text);

private:
    QLineEdit* m_text;
    QPushButton* m_next;
};
