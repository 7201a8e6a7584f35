/*
 * Keeps the program's options in the controls of a dialog that is created once. readOptions()
 * fills them from the settings store, the confirmation switches and the font file. OKClick()
 * writes them back and emits applyOptions(), and every cancel reads them again, so an edit is
 * dropped. The font lives apart in m_font and its file, and is saved as soon as it is customised.
 * The currency update runs through a callback set from outside, and a successful run stores its
 * currency at once. Error boxes go over this dialog while it shows and over its parent otherwise.
 */
#include "options/ui/toptions.h"

#include "common/ui/helppage.h"
#include "common/ui/prompter.h"
#include "itemdialogs/ui/tform9.h"
#include "options/policefile.h"
#include "options/ui/fontchooser.h"
#include "store/settings.h"
#include "ui_toptions.h"

#include <QShowEvent>

namespace {

const QString kRestoreBars = QStringLiteral("Etes-vous sûr de vouloir rétablir les barres d'outils ?");
const QString kRestoreFolders =
    QStringLiteral("Etes-vous sûr de vouloir rétablir les options des dossiers ?");
const QString kRestoreFont = QStringLiteral("Etes-vous sûr de vouloir rétablir la police de caractères ?");
const QString kUpdateDone = QStringLiteral("Mise à jour terminée");

QString updateQuestion(Currency currency)
{
    // Only the currency named changes; the amounts keep their numbers, as the question warns.
    return QStringLiteral("Toutes les cotes de la collection seront réécrites en %1, sans conversion des "
                          "montants. Continuer ?")
        .arg(currencyName(currency));
}

} // namespace

Toptions::Toptions(Settings& settings, TForm9* confirmations, const QString& fontFile, QWidget* parent,
                   const QString& systemCurrencyCode)
    : ParentBlockingDialog(parent), ui(std::make_unique<Ui::Toptions>()), m_settings(settings),
      m_confirmations(confirmations), m_fontFile(fontFile), m_systemCurrency(systemCurrencyCode)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->PoliceTexte->setMinimumWidth(ui->MonnaieLigne1->sizeHint().width());
    // A child dialog disables its parent while shown: it must be this one, not the main window.
    if (m_confirmations)
        m_confirmations->setParent(this, m_confirmations->windowFlags());

    connect(ui->OK, &QPushButton::clicked, this, &Toptions::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &Toptions::AnnulerClick);
    connect(ui->Aide, &QPushButton::clicked, this, &Toptions::AideClick);
    connect(ui->RetablirBarres, &QPushButton::clicked, this, &Toptions::RetablirBarresClick);
    connect(ui->Parametres, &QPushButton::clicked, this, &Toptions::ParametresClick);
    connect(ui->RetablirDossiers, &QPushButton::clicked, this, &Toptions::RetablirDossiersClick);
    connect(ui->Personnaliser, &QPushButton::clicked, this, &Toptions::PersonnaliserClick);
    connect(ui->RetablirPolice, &QPushButton::clicked, this, &Toptions::RetablirPoliceClick);
    connect(ui->MettreAJour, &QPushButton::clicked, this, &Toptions::MettreAJourClick);
}

Toptions::~Toptions() = default;

OptionsValues Toptions::options() const
{
    OptionsValues v;
    v.standard = ui->Standard->isChecked();
    v.avancee = ui->Avancee->isChecked();
    v.etat = ui->etat->isChecked();
    v.dpManuel = ui->ParManu->isChecked();
    v.glisserDeplacer = ui->Gdd->isChecked();
    v.doubleClic = ui->Dc->isChecked();
    // Any index other than the Canadian dollar's, including -1 for no choice, gives the euro.
    v.currency =
        ui->Cu->currentIndex() == int(Currency::CanadianDollar) ? Currency::CanadianDollar : Currency::Euro;
    return v;
}

void Toptions::setOptions(const OptionsValues& v)
{
    ui->Standard->setChecked(v.standard);
    ui->Avancee->setChecked(v.avancee);
    ui->etat->setChecked(v.etat);
    (v.dpManuel ? ui->ParManu : ui->ParAuto)->setChecked(true);
    ui->Gdd->setChecked(v.glisserDeplacer);
    ui->Dc->setChecked(v.doubleClic);
    // The list's rows follow the order of Currency, which options() reads back the same way.
    ui->Cu->setCurrentIndex(int(v.currency));
}

QString Toptions::currencySymbol() const
{
    return ::currencySymbol(options().currency);
}

QWidget* Toptions::boxParent()
{
    // readOptions() and OKClick() can run while the dialog is hidden; a box is then parented to
    // the parent window instead of an invisible dialog.
    return isVisible() ? this : parentWidget();
}

void Toptions::readOptions()
{
    // Values never stored keep the state in force, not an edit being cancelled.
    m_inForce = OptionsValues::read(m_settings, m_inForce, m_systemCurrency);
    setOptions(m_inForce);
    if (m_confirmations)
        m_confirmations->loadSwitches();
    loadFontFile();
}

