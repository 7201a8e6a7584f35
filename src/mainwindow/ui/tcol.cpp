/*
 * Edits the captions and widths of the list columns and the kinds of the custom fields through
 * ColumnManager, which applies each change to the list as soon as it is made. The field list has
 * one entry per column except the one at ColumnManager::kCaptionedColumns, so entry numbers and
 * column numbers can differ; columnOf maps an entry to its column. m_entry records which entry the
 * title box belongs to. While the typed title cannot be encoded in Cp1252, the list is held on
 * that entry and adding a field or closing is refused. New fields come from the Tnewcol dialog.
 * Reordering goes through TReorder while this dialog hides. done() writes the definitions and
 * captions on every way out.
 */
#include "mainwindow/ui/tcol.h"

#include "common/ui/prompter.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/titlelimit.h"
#include "mainwindow/ui/tnewcol.h"
#include "mainwindow/ui/treorder.h"
#include "store/codec.h"
#include "store/fielddefinitions.h"
#include "store/settings.h"
#include "store/wholenumber.h"
#include "ui_tcol.h"

TCol::TCol(ColumnManager* columns, Settings* settings, TReorder* reorder, QWidget* parent)
    : QDialog(parent), ui(new Ui::TCol), m_columns(columns), m_settings(settings), m_reorder(reorder),
      m_newcol(new Tnewcol(this))
{
    ui->setupUi(this);
    setModal(true);
    TitleLimit::install(ui->TitleEdit);
    connect(ui->FieldList, &QListWidget::currentRowChanged, this, &TCol::entrySelected);
    connect(ui->TitleEdit, &QLineEdit::textChanged, this, &TCol::titleChanged);
    // The value arrives already a whole number; text that is not one never reaches this slot and
    // is handled by widthTextChanged.
    connect(ui->WidthSpin, &QSpinBox::valueChanged, this, &TCol::widthChanged);
    // The spin box reports only whole numbers; what is typed shows in its editor.
    if (auto* editor = ui->WidthSpin->findChild<QLineEdit*>())
        connect(editor, &QLineEdit::textChanged, this, &TCol::widthTextChanged);
    connect(ui->KindCombo, &QComboBox::currentIndexChanged, this, &TCol::kindChanged);
    connect(ui->AddButton, &QPushButton::clicked, this, &TCol::AjouterClick);
    connect(ui->ReorderButton, &QPushButton::clicked, this, &TCol::ReorganiserClick);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_newcol, &QDialog::accepted, this, &TCol::fieldAccepted);
    // finished fires however TReorder closes. Only a reorder started from this dialog, marked by
    // m_reordering, brings the dialog back.
    connect(m_reorder, &QDialog::finished, this, [this] {
        if (!m_reordering)
            return;
        m_reordering = false;
        show();
    });
}

TCol::~TCol()
{
    // ui is a raw pointer owned here; the widgets it names are children and go with the dialog.
    delete ui;
}

void TCol::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refilled at each show, so captions and fields changed or added since the last opening are
    // listed as they now stand.
    fillList();
    ui->FieldList->setFocus();
}

void TCol::fillList()
{
    // Reset first so that selecting row 0 below is not seen as leaving an entry whose title is
    // refused.
    m_entry = -1;
    {
        // Blocked so that clearing and refilling do not call entrySelected on rows that are
        // halfway through being built.
        const QSignalBlocker blocker(ui->FieldList);
        ui->FieldList->clear();
        for (int column = 0; column < m_columns->columnCount(); ++column)
            if (column != ColumnManager::kCaptionedColumns)
                ui->FieldList->addItem(m_columns->caption(column));
    }
    ui->FieldList->setCurrentRow(0);
    // Selecting the row it already had sends no signal.
    entrySelected(ui->FieldList->currentRow());
}

