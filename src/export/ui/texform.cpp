/*
 * Dialog that lists a ShownList's offered export columns as check boxes and returns the ticked
 * ones. fill builds the entries and m_columns together, so entry i stands for m_columns[i]. run
 * shows the dialog modally and returns m_chosen, which only OKClick sets.
 */
#include "export/ui/texform.h"

#include "common/ui/prompter.h"
#include "export/spreadsheetwriter.h"
#include "store/shownlist.h"
#include "ui_texform.h"

#include <QListWidgetItem>

TExForm::TExForm(Prompter& prompter, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TExForm>()), m_prompter(prompter)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->OK, &QPushButton::clicked, this, &TExForm::OKClick);
    connect(ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TExForm::~TExForm()
{
    // Cuts every child's connections to this dialog first, so no child signal reaches the dialog's
    // slots while it is being torn down.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TExForm::fill(const ShownList& list)
{
    m_columns = SpreadsheetWriter::offeredColumns(list);
    ui->fields->clear();
    for (int column : m_columns) {
        auto* entry = new QListWidgetItem(list.caption(column), ui->fields);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Checked);
    }
    ui->fields->setCurrentRow(0);
    ui->fields->setFocus();
}

std::optional<QList<int>> TExForm::run()
{
    // Cleared so that a dialog reused after an earlier OK returns nothing when this run is
    // cancelled.
    m_chosen.reset();
    adjustSize();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    exec();
    return m_chosen;
}

void TExForm::OKClick()
{
    QList<int> chosen;
    for (int i = 0; i < ui->fields->count(); ++i)
        if (ui->fields->item(i)->checkState() == Qt::Checked)
            chosen.append(m_columns.at(i));
    // Keeps the dialog open on an empty choice, so run never returns an empty list.
    if (chosen.isEmpty()) {
        m_prompter.information(this, QStringLiteral("Please, select at least one field."));
        return;
    }
    m_chosen = std::move(chosen);
    accept();
}

#include "moc_texform.cpp"