bool Toptions::loadFontFile()
{
    QString error;
    // Any status other than Failed counts as success; the header says a missing file leaves the
    // font as it was.
    if (PoliceFile::load(m_font, m_fontFile, &error) != PoliceFile::LoadStatus::Failed)
        return true;
    Prompter::instance().error(boxParent(), error);
    return false;
}

bool Toptions::saveFontFile()
{
    QString error;
    if (PoliceFile::save(m_font, m_fontFile, &error))
        return true;
    Prompter::instance().error(boxParent(), error);
    return false;
}

QString Toptions::helpTopic(Tab tab)
{
    switch (tab) {
    // General falls through to the general topic, which also answers any index outside the enum,
    // such as -1.
    case General:
        break;
    case Preferences:
        return QStringLiteral("preferences");
    case Advanced:
        return QStringLiteral("advanced");
    }
    return QStringLiteral("general_options");
}

void Toptions::showEvent(QShowEvent* event)
{
    // Only a show asked for by the program reloads and returns to the first tab. A spontaneous
    // show from the window system keeps the edits under way and the current tab.
    if (!event->spontaneous()) {
        readOptions();
        ui->PageControl1->setCurrentIndex(General);
    }
    ParentBlockingDialog::showEvent(event);
}

void Toptions::OKClick()
{
    // Closed first, so boxParent() gives the parent window for any error box below.
    QDialog::accept();
    m_inForce = options();
    m_inForce.write(m_settings);
    QString error;
    if (!m_settings.sync(&error))
        Prompter::instance().error(boxParent(), error);
    // A failed sync stops neither the font file save nor the applyOptions signal.
    saveFontFile();
    emit applyOptions();
}

void Toptions::AnnulerClick()
{
    readOptions();
    QDialog::reject();
}

void Toptions::reject()
{
    // Escape and the close button come through here, so every way out except OK reads the stored
    // options back.
    AnnulerClick();
}

void Toptions::AideClick()
{
    openHelpPage(this, QStringLiteral("help/") + helpTopic(Tab(ui->PageControl1->currentIndex())) +
                           QStringLiteral(".html"));
}

void Toptions::RetablirBarresClick()
{
    if (!Prompter::instance().confirm(this, kRestoreBars))
        return;
    // Only the controls change; nothing is stored until OK.
    ui->Standard->setChecked(true);
    ui->Avancee->setChecked(true);
    ui->etat->setChecked(true);
}

void Toptions::ParametresClick()
{
    // QPointer becomes null if the confirmations dialog has been destroyed, and the button then
    // does nothing.
    if (m_confirmations)
        m_confirmations->show();
}

void Toptions::RetablirDossiersClick()
{
    if (!Prompter::instance().confirm(this, kRestoreFolders))
        return;
    ui->ParManu->setChecked(true);
    ui->Gdd->setChecked(true);
}

void Toptions::PersonnaliserClick()
{
    // If the font file cannot be read, the chooser never opens on a font that failed to load.
    if (!loadFontFile())
        return;
    if (const std::optional<DisplayFont> chosen = FontChooser::choose(this, m_font))
        m_font = chosenFont(m_font, *chosen);
    // Kept at once, chosen or not; the lists take it at the next OK.
    saveFontFile();
}

void Toptions::RetablirPoliceClick()
{
    if (Prompter::instance().confirm(this, kRestoreFont))
        m_font.restoreFactoryFont();
}

void Toptions::MettreAJourClick()
{
    // Without a callback set, the button does nothing.
    if (!m_currencyUpdater)
        return;
    const Currency chosen = options().currency;
    // The rewrite cannot be undone.
    if (!Prompter::instance().confirm(this, updateQuestion(chosen)))
        return;
    const CurrencyUpdate::Result result = m_currencyUpdater(::currencySymbol(chosen));
    // A stop keeps the currency in force, so that the update can be run again once the value is mended.
    if (!result.ok) {
        Prompter::instance().error(this, result.error);
        return;
    }
    // The files now say this currency: new items must too, whichever button closes the dialog.
    m_inForce.currency = chosen;
    // Stored directly, not left to OKClick(), because Annuler reads the settings back and must
    // find the new currency there.
    m_settings.setNumber(Keys::Currency, int(chosen));
    if (QString error; !m_settings.sync(&error))
        Prompter::instance().error(this, error);
    // skipped names the folders the callback left untouched; the update still counts as done.
    if (!result.skipped.isEmpty())
        Prompter::instance().warning(
            this,
            QStringLiteral("Ces dossiers n'ont pas été mis à jour, car leur nom ne peut pas être un nom de "
                           "fichier : %1.")
                .arg(result.skipped.join(QStringLiteral(", "))));
    Prompter::instance().information(this, kUpdateDone);
}

#include "moc_toptions.cpp"
