/*
 * Shows the editor for one rule and turns what is chosen in it back into a DisplayRule. createRule
 * and modifyRule fill the form; edit shows it modally and builds the result from a copy of the
 * rule given. OKClick keeps the window open until RuleInput::check finds nothing wrong. The
 * condition and action radio buttons live in button groups whose ids are the numbers the rules
 * file holds, and hiding the window stores its place for the next opening.
 */
#include "rules/ui/tlawsform.h"

#include "common/ui/colorbutton.h"
#include "common/ui/prompter.h"
#include "rules/ruleeditorkeys.h"
#include "rules/ruleinput.h"
#include "rules/ui/colorpalette.h"
#include "store/colortext.h"
#include "store/settings.h"
#include "store/wholenumber.h"
#include "ui_tlawsform.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

// The label of the value box for each condition; empty for those without a value.
const char* const kValueLabels[RuleCondition::Count] = {
    "Type de l'élément :",
    "Cote supérieure à :",
    "Cote inférieure à :",
    "Pays de l'élément :",
    "Etat de l'élément :",
    "Année de l'élément :",
    "",
    "",
    "Element à acheter qui coûte plus de :",
    "Année ancienne que :",
    "Année récente que :",
    "Pays :",
    "Quantité inférieure à :",
    "Quantité supérieure à :",
};

bool usesColour(int action)
{
    return action == RuleAction::TextColour || action == RuleAction::Background;
}

// An index the rules file holds, or -1 when it names no entry of the list.
int indexIn(const QString& text, int count, bool* readable)
{
    // "12" with 14 entries gives 12; "20" gives -1 but counts as readable; text that is no whole
    // number gives -1 and is unreadable.
    const std::optional<int> index = WholeNumber::read(text);
    *readable = index.has_value();
    return index && *index >= 0 && *index < count ? *index : -1;
}

} // namespace

Tlawsform::Tlawsform(Settings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tlawsform>()), m_settings(settings),
      m_conditions(new QButtonGroup(this)), m_actions(new QButtonGroup(this)),
      m_palette(new ColorPalette(this))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The form's buttons are found by name, Condition0 to Condition13 and Action0 to Action5, so
    // each button's id equals the number its rule keeps.
    for (int i = 0; i < RuleCondition::Count; ++i)
        m_conditions->addButton(findChild<QRadioButton*>(QStringLiteral("Condition%1").arg(i)), i);
    for (int i = 0; i < RuleAction::Count; ++i)
        m_actions->addButton(findChild<QRadioButton*>(QStringLiteral("Action%1").arg(i)), i);
    check(m_conditions, 0);
    check(m_actions, 0);

    // idToggled also fires for the button being switched off; only the one switched on refreshes
    // the form.
    connect(m_conditions, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ConditionsClick();
    });
    connect(m_actions, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ActionsClick();
    });
    connect(ui->OK, &QPushButton::clicked, this, &Tlawsform::OKClick);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);

    // The button itself drops the palette down; "..." opens the colour dialog.
    disconnect(ui->Couleur, &QPushButton::clicked, ui->Couleur, &ColorButton::choose);
    connect(ui->Couleur, &QPushButton::clicked, this, [this] { m_palette->popUp(ui->Couleur); });
    connect(m_palette, &ColorPalette::picked, this, &Tlawsform::showColour);
    connect(ui->AutreCouleur, &QPushButton::clicked, ui->Couleur, &ColorButton::choose);
    connect(ui->Couleur, &ColorButton::colorChanged, this,
            [this](const QColor& colour) { m_colour = ColorText::fromColor(colour); });
    showColour(m_colour);
    ConditionsClick();
    ActionsClick();
}

Tlawsform::~Tlawsform() = default;

int Tlawsform::condition() const
{
    return m_conditions->checkedId();
}

int Tlawsform::action() const
{
    return m_actions->checkedId();
}

