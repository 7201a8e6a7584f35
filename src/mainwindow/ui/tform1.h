#pragma once

#include "itemdialogs/itemeditorhost.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/ui/foldercommands.h"
#include "mainwindow/ui/itemcommands.h"
#include "mainwindow/ui/itemlistview.h"
#include "mainwindow/ui/panetitle.h"
#include "store/collectionsession.h"
#include "store/collectionview.h"
#include "store/foldertree.h"
#include "store/guardedfile.h"
#include "store/installation.h"
#include "store/itemsorter.h"
#include "store/settings.h"
#include "store/shownlist.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class AboutWindow;
class BackupController;
class ExportDispatcher;
class BuyPane;
class FolderPane;
class PhotoController;
class StatusPanels;
class WebPane;
class DiskWatch;
class Collections;
class ColumnManager;
class TGest;
class TInfoform;
class Tcolchange;
class Toptions;
class ListSearch;
class RulesController;
class SearchController;
class StatsController;
class QStackedWidget;
struct CellLook;
struct CellStyle;
class FolderTreeWidget;
class ListPresentation;
class TCol;
class TForm2;
class ItemCommands;
class TForm4;
class TForm9;
class TReorder;
class Tlvparams;
class ItemListModel;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TipWindow;
class PrintController;

// The main window: the folder tree on the left, the items of the selected
// folder on the right, and everything that is kept while Pelmora runs.
class Tform1 : public QMainWindow,
               public ItemEditorHost,
               public CollectionView,
               private FolderCommands::Window,
               private ItemCommands::Window
{
    Q_OBJECT

public:
    static const QString kStartTitle;
    static const QString kTitleSuffix;
    // The three panes by the names their switch takes.
    static const QString kFoldersPane;
    static const QString kBuyPane;
    static const QString kWebPane;
    using Pane = CommandStates::Pane;

    explicit Tform1(const Installation& installation, QWidget* parent = nullptr);
    ~Tform1() override;

    // The start-up after the window is created: opens the collection, shows
    // the window where it was left (centred the first time, or when that
    // place is off every screen) and, when asked for, the tip of the day.
    // Does not block.
    void start();

    // The window size for a screen of this size.
    static QSize startupSize(const QSize& screen);

    QString dataPath() const override;
    QString collectionName() const;
    const FolderTree& tree() const { return m_session.tree(); }
    const CollectionSession& session() const { return m_session; }
    CollectionSession& session() override { return m_session; }
    int selectedFolder() const override;
    QString selectedFolderName() const override;
    bool folderDamaged() const override { return m_folderDamaged; }
    const ItemListModel* itemModel() const { return m_model; }
    // The item list as the collector sees it, for exports and printing.
    ShownList shownList() const override;
    Settings& settings() override { return m_settings; }
    TForm2* itemEditor() const { return m_form2; }

    // What the item editor works on.
    int itemCount() const override;
    ItemRecord itemAt(int row) const override;
    bool saveItem(const ItemRecord& item, int row) override;
    QString columnCaption(int column) const override;
    FieldDefinitionList customFields() const override;
    QString currencySymbol() const override;
    TipWindow* tipWindow() const { return m_tips; }
    TForm4* propertiesWindow() const { return m_form4; }
    TForm9* confirmationSettings() const { return m_form9; }
    FolderTreeWidget* treeView() const { return m_treeView; }
    QTableView* listView() const { return m_listView; }
    QComboBox* folderDropDown() const { return m_dirs; }
    QLabel* statusPanel(int index) const;
    QLabel* paneTitle() const { return m_paneTitle; }
    bool columnOrderApplied() const;
    ColumnManager* columns() const { return m_columns; }
    // Once columns were reordered, switching collections waits for a restart.
    bool collectionSwitchAllowed() const { return m_collectionSwitchAllowed; }
    SortKey sortKey() const;
    bool sortAscending() const;

    void selectFolder(int index) override;

    Pane activePane() const { return m_pane; }
    BuyPane* buyView() const { return m_buyPane; }
    WebPane* webView() const { return m_webPane; }
    FolderPane* folderPane() const { return m_folderPane; }
    Collections* collections() const { return m_collectionList; }
    TGest* collectionManager() const { return m_gest; }
    Tcolchange* collectionSwitch() const { return m_colchange; }
    Toptions* optionsDialog() const { return m_options; }
    TInfoform* personalInfo() const { return m_infos; }

public slots:
    void QuitterClick();
    void TreeViewChange();
    void UpdateStatus();
    void readreg();
    void regsave();
    void Trier();
    void DirsChange(int index);
    void creerClick();
    void Barsup();
    void supprimerClick();
    void Slctionnertout1Click();
    void PropsClick();
    void ListViewChange();
    // Writes the changes whose writing failed; false (error shown) when it still could not.
    bool saveCurrentFolder() override;
    // Annuler and Rétablir.
    void undoClick();
    void redoClick();
    void ModifierClick();
    void ListViewDblClick();
    void bringToFront();
    // The contents of the help pages, in the desktop's browser.
    void showHelp();
    void showTips();
    void showAbout();
    // Shows the pane of that name: kFoldersPane, kBuyPane or kWebPane.
    void tookItemClick(const QString& pane);
    // 0 writes the to-buy list of the collection, 1 reads it.
    void DoBuys(int mode);
    void Dossiers1Click();
    void Rglesdafichage1Click();
    void VisiterClick();
    void Changerdecollection1Click();
    void Grerlescollections1Click();
    void applyOptions();
    void Visualisationdephotos1Click();
    // Exports the selected folder, the save dialog starting on that filter.
    void exportAs(int filterIndex);
    // Makes a folder from a file, the open dialog starting on that filter.
    void importAs(int filterIndex);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void AfClick();
    void FiClick();
    void TreepopmnPopup();
    void ElClick();
    void LstpopmnPopup();
    // What the enabling rules of the menus look at.
    CommandStates::Window windowState() const;
    // Enables the commands of menu by its rule.
    void applyStates(CommandStates::Menu menu);
    bool itemsEditable() const;
    // Runs a command of the item list while the list is the pane shown.
    void listCommand(void (ItemCommands::*command)());
    void reloadItems();
    // Fills the list with the selected folder's file, read-only when damaged.
    void readSelectedFolder();
    void buildActions();
    void buildMenus();
    // A menu of the menu bar (no parent) or a sub-menu holding actions; a null one is a separator.
    QMenu* addMenu(QMenu* parent, const QString& objectName, const QString& title,
                   const QList<QAction*>& actions);
    void buildToolBars();
    void buildCentralArea();
    void loadTree();
    void chooseSortKey(SortKey key);
    void chooseDirection(bool ascending);
    void sortList();
    // Shows the collection that Collections now names as current.
    void openCollection();
    // Reads the open collection's files again, all of them, showing the
    // folder named keep where it stands (the first otherwise).
    void readCollection(QString keep = {});
    void toggleBar(QWidget* bar, QAction* tick, const SettingKey& key);
    // Shows what a command of the session has to say; true when it was done.
    bool tell(const CollectionSession::Outcome& outcome, QWidget* parent = nullptr);
    void showErrors(const QStringList& errors);
    bool saveTree();
    // What the folder commands change of the window.
    bool report(const CollectionSession::Outcome& outcome) override { return tell(outcome); }
    void fillTree(int current) override;
    void refillFolderList() override;
    void expandParentOf(int index) override;
    void showRenamed(const QString& name) override;
    void showSelectedFolder() override { TreeViewChange(); }
    bool saveSelectedFolder();
    // Shows again what another program changed on disk: the tree, and the
    // shown folder unless it holds changes not yet written.
    void reloadFromDisk();
    // Reads the shown folder again, keeping the selection and the scrolling.
    void rereadKeepingPlace() override;
    void watchFiles();
    void showDamageWarning();
    void buildListPanes();
    void buildPhotoPanel();
    void showSelectedPhotos();
    void showPane(Pane pane);
    // Names what Annuler and Rétablir would do, and enables them.
    void updateUndoActions();
    // Shows the collection again after a step of its history was undone or redone.
    void showStepped(const CollectionSession::Outcome& outcome);
    void Nouveau1Click();
    void updateEditButtons();
    bool saveBuys();
    CellLook look(const CellStyle& style) const;
    void printMenuStates();

    Installation m_installation;
    Settings m_settings;
    QString m_dataRoot;
    Collections* m_collectionList = nullptr;

    CollectionSession m_session;
    bool m_folderDamaged = false;
    // The folder whose items are shown, by name: the tree may be read again under it.
    QString m_shownFolder;
    int m_treeReadsShown = 0;
    DiskWatch* m_diskWatch = nullptr;
    // The files the session changed since the last undo or redo began.
    QStringList m_changedFiles;
    // ...and whether they were all replaced (a restore done or undone).
    bool m_collectionReplaced = false;
    bool m_showingTip = false;
    bool m_collectionSwitchAllowed = true;
    Pane m_pane = Pane::Folders;

    ItemListModel* m_model = nullptr;
    FolderPane* m_folderPane = nullptr;
    BuyPane* m_buyPane = nullptr;
    WebPane* m_webPane = nullptr;
    FolderTreeWidget* m_treeView = nullptr;
    ItemListView* m_listView = nullptr;
    QSplitter* m_splitter = nullptr;
    PhotoController* m_photos = nullptr;
    QStackedWidget* m_panes = nullptr;
    PaneTitle* m_paneTitle = nullptr;
    StatusPanels* m_status = nullptr;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_advancedBar = nullptr;
    QComboBox* m_dirs = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_folderMenu = nullptr;
    QMenu* m_newMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_treePopup = nullptr;
    QMenu* m_listPopup = nullptr;
    QMenu* m_sortPopup = nullptr;
    QMenu* m_createMenu = nullptr;
    QMenu* m_itemMenu = nullptr;

    // Every command of the window, made from one table (tform1actions.cpp).
    struct Actions
    {
        QAction *newItem = nullptr, *newFolder = nullptr, *newSubFolder = nullptr, *newWeb = nullptr;
        QAction *folderNew = nullptr, *folderRename = nullptr, *folderDelete = nullptr, *properties = nullptr;
        QAction *switchCollection = nullptr, *manageCollections = nullptr, *quit = nullptr;
        QAction *undo = nullptr, *redo = nullptr;
        QAction *createItem = nullptr, *modifyItem = nullptr, *deleteItems = nullptr;
        QAction *copyItems = nullptr, *moveItems = nullptr, *quickSearch = nullptr,
                *referenceSearch = nullptr;
        QAction* selectAll = nullptr;
        QAction *advancedSearch = nullptr, *statistics = nullptr, *scenarios = nullptr;
        QAction *charts = nullptr, *barStatistics = nullptr, *barCharts = nullptr;
        QAction *standardBar = nullptr, *advancedBar = nullptr, *statusBar = nullptr;
        QAction *paneFolders = nullptr, *paneBuy = nullptr, *paneWeb = nullptr, *foldersPane = nullptr;
        QAction* personalInfo = nullptr;
        QAction *photoPanel = nullptr, *viewPhoto = nullptr, *viewButton = nullptr;
        QAction *slideshowStart = nullptr, *slideshowConfig = nullptr;
        QAction* backup = nullptr;
        QAction* sortKeys[6] = {};
        QAction* popupSortKeys[6] = {};
        QAction *ascending = nullptr, *descending = nullptr, *popupAscending = nullptr,
                *popupDescending = nullptr;
        QAction *fields = nullptr, *reorder = nullptr, *listParams = nullptr;
        QAction *options = nullptr, *rules = nullptr, *helpContents = nullptr, *tips = nullptr, *about = nullptr;
        QAction *treeNewFolder = nullptr, *treeNewSub = nullptr, *treeProperties = nullptr;
        QAction *popupCreate = nullptr, *popupModify = nullptr, *popupDelete = nullptr;
        QAction *popupCopy = nullptr, *popupMove = nullptr, *popupSearch = nullptr, *popupParams = nullptr;
        QAction *createElement = nullptr, *createFolder = nullptr, *createSub = nullptr, *createWeb = nullptr;
        QAction *modifyButton = nullptr, *deleteButton = nullptr, *fieldsButton = nullptr,
                *quitButton = nullptr;
        // By filter index less one: the "E&xporter vers..." menu's, then the export button's.
        QAction* exportTo[7] = {};
        QAction* exportButtonTo[7] = {};
        QAction *importData = nullptr, *importCsv = nullptr;
        QAction *printCard = nullptr, *previewCard = nullptr, *printFolder = nullptr,
                *previewFolder = nullptr, *printBuys = nullptr, *printWebs = nullptr, *printSetup = nullptr;
        QAction *barPrintFolder = nullptr, *barPreviewFolder = nullptr, *barCard = nullptr,
                *barPreviewCard = nullptr, *barBuys = nullptr, *barWebs = nullptr;
    } m_actions;

    ColumnManager* m_columns = nullptr;
    ListPresentation* m_presentation = nullptr;
    TReorder* m_reorder = nullptr;
    TCol* m_col = nullptr;
    Tlvparams* m_lvparams = nullptr;
    TForm2* m_form2 = nullptr;
    TForm4* m_form4 = nullptr;
    TForm9* m_form9 = nullptr;
    TipWindow* m_tips = nullptr;
    AboutWindow* m_about = nullptr;
    ListSearch* m_search = nullptr;
    RulesController* m_rules = nullptr;
    FolderCommands* m_folders = nullptr;
    ItemCommands* m_items = nullptr;
    SearchController* m_searches = nullptr;
    StatsController* m_stats = nullptr;
    TGest* m_gest = nullptr;
    Tcolchange* m_colchange = nullptr;
    Toptions* m_options = nullptr;
    TInfoform* m_infos = nullptr;
    BackupController* m_backup = nullptr;
    QAction* m_switchCollection = nullptr;
    ExportDispatcher* m_export = nullptr;
    QMenu* m_exportMenu = nullptr;
    QMenu* m_importMenu = nullptr;
    QToolButton* m_exportButton = nullptr;
    PrintController* m_print = nullptr;
    QMenu* m_printMenu = nullptr;
    QMenu* m_printPopup = nullptr;
};
