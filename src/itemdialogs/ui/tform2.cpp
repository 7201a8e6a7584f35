/*
 * The item editor dialog fills its boxes from an item read by ItemForm or from defaults, and notes
 * every edit through markModified. On OK it gathers the boxes into ItemFormValues, has ItemForm
 * prepare and validate them, writes the prepared text back and hands the built item to the host.
 * Custom-field slots are looked up by object name once; each opening's FormShow shows in every
 * slot only the box for that field's kind, and readSlot reads whichever box is not hidden. An
 * event filter on the type and country boxes drives prefix completion. openForCreate and
 * openForModify both end in FormShow and showAndFocus, and every non-spontaneous hide clears the
 * boxes through reset.
 */
#include "itemdialogs/ui/tform2.h"

#include "common/clock.h"
#include "common/ui/prompter.h"
#include "itemdialogs/itemchoices.h"
#include "itemdialogs/itemeditorhost.h"
#include "itemdialogs/photopaths.h"
#include "itemdialogs/prefixcompletion.h"
#include "itemdialogs/ui/amountedit.h"
#include "itemdialogs/ui/datebox.h"
#include "itemdialogs/ui/filenameedit.h"
#include "itemdialogs/ui/numberspinbox.h"
#include "itemdialogs/ui/remarksedit.h"
#include "itemdialogs/ui/wholespinbox.h"
#include "store/itemvalues.h"
#include "store/settings.h"
#include "ui_tform2.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QKeyEvent>

#include <limits>

namespace {

QString labelText(const QString& caption)
{
    // Example: "Pays" becomes "Pays :".
    return caption + QStringLiteral(" :");
}

// Puts the completion in the box, the caret back where it was and the added part selected.
void showCompletion(QLineEdit* box, const std::optional<QString>& completed)
{
    // Without a completion the box stays as typed.
    if (!completed)
        return;
    const int caret = box->cursorPosition();
    box->setText(*completed);
    // A negative length selects backwards. Typing "TB" with the caret at 2, completed to "TB-Neuf"
    // (7 characters), gives setSelection(7, -5): "-Neuf" is selected and the caret is back at 2,
    // so the next key overwrites the proposal.
    box->setSelection(int(completed->size()), caret - int(completed->size()));
}

} // namespace

