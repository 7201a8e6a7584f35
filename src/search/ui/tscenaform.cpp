/*
 * Builds a modal dialog where the user ticks collection folders, picks a scenario, fills in the
 * parameters that scenario needs and asks for one computed result. open() must come first: it
 * loads the session's folder names, all ticked, and stores the field names and currency, and
 * calculate() does nothing without a session. Every input is wired either to changed(), which
 * clears the shown result and re-enables Calculer, or only to re-enabling Calculer. calculate()
 * gathers all the parameter widgets into Scenarios::Parameters and hands them, with the ticked
 * folder indices, to Scenarios::run. On success it shows the text and disables Calculer until
 * something changes.
 */
#include "search/ui/tscenaform.h"

#include "common/ui/prompter.h"
#include "search/scenarios.h"
#include "search/ui/amountspinbox.h"
#include "store/collectionsession.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

// Shown whenever no result is current: at construction, after resetResult(), and after any
// non-spontaneous hide.
const QString TScenaform::kNoResult = QStringLiteral("Cliquez sur calculer pour avoir le résultat.");
const QString TScenaform::kNoParameters = QStringLiteral("Pas de paramètres à définir.");

namespace {

// Pages of the parameter stack. The constructor inserts each page at its enumerator's index in
// this order, so these values double as QStackedWidget indices.
enum Page
{
    ValuePage,
    NoParameterPage,
    AmountPage,
    YearsPage,
};

// scenario is the combo's current index. Only three scenarios have inputs, and every other index
// gets the no-parameter label. For example, Scenarios::AboveValue maps to AmountPage, index 2.
Page pageOf(int scenario)
{
    switch (scenario) {
    case Scenarios::ValueCount:
        return ValuePage;
    case Scenarios::AboveValue:
        return AmountPage;
    case Scenarios::YearRange:
        return YearsPage;
    default:
        return NoParameterPage;
    }
}

QSpinBox* yearBox(QWidget* parent, const char* name, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range is set before the value. QSpinBox starts at 0..99, so setting 2000 first would
    // clamp it to 99.
    box->setRange(1, 9999);
    box->setValue(value);
    return box;
}

} // namespace

