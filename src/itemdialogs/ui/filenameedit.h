#pragma once

#include <QLineEdit>

// A path box with a browse button; what the button opens is up to the owner.
class FileNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    QAction* browseAction() const { return m_browseAction; }

signals:
    void browseRequested();

private:
    QAction* m_browseAction = nullptr;
};