// id -1 leaves no entry chosen.
void Tlawsform::check(QButtonGroup* group, int id)
{
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = group->checkedButton()) {
        // An exclusive group never lets its checked button be switched off, so exclusivity is
        // lifted around the uncheck; afterwards checkedId() gives -1.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

void Tlawsform::showColour(quint32 colour)
{
    m_colour = colour;
    // Blocking colorChanged keeps m_colour the value given, not one converted back from the colour
    // shown.
    const QSignalBlocker blocker(ui->Couleur);
    ui->Couleur->setColor(ColorText::toColor(colour, palette()));
}

void Tlawsform::ConditionsClick()
{
    const int c = condition();
    const bool value = RuleInput::needsValue(c);
    ui->ValueRow->setVisible(value);
    ui->NoConditionParams->setVisible(!value);
    // Only an in-range condition needs a value, so the label table is never read with -1.
    if (value)
        ui->ValueLabel->setText(QString::fromUtf8(kValueLabels[c]));
}

void Tlawsform::ActionsClick()
{
    const bool colour = usesColour(action());
    ui->ColourRow->setVisible(colour);
    ui->NoActionParams->setVisible(!colour);
}

std::optional<DisplayRule> Tlawsform::createRule(const QStringList& names)
{
    m_mode = Mode::New;
    m_names = names;
    m_ownName.reset();
    check(m_conditions, RuleCondition::TypeIs);
    check(m_actions, RuleAction::TextColour);
    ui->Valeur->clear();
    ui->Nom->setText(RuleInput::proposedName(int(names.size())));
    return edit(DisplayRule{});
}

std::optional<DisplayRule> Tlawsform::modifyRule(const DisplayRule& rule, const QStringList& names)
{
    bool conditionReadable = false;
    bool actionReadable = false;
    // An index that reads but falls outside its list leaves no button checked, and edit then keeps
    // the file's text.
    const int c = indexIn(rule.condition, RuleCondition::Count, &conditionReadable);
    const int a = indexIn(rule.action, RuleAction::Count, &actionReadable);
    const std::optional<quint32> colour = ColorText::parse(rule.colour);
    const QString unreadable = !conditionReadable ? rule.condition
                               : !actionReadable  ? rule.action
                               : !colour          ? rule.colour
                                                  : QString();
    // The first unreadable text, condition before action before colour, is reported and the editor
    // is not opened.
    if (!conditionReadable || !actionReadable || !colour) {
        Prompter::instance().error(parentWidget(), WholeNumber::error(unreadable));
        return std::nullopt;
    }
    m_mode = Mode::Modify;
    m_names = names;
    m_ownName = rule.name;
    check(m_conditions, c);
    check(m_actions, a);
    ui->Valeur->setText(rule.value);
    showColour(*colour);
    ui->Nom->setText(rule.name);
    return edit(rule);
}

std::optional<DisplayRule> Tlawsform::edit(const DisplayRule& base)
{
    placeOnScreen();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Starting from base keeps the fields the form does not show, such as the indexes and the
    // extra values.
    DisplayRule rule = base;
    rule.name = ui->Nom->text();
    // An entry the file named outside the lists stays as it was unless one is chosen.
    if (condition() >= 0)
        rule.condition = QString::number(condition());
    if (action() >= 0)
        rule.action = QString::number(action());
    const bool photo = condition() == RuleCondition::HasPhoto || condition() == RuleCondition::NoPhoto;
    rule.value = photo ? QString() : ui->Valeur->text();
    // The colour is written whatever the action, so a rule without a colour action still keeps
    // one.
    rule.colour = ColorText::format(m_colour);
    return rule;
}

void Tlawsform::OKClick()
{
    // Trimming in the boxes means edit later reads the trimmed text too.
    ui->Valeur->setText(ui->Valeur->text().trimmed());
    ui->Nom->setText(ui->Nom->text().trimmed());
    const std::optional<RuleInput::Problem> problem =
        RuleInput::check(condition(), ui->Valeur->text(), ui->Nom->text(), m_names, m_ownName);
    if (!problem) {
        accept();
        return;
    }
    // The window stays open, with the faulty box focused.
    Prompter::instance().information(this, problem->message);
    QLineEdit* box = problem->field == RuleInput::Field::Value ? ui->Valeur : ui->Nom;
    box->setFocus(Qt::OtherFocusReason);
}

// The place the editor had when it last closed, else the middle of the main window.
void Tlawsform::placeOnScreen()
{
    adjustSize();
    const std::optional<int> left = WholeNumber::read(m_settings.text(Keys::Form2Left));
    const std::optional<int> top = WholeNumber::read(m_settings.text(Keys::Form2Top));
    // Both numbers must read; if either is missing, the editor is centred instead.
    if (left && top) {
        move(*left, *top);
        return;
    }
    QWidget* main = parentWidget();
    // Walks up to the top-level window; with a frame centre at (500, 400) and a 300 by 200 editor,
    // it moves to (350, 300).
    while (main && main->parentWidget())
        main = main->parentWidget();
    if (main)
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void Tlawsform::showEvent(QShowEvent* event)
{
    // Only a show made by the program, as exec does, refreshes the rows and focuses the chosen
    // condition, or the first one when none is chosen.
    if (!event->spontaneous()) {
        ConditionsClick();
        ActionsClick();
        QAbstractButton* chosen = m_conditions->checkedButton();
        (chosen ? chosen : m_conditions->button(0))->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

void Tlawsform::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        // The place saved here is what placeOnScreen reads next time; mode and own name go back to
        // a new rule's.
        m_settings.setNumber(Keys::Form2Left, pos().x());
        m_settings.setNumber(Keys::Form2Top, pos().y());
        m_settings.setText(Keys::Form2FormVersion, Keys::Form2FormVersion.fallback);
        m_mode = Mode::New;
        m_ownName.reset();
    }
    QDialog::hideEvent(event);
}

#include "moc_tlawsform.cpp"
