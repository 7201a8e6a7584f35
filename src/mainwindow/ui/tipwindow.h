#pragma once

#include <QDialog>

namespace Ui {
class TipWindow;
}

// The tip of the day; its check box is the "Tips" setting.
class TipWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TipWindow(QWidget* parent = nullptr);
    ~TipWindow() override;

    bool showAtStartup() const;
    void setShowAtStartup(bool show);

    static QStringList tips();
    int currentTip() const { return m_current; }
    void showTip(int index);

private:
    Ui::TipWindow* ui;
    int m_current = 0;
};
