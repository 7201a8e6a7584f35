#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class QString;

// The status bar of the main window: the counts of the pane shown, and a
// warning while the folder or the tree could only be read in part.
class StatusPanels : public QObject
{
    Q_OBJECT

public:
    explicit StatusPanels(QStatusBar* bar);

    QLabel* panel(int index) const { return m_panels[index]; }
    // The count of a to-buy or web list, alone.
    void showCount(const QString& text);
    // The folders and the items of the one shown; with no folder, how to make one.
    void showFolders(int folders, int items, qsizetype selected);
    void showDamage(bool folderDamaged, bool treeDamaged, const QString& treeWarning);

private:
    QLabel* m_panels[2] = {nullptr, nullptr};
    QLabel* m_damage = nullptr;
};
