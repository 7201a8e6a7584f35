/*
 * Builds the to-buy pane's context menu and header sorting, and routes create, modify and delete
 * through one TNewbuy dialog and the entry model. Each change that reaches the model emits
 * entriesChanged; a cancelled dialog or a refused confirmation leaves the model as it was and
 * emits nothing. The currency callback is called at each dialog opening, so a changed symbol shows
 * from the next opening on.
 */
#include "mainwindow/ui/buypane.h"

#include "common/ui/prompter.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/ui/tnewbuy.h"
#include "store/itemvalues.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyle>

BuyPane::BuyPane(std::function<QString()> currency, QWidget* dialogParent, QWidget* parent)
    : EntryPane(QStringLiteral("Lvs"), BuyEntry::captions(), parent), m_currency(std::move(currency)),
      m_dialog(new TNewbuy(dialogParent))
{
    // Model columns sit one past the BuyValue indexes, so Quantite is shown in column Quantite +
    // 1.
    constexpr int quantityColumn = BuyValue::Quantite + 1;
    constexpr int remarksColumn = BuyValue::Remarques + 1;
    m_model->setRightAligned(quantityColumn);
    m_model->setSortIcons(style()->standardIcon(QStyle::SP_ArrowUp),
                          style()->standardIcon(QStyle::SP_ArrowDown));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setSectionsClickable(true);
    // Remarques is kept with the entry but never shown.
    setColumnHidden(remarksColumn, true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &BuyPane::LvsColumnClick);
    connect(this, &QAbstractItemView::doubleClicked, this, &BuyPane::modify);

    m_popup->setObjectName(QStringLiteral("Lvspopmn"));
    QAction* create = addMenuAction(m_popup, QStringLiteral("Creer3"), QStringLiteral("&Créer..."),
                                    QStringLiteral("Ajoute un élément à la liste À acheter"));
    QAction* modify = addMenuAction(m_popup, QStringLiteral("Modifier3"), QStringLiteral("&Modifier..."),
                                    QStringLiteral("Modifie l'élément sélectionné"));
    QAction* remove = addMenuAction(m_popup, QStringLiteral("Supprimer3"), QStringLiteral("Su&pprimer..."),
                                    QStringLiteral("Supprime les éléments sélectionnés"));
    m_popup->addSeparator();
    QAction* all =
        addMenuAction(m_popup, QStringLiteral("Selectionnertout3"), QStringLiteral("&Séléctionner tout"),
                      QStringLiteral("Sélectionne tous les éléments de la liste"));
    connect(create, &QAction::triggered, this, &BuyPane::create);
    connect(modify, &QAction::triggered, this, &BuyPane::modify);
    connect(remove, &QAction::triggered, this, &BuyPane::deleteSelected);
    connect(all, &QAction::triggered, this, &QAbstractItemView::selectAll);
    // Modify and delete are enabled only when at least one entry is selected, checked again each
    // time the menu opens.
    connect(m_popup, &QMenu::aboutToShow, this, [this, modify, remove] {
        const bool any = !selectedEntries().isEmpty();
        modify->setEnabled(any);
        remove->setEnabled(any);
    });
}

void BuyPane::create()
{
    // Only a result the dialog actually returns is appended; an empty one leaves the list as it
    // is.
    if (const auto entry = m_dialog->create(m_currency())) {
        m_model->appendEntry(*entry);
        emit entriesChanged();
    }
}

void BuyPane::modify()
{
    const QList<int> rows = selectedEntries();
    if (rows.isEmpty())
        return;
    const int current = currentIndex().row();
    // With rows 2 and 5 selected and the current row 5, row 5 is edited; with the current row 3,
    // the first listed selected row, 2, is edited.
    const int row = rows.contains(current) ? current : rows.first();
    if (const auto entry = m_dialog->modify(m_model->entries().at(row), m_currency())) {
        m_model->replaceEntry(row, *entry);
        emit entriesChanged();
    }
}

void BuyPane::deleteSelected()
{
    const QList<int> rows = selectedEntries();
    if (rows.isEmpty())
        return;
    // One selected entry gets the singular question, two or more the plural one.
    const QString question =
        rows.size() < 2 ? QStringLiteral("Êtes-vous sûr de vouloir supprimer l'élément sélectionné ?")
                        : QStringLiteral("Êtes-vous sûr de vouloir supprimer les éléments sélectionnés ?");
    if (!Prompter::instance().confirm(this, question))
        return;
    m_model->removeEntries(rows);
    emit entriesChanged();
}

void BuyPane::LvsColumnClick(int column)
{
    // A click on the column already sorted flips the direction; a click on another column keeps
    // the current direction.
    bool ascending = m_model->sortAscending();
    if (column == m_model->sortColumn())
        ascending = !ascending;
    m_model->sortByColumn(column, ascending);
}

#include "moc_buypane.cpp"