TScenaform::TScenaform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Scenaform"));
    setWindowTitle(QStringLiteral("Scénarios"));
    setModal(true);

    auto* place = new QGroupBox(QStringLiteral("Emplacement"), this);
    auto* instruction =
        new QLabel(QStringLiteral("Cochez les dossiers de collection à inclure dans le calcul du "
                                  "résultat. Si vous souhaitez inclure toute la collection "
                                  "cliquez sur Sélectionner tout."),
                   place);
    instruction->setWordWrap(true);
    // Checkable folder items. open() fills them, and a row's position is the folder index that
    // tickedFolders() reports.
    m_folders = new QListWidget(place);
    m_folders->setObjectName(QStringLiteral("CheckListBox1"));
    m_selectAll = new QPushButton(QStringLiteral("Sélectionner tout"), place);
    m_selectAll->setObjectName(QStringLiteral("SelectAll"));
    // Not auto-default, so Enter keeps triggering the default Calculer button even while one of
    // these has focus.
    m_selectAll->setAutoDefault(false);
    m_selectNone = new QPushButton(QStringLiteral("Désélectionner tout"), place);
    m_selectNone->setObjectName(QStringLiteral("SelectNone"));
    m_selectNone->setAutoDefault(false);
    auto* placeButtons = new QHBoxLayout;
    placeButtons->addWidget(m_selectAll);
    placeButtons->addWidget(m_selectNone);
    placeButtons->addStretch();
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->addWidget(instruction);
    placeLayout->addWidget(m_folders, 1);
    placeLayout->addLayout(placeButtons);

    auto* scenarioGroup = new QGroupBox(QStringLiteral("Scénario"), this);
    m_scenarios = new QComboBox(scenarioGroup);
    m_scenarios->setObjectName(QStringLiteral("Scenario"));
    // The combo's index is what pageOf and Scenarios::run receive, so a title's position in
    // titles() is its scenario number.
    m_scenarios->addItems(Scenarios::titles());
    auto* scenarioLayout = new QVBoxLayout(scenarioGroup);
    scenarioLayout->addWidget(m_scenarios);

    auto* parameters = new QGroupBox(QStringLiteral("Paramètres"), this);
    m_pages = new QStackedWidget(parameters);
    auto* valuePage = new QWidget(m_pages);
    // Filled from m_fieldNames in showParameters(), not here.
    m_fields = new QComboBox(valuePage);
    m_fields->setObjectName(QStringLiteral("X"));
    m_value = new QLineEdit(valuePage);
    m_value->setObjectName(QStringLiteral("Y"));
    auto* valueForm = new QFormLayout(valuePage);
    valueForm->addRow(QStringLiteral("X ="), m_fields);
    valueForm->addRow(QStringLiteral("Y ="), m_value);
    auto* none = new QLabel(kNoParameters, m_pages);
    none->setObjectName(QStringLiteral("NoParameters"));
    auto* amountPage = new QWidget(m_pages);
    m_amount = new AmountSpinBox(amountPage);
    m_amount->setObjectName(QStringLiteral("Amount"));
    auto* amountForm = new QFormLayout(amountPage);
    amountForm->addRow(QStringLiteral("X ="), m_amount);
    auto* yearsPage = new QWidget(m_pages);
    // Initial years only. open() never touches these boxes, so user values persist between
    // openings.
    m_from = yearBox(yearsPage, "YearX", 2000);
    m_to = yearBox(yearsPage, "YearY", 2007);
    auto* yearsForm = new QFormLayout(yearsPage);
    yearsForm->addRow(QStringLiteral("X ="), m_from);
    yearsForm->addRow(QStringLiteral("Y ="), m_to);
    // Inserted in enum order so that index and page agree.
    m_pages->insertWidget(ValuePage, valuePage);
    m_pages->insertWidget(NoParameterPage, none);
    m_pages->insertWidget(AmountPage, amountPage);
    m_pages->insertWidget(YearsPage, yearsPage);
    auto* parametersLayout = new QVBoxLayout(parameters);
    parametersLayout->addWidget(m_pages);

    auto* results = new QGroupBox(QStringLiteral("Résultats"), this);
    // Rich text, because calculate() turns carriage returns into <br>.
    m_result = new QLabel(kNoResult, results);
    m_result->setObjectName(QStringLiteral("Result"));
    m_result->setTextFormat(Qt::RichText);
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setWordWrap(true);
    // At least three text lines tall, so a short result does not make the layout jump.
    m_result->setMinimumHeight(m_result->fontMetrics().height() * 3);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(m_result);

    m_calculate = new QPushButton(QStringLiteral("&Calculer"), this);
    m_calculate->setObjectName(QStringLiteral("Calculer"));
    // Default button: Enter in any field runs calculate().
    m_calculate->setDefault(true);
    QFont bold = m_calculate->font();
    bold.setBold(true);
    m_calculate->setFont(bold);
    m_close = new QPushButton(QStringLiteral("Fermer"), this);
    m_close->setObjectName(QStringLiteral("Fermer"));
    m_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_close);

    auto* right = new QVBoxLayout;
    right->addWidget(scenarioGroup);
    right->addWidget(parameters);
    right->addWidget(results, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(place, 2);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(720, 400);

    // A new scenario switches the parameter page first, which may refill the field list, and then
    // discards the old result.
    connect(m_scenarios, &QComboBox::currentIndexChanged, this, [this] {
        showParameters();
        changed();
    });
    // itemChanged fires on each tick or untick. open() blocks it while filling, so loading does
    // not call changed() once per folder.
    connect(m_folders, &QListWidget::itemChanged, this, &TScenaform::changed);
    // Each setCheckState also emits itemChanged and so calls changed(). The final call still
    // resets the result when the list is empty.
    connect(m_selectAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_folders->count(); ++i)
            m_folders->item(i)->setCheckState(Qt::Checked);
        changed();
    });
    connect(m_selectNone, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_folders->count(); ++i)
            m_folders->item(i)->setCheckState(Qt::Unchecked);
        changed();
    });
    connect(m_fields, &QComboBox::currentIndexChanged, this, &TScenaform::changed);
    connect(m_value, &QLineEdit::textChanged, this, &TScenaform::changed);
    // The amount and the years leave the result on screen.
    for (QAbstractSpinBox* box :
         {static_cast<QAbstractSpinBox*>(m_amount), static_cast<QAbstractSpinBox*>(m_from),
          static_cast<QAbstractSpinBox*>(m_to)})
        connect(box, &QAbstractSpinBox::editingFinished, this, [this] { m_calculate->setEnabled(true); });
    // Each step of a spin box re-enables Calculer too, not only the end of editing, so a new value
    // can be calculated while the old result stays on screen.
    connect(m_amount, &QDoubleSpinBox::valueChanged, this, [this] { m_calculate->setEnabled(true); });
    connect(m_from, &QSpinBox::valueChanged, this, [this] { m_calculate->setEnabled(true); });
    connect(m_to, &QSpinBox::valueChanged, this, [this] { m_calculate->setEnabled(true); });
    connect(m_calculate, &QPushButton::clicked, this, &TScenaform::calculate);
    // Fermer rejects, which hides the dialog non-spontaneously, so hideEvent clears the result.
    connect(m_close, &QPushButton::clicked, this, &TScenaform::reject);
}