TForm2::TForm2(ItemEditorHost* host, QWidget* parent) : QDialog(parent), ui(new Ui::TForm2), m_host(host)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);

    ui->ref->setRange(ItemForm::kMinReference, std::numeric_limits<int>::max());
    ui->ref->setSelectAllOnClick(true);
    ui->ref->setValue(1);
    ui->Annee->setRange(ItemForm::kMinAnnee, ItemForm::kMaxAnnee);
    ui->Annee->setEmptyAllowed(true);
    // The year starts at the current year but may be left empty.
    ui->Annee->setValue(Clock::instance().now().date().year());
    // The quantity may go up to 10^17 or be left empty; it starts at 1.
    ui->quant->setRange(1, 100'000'000'000'000'000LL);
    ui->quant->setEmptyAllowed(true);
    ui->quant->setValue(1);

    // Qt's own completion would finish "TB" as "TB-" behind the collector's back.
    for (QComboBox* box : {ui->Etat, ui->Pays}) {
        box->setCompleter(nullptr);
        // Typed text in both combo boxes is capped at the record's text length.
        box->lineEdit()->setMaxLength(ItemRecord::kMaxText);
    }
    ui->Etat->addItems(ItemChoices::etats());
    ui->Etat->setCurrentText(ItemChoices::kDefaultEtat);
    ui->Pays->addItems(ItemChoices::countries());
    ui->Pays->setCurrentText(ItemChoices::kDefaultPays);
    ui->Remarques->setMaxLength(ItemForm::kMaxRemarks);

    // Each label names its box, for the screen readers too.
    const std::pair<QLabel*, QWidget*> named[] = {
        {ui->LabRef, ui->ref},     {ui->LabType, ui->arType}, {ui->LabAnnee, ui->Annee},
        {ui->LabEtat, ui->Etat},   {ui->LabPays, ui->Pays},   {ui->LabCote, ui->cote},
        {ui->LabQuant, ui->quant}, {ui->LabImage, ui->Image}, {ui->LabRemarques, ui->Remarques}};
    // A buddy also gives the label's Alt shortcut to its box.
    for (const auto& [label, box] : named)
        label->setBuddy(box);
    ui->Image2->setAccessibleName(QStringLiteral("Seconde photo"));

    // Slot widgets come from the form by name: slot 0 uses "Lab1", "E1", "N1", "D1" and "C1", and
    // so on up to kSlots.
    for (int n = 0; n < ItemForm::kSlots; ++n) {
        const QString number = QString::number(n + 1);
        Slot& slot = m_slots[n];
        slot.label = findChild<QLabel*>(QStringLiteral("Lab") + number);
        slot.text = findChild<QLineEdit*>(QStringLiteral("E") + number);
        slot.number = findChild<NumberSpinBox*>(QStringLiteral("N") + number);
        slot.date = findChild<DateBox*>(QStringLiteral("D") + number);
        slot.amount = findChild<AmountEdit*>(QStringLiteral("C") + number);
        // A change in any of the four boxes marks the item as edited, whichever box is shown.
        connect(slot.text, &QLineEdit::textChanged, this, &TForm2::markModified);
        connect(slot.number, &QDoubleSpinBox::textChanged, this, &TForm2::markModified);
        connect(slot.date, &QLineEdit::textChanged, this, &TForm2::markModified);
        connect(slot.amount, &AmountEdit::amountChanged, this, &TForm2::markModified);
    }

    for (WholeSpinBox* box : {ui->ref, ui->Annee, ui->quant})
        connect(box, &WholeSpinBox::textChanged, this, &TForm2::markModified);
    for (QLineEdit* box : {static_cast<QLineEdit*>(ui->arType), static_cast<QLineEdit*>(ui->Image),
                           static_cast<QLineEdit*>(ui->Image2)})
        connect(box, &QLineEdit::textChanged, this, &TForm2::markModified);
    connect(ui->Etat, &QComboBox::editTextChanged, this, &TForm2::markModified);
    connect(ui->Pays, &QComboBox::editTextChanged, this, &TForm2::markModified);
    connect(ui->cote, &AmountEdit::amountChanged, this, &TForm2::markModified);
    connect(ui->Remarques, &QPlainTextEdit::textChanged, this, &TForm2::markModified);

    // OK stays off until a type is written; the lambda below sets it again on every change.
    ui->OKbutton->setEnabled(false);
    connect(ui->arType, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->OKbutton->setEnabled(!text.isEmpty()); });
    // Keys reach the country box itself, which hands them to its line without
    // any filter seeing them; both are watched, and each key passes one of them.
    ui->arType->installEventFilter(this);
    ui->Pays->installEventFilter(this);
    ui->Pays->lineEdit()->installEventFilter(this);

    connect(ui->Image, &FileNameEdit::browseRequested, this, [this] { browse(ui->Image); });
    connect(ui->Image2, &FileNameEdit::browseRequested, this, [this] { browse(ui->Image2); });
    connect(ui->OKbutton, &QPushButton::clicked, this, &TForm2::OKbuttonClick);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
}

TForm2::~TForm2()
{
    // Boxes still emit while they are torn down (focus leaving them); none of
    // it may reach an editor that is already half destroyed.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    delete ui;
}

QWidget* TForm2::messageParent()
{
    // While the dialog is hidden, messages go to its parent window rather than to an invisible
    // dialog.
    return isVisible() || !parentWidget() ? this : parentWidget();
}

void TForm2::openForCreate()
{
    m_mode = Mode::Create;
    // A row of -1 makes OK append a new item.
    m_row = -1;
    FormShow();
    showAndFocus();
}

bool TForm2::openForModify(int row)
{
    // An out-of-range row fails without any message.
    if (row < 0 || row >= m_host->itemCount())
        return false;
    ItemForm::Loaded loaded;
    QString error;
    if (!ItemForm::load(m_host->itemAt(row), m_host->customFields(), m_host->currencySymbol(), loaded,
                        &error)) {
        Prompter::instance().error(messageParent(), error);
        return false;
    }
    // Filled before FormShow, whose final reset of m_modified also forgets the changes that fill
    // itself caused.
    fill(loaded);
    m_mode = Mode::Modify;
    m_row = row;
    FormShow();
    showAndFocus();
    // After showAndFocus, the type box ends with no selection and the caret after its text.
    if (ui->PageControl->currentWidget() == ui->TabGeneral) {
        ui->arType->deselect();
        ui->arType->setCursorPosition(int(ui->arType->text().size()));
    }
    return true;
}