void TCol::entrySelected(int entry)
{
    if (entry < 0)
        return;
    // The check applies only when moving to another entry after one has been shown. For example, a
    // title with a character Cp1252 cannot hold, followed by a click on another entry, leaves the
    // list on the old entry and shows the refusal.
    if (m_entry >= 0 && entry != m_entry && !Cp1252::canEncode(ui->TitleEdit->text())) {
        // Back to the title being typed once the list has finished with the click or key that left it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                {
                    // Blocked so that putting the row back does not run entrySelected again.
                    const QSignalBlocker blocker(ui->FieldList);
                    ui->FieldList->setCurrentRow(m_entry);
                }
                titleRefused();
            },
            Qt::QueuedConnection);
        return;
    }
    // Set before the boxes are filled, so titleChanged writes to this entry from now on.
    m_entry = entry;
    const int column = columnOf(entry);
    // The three blockers keep the filled-in values from flowing back into the columns through
    // titleChanged, widthChanged and kindChanged.
    const QSignalBlocker titleBlocker(ui->TitleEdit);
    const QSignalBlocker widthBlocker(ui->WidthSpin);
    const QSignalBlocker kindBlocker(ui->KindCombo);
    ui->TitleEdit->setText(ui->FieldList->item(entry)->text());
    ui->WidthSpin->setValue(m_columns->columnWidth(column));
    // Entries from kStandardEntries onward are custom fields: entry 8 is custom field 0 and,
    // through columnOf, list column 9.
    const bool custom = entry >= kStandardEntries;
    ui->KindCombo->setEnabled(custom);
    // A kind beyond the four shows as Texte, the way the editor takes it; it is
    // kept until the collector picks one.
    ui->KindCombo->setCurrentIndex(
        custom ? FieldDefinitions::shownKind(m_columns->field(entry - kStandardEntries).kind) : -1);
}

bool TCol::titleRefused()
{
    // An empty refusal means the text can be encoded; any other text is the message to show.
    const QString refusal = Cp1252::refusal(ui->TitleEdit->text());
    if (refusal.isEmpty())
        return false;
    Prompter::instance().information(this, refusal);
    ui->TitleEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void TCol::titleChanged(const QString& text)
{
    // Follows m_entry rather than the current row, because the box holds that entry's title even
    // while a refused move is being undone.
    const int entry = m_entry;
    if (entry < 0)
        return;
    ui->FieldList->item(entry)->setText(text);
    // The caption shows on the list at once, even before it is known to be encodable; AjouterClick
    // and done() refuse to go on while it is not.
    m_columns->setCaption(columnOf(entry), text);
}

void TCol::widthChanged(int width)
{
    const int entry = ui->FieldList->currentRow();
    if (entry >= 0)
        m_columns->setColumnWidth(columnOf(entry), width);
}

void TCol::widthTextChanged(const QString& text)
{
    // The box keeps its last whole number, and so does the column.
    if (!WholeNumber::read(text))
        Prompter::instance().error(this, WholeNumber::error(text));
}

void TCol::kindChanged(int kind)
{
    const int entry = ui->FieldList->currentRow();
    // The standard entries have no kind. A kind of -1 means nothing is picked and is ignored.
    if (entry >= kStandardEntries && kind >= 0)
        m_columns->setKind(entry - kStandardEntries, kind);
}

void TCol::AjouterClick()
{
    // Adding a field writes every title to Columns.pmm.
    if (titleRefused())
        return;
    // kMaxEntries counts the standard entries too: with 8 standard entries, 11 custom fields fill
    // the list.
    if (ui->FieldList->count() >= kMaxEntries) {
        Prompter::instance().information(
            this, QStringLiteral("Vous n'avez plus la possibilité d'ajouter un champ."));
        return;
    }
    // Cleared so no earlier field carries over. open() returns at once, and the result comes back
    // through accepted into fieldAccepted.
    m_newcol->reset();
    m_newcol->open();
}

void TCol::fieldAccepted()
{
    const FieldDefinition field = m_newcol->field();
    QString error;
    // When ColumnManager refuses, the list is left untouched, so entries keep matching the fields.
    if (!m_columns->addField(field, &error)) {
        Prompter::instance().error(this, error);
        return;
    }
    // Added only after addField succeeds, so the entry lines up with the field just stored.
    ui->FieldList->addItem(field.title);
    Prompter::instance().information(
        this, QStringLiteral(
                  "Le nouveau champ a été créé. Pour entrer des données dans ce champ, utilisez l'onglet "
                  "\"Avancé\" de la fenêtre de création d'éléments."));
}

void TCol::ReorganiserClick()
{
    // Set before hiding so the finished handler of the reorder dialog shows this dialog again.
    m_reordering = true;
    hide();
    m_reorder->open();
}

void TCol::done(int result)
{
    // Every way out stores the titles: none leaves while one would lose a character.
    if (titleRefused())
        return;
    // A failed save is reported but does not stop the captions going to the settings or the dialog
    // closing.
    QString error;
    if (!m_columns->saveDefinitions(&error))
        Prompter::instance().error(this, error);
    // Only the first kCaptionedColumns captions go to the settings, each under a key built from
    // the column number and its caption.
    for (int column = 0; column < ColumnManager::kCaptionedColumns; ++column) {
        const QString caption = m_columns->caption(column);
        m_settings->setText(Keys::col(column, caption), caption);
    }
    QDialog::done(result);
}

#include "moc_tcol.cpp"
