/*
 * Builds the folders pane from a title bar and a FolderTreeWidget and keeps the widget's items in
 * step with a FolderTree. fill rebuilds every item from the folders' depths and carries each
 * branch's open state over by name. The other methods convert between pre-order folder indexes and
 * items through the tree widget. A change of current item is passed on as currentFolderChanged.
 * Unless the manual callback answers true or is unset, it also opens the new folder and closes the
 * old one once the click is over.
 */
#include "mainwindow/ui/folderpane.h"

#include "mainwindow/ui/entrypane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/panetitlebar.h"
#include "store/foldertree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

FolderPane::FolderPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelDossiers"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new PaneTitleBar(QStringLiteral("Dossiers"), QStringLiteral("FermerDossiers"),
                                 QStringLiteral("Ferme le volet des dossiers"), this);
    connect(bar, &PaneTitleBar::closeClicked, this, &FolderPane::closeRequested);
    layout->addWidget(bar);
    m_tree = new FolderTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    keepSelectionVisibleWithoutFocus(m_tree);
    layout->addWidget(m_tree, 1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                // An unset m_manual behaves like manual expansion: nothing is opened or closed
                // automatically.
                if (m_manual && !m_manual() && current) {
                    bool ancestor = false;
                    // previous stays open when it is an ancestor of current, so picking a
                    // sub-folder leaves its parent's branch open.
                    for (QTreeWidgetItem* p = current->parent(); p && !ancestor; p = p->parent())
                        ancestor = p == previous;
                    const QString closing = previous && !ancestor ? previous->text(0) : QString();
                    const QString opening = current->text(0);
                    // Once the click is over: rows moving under the pointer
                    // between press and release would lose the folder clicked.
                    QMetaObject::invokeMethod(
                        this,
                        [this, closing, opening] {
                            // The queued call finds folders by name, which fill treats as unique,
                            // so it needs none of the items captured at the time of the click.
                            for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
                                if (!closing.isEmpty() && (*it)->text(0) == closing)
                                    (*it)->setExpanded(false);
                                if ((*it)->text(0) == opening)
                                    (*it)->setExpanded(true);
                            }
                        },
                        Qt::QueuedConnection);
                }
                emit currentFolderChanged();
            });
}

int FolderPane::topFolder() const
{
    // itemAt works in viewport coordinates, so (0, 0) is the first row visible at the top at the
    // current scroll position.
    QTreeWidgetItem* top = m_tree->itemAt(0, 0);
    return top ? m_tree->indexOfFolder(top) : -1;
}

void FolderPane::rename(int index, const QString& name)
{
    if (QTreeWidgetItem* item = m_tree->folderAt(index))
        item->setText(0, name);
}

void FolderPane::fill(const FolderTree& tree, int current)
{
    // Folder names are unique in a collection, so they carry each branch's
    // state across the rebuild.
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->isExpanded())
            expanded.insert((*it)->text(0));
    // Signals are blocked for the rebuild, so clearing and reselecting emit no currentItemChanged
    // and therefore no currentFolderChanged.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    QList<QTreeWidgetItem*> parents;
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    // Folders come in pre-order with depths. parents holds the chain of ancestors, cut back to
    // f.depth so that its last entry is the parent. For depths 0,1,2,1 (A, B, C, D), D cuts the
    // chain to [A] and hangs under A. Each depth must be at most one more than the depth before
    // it.
    for (const FolderTree::Folder& f : tree.folders()) {
        parents.resize(f.depth);
        auto* item = f.depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.last());
        item->setText(0, f.name);
        item->setIcon(0, icon);
        parents.append(item);
    }
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (expanded.contains((*it)->text(0)))
            (*it)->setExpanded(true);
    // A current of -1, or one past the end, finds no item, so the cleared tree keeps no current
    // item.
    if (QTreeWidgetItem* item = m_tree->folderAt(current))
        m_tree->setCurrentItem(item);
}

void FolderPane::expandParentOf(int index)
{
    if (QTreeWidgetItem* item = m_tree->folderAt(index))
        if (QTreeWidgetItem* parent = item->parent())
            parent->setExpanded(true);
}

int FolderPane::selectedFolder() const
{
    return m_tree->indexOfFolder(m_tree->currentItem());
}

void FolderPane::selectFolder(int index)
{
    if (QTreeWidgetItem* item = m_tree->folderAt(index))
        m_tree->setCurrentItem(item);
}

#include "moc_folderpane.cpp"