void TForm2::FormShow()
{
    QString error;
    // A history that fails to load is reported, but the editor still opens.
    if (!m_history.load(m_host->dataPath(), &error))
        Prompter::instance().error(messageParent(), error);
    // A modify keeps whichever tab was last shown.
    if (m_mode == Mode::Create)
        ui->PageControl->setCurrentWidget(ui->TabGeneral);

    if (m_mode == Mode::Create) {
        setWindowTitle(QStringLiteral("Ajouter un élément"));
        // The proposed reference is one more than the item count: 41 items give 42.
        ui->ref->setValue(qint64(m_host->itemCount()) + 1);
        const QString country = ItemChoices::countryForFolder(m_host->selectedFolderName());
        // An empty result keeps the country already in the box.
        if (!country.isEmpty())
            ui->Pays->setCurrentText(country);
    } else {
        setWindowTitle(QStringLiteral("Modifier un élément"));
    }

    const QString currency = m_host->currencySymbol();
    ui->cote->setCurrency(currency);
    for (const Slot& slot : m_slots)
        slot.amount->setCurrency(currency);

    QLabel* const standard[] = {ui->LabRef,  ui->LabType, ui->LabAnnee, ui->LabEtat,
                                ui->LabPays, ui->LabCote, ui->LabQuant, ui->LabImage};
    // The eight standard columns, 0 to 7, are captioned in the order of the array above.
    for (int column = 0; column < 8; ++column)
        standard[column]->setText(labelText(m_host->columnCaption(column)));

    m_host->rebuildTypeList();

    const FieldDefinitionList fields = m_host->customFields();
    for (int n = 0; n < ItemForm::kSlots; ++n) {
        const Slot& slot = m_slots[n];
        const bool used = n < fields.size();
        // Kind -1 for an unused slot matches none of the four kinds below, so all four of its
        // boxes are hidden.
        const int kind = used ? ItemForm::slotKind(fields.at(n).kind) : -1;
        if (used)
            slot.label->setText(labelText(m_host->columnCaption(ItemValue::column(ItemValue::custom(n)))));
        slot.label->setVisible(used);
        // The label names its box, for the screen readers too.
        slot.label->setBuddy(kind == FieldDefinition::Numeric ? static_cast<QWidget*>(slot.number)
                             : kind == FieldDefinition::Date  ? static_cast<QWidget*>(slot.date)
                             : kind == FieldDefinition::Money ? static_cast<QWidget*>(slot.amount)
                                                              : static_cast<QWidget*>(slot.text));
        // A used slot shows exactly one box; readSlot relies on this to know the slot's kind.
        slot.text->setVisible(kind == FieldDefinition::Text);
        slot.number->setVisible(kind == FieldDefinition::Numeric);
        slot.date->setVisible(kind == FieldDefinition::Date);
        slot.amount->setVisible(kind == FieldDefinition::Money);
    }
    const bool advanced = !fields.isEmpty();
    // Leaves Avancé before hiding it when the collection has no custom fields.
    if (!advanced && ui->PageControl->currentWidget() == ui->TabAvance)
        ui->PageControl->setCurrentWidget(ui->TabGeneral);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->TabAvance), advanced);

    // Setting the boxes above fires their change signals; clearing the flag here counts only the
    // collector's own edits.
    m_modified = false;
}

void TForm2::showAndFocus()
{
    show();
    raise();
    activateWindow();
    // On Avancé no box is given focus.
    if (ui->PageControl->currentWidget() == ui->TabGeneral)
        ui->arType->setFocus();
}

void TForm2::fill(const ItemForm::Loaded& loaded)
{
    const ItemFormValues& v = loaded.values;
    ui->arType->setText(v.type);
    ui->ref->setValue(v.reference);
    ui->Annee->setText(v.annee);
    ui->Etat->setCurrentText(v.etat);
    ui->quant->setText(v.quant);
    ui->Pays->setCurrentText(v.pays);
    ui->Remarques->setStoredText(v.remarques);
    ui->cote->setAmountText(v.cote);
    ui->Image->setText(v.image);
    ui->Image2->setText(v.image2);

    const FieldDefinitionList fields = m_host->customFields();
    // Only slots with a field definition and a fill marked set change their box; the others keep
    // what reset left.
    for (int n = 0; n < ItemForm::kSlots && n < fields.size(); ++n) {
        const ItemForm::SlotFill& fill = loaded.fills.at(n);
        if (!fill.set)
            continue;
        const Slot& slot = m_slots[n];
        // Kinds other than numeric, date and money go to the text box, matching the box FormShow
        // shows.
        switch (ItemForm::slotKind(fields.at(n).kind)) {
        case FieldDefinition::Numeric:
            slot.number->setValue(fill.number);
            break;
        case FieldDefinition::Date:
            slot.date->setDateText(fill.text);
            break;
        case FieldDefinition::Money:
            slot.amount->setAmount(fill.number);
            break;
        default:
            slot.text->setText(fill.text);
        }
    }
}

