#pragma once

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

class Prompter;
class ShownList;

namespace Ui {
class TExForm;
}

// "Excel Export": the collector ticks the columns the spreadsheet gets.
class TExForm : public QDialog
{
    Q_OBJECT

public:
    // prompter must outlive the dialog.
    explicit TExForm(Prompter& prompter, QWidget* parent = nullptr);
    ~TExForm() override;

    // Refills the tick list from list, every entry ticked.
    void fill(const ShownList& list);
    // Modal; the ticked list columns in list order, nothing on Cancel.
    std::optional<QList<int>> run();

public slots:
    void OKClick();

private:
    std::unique_ptr<Ui::TExForm> ui;
    Prompter& m_prompter;
    QList<int> m_columns; // by entry
    std::optional<QList<int>> m_chosen;
};
