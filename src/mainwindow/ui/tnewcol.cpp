/*
 * Runs the "Ajouter un champ" dialog, whose title, kind and width the caller reads back through
 * field(). OkClick trims the title, then refuses an empty title, a title that Cp1252::refusal
 * rejects, or a negative width. Each refusal puts the focus back on the box at fault, and only a
 * confirmed warning accepts. AnnulerClick clears the title and width before rejecting, and every
 * showing sets the kind back to Text.
 */
#include "mainwindow/ui/tnewcol.h"

#include "common/ui/prompter.h"
#include "mainwindow/ui/titlelimit.h"
#include "store/codec.h"
#include "ui_tnewcol.h"

Tnewcol::Tnewcol(QWidget* parent) : QDialog(parent), ui(new Ui::Tnewcol)
{
    ui->setupUi(this);
    TitleLimit::install(ui->TitleEdit);
    connect(ui->OkButton, &QPushButton::clicked, this, &Tnewcol::OkClick);
    connect(ui->CancelButton, &QPushButton::clicked, this, &Tnewcol::AnnulerClick);
}

Tnewcol::~Tnewcol()
{
    // ui is a raw pointer owned by this dialog, so it is freed here.
    delete ui;
}

void Tnewcol::reset()
{
    ui->TitleEdit->clear();
    ui->KindCombo->setCurrentIndex(FieldDefinition::Text);
    ui->WidthSpin->setValue(FieldDefinitions::kDefaultWidth);
}

FieldDefinition Tnewcol::field() const
{
    // The kind is the combo's row index, taken as a FieldDefinition kind, so the rows of the combo
    // must follow that numbering.
    return {ui->TitleEdit->text(), ui->KindCombo->currentIndex(), ui->WidthSpin->value()};
}

void Tnewcol::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The kind returns to Text on every showing, even without reset. The title and width keep
    // whatever they held before.
    ui->KindCombo->setCurrentIndex(FieldDefinition::Text);
    ui->TitleEdit->setFocus();
}

void Tnewcol::OkClick()
{
    // The trimmed title is written back, so that field() returns the same text the checks below
    // tested.
    ui->TitleEdit->setText(ui->TitleEdit->text().trimmed());
    Prompter& prompter = Prompter::instance();
    if (ui->TitleEdit->text().isEmpty()) {
        prompter.information(this, QStringLiteral("Veuillez saisir un titre pour le nouveau champ"));
        ui->TitleEdit->setFocus();
        return;
    }
    if (const QString refusal = Cp1252::refusal(ui->TitleEdit->text()); !refusal.isEmpty()) {
        prompter.information(this, refusal);
        ui->TitleEdit->setFocus();
        return;
    }
    if (ui->WidthSpin->value() < 0) {
        prompter.information(this, QStringLiteral("Veuillez indiquer une valeur positive de largeur"));
        ui->WidthSpin->setFocus();
        return;
    }
    // Only Ok accepts. Cancel leaves the dialog open with its values as they are.
    if (prompter.message(this, Prompter::Kind::Warning,
                         QStringLiteral("Attention, lorsque vous ajoutez un champ vous ne pourrez plus le "
                                        "supprimer. Êtes-vous sûr de vouloir créer ce champ ?"),
                         Prompter::Buttons::OkCancel) == Prompter::Answer::Ok)
        accept();
}

void Tnewcol::AnnulerClick()
{
    // Unlike reset, the kind is left alone here, because the next showing sets it back to Text
    // anyway.
    ui->TitleEdit->clear();
    ui->WidthSpin->setValue(FieldDefinitions::kDefaultWidth);
    reject();
}

#include "moc_tnewcol.cpp"
