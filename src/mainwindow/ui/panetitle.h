#pragma once

#include <QLabel>

// The bar above the panes: the folder whose items are shown, or the name of
// the list pane shown.
class PaneTitle : public QLabel
{
    Q_OBJECT

public:
    static const QString kFolderPrefix;

    explicit PaneTitle(QWidget* parent);

    // The folder named; "Mes dossiers" alone when no folder is selected.
    void showFolder(const QString& name);
    void showList(const QString& pane);
};
