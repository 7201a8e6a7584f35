#pragma once

#include <QDialog>

class ColumnManager;

namespace Ui {
class TReorder;
}

// "Réorganiser les colonnes": moves list columns one place left or right.
// Every move shows at once; the order is written when the dialog closes.
class TReorder : public QDialog
{
    Q_OBJECT

public:
    explicit TReorder(ColumnManager* columns, QWidget* parent = nullptr);
    ~TReorder() override;

    bool changed() const { return m_changed; }

public slots:
    void MonterClick();
    void DescendreClick();
    void done(int result) override;

signals:
    // The dialog closed after columns were moved and the order was written
    // (or its write failed and was reported).
    void columnsReordered();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void move(int from, int to);
    void updateButtons();

    Ui::TReorder* ui;
    ColumnManager* m_columns;
    bool m_changed = false;
};
