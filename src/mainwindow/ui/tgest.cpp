/*
 * Lets the user add, rename and delete collections and pick the one opened at start-up, keeping a
 * list and a drop-down in step with Collections row for row. Each show the program asks for
 * reloads the collections and refills both widgets. Each edit goes to Collections first, touches
 * the widgets only when its Outcome reports done, then shows that Outcome's message through tell.
 * Every way of closing ends in done, which writes the list and the start-up number.
 */
#include "mainwindow/ui/tgest.h"

#include "common/ui/prompter.h"
#include "store/collections.h"
#include "ui_tgest.h"

#include <QShowEvent>
#include <QStyle>

const QString TGest::kAddTitle = QStringLiteral("Ajouter une collection");
const QString TGest::kAddPrompt = QStringLiteral("Nom de collection :");
const QString TGest::kRenameTitle = QStringLiteral("Renommer une collection");
const QString TGest::kRenamePrompt = QStringLiteral("Nouveau nom pour la collection :");

namespace {

// Turns an Outcome into at most one message box of the matching kind. None shows nothing, so
// callers can pass every outcome to it.
void tell(QWidget* parent, const Collections::Outcome& outcome)
{
    using Kind = Collections::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::None:
        break;
    case Kind::Information:
        Prompter::instance().information(parent, outcome.text);
        break;
    case Kind::Warning:
        Prompter::instance().warning(parent, outcome.text);
        break;
    case Kind::Error:
        Prompter::instance().error(parent, outcome.text);
        break;
    }
}

} // namespace

TGest::TGest(Collections& collections, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TGest>()), m_collections(collections)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // uic drops the carriage returns of the .ui text.
    ui->Texte->setText(ui->Texte->text().replace(u'\n', QStringLiteral("\r\n")));
    ui->Image->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));

    connect(ui->Nouvelle, &QPushButton::clicked, this, &TGest::NouvelleClick);
    connect(ui->Renommer, &QPushButton::clicked, this, &TGest::RenommerClick);
    connect(ui->Supprimer, &QPushButton::clicked, this, &TGest::SupprimerClick);
    connect(ui->Fermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Liste, &QListWidget::itemSelectionChanged, this, &TGest::ListeClick);
    // activated only: the drop-down also moves when the list changes under it.
    connect(ui->Demarrer, &QComboBox::activated, this, &TGest::DemarrerChange);
}

TGest::~TGest()
{
    // The list clearing its selection while it is torn down must not reach a half-destroyed dialog.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TGest::run()
{
    exec();
}

void TGest::showEvent(QShowEvent* event)
{
    // Only shows the program asks for refill the dialog. A spontaneous one, such as the window
    // system restoring it, keeps what is on screen.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TGest::FormShow()
{
    QString error;
    // A failed load is reported, but the widgets are still filled from whatever names Collections
    // holds.
    if (!m_collections.load(&error))
        Prompter::instance().error(this, error);
    ui->Liste->clear();
    ui->Liste->addItems(m_collections.names());
    ui->Liste->setCurrentRow(0);
    ui->Demarrer->clear();
    ui->Demarrer->addItems(m_collections.names());
    // A start-up of -1 becomes 0, the first collection, before the drop-down shows it.
    if (m_collections.startup() == -1)
        m_collections.setStartup(0);
    showStartup();
    ListeClick();
    ui->Liste->setFocus();
}

int TGest::selectedRow() const
{
    const QList<QListWidgetItem*> selected = ui->Liste->selectedItems();
    // Returns -1 when nothing is selected. Callers return early on it, and ListeClick disables
    // Supprimer.
    return selected.isEmpty() ? -1 : ui->Liste->row(selected.first());
}

void TGest::selectFirstIfNone()
{
    if (selectedRow() < 0)
        ui->Liste->setCurrentRow(0);
}

// A start-up number naming no collection shows the first one, which is the one it opens.
void TGest::showStartup()
{
    ui->Demarrer->setCurrentIndex(m_collections.startupCollection());
}

void TGest::ListeClick()
{
    const int k = selectedRow();
    // Row 0 and the open collection can't be deleted from here. For example, with collection 2
    // open, only row 1 and rows 3 upward enable Supprimer.
    ui->Supprimer->setEnabled(k > 0 && k != m_collections.current());
}

void TGest::DemarrerChange(int index)
{
    m_collections.setStartup(index);
    selectFirstIfNone();
}

void TGest::NouvelleClick()
{
    // Asks again while the outcome has askAgain set, so a refused name lets the user type another.
    // Cancel leaves at once.
    for (;;) {
        const std::optional<QString> typed =
            Prompter::instance().askText(this, kAddTitle, kAddPrompt, QString());
        if (!typed)
            return;
        const Collections::Outcome outcome = m_collections.add(*typed);
        if (outcome.done) {
            // The new name is taken from the last row of Collections and appended to both widgets.
            const QString name = m_collections.name(m_collections.count() - 1);
            ui->Liste->addItem(name);
            ui->Demarrer->addItem(name);
        }
        tell(this, outcome);
        if (!outcome.askAgain)
            return;
    }
}

void TGest::RenommerClick()
{
    const int k = selectedRow();
    if (k < 0)
        return;
    const std::optional<QString> typed =
        Prompter::instance().askText(this, kRenameTitle, kRenamePrompt, m_collections.name(k));
    if (!typed)
        return;
    const Collections::Outcome outcome = m_collections.rename(k, *typed);
    if (outcome.done) {
        // The name is read back from Collections rather than taken from the typed text.
        ui->Liste->item(k)->setText(m_collections.name(k));
        ui->Demarrer->setItemText(k, m_collections.name(k));
        showStartup();
        selectFirstIfNone();
    }
    tell(this, outcome);
}

void TGest::SupprimerClick()
{
    const int k = selectedRow();
    if (k < 0)
        return;
    // This is checked before the confirmation, so a refused deletion is explained without asking
    // first.
    const Collections::Outcome allowed = m_collections.checkRemoval(k);
    if (!allowed.done) {
        tell(this, allowed);
        return;
    }
    if (!Prompter::instance().confirm(this, Collections::kConfirmRemoval))
        return;
    const Collections::Outcome outcome = m_collections.remove(k);
    if (outcome.done) {
        // The drop-down loses row k first, so showStartup picks from indexes that match
        // Collections after the removal.
        ui->Demarrer->removeItem(k);
        showStartup();
        delete ui->Liste->takeItem(k);
        // Leaves no row selected, so ListeClick sees -1 and disables Supprimer until a row is
        // picked again.
        ui->Liste->clearSelection();
        ui->Liste->setCurrentRow(-1);
        ListeClick();
    }
    tell(this, outcome);
}

void TGest::done(int result)
{
    QString error;
    // Both writes are tried even if the first fails, each reports its own error, and the dialog
    // closes either way.
    if (!m_collections.save(&error))
        Prompter::instance().error(this, error);
    if (!m_collections.storeStartup(&error))
        Prompter::instance().error(this, error);
    QDialog::done(result);
}

#include "moc_tgest.cpp"
