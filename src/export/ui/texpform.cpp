/*
 * Modal dialog choosing between the folder page and the selected item's card, with or without
 * photos. ask prepares and shows it, then itemCard and photos read the choices.
 */
#include "export/ui/texpform.h"

#include "ui_texpform.h"

TExpForm::TExpForm(QWidget* parent) : QDialog(parent), ui(new Ui::TExpForm)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TExpForm::~TExpForm() = default;

bool TExpForm::ask(bool itemSelected)
{
    if (!itemSelected)
        ui->rb1->setChecked(true);
    ui->rb2->setEnabled(itemSelected);
    ui->GroupBox1->setFocus();
    return exec() == QDialog::Accepted;
}

bool TExpForm::itemCard() const
{
    return ui->rb2->isChecked() && ui->rb2->isEnabled();
}

bool TExpForm::photos() const
{
    return ui->ph->isChecked();
}

#include "moc_texpform.cpp"
