/*
 * Drives the to-buy entry dialog in two modal modes. create empties the type, price, remarks and
 * quantity but leaves Année and Pays as the last use left them, and modify fills every box from an
 * entry that BuyEntry::read can parse. Both end in run, which stores the currency, runs the event
 * loop and returns m_result. Only OKClick sets m_result, once BuyEntry::check accepts the trimmed
 * fields. m_mode decides between BuyEntry::build and a BuyEntry::rewrite of the kept entry, and a
 * non-spontaneous hide sets the mode and title back to adding.
 */
#include "mainwindow/ui/tnewbuy.h"

#include "common/ui/prompter.h"
#include "itemdialogs/ui/remarksedit.h"
#include "mainwindow/buyentry.h"
#include "ui_tnewbuy.h"

#include <QHideEvent>
#include <QShowEvent>

namespace {

// Shared by create and hideEvent, so the title a close puts back is the same one that adding sets.
const QString kAddTitle = QStringLiteral("Ajouter un élément");

} // namespace

TNewbuy::TNewbuy(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TNewbuy>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ui->annee->setRange(1, BuyEntry::kMaxAnnee);
    ui->annee->setEmptyAllowed(true);
    ui->annee->setValue(BuyEntry::kDefaultAnnee);
    ui->quant->setRange(1, BuyEntry::kMaxQuantite);
    ui->quant->setEmptyAllowed(true);
    ui->quant->setValue(1);

    // The country is taken as typed: Qt's completion would change it behind the collector's back.
    ui->pays->setCompleter(nullptr);
    ui->pays->lineEdit()->setMaxLength(ItemRecord::kMaxText);
    ui->pays->addItems(BuyEntry::countries());
    ui->pays->setCurrentText(BuyEntry::kDefaultPays);
    ui->Rem->setMaxLength(BuyEntry::kMaxRemarks);

    // OK starts disabled and follows the type box alone: a type of only blanks, such as "   ",
    // keeps it disabled, because the text is trimmed before the test.
    ui->OK->setEnabled(false);
    connect(ui->artype, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->OK->setEnabled(!text.trimmed().isEmpty()); });
    connect(ui->OK, &QPushButton::clicked, this, &TNewbuy::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);
}

TNewbuy::~TNewbuy()
{
    // Boxes losing the focus while they are torn down must not reach a half-destroyed dialog.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// m_entry is left as it is, because OKClick reads it only in Modify mode.
std::optional<ItemRecord> TNewbuy::create(const QString& currency)
{
    ui->artype->clear();
    ui->prix->setAmountText(QString());
    ui->Rem->clear();
    ui->quant->setValue(1);
    m_mode = Mode::Add;
    setWindowTitle(kAddTitle);
    return run(currency);
}

std::optional<ItemRecord> TNewbuy::modify(const ItemRecord& entry, const QString& currency)
{
    QString error;
    const std::optional<BuyEntry::Fields> fields = BuyEntry::read(entry, &error);
    // An entry that BuyEntry::read refuses never opens the dialog. Its error goes to the parent
    // window when there is one, because this dialog is not on screen yet.
    if (!fields) {
        Prompter::instance().error(parentWidget() ? parentWidget() : this, error);
        return std::nullopt;
    }
    ui->artype->setText(fields->type);
    ui->annee->setText(fields->annee);
    ui->pays->setCurrentText(fields->pays);
    ui->prix->setAmount(fields->prix);
    ui->quant->setValue(fields->quantite);
    ui->Rem->setStoredText(fields->remarques);
    // The base that OKClick hands to BuyEntry::rewrite, so it has to stay set until the dialog
    // closes.
    m_entry = entry;
    m_mode = Mode::Modify;
    setWindowTitle(QStringLiteral("Modifier un élément"));
    return run(currency);
}

// m_result is cleared before exec, so that a close by Annuler, Escape or the close box returns
// nullopt. It is cleared again after the move, so that no earlier result lingers until the next
// run.
std::optional<ItemRecord> TNewbuy::run(const QString& currency)
{
    m_currency = currency;
    ui->prix->setCurrency(currency);
    m_result.reset();
    exec();
    std::optional<ItemRecord> result = std::move(m_result);
    m_result.reset();
    return result;
}

// Each box is read trimmed, then checked through BuyEntry::check. On a refusal the message is
// shown, the box named by the failure gets the focus, and the dialog stays open.
void TNewbuy::OKClick()
{
    const QString type = ui->artype->text().trimmed();
    const QString annee = ui->annee->text().trimmed();
    const QString pays = ui->pays->currentText().trimmed();
    const QString prix = ui->prix->amountText().trimmed();
    const QString quant = ui->quant->text().trimmed();
    // Written back only when changed, so that an unchanged box keeps its caret and selection.
    if (ui->artype->text() != type)
        ui->artype->setText(type);
    if (ui->annee->text() != annee)
        ui->annee->setText(annee);
    if (ui->pays->currentText() != pays)
        ui->pays->setCurrentText(pays);
    if (ui->prix->amountText() != prix)
        ui->prix->setAmountText(prix);
    if (ui->quant->text() != quant)
        ui->quant->setText(quant);

    BuyEntry::Fields fields;
    fields.type = type;
    fields.annee = annee;
    fields.pays = pays;
    // The box takes only a number or what is on its way to one ("-", ","): the latter is no price.
    fields.prix = ui->prix->amount().value_or(0);
    // The quantity comes from the trimmed text through BuyEntry::quantity, not from the box's
    // numeric value.
    fields.quantite = BuyEntry::quantity(quant);
    fields.remarques = ui->Rem->storedText();
    if (const std::optional<BuyEntry::Failure> failure = BuyEntry::check(fields)) {
        Prompter::instance().information(this, failure->message);
        // In the order of BuyEntry::Field.
        QWidget* const boxes[] = {ui->artype, ui->annee, ui->pays, ui->Rem};
        // The Field value is used directly as the index into boxes.
        boxes[int(failure->field)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_result = m_mode == Mode::Modify ? BuyEntry::rewrite(m_entry, fields, m_currency)
                                      : BuyEntry::build(fields, m_currency);
    // The mode goes back to Add before accept. hideEvent then does the same and also restores the
    // title.
    m_mode = Mode::Add;
    accept();
}

void TNewbuy::showEvent(QShowEvent* event)
{
    // Only a real opening puts the focus on the type box. A window that comes back from being
    // minimised keeps the focus where it was.
    if (!event->spontaneous())
        ui->artype->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TNewbuy::hideEvent(QHideEvent* event)
{
    // A minimised main window hides the dialog too; that is no close.
    if (!event->spontaneous()) {
        m_mode = Mode::Add;
        setWindowTitle(kAddTitle);
    }
    QDialog::hideEvent(event);
}

#include "moc_tnewbuy.cpp"