QString TForm2::readSlot(const Slot& slot) const
{
    // isHidden reflects only the explicit hide from FormShow, so it answers the same whether or
    // not the dialog is on screen.
    if (!slot.text->isHidden())
        return slot.text->text();
    if (!slot.number->isHidden())
        return ItemForm::numericSlot(slot.number->isEmpty() ? std::nullopt
                                                            : std::optional(slot.number->value()));
    if (!slot.date->isHidden())
        return slot.date->dateText();
    if (!slot.amount->isHidden())
        return ItemForm::moneySlot(slot.amount->amount(), m_host->currencySymbol());
    // Unused slots read as empty strings, so custom always gets kSlots entries.
    return {};
}

ItemFormValues TForm2::formValues() const
{
    ItemFormValues v;
    // An empty reference box falls back to the lowest allowed reference.
    v.reference = int(ui->ref->value().value_or(ItemForm::kMinReference));
    v.type = ui->arType->text();
    v.annee = ui->Annee->text();
    v.etat = ui->Etat->currentText();
    v.pays = ui->Pays->currentText();
    v.cote = ui->cote->amountText();
    v.quant = ui->quant->text();
    v.image = ui->Image->text();
    v.image2 = ui->Image2->text();
    v.remarques = ui->Remarques->storedText();
    for (const Slot& slot : m_slots)
        v.custom.append(readSlot(slot));
    return v;
}

void TForm2::writeBack(const ItemFormValues& values)
{
    // Only changed boxes are rewritten, so the others keep their caret, selection and undo
    // history.
    const auto set = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    set(ui->arType, values.type);
    set(ui->Image, values.image);
    set(ui->Image2, values.image2);
    if (ui->Etat->currentText() != values.etat)
        ui->Etat->setCurrentText(values.etat);
    if (ui->Annee->text() != values.annee)
        ui->Annee->setText(values.annee);
    if (ui->quant->text() != values.quant)
        ui->quant->setText(values.quant);
    if (ui->cote->amountText() != values.cote)
        ui->cote->setAmountText(values.cote);
}

QWidget* TForm2::control(const ItemForm::Failure& failure) const
{
    switch (failure.field) {
    case ItemForm::Field::Type:
        return ui->arType;
    case ItemForm::Field::Etat:
        return ui->Etat;
    case ItemForm::Field::Pays:
        return ui->Pays;
    case ItemForm::Field::Remarques:
        return ui->Remarques;
    case ItemForm::Field::Slot:
        // Only a text slot holds what the collector typed as it is.
        return m_slots.at(failure.slot).text;
    case ItemForm::Field::Annee:
        return ui->Annee;
    case ItemForm::Field::Cote:
        return ui->cote;
    case ItemForm::Field::Quant:
        return ui->quant;
    case ItemForm::Field::Image:
        return ui->Image;
    case ItemForm::Field::Image2:
        return ui->Image2;
    }
    // Reached only with a field value outside the enum; the type box is the fallback.
    return ui->arType;
}

void TForm2::OKbuttonClick()
{
    // Nothing edited: the dialog closes with no validation and no save.
    if (!m_modified) {
        QDialog::accept();
        return;
    }
    ui->ref->fixupNow();
    ItemFormValues values = formValues();
    // prepare may rewrite values; writeBack shows the result, so after a failed check the
    // collector sees the prepared text.
    ItemForm::prepare(values);
    writeBack(values);
    if (const std::optional<ItemForm::Failure> failure = ItemForm::validate(values)) {
        Prompter::instance().warning(this, failure->message);
        // Slot failures open Avancé and all others Général, and the failing box then gets the
        // focus.
        ui->PageControl->setCurrentWidget(failure->field == ItemForm::Field::Slot ? ui->TabAvance
                                                                                  : ui->TabGeneral);
        control(*failure)->setFocus();
        return;
    }

    // The row is taken before the mode is reset; a create saves with -1.
    const int row = m_mode == Mode::Create ? -1 : m_row;
    m_mode = Mode::Create;

    // Everything to save is already in values, so clearing the boxes after this point does not
    // change what is saved.
    QDialog::accept();
    // The history follows the folder: a folder that could not be saved leaves it as it was.
    QString historyError;
    // When saveItem fails, record is not called and historySaved stays true, so no history error
    // is shown.
    const bool historySaved = !m_host->saveItem(ItemForm::build(values, m_host->currencySymbol()), row) ||
                              m_history.record(values.type, m_host->dataPath(), &historyError);
    reset();
    if (!historySaved)
        Prompter::instance().error(messageParent(), historyError);
}

