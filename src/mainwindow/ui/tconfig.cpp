/*
 * Shows the slideshow settings read through SlideshowSettings, writes them back on OK and, when
 * launch is ticked, emits launchRequested after the dialog has closed. Every way of cancelling
 * goes through AnnulerClick: the button, and reject() from Escape or the close box. AnnulerClick
 * reloads the stored values, so the next opening shows them rather than the abandoned edits.
 */
#include "mainwindow/ui/tconfig.h"

#include "store/settings.h"
#include "ui_tconfig.h"

#include <QShowEvent>

TConfig::TConfig(Settings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TConfig>()), m_settings(settings)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog takes the fixed size its layout asks for, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->Delay->setMaximum(SlideshowSettings::kMaxDelay);
    connect(ui->Delay, &QSlider::valueChanged, this, &TConfig::DelayChange);
    connect(ui->OK, &QPushButton::clicked, this, &TConfig::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &TConfig::AnnulerClick);
    loadStored();
}

TConfig::~TConfig() = default;

SlideshowSettings TConfig::shown() const
{
    SlideshowSettings s;
    s.delay = ui->Delay->value();
    s.random = ui->alea->isChecked();
    s.launch = ui->launch->isChecked();
    return s;
}

void TConfig::loadStored()
{
    const SlideshowSettings s = SlideshowSettings::read(m_settings);
    ui->Delay->setValue(s.delay);
    (s.random ? ui->alea : ui->ordre)->setChecked(true);
    ui->launch->setChecked(s.launch);
    DelayChange();
}

void TConfig::DelayChange()
{
    // The slider counts from 0 and the label from 1: a slider value of 4 reads "5 seconde(s)".
    ui->Lab->setText(QString::number(ui->Delay->value() + 1) + QStringLiteral(" seconde(s)"));
}

void TConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        DelayChange();
        ui->Delay->setFocus();
    }
}

void TConfig::OKClick()
{
    const SlideshowSettings s = shown();
    s.write(m_settings);
    // The dialog is closed before the signal, so the slideshow starts with the dialog already
    // gone.
    QDialog::accept();
    if (s.launch)
        emit launchRequested();
}

void TConfig::AnnulerClick()
{
    loadStored();
    // Calls the base reject directly; calling this class's reject would come back into
    // AnnulerClick without end.
    QDialog::reject();
}

void TConfig::reject()
{
    AnnulerClick();
}

#include "moc_tconfig.cpp"
