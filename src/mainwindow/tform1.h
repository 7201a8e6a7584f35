#pragma once

#include "foldertree.h"
#include "installation.h"
#include "settings.h"

#include <QMainWindow>

#include <memory>

class AboutWindow;
class ItemListModel;
class QLabel;
class QSplitter;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TipWindow;

// The main window: the folder tree on the left, the items of the selected
// folder on the right, and everything that is kept while Pelmora runs.
class Tform1 : public QMainWindow
{
    Q_OBJECT

public:
    static const QString kStartTitle;
    static const QString kTitleSuffix;
    static const QString kPaneTitlePrefix;

    explicit Tform1(const Installation& installation, QWidget* parent = nullptr);
    ~Tform1() override;

    // The start-up after the window is created: opens the collection, shows
    // the window and, when asked for, the tip of the day. Does not block.
    void start();

    // The window size for a screen of this size.
    static QSize startupSize(const QSize& screen);

    QString dataPath() const;
    QString collectionName() const;
    const FolderTree& tree() const { return m_tree; }
    int selectedFolder() const;
    QString selectedFolderName() const;
    bool folderDamaged() const { return m_folderDamaged; }
    const ItemListModel* itemModel() const { return m_model; }
    Settings& settings() { return m_settings; }
    TipWindow* tipWindow() const { return m_tips; }
    QTreeWidget* treeView() const { return m_treeView; }
    QTableView* listView() const { return m_listView; }
    QLabel* statusPanel(int index) const;
    QLabel* paneTitle() const { return m_paneTitle; }
    bool columnOrderApplied() const { return m_columnOrderApplied; }

    void selectFolder(int index);

public slots:
    void QuitterClick();
    void TreeViewChange();
    void UpdateStatus();
    void readreg();
    void regsave();
    void bringToFront();
    void showTips();
    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void buildMenus();
    void buildCentralArea();
    void buildStatusBar();
    void loadTree();
    void fillTreeView();
    QTreeWidgetItem* treeItem(int index) const;
    bool saveTree();
    bool saveSelectedFolder();
    void showDamageWarning();

    Installation m_installation;
    Settings m_settings;
    QString m_dataRoot;
    int m_collection = 0;
    QStringList m_collections;

    FolderTree m_tree;
    bool m_treeDamaged = false;
    bool m_folderDamaged = false;
    bool m_columnOrderApplied = false;

    ItemListModel* m_model = nullptr;
    QTreeWidget* m_treeView = nullptr;
    QTableView* m_listView = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_paneTitle = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    QLabel* m_damageLabel = nullptr;
    TipWindow* m_tips = nullptr;
    AboutWindow* m_about = nullptr;
};
