/*
 * Edits the list view's display settings held by ListPresentation. The widgets are filled from it,
 * and only OK writes them back, as one ListViewParams passed to apply. Grid, border and item
 * height are re-read on every show the program asks for. The other options and the selection
 * colour are read at construction and on cancel.
 */
#include "mainwindow/ui/tlvparams.h"

#include "mainwindow/ui/listpresentation.h"
#include "ui_tlvparams.h"

#include <QShowEvent>
#include <QSignalBlocker>

Tlvparams::Tlvparams(ListPresentation& presentation, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tlvparams>()), m_presentation(presentation)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->OK, &QPushButton::clicked, this, &Tlvparams::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &Tlvparams::AnnulerClick);
    connect(ui->ParDefaut, &QPushButton::clicked, this, &Tlvparams::ParDefautClick);
    // Keeps the button's latest colour as text in m_clValue, which OK stores.
    connect(ui->Cl, &ColorButton::colorChanged, this,
            [this](const QColor& color) { m_clValue = ColorText::fromColor(color); });
    loadStored();
    FormShow();
}

Tlvparams::~Tlvparams() = default;

void Tlvparams::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void Tlvparams::FormShow()
{
    ui->grid->setChecked(m_presentation.gridLines());
    ui->bord->setChecked(m_presentation.border());
    ui->h->setValue(m_presentation.itemHeight());
}

void Tlvparams::loadStored()
{
    const ListViewParams& p = m_presentation.params();
    ui->bold->setChecked(p.boldType);
    ui->Sel->setChecked(p.customSelection);
    ui->colonne->setChecked(p.coteColumn);
    // Blocked so colorChanged does not rewrite m_clValue from the colour; the stored value is
    // copied exactly below.
    const QSignalBlocker blocker(ui->Cl);
    ui->Cl->setColor(m_presentation.color(p.selectionColor));
    m_clValue = p.selectionColor;
}

void Tlvparams::ParDefautClick()
{
    // Default-constructed params hold the defaults. Only the widgets change, and nothing is
    // applied until OK.
    const ListViewParams defaults;
    ui->grid->setChecked(defaults.gridLines);
    ui->bord->setChecked(defaults.border);
    ui->h->setValue(defaults.itemHeight);
    ui->Sel->setChecked(defaults.customSelection);
    ui->bold->setChecked(defaults.boldType);
    ui->colonne->setChecked(defaults.coteColumn);
    const QSignalBlocker blocker(ui->Cl);
    ui->Cl->setColor(m_presentation.color(defaults.selectionColor));
    m_clValue = defaults.selectionColor;
}

void Tlvparams::OKClick()
{
    ListViewParams p;
    p.gridLines = ui->grid->isChecked();
    p.border = ui->bord->isChecked();
    p.itemHeight = ui->h->value();
    p.customSelection = ui->Sel->isChecked();
    p.selectionColor = m_clValue;
    p.boldType = ui->bold->isChecked();
    p.coteColumn = ui->colonne->isChecked();
    m_presentation.apply(p);
    QDialog::accept();
}

void Tlvparams::AnnulerClick()
{
    loadStored();
    FormShow();
    // Calls the base reject directly, since the override would call AnnulerClick again without
    // end.
    QDialog::reject();
}

// Escape and the close box go through reject, so they also restore the stored values.
void Tlvparams::reject()
{
    AnnulerClick();
}

#include "moc_tlvparams.cpp"
