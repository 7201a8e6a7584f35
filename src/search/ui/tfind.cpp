/*
 * The advanced search window holds an expression, two tick boxes and a choice of folders, with a
 * results table below that appears only once a search runs. open takes a fresh context from the
 * main window, restores the tick boxes from settings and clears the last search. search runs
 * AdvancedSearch synchronously over the chosen folders, shows progress in the status line and
 * hands the rows to SearchResultsModel. The tick boxes are written back to settings whenever the
 * program hides the window.
 */
#include "search/ui/tfind.h"

#include "common/ui/prompter.h"
#include "search/advancedsearch.h"
#include "search/searchsettings.h"
#include "search/ui/searchresultsmodel.h"
#include "store/collectionsession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

const QString Tfind::kStartText =
    QStringLiteral("Cliquez sur le bouton Rechercher pour commencer la recherche.");

namespace {

// Any stored text other than True, in any case, reads as unticked, including the False fallback.
bool storedTrue(const Settings& settings, const SettingKey& key)
{
    return settings.text(key).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QString storedText(bool checked)
{
    return checked ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Tfind::Tfind(Settings& settings, QWidget* parent) : ParentBlockingDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("find"));
    setWindowTitle(QStringLiteral("Rechercher"));
    // The window's height is its own: compact, or enlarged for the results.
    setMinimumHeight(kCompactHeight);

    auto* searchGroup = new QGroupBox(QStringLiteral("Recherche"), this);
    auto* prompt = new QLabel(QStringLiteral("Chercher l'expression :"), searchGroup);
    m_expression = new QLineEdit(searchGroup);
    m_expression->setObjectName(QStringLiteral("expression"));
    prompt->setBuddy(m_expression);
    auto* searchLayout = new QVBoxLayout(searchGroup);
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(m_expression);

    auto* parameters = new QGroupBox(QStringLiteral("Paramètres :"), this);
    m_def = new QCheckBox(QStringLiteral("&Différencier MAJ/min"), parameters);
    m_def->setObjectName(QStringLiteral("def"));
    m_exac = new QCheckBox(QStringLiteral("&Expression exacte"), parameters);
    m_exac->setObjectName(QStringLiteral("exac"));
    auto* parametersLayout = new QVBoxLayout(parameters);
    parametersLayout->addWidget(m_def);
    parametersLayout->addWidget(m_exac);

    auto* place = new QGroupBox(QStringLiteral("Emplacement :"), this);
    m_all = new QRadioButton(QStringLiteral("Dans tous les dossiers"), place);
    m_all->setObjectName(QStringLiteral("all"));
    m_selected = new QRadioButton(QStringLiteral("Dans le dossier sélectionné"), place);
    m_selected->setObjectName(QStringLiteral("selected"));
    m_only = new QRadioButton(QStringLiteral("Uniquement dans le dossier :"), place);
    m_only->setObjectName(QStringLiteral("only"));
    m_folders = new QComboBox(place);
    m_folders->setObjectName(QStringLiteral("Dirs"));
    m_all->setChecked(true);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->addWidget(m_all);
    placeLayout->addWidget(m_selected);
    auto* onlyRow = new QHBoxLayout;
    onlyRow->addWidget(m_only);
    onlyRow->addWidget(m_folders, 1);
    placeLayout->addLayout(onlyRow);

    m_searchButton = new QPushButton(QStringLiteral("&Rechercher"), this);
    m_searchButton->setObjectName(QStringLiteral("Rechercher"));
    // Enter runs the search, and the two other buttons are kept from becoming the default when
    // they take focus.
    m_searchButton->setDefault(true);
    m_newButton = new QPushButton(QStringLiteral("&Nouvelle recherche"), this);
    m_newButton->setObjectName(QStringLiteral("Nouvelle"));
    m_newButton->setAutoDefault(false);
    m_closeButton = new QPushButton(QStringLiteral("&Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("Fermer"));
    m_closeButton->setAutoDefault(false);
    m_animation = new QLabel(this);
    m_animation->setObjectName(QStringLiteral("animation"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_newButton);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_animation);
    buttons->addStretch();

    m_model = new SearchResultsModel(this);
    m_results = new QTableView(this);
    m_results->setObjectName(QStringLiteral("ListView"));
    m_results->setModel(m_model);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_results->setContextMenuPolicy(Qt::NoContextMenu);
    m_results->verticalHeader()->hide();
    // Rows are one text line high with a small margin, and without word wrap each result stays on
    // one line.
    m_results->verticalHeader()->setDefaultSectionSize(m_results->fontMetrics().height() + 4);
    m_results->setWordWrap(false);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(searchGroup);
    auto* groups = new QHBoxLayout;
    groups->addWidget(parameters);
    groups->addWidget(place, 1);
    left->addLayout(groups);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_status);
    resize(640, kCompactHeight);

    connect(m_expression, &QLineEdit::textChanged, this, &Tfind::updateSearchButton);
    // Any radio change, on or off, decides again whether the folder combo can be used.
    for (QRadioButton* button : {m_all, m_selected, m_only})
        connect(button, &QRadioButton::toggled, this, &Tfind::updateFolderList);
    connect(m_searchButton, &QPushButton::clicked, this, &Tfind::search);
    connect(m_newButton, &QPushButton::clicked, this, &Tfind::newSearch);
    // Fermer only hides the window, so it keeps its state until the next open.
    connect(m_closeButton, &QPushButton::clicked, this, &Tfind::hide);
}

void Tfind::open(const Context& context)
{
    // The context is kept for search, which reads the session and the selected folder from it.
    m_context = context;
    // The tick boxes come back from settings on every open, so changes survive only through the
    // save made when the window is hidden.
    m_def->setChecked(storedTrue(m_settings, Keys::DefChecked));
    m_exac->setChecked(storedTrue(m_settings, Keys::ExacChecked));
    // Besides clearing the expression and the rows, newSearch returns the window to its compact
    // height.
    newSearch();

    const FolderTree& tree = context.session->tree();
    m_folders->clear();
    m_folders->addItems(tree.names());
    // The combo starts on the folder at the top of the scrolled tree, or on the first folder when
    // there is none or it is out of range.
    m_folders->setCurrentIndex(context.topFolder >= 0 && context.topFolder < tree.count() ? context.topFolder
                                                                                          : 0);
    m_only->setEnabled(!tree.isEmpty());
    m_selected->setEnabled(context.selectedFolder >= 0);
    // The radio choice is kept between opens. If it now points at a disabled option, it falls back
    // to all folders.
    if (tree.isEmpty() || (m_selected->isChecked() && !m_selected->isEnabled()))
        m_all->setChecked(true);
    // Called directly, because changing the enabled states above emits no toggled signal.
    updateFolderList();

    m_model->setColumns(context.columns);
    // Widths and the hidden state copy the main list, and a zero-width column is hidden as well.
    m_results->setColumnWidth(0, kFolderColumnWidth);
    for (int c = 0; c < context.columns.size(); ++c) {
        m_results->setColumnWidth(c + 1, context.columns[c].width);
        m_results->setColumnHidden(c + 1, context.columns[c].hidden || context.columns[c].width == 0);
    }
    show();
    raise();
    activateWindow();
    m_expression->setFocus(Qt::OtherFocusReason);
}

void Tfind::newSearch()
{
    m_expression->clear();
    // setRows resets the model, which empties the table.
    m_model->setRows({});
    m_expression->setFocus(Qt::OtherFocusReason);
    m_results->hide();
    resize(width(), kCompactHeight);
    showStatus(kStartText);
    // The expression is now empty, so this disables Rechercher.
    updateSearchButton();
}

void Tfind::search()
{
    // Nothing happens without an expression or before open has provided a session.
    if (m_expression->text().isEmpty() || !m_context.session)
        return;
    const CollectionSession& session = *m_context.session;
    m_results->show();
    resize(width(), kEnlargedHeight);
    // The inputs are disabled while the search runs. The label is repainted at once because no
    // events are processed until the search ends.
    m_expression->setEnabled(false);
    m_searchButton->setEnabled(false);
    m_animation->setText(QStringLiteral("Recherche..."));
    m_animation->repaint();
    m_model->setRows({});
    QApplication::setOverrideCursor(Qt::BusyCursor);

    QList<int> folders;
    // The list is all folders in tree order, the main window's selected folder, or the combo's
    // folder. With an empty combo the list stays empty, and the search succeeds with no results.
    if (m_all->isChecked()) {
        for (int i = 0; i < session.tree().count(); ++i)
            folders << i;
    } else if (m_selected->isChecked()) {
        folders << m_context.selectedFolder;
    } else if (m_folders->currentIndex() >= 0) {
        folders << m_folders->currentIndex();
    }
    QList<AdvancedSearch::Row> rows;
    const CollectionSession::Outcome outcome =
        AdvancedSearch(m_expression->text(), m_def->isChecked(), m_exac->isChecked())
            .run(session, folders, rows, [this](const QString& folder) {
                showStatus(QStringLiteral("Recherche dans le dossier ") + folder);
                // The search does not yield: the status is drawn at once.
                m_status->repaint();
            });
    // Rows are shown even when a folder fails, so the results found before it stay visible.
    m_model->setRows(std::move(rows));
    QApplication::restoreOverrideCursor();
    m_searchButton->setEnabled(true);
    m_expression->setEnabled(true);
    m_animation->clear();
    // On an error, the status keeps the name of the folder that was being searched.
    if (!outcome.done) {
        Prompter::instance().error(this, outcome.text);
        return;
    }
    showStatus(QStringLiteral("Recherche terminée. ") + QString::number(m_model->rowCount()) +
               QStringLiteral(" Résultat(s) trouvé(s)."));
    updateSearchButton();
}

void Tfind::hideEvent(QHideEvent* event)
{
    // Only hides made by the program, such as Fermer, save the boxes. Hides from the window
    // system, such as minimizing, save nothing.
    if (!event->spontaneous()) {
        m_settings.setText(Keys::ExacChecked, storedText(m_exac->isChecked()));
        m_settings.setText(Keys::DefChecked, storedText(m_def->isChecked()));
        // The form version is always written as its default value.
        m_settings.setText(Keys::SearchFormVersion, Keys::SearchFormVersion.fallback);
        m_settings.sync();
    }
    ParentBlockingDialog::hideEvent(event);
}

void Tfind::updateFolderList()
{
    // The combo is usable only when its own option is both chosen and enabled.
    m_folders->setEnabled(m_only->isChecked() && m_only->isEnabled());
}

void Tfind::updateSearchButton()
{
    m_searchButton->setEnabled(!m_expression->text().isEmpty());
}

void Tfind::showStatus(const QString& text)
{
    m_status->setText(text);
}

#include "moc_tfind.cpp"
