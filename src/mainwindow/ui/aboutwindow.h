/*
 * Declares the about dialog, which owns and deletes its designer-generated form.
 */
#pragma once

#include <QDialog>

namespace Ui {
class AboutWindow;
}

class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

private:
    Ui::AboutWindow* ui;
};