// Stores a pointer to session, so the session must stay alive while the dialog is open. The folder
// list is rebuilt from scratch at each opening, with every folder ticked.
void TScenaform::open(const CollectionSession& session, const QStringList& fieldNames,
                      const QString& currency)
{
    m_session = &session;
    m_fieldNames = fieldNames;
    m_currency = currency;
    {
        const QSignalBlocker blocker(m_folders);
        m_folders->clear();
        // List rows follow the order of tree().names(), so a ticked row's index is that name's
        // position.
        for (const QString& name : session.tree().names()) {
            auto* item = new QListWidgetItem(name, m_folders);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    m_amount->setCurrency(currency);
    // Refreshes the field combo from the new field names when the current scenario is ValueCount.
    showParameters();
    resetResult();
    m_calculate->setEnabled(true);
    // QDialog::open() shows the dialog window-modal and returns at once. Focus is given afterwards
    // so that it lands on a visible button.
    QDialog::open();
    m_calculate->setFocus(Qt::OtherFocusReason);
}

// Picks the page for the current scenario. For ValueCount it rebuilds the field combo, so each
// switch to that scenario reselects the first field (or none when the list is empty). The rebuild
// is signal-blocked so it does not call changed() a second time.
void TScenaform::showParameters()
{
    const int scenario = m_scenarios->currentIndex();
    m_pages->setCurrentIndex(pageOf(scenario));
    if (scenario == Scenarios::ValueCount) {
        const QSignalBlocker blocker(m_fields);
        m_fields->clear();
        m_fields->addItems(m_fieldNames);
        m_fields->setCurrentIndex(m_fields->count() > 0 ? 0 : -1);
    }
}

// Any edit that can alter the answer makes the shown result stale.
void TScenaform::changed()
{
    m_calculate->setEnabled(true);
    resetResult();
}

// Clears both the raw text exposed by resultText() and the label.
void TScenaform::resetResult()
{
    m_resultText.clear();
    m_result->setText(kNoResult);
}

// Indices in list order. The result is empty when nothing is ticked, and Scenarios::run still
// receives that empty list.
QList<int> TScenaform::tickedFolders() const
{
    QList<int> ticked;
    for (int i = 0; i < m_folders->count(); ++i)
        if (m_folders->item(i)->checkState() == Qt::Checked)
            ticked << i;
    return ticked;
}

void TScenaform::calculate()
{
    // Nothing to compute before the first open().
    if (!m_session)
        return;
    // Every parameter is read whatever the scenario; the chosen scenario takes what it needs.
    Scenarios::Parameters parameters;
    // An empty field combo gives index -1, clamped here to 0.
    parameters.field = qMax(0, m_fields->currentIndex());
    parameters.fieldName = m_fields->currentText();
    parameters.y = m_value->text();
    parameters.amount = m_amount->value();
    parameters.amountText = m_amount->text();
    parameters.from = m_from->value();
    parameters.to = m_to->value();
    parameters.currency = m_currency;

    QString text;
    // Wait cursor only around the run; restoreOverrideCursor is reached on every path because
    // run's outcome is handled afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CollectionSession::Outcome outcome =
        Scenarios::run(m_scenarios->currentIndex(), *m_session, tickedFolders(), parameters, &text);
    QApplication::restoreOverrideCursor();
    // On failure the previous label and the enabled state of Calculer are left untouched. An
    // information outcome also moves focus to the Y box.
    if (!outcome.done) {
        if (outcome.kind == CollectionSession::Outcome::Kind::Information) {
            Prompter::instance().information(this, outcome.text);
            m_value->setFocus(Qt::OtherFocusReason);
        } else {
            Prompter::instance().error(this, outcome.text);
        }
        return;
    }
    m_resultText = text;
    // The label gets a copy with each \r turned into <br>; m_resultText keeps the text as built.
    m_result->setText(QString(text).replace(u'\r', QStringLiteral("<br>")));
    // Stays disabled until changed() or a spin box edit re-enables it.
    m_calculate->setEnabled(false);
}

void TScenaform::hideEvent(QHideEvent* event)
{
    // Spontaneous hides, such as minimising, keep the result. Hides caused by reject() or hide()
    // reset it so the next opening starts blank.
    if (!event->spontaneous()) {
        m_calculate->setEnabled(true);
        resetResult();
    }
    QDialog::hideEvent(event);
}

#include "moc_tscenaform.cpp"