void TForm2::BitBtn2Click()
{
    reset();
    QDialog::reject();
}

void TForm2::reject()
{
    // Escape and the window's close button go through the same reset as the Cancel button.
    BitBtn2Click();
}

void TForm2::hideEvent(QHideEvent* event)
{
    // A minimised main window hides the editor too; that is no cancel.
    if (!event->spontaneous())
        reset();
    QDialog::hideEvent(event);
}

void TForm2::reset()
{
    // Reference, year, condition and country are not reset.
    ui->arType->clear();
    ui->cote->setAmountText(QString());
    ui->Image->clear();
    ui->Image2->clear();
    ui->Remarques->clear();
    // The quantity goes back to its default of 1.
    ui->quant->setText(QStringLiteral("1"));
    for (const Slot& slot : m_slots) {
        slot.text->clear();
        slot.number->setValue(0);
        slot.amount->setAmountText(QString());
        slot.date->clearDate();
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // Events from the country combo and from its line edit are both checked against the line
    // edit's text.
    if (watched == ui->arType || watched == ui->Pays || watched == ui->Pays->lineEdit()) {
        const QLineEdit* box = watched == ui->arType ? ui->arType : ui->Pays->lineEdit();
        if (event->type() == QEvent::KeyPress) {
            // The text before the key, compared on release to tell whether the key typed anything.
            m_textBeforeKey = box->text();
        } else if (event->type() == QEvent::KeyRelease) {
            // A key that typed nothing (Ctrl+A, a letter released after Ctrl) must not undo a selection.
            auto* key = static_cast<QKeyEvent*>(event);
            if (box->text() != m_textBeforeKey &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (watched == ui->arType)
                    arTypeKeyUp(key);
                else
                    PaysKeyUp(key);
            }
            // Refreshed after every release, so with several keys held each release compares
            // against the latest text.
            m_textBeforeKey = box->text();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::arTypeKeyUp(QKeyEvent* event)
{
    // With an empty history no completion is tried.
    if (PrefixCompletion::triggers(event->key()) && !m_history.isEmpty())
        showCompletion(ui->arType, m_history.complete(ui->arType->text()));
}

void TForm2::PaysKeyUp(QKeyEvent* event)
{
    // Countries are completed from the fixed country list, not from the history.
    if (PrefixCompletion::triggers(event->key()))
        showCompletion(ui->Pays->lineEdit(),
                       PrefixCompletion::complete(ui->Pays->currentText(), ItemChoices::countries()));
}

void TForm2::browse(FileNameEdit* box)
{
    Settings& settings = m_host->settings();
    // The start folder is the one remembered for this box, unless the box's own path names a
    // folder that exists.
    QString start = settings.text(box == ui->Image ? Keys::Image : Keys::Image2);
    const QString current = PhotoPaths::folderOf(box->text());
    if (!current.isEmpty() && QFileInfo(current).isDir())
        start = current;
    // The second photo may be named before it is taken; the editor's checks catch a wrong name.
    const QString chosen =
        Prompter::instance().openFile(this, QStringLiteral("Parcourir"), start, PhotoPaths::pictureFilter(),
                                      {.existingOnly = box == ui->Image, .picturePreview = true});
    // Cancelling leaves the box unchanged; a chosen path is written with native separators.
    if (!chosen.isEmpty())
        box->setText(QDir::toNativeSeparators(chosen));
    // Both folders are stored after every browse, cancelled or not, taken from the boxes' current
    // text.
    settings.setText(Keys::Image, PhotoPaths::folderOf(ui->Image->text()));
    settings.setText(Keys::Image2, PhotoPaths::folderOf(ui->Image2->text()));
}

#include "moc_tform2.cpp"
