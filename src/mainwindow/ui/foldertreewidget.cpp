#include "mainwindow/ui/foldertreewidget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidgetItemIterator>

namespace {

// Only folders dragged from this tree carry the model's own format.
bool isFolderDrag(const QDropEvent* event, const QTreeWidget* tree)
{
    const QStringList formats = tree->model()->mimeTypes();
    return event->mimeData() && !formats.isEmpty() && event->mimeData()->hasFormat(formats.first());
}

} // namespace

FolderTreeWidget::FolderTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

int FolderTreeWidget::indexOfFolder(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    QTreeWidgetItemIterator it(const_cast<FolderTreeWidget*>(this));
    for (int i = 0; *it; ++it, ++i)
        if (*it == item)
            return i;
    return -1;
}

QTreeWidgetItem* FolderTreeWidget::folderAt(int index) const
{
    QTreeWidgetItemIterator it(const_cast<FolderTreeWidget*>(this));
    for (int i = 0; *it; ++it, ++i)
        if (i == index)
            return *it;
    return nullptr;
}

void FolderTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (isFolderDrag(event, this))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepted everywhere in the tree, over a folder or not.
    QTreeWidget::dragMoveEvent(event);
    if (isFolderDrag(event, this))
        event->acceptProposedAction();
}

void FolderTreeWidget::dropEvent(QDropEvent* event)
{
    if (!isFolderDrag(event, this)) {
        event->ignore();
        return;
    }
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    // Off the folders, the drop goes before the first folder in sight.
    const int target = indexOfFolder(under ? under : itemAt(viewport()->rect().topLeft()));
    // The main window rebuilds the tree; Qt must not move the item too.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    emit folderDropped(target);
}

void FolderTreeWidget::mousePressEvent(QMouseEvent* event)
{
    // A right click selects the folder under the pointer before its menu opens.
    if (event->button() == Qt::RightButton)
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    QTreeWidget::mousePressEvent(event);
}

#include "moc_foldertreewidget.cpp"
