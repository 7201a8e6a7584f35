#pragma once

#include <QWidget>

#include <functional>

class FolderTree;
class FolderTreeWidget;

// The folders pane ("PanelDossiers"): its title bar with a close button and
// the folder tree of the collection.
class FolderPane : public QWidget
{
    Q_OBJECT

public:
    explicit FolderPane(QWidget* parent);

    FolderTreeWidget* treeView() const { return m_tree; }
    // Shows the folders of tree, current selected (-1: none). Each folder
    // shown before keeps its branch open or closed; new ones come closed.
    void fill(const FolderTree& tree, int current);
    // Opens the folder that holds index, which has just received it.
    void expandParentOf(int index);
    // -1 when no folder is selected.
    int selectedFolder() const;
    void selectFolder(int index);
    // The folder at the top of the tree as it is scrolled, -1 when none.
    int topFolder() const;
    // While manual answers false, a folder selected opens, and the one left
    // closes unless it holds it.
    void setManualExpansion(std::function<bool()> manual) { m_manual = std::move(manual); }
    // The name of the folder at index in the tree as shown.
    void rename(int index, const QString& name);

signals:
    // Another folder, or none, is selected.
    void currentFolderChanged();
    // The close button of the title bar.
    void closeRequested();

private:
    FolderTreeWidget* m_tree = nullptr;
    std::function<bool()> m_manual;
};
