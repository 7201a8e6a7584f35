#pragma once

#include <QTreeWidget>

// The folder tree of the main window. A folder dropped anywhere in the tree
// is handed to the main window, which moves it before the folder under the
// drop point; the widget itself never rearranges its items.
class FolderTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FolderTreeWidget(QWidget* parent = nullptr);

    // Pre-order position of an item, as the folder tree numbers folders.
    int indexOfFolder(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* folderAt(int index) const;

signals:
    // target is the folder under the drop point, else the first folder shown
    // at the top of the tree; -1 when the tree shows none.
    void folderDropped(int target);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
