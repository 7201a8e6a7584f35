/*
 * Shows a modal chooser of the destination folder for the copy and move commands. choose() sets
 * the title and prompt for the mode and rebuilds the tree from the depth-tagged folders of a
 * FolderTree. It then runs the dialog and turns the selected item back into its position in a
 * pre-order walk of the tree. setTree() calls FormShow(), and so does each show that the program
 * asks for. Every opening therefore starts scrolled to the top, with the focus in the tree and no
 * current folder.
 */
#include "itemdialogs/ui/tform3.h"

#include "store/foldertree.h"
#include "ui_tform3.h"

#include <QShowEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Annuler, &QPushButton::clicked, this, &QDialog::reject);
    // Filling the title and prompt here means the dialog reads correctly even if it is shown
    // before choose() sets a mode.
    setMode(Mode::Copy);
}

TForm3::~TForm3() = default;

int TForm3::choose(Mode mode, const FolderTree& tree)
{
    setMode(mode);
    setTree(tree);
    // Cancelling and accepting with no folder selected both give -1, so callers cannot tell them
    // apart.
    return exec() == QDialog::Accepted ? chosenFolder() : -1;
}

void TForm3::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Move) {
        setWindowTitle(QStringLiteral("Déplacer un élément"));
        ui->prompt->setText(QStringLiteral("Déplacer l'élément sélectionné vers le dossier :"));
    } else {
        setWindowTitle(QStringLiteral("Copier un élément"));
        ui->prompt->setText(QStringLiteral("Copier l'élément sélectionné dans le dossier :"));
    }
}

void TForm3::setTree(const FolderTree& tree)
{
    QTreeWidget* view = ui->TreeView;
    view->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    QList<QTreeWidgetItem*> parents;
    for (const FolderTree::Folder& f : tree.folders()) {
        // parents is the chain of ancestors still open. Cutting it to the folder's depth keeps
        // only the folders above it. For folders A(0), B(1), C(2), D(1), the chain [A,B,C] becomes
        // [A] at D, so D becomes A's child. Depth 0 empties the chain and makes a top-level item.
        // A depth deeper than the chain leaves the chain whole, so the folder goes under the last
        // item.
        parents.resize(qMin(f.depth, int(parents.size())));
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(view) : new QTreeWidgetItem(parents.last());
        item->setText(0, f.name);
        item->setIcon(0, icon);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        parents.append(item);
    }
    view->expandAll();
    FormShow();
}

int TForm3::chosenFolder() const
{
    const QList<QTreeWidgetItem*> chosen = ui->TreeView->selectedItems();
    if (chosen.isEmpty())
        return -1;
    // The iterator visits every item in pre-order, so the count reached at the selected item is
    // its pre-order index.
    QTreeWidgetItemIterator it(ui->TreeView);
    for (int i = 0; *it; ++it, ++i)
        if (*it == chosen.first())
            return i;
    return -1;
}

void TForm3::showEvent(QShowEvent* event)
{
    // Spontaneous shows, such as a restore from minimized, keep the collector's scroll position
    // and current item.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TForm3::FormShow()
{
    // An explicitly empty current item keeps the view from making its first
    // folder current when it takes the focus; the first arrow key then
    // chooses the first folder.
    ui->TreeView->setCurrentIndex(QModelIndex());
    ui->TreeView->scrollToTop();
    ui->TreeView->setFocus(Qt::OtherFocusReason);
}

#include "moc_tform3.cpp"
