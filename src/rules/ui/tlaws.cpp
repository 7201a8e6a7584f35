/*
 * Runs the rules window: run reloads the rules unless the last write for that collection failed,
 * fills the list, waits for the window to close, then writes the rules back. The list rows stay in
 * step with the rules' indices, because each command changes both at the same place.
 */
#include "rules/ui/tlaws.h"

#include "common/ui/prompter.h"
#include "rules/displayrules.h"
#include "rules/ui/tlawsform.h"
#include "ui_tlaws.h"

TLaws::TLaws(DisplayRules& rules, Settings& settings, std::function<QString()> dataPath, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TLaws>()), m_rules(rules), m_dataPath(std::move(dataPath)),
      m_editor(new Tlawsform(settings, this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // uic drops carriage returns; the text has always had them before its line feeds.
    ui->Explication->setText(ui->Explication->text().replace(u'\n', QStringLiteral("\r\n")));
    connect(ui->Nouvelle, &QPushButton::clicked, this, &TLaws::NouvelleClick);
    connect(ui->Modifier, &QPushButton::clicked, this, &TLaws::ModifierClick);
    connect(ui->Supprimer, &QPushButton::clicked, this, &TLaws::SupprimerClick);
    connect(ui->Fermer, &QPushButton::clicked, this, &QDialog::accept);
}

TLaws::~TLaws() = default;

void TLaws::run()
{
    const QString dataPath = m_dataPath();
    // After a failed write the rules in memory are kept, so the collector's changes come back on
    // the next opening.
    if (dataPath != m_unsavedPath) {
        QString error;
        // A damaged file stays as it is: nothing is shown, so nothing is written over it.
        if (m_rules.load(dataPath, &error) == ListFile::LoadStatus::Failed) {
            Prompter::instance().error(parentWidget(), error);
            return;
        }
    }
    FormShow();
    exec();
    // Reached however exec ended, by Fermer or by Escape, so every close writes.
    FormClose(dataPath);
}

void TLaws::FormShow()
{
    ui->Regles->clear();
    ui->Regles->addItems(m_rules.names());
    if (m_rules.count() > 0)
        ui->Regles->setCurrentRow(0);
    ui->Regles->setFocus(Qt::OtherFocusReason);
}

void TLaws::FormClose(const QString& dataPath)
{
    QString error;
    // The session's saver when one is set, else the file directly; a failure records this
    // collection so the next run skips the reload.
    if (m_saver ? m_saver(m_rules, &error) : m_rules.save(dataPath, &error)) {
        m_unsavedPath.clear();
    } else {
        m_unsavedPath = dataPath;
        Prompter::instance().error(parentWidget(), error);
    }
    emit rulesSaved();
}

int TLaws::selectedRule() const
{
    const QList<QListWidgetItem*> selected = ui->Regles->selectedItems();
    // -1 when nothing is selected; otherwise the row, which is also the rule's index.
    return selected.isEmpty() ? -1 : ui->Regles->row(selected.first());
}

void TLaws::NouvelleClick()
{
    const std::optional<DisplayRule> rule = m_editor->createRule(m_rules.names());
    if (!rule)
        return;
    m_rules.append(*rule);
    ui->Regles->addItem(rule->name);
}

void TLaws::ModifierClick()
{
    const int i = selectedRule();
    if (i < 0)
        return;
    const std::optional<DisplayRule> rule = m_editor->modifyRule(m_rules.at(i), m_rules.names());
    if (!rule)
        return;
    m_rules.replace(i, *rule);
    ui->Regles->item(i)->setText(rule->name);
}

void TLaws::SupprimerClick()
{
    const int i = selectedRule();
    if (i < 0)
        return;
    if (!Prompter::instance().confirm(this,
                                      QStringLiteral("Êtes-vous sûr de vouloir supprimer cette règle ?")))
        return;
    m_rules.remove(i);
    // takeItem hands the item over, so it is deleted here to keep rows and rules the same length.
    delete ui->Regles->takeItem(i);
}

#include "moc_tlaws.cpp"
