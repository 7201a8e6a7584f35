/*
 * Edits the collector's three personal texts and keeps them in the settings store. load() fills
 * the boxes from the stored PersonalInfo, and store() writes info() back, syncs, and shows any
 * sync error in a box. OK first checks every text against Windows-1252 and stores only when all of
 * them pass. Cancel and every other reject reload the stored texts, so the boxes again hold what
 * is in force.
 */
#include "options/ui/tinfoform.h"

#include "common/ui/prompter.h"
#include "store/codec.h"
#include "store/settings.h"
#include "ui_tinfoform.h"

TInfoform::TInfoform(Settings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TInfoform>()), m_settings(settings)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The texts are taken whole, as typed: a completer would change them behind the collector's back.
    ui->sorte->setCompleter(nullptr);
    connect(ui->OK, &QPushButton::clicked, this, &TInfoform::accept);
    connect(ui->Annuler, &QPushButton::clicked, this, &TInfoform::reject);
    // Filled here so that nom(), sorte() and email() answer with the stored texts even before the
    // dialog is first shown.
    load();
}

TInfoform::~TInfoform() = default;

QString TInfoform::nom() const
{
    return ui->nom->text();
}
QString TInfoform::sorte() const
{
    return ui->sorte->currentText();
}
QString TInfoform::email() const
{
    return ui->email->text();
}

void TInfoform::load()
{
    const PersonalInfo stored = PersonalInfo::read(m_settings);
    ui->nom->setText(stored.nom);
    ui->sorte->setCurrentText(stored.sorte);
    ui->email->setText(stored.email);
}

bool TInfoform::store()
{
    info().write(m_settings);
    QString error;
    if (m_settings.sync(&error))
        return true;
    // The error is shown over this dialog, and false reaches the caller of loadAndStore().
    Prompter::instance().error(this, error);
    return false;
}

bool TInfoform::loadAndStore()
{
    load();
    return store();
}

void TInfoform::accept()
{
    // The texts reach the web page and the standalone package as Windows-1252.
    if (auto refused =
            Cp1252::firstRefusal<QWidget*>({{ui->nom, nom()}, {ui->sorte, sorte()}, {ui->email, email()}})) {
        Prompter::instance().information(this, refused->second);
        // Only the first refused box takes the focus, and the dialog stays open, so nothing is
        // stored until all three texts pass.
        refused->first->setFocus(Qt::OtherFocusReason);
        return;
    }
    store();
    QDialog::accept();
}

void TInfoform::reject()
{
    load();
    QDialog::reject();
}

#include "moc_tinfoform.cpp"
