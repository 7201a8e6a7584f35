/*
 * Holds the three confirmation switches as check boxes in a list whose row numbers are the Entry
 * values, and mirrors them to Settings. Construction and cancelling load the ticks from the
 * settings. OK stores all three and syncs them, after warning the collector first if
 * folder-deletion confirmation was turned off. The ticks stay in the dialog after it closes, so
 * the confirm accessors answer from them.
 */
#include "itemdialogs/ui/tform9.h"

#include "common/ui/prompter.h"
#include "store/settings.h"
#include "ui_tform9.h"

#include <QShowEvent>

const QString TForm9::kFolderWarning =
    QStringLiteral("Attention, si vous désactivez cette case Pelmora ne vous demandera pas de confirmation "
                   "avant de supprimer un ") +
    QStringLiteral("dossier, et vous risquez de perdre vos données si vous supprimez un dossier par erreur. "
                   "Êtes-vous vraiment sûr de vouloir désactiver les confirmations avant la suppression de "
                   "dossiers ?");

namespace {

// Quit, and any value outside the switch, falls through to the quit-confirmation key.
const SettingKey& keyOf(TForm9::Entry entry)
{
    switch (entry) {
    case TForm9::ItemDeletion:
        return Keys::ConESuppr;
    case TForm9::FolderDeletion:
        return Keys::ConDSuppr;
    case TForm9::Quit:
        break;
    }
    return Keys::ConQuit;
}

// Loading and saving both loop over this list, so each switch is read and written the same way.
constexpr TForm9::Entry kEntries[] = {TForm9::ItemDeletion, TForm9::FolderDeletion, TForm9::Quit};

} // namespace

TForm9::TForm9(Settings& settings, QWidget* parent)
    : ParentBlockingDialog(parent), ui(std::make_unique<Ui::TForm9>()), m_settings(settings)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont bold = ui->Heading->font();
    bold.setBold(true);
    ui->Heading->setFont(bold);

    // The frame holds the three entries exactly, without scrolling.
    QListWidget* list = ui->Liste;
    list->setSpacing(2);
    const int frame = 2 * list->frameWidth();
    const int rows = list->count();
    // Width is the widest row, the frame, and the spacing twice on each side. Height is each row
    // with spacing above and below, plus the frame. For example, 3 rows of 20 pixels with spacing
    // 2 and frame 2 give a height of 3*(20+4)+2 = 74.
    list->setFixedSize(list->sizeHintForColumn(0) + frame + 4 * list->spacing(),
                       rows * (list->sizeHintForRow(0) + 2 * list->spacing()) + frame);

    connect(ui->OK, &QPushButton::clicked, this, &TForm9::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &TForm9::AnnulerClick);
    loadSwitches();
}

TForm9::~TForm9() = default;

bool TForm9::isTicked(Entry entry) const
{
    // The Entry value is used as the row number, so the list's rows must follow the enum's order.
    return ui->Liste->item(entry)->checkState() == Qt::Checked;
}

void TForm9::setTicked(Entry entry, bool ticked)
{
    ui->Liste->item(entry)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TForm9::loadSwitches()
{
    for (Entry entry : kEntries)
        setTicked(entry, m_settings.flag(keyOf(entry)));
}

void TForm9::OKClick()
{
    // If the collector refuses the warning, folder confirmation is ticked back on before anything
    // is stored.
    if (!isTicked(FolderDeletion) &&
        !Prompter::instance().confirm(this, kFolderWarning, Prompter::Kind::Warning))
        setTicked(FolderDeletion, true);
    for (Entry entry : kEntries)
        m_settings.setFlag(keyOf(entry), isTicked(entry));
    QString error;
    // A failed sync is reported, but the flags are already set in Settings and the dialog still
    // closes.
    if (!m_settings.sync(&error))
        Prompter::instance().error(this, error);
    QDialog::accept();
}

void TForm9::AnnulerClick()
{
    // Unsaved ticks are put back from the settings, so the switches the commands read match what
    // is stored.
    loadSwitches();
    QDialog::reject();
}

// Escape and the close button also come here, so they revert the ticks just as "Annuler" does.
void TForm9::reject()
{
    AnnulerClick();
}

void TForm9::showEvent(QShowEvent* event)
{
    // With no current row, no entry shows a focus frame when the dialog opens.
    if (!event->spontaneous())
        ui->Liste->setCurrentRow(-1);
    ParentBlockingDialog::showEvent(event);
}

#include "moc_tform9.cpp"
