#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TExpForm;
}

// "Exportation Web": the folder page or the selected item's card, with or
// without photos. Its choices last while Pelmora runs and are never stored.
class TExpForm : public QDialog
{
    Q_OBJECT

public:
    explicit TExpForm(QWidget* parent = nullptr);
    ~TExpForm() override;

    // Shows the dialog modal; false when cancelled. Without a selected item
    // only the folder page can be chosen.
    bool ask(bool itemSelected);

    bool itemCard() const;
    bool photos() const;

private:
    std::unique_ptr<Ui::TExpForm> ui;
};
