/*
 * Runs the main window. It builds the panes, dialogs and controllers around one CollectionSession,
 * opens the current collection through Collections, and keeps the menus, status bar and lists in
 * step with the session. Items flow from the session's edited list into ItemListModel, and cell
 * edits go back through editCell. The session's change listener gathers the changed files and
 * refreshes the undo texts, and undo, redo and changes on disk pass through showStepped or
 * reloadFromDisk, which re-read only what changed. Commands get their enabled state from
 * CommandStates through windowState and applyStates. start() must follow construction: it places
 * the window, opens the startup collection, reads settings and options, and shows the window.
 */
#include "mainwindow/ui/tform1.h"

#include "backup/restorejournal.h"
#include "backup/ui/backupcontroller.h"
#include "common/shell.h"
#include "common/ui/helppage.h"
#include "common/ui/prompter.h"
#include "export/exporttable.h"
#include "export/ui/exportdispatcher.h"
#include "itemdialogs/ui/tform2.h"
#include "itemdialogs/ui/tform4.h"
#include "itemdialogs/ui/tform9.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/aboutwindow.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/columnmanager.h"
#include "mainwindow/ui/diskwatch.h"
#include "mainwindow/ui/folderpane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/itemcommands.h"
#include "mainwindow/ui/listpresentation.h"
#include "mainwindow/ui/listsearch.h"
#include "mainwindow/ui/panetitle.h"
#include "mainwindow/ui/photocontroller.h"
#include "mainwindow/ui/shownlistview.h"
#include "mainwindow/ui/statuspanels.h"
#include "mainwindow/ui/tcol.h"
#include "mainwindow/ui/tcolchange.h"
#include "mainwindow/ui/tgest.h"
#include "mainwindow/ui/tipwindow.h"
#include "mainwindow/ui/tlvparams.h"
#include "mainwindow/ui/treorder.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindow/weblink.h"
#include "mainwindow/windowplace.h"
#include "options/currencyupdate.h"
#include "options/policefile.h"
#include "options/ui/tinfoform.h"
#include "options/ui/toptions.h"
#include "print/ui/printcontroller.h"
#include "print/ui/printer.h"
#include "rules/displayrules.h"
#include "rules/ui/rulescontroller.h"
#include "search/ui/searchcontroller.h"
#include "stats/ui/statscontroller.h"
#include "store/collectionfiles.h"
#include "store/collections.h"
#include "store/colortext.h"
#include "store/foldernames.h"
#include "store/itemvalues.h"
#include "store/listcolumns.h"
#include "store/listfile.h"
#include "store/safefile.h"
#include "store/textfold.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

const QString Tform1::kStartTitle = QStringLiteral("Pelmora 6");
const QString Tform1::kTitleSuffix = QStringLiteral(" - Pelmora 6.0");
const QString Tform1::kFoldersPane = QStringLiteral("Mes dossiers");
// The pane names are also the text tookItemClick compares against, so renaming one changes which
// click opens that pane.
const QString Tform1::kBuyPane = QStringLiteral("À acheter");
const QString Tform1::kWebPane = QStringLiteral("Navigation");

namespace {

// The columns whose widths and captions FormShow, readreg and regsave keep in the settings.
constexpr int kStandardWidthColumns = ListColumns::kSettingsKept;
// Used only by tookItemClick. The other paths set titles with kTitleSuffix, so the suffix shown
// depends on which path set the title last.
const QString kPaneTitleSuffix = QStringLiteral(" - Pelmora 6");

// Addresses and local paths alike go to the desktop's own handler.

} // namespace

// m_settings is built from the installation's settings file before FormCreate runs, because the
// objects created there keep references to it.
Tform1::Tform1(const Installation& installation, QWidget* parent)
    : QMainWindow(parent), m_installation(installation), m_settings(installation.settingsFile())
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(kStartTitle);
    FormCreate();
    // Without a primary screen the window keeps Qt's default size and place; start() may still
    // replace both with the stored place.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(startupSize(screen->size()));
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    m_tips = new TipWindow(this);
    // Application-modal, so the tips window blocks every other window while it is open.
    m_tips->setWindowModality(Qt::ApplicationModal);
    m_about = new AboutWindow(this);
}

Tform1::~Tform1() = default;

QSize Tform1::startupSize(const QSize& screen)
{
    // A screen smaller than the larger window in either direction gets the smaller one: 1024×600
    // gives 688×576, and 1366×768 gives 741×646.
    if (screen.height() < 647 || screen.width() < 742)
        return {688, 576};
    return {741, 646};
}

void Tform1::FormCreate()
{
    // The data root is kept apart from the collection's path because the web list is loaded from
    // the root.
    m_dataRoot = m_installation.dataRoot();
    m_collectionList = new Collections(m_dataRoot, m_settings, this);
    // On every change of current collection, the title and the column manager's data path follow,
    // so columns read and write the new collection's files.
    connect(m_collectionList, &Collections::currentNameChanged, this, [this](const QString& name) {
        setWindowTitle(name + kTitleSuffix);
        m_columns->setDataPath(dataPath());
    });
    m_gest = new TGest(*m_collectionList, this);
    m_colchange = new Tcolchange(*m_collectionList, *m_gest, this);
    buildCentralArea();
    // Created after buildCentralArea because it works on the list view built there; restore()
    // applies the stored presentation at once.
    m_presentation = new ListPresentation(m_listView, m_settings, this);
    m_presentation->restore();
    // Needs both the list view and the model, so it also comes after buildCentralArea.
    m_columns = new ColumnManager(m_listView, m_model, m_session.fields(), this);
    m_columns->setSession(&m_session);
    m_reorder = new TReorder(m_columns, this);
    m_col = new TCol(m_columns, &m_settings, m_reorder, this);
    m_lvparams = new Tlvparams(*m_presentation, this);
    // Once columns are reordered, switching collections stays off; nothing in this file sets the
    // flag back to true.
    connect(m_reorder, &TReorder::columnsReordered, this, [this] {
        m_collectionSwitchAllowed = false;
        if (m_switchCollection)
            m_switchCollection->setEnabled(false);
    });
    m_form2 = new TForm2(this, this);
    m_form4 = new TForm4(this);
    m_form9 = new TForm9(m_settings, this);
    m_folders = new FolderCommands(m_session, *this, *m_form9, this);
    m_items = new ItemCommands(m_session, *this, m_listView, *m_form9, this);
    connect(m_treeView, &FolderTreeWidget::folderDropped, m_folders, &FolderCommands::TreeViewEndDrag);
    m_options = new Toptions(m_settings, m_form9, m_installation.fontFile(), this);
    connect(m_options, &Toptions::applyOptions, this, &Tform1::applyOptions);
    // After the currency is rewritten through the session, the folder shown is sorted again, and
    // the outcome goes back to Toptions.
    m_options->setCurrencyUpdater([this](const QString& symbol) {
        const CurrencyUpdate::Result result = CurrencyUpdate::run(m_session, symbol);
        // The folder shown was rewritten through the session: shown again in the list's order.
        Trier();
        return result;
    });
    m_infos = new TInfoform(m_settings, this);
    m_backup = new BackupController(
        m_session, [this] { return dataPath(); }, this);
    // The restored files are read as a change of collection reads them;
    // writing the tree, columns or to-buy list first would undo the restore.
    connect(m_backup, &BackupController::restored, this, [this] {
        // The folder shown before the restore stays selected, by name, if the restored tree still
        // has it.
        readCollection(m_shownFolder);
        updateUndoActions();
    });
    m_print = new PrintController(*this, this);
    m_rules = new RulesController(
        m_session, m_settings, [this] { return dataPath(); }, this);
    connect(m_rules, &RulesController::rulesChanged, this, [this] {
        // Both lists restyle, so new rules recolour cells without anything being read again.
        m_model->restyle();
        m_buyPane->model()->restyle();
    });
    m_searches = new SearchController(
        *this, [this] { return currencySymbol(); }, [this] { return m_folderPane->topFolder(); }, this);
    m_stats = new StatsController(
        m_session, m_settings, [this] { return currencySymbol(); }, this);
    // The search acts only while the folders pane is shown.
    m_search = new ListSearch(
        m_listView, m_model, [this] { return m_pane == Pane::Folders; }, this);
    m_export = new ExportDispatcher(*this, *m_infos, this);
    // The rules give each cell a CellStyle, which look() turns into fonts and colours. The bold
    // type and the cote column come from the presentation at the time the cell is styled.
    m_model->setStyler([this](const ItemRecord& item, int column) {
        return look(m_rules->rules().itemCell(item, column, m_presentation->boldType(),
                                              m_presentation->coteColumn()));
    });
    m_buyPane->model()->setStyler([this](const ItemRecord& entry, int column) {
        return look(m_rules->rules().buyCell(entry, column));
    });
    // Any presentation change restyles the items, because the styler reads the presentation.
    connect(m_presentation, &ListPresentation::changed, m_model, &ItemListModel::restyle);
    // The actions must exist before the menus and toolbars that hold them. The status panels are
    // built last, on the status bar.
    buildActions();
    buildMenus();
    buildToolBars();
    m_status = new StatusPanels(statusBar());
}

void Tform1::buildCentralArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_paneTitle = new PaneTitle(central);
    layout->addWidget(m_paneTitle);

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter2"));
    // Neither pane can be dragged down to zero width.
    m_splitter->setChildrenCollapsible(false);

    m_folderPane = new FolderPane(m_splitter);
    connect(m_folderPane, &FolderPane::closeRequested, this, [this] {
        m_actions.foldersPane->setChecked(false);
        m_settings.setFlag(Keys::Dossiers, false);
        m_folderPane->hide();
    });
    m_treeView = m_folderPane->treeView();
    // Parent folders may open as they are selected, closing the one left.
    m_folderPane->setManualExpansion([this] { return !m_options || m_options->options().dpManuel; });
    connect(m_folderPane, &FolderPane::currentFolderChanged, this, &Tform1::TreeViewChange);
    connect(m_treeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The pop-up's command states and the counts are brought up to date just before the tree
        // menu opens.
        TreepopmnPopup();
        UpdateStatus();
        m_treePopup->popup(m_treeView->viewport()->mapToGlobal(pos));
    });

    m_model = new ItemListModel(this);
    m_diskWatch = new DiskWatch(this);
    connect(m_diskWatch, &DiskWatch::changed, this, &Tform1::reloadFromDisk);
    m_listView = new ItemListView(m_model, m_splitter);
    // The items shown are the session's, changed by its commands only.
    m_model->showSource(&m_session.editedItems(), [this](int row, int column, const QString& text) {
        // A cell edit goes to the session; tell() reports the outcome, and its done flag tells the
        // model whether the edit was taken.
        return tell(m_session.editCell(row, column, text));
    });
    // m_changedFiles and m_collectionReplaced build up across changes until undoClick or redoClick
    // clears them, so showStepped knows what a single step touched.
    m_session.setChangeListener([this](const CollectionSession::Change& change) {
        if (change.items)
            m_model->sourceChanged(change.row);
        m_changedFiles << change.files;
        m_collectionReplaced = m_collectionReplaced || change.collection;
        updateUndoActions();
    });
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Tform1::ListViewChange);
    connect(m_model, &QAbstractItemModel::modelReset, this, &Tform1::ListViewChange);
    // The selection changes before its rows go: the count follows once they are gone.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &Tform1::UpdateStatus);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &Tform1::UpdateStatus);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &Tform1::ListViewDblClick);
    connect(m_listView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_listPopup->popup(m_listView->viewport()->mapToGlobal(pos)); });

    m_splitter->addWidget(m_folderPane);
    buildPhotoPanel();
    m_splitter->setStretchFactor(1, 1);
    connect(m_splitter, &QSplitter::splitterMoved, this,
            [this] { m_settings.setNumber(Keys::Splitter2, m_splitter->sizes().value(0)); });
    // The stack holds the splitter and the two list panes; showPane chooses which one is visible.
    m_panes = new QStackedWidget(central);
    m_panes->setObjectName(QStringLiteral("Panes"));
    m_panes->addWidget(m_splitter);
    layout->addWidget(m_panes, 1);
    buildListPanes();
    setCentralWidget(central);
}

void Tform1::buildPhotoPanel()
{
    m_photos = new PhotoController(m_session, m_settings, m_listView, m_splitter, this);
    connect(m_photos, &PhotoController::panelClosed, this,
            [this] { m_actions.photoPanel->setChecked(false); });
}

void Tform1::Visualisationdephotos1Click()
{
    m_photos->setShown(m_actions.photoPanel->isChecked());
}

void Tform1::showSelectedPhotos()
{
    // The photo actions are enabled only when the controller has something to show for the first
    // selected row.
    const bool viewable = m_photos->showPhotosOf(*m_model, m_listView->firstSelectedRow());
    m_actions.viewPhoto->setEnabled(viewable);
    m_actions.viewButton->setEnabled(viewable);
}

void Tform1::buildListPanes()
{
    m_buyPane = new BuyPane([this] { return currencySymbol(); }, this, m_panes);
    m_panes->addWidget(m_buyPane);
    // A change in the to-buy list is saved at once, since DoBuys(0) saves.
    connect(m_buyPane, &EntryPane::entriesChanged, this, [this] {
        DoBuys(0);
        UpdateStatus();
    });
    m_webPane = new WebPane(this, m_panes);
    m_panes->addWidget(m_webPane);
    // Written at close; each change meanwhile is a step to undo.
    m_webPane->recordStepsIn(m_session);
    connect(m_webPane, &EntryPane::entriesChanged, this, &Tform1::UpdateStatus);
    connect(m_webPane, &WebPane::steppedTo, this, &Tform1::UpdateStatus);
    // The edit buttons follow the selection in either list pane.
    for (EntryPane* pane : std::initializer_list<EntryPane*>{m_buyPane, m_webPane})
        connect(pane->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &Tform1::updateEditButtons);
    // Column widths of the two list panes come back from the settings; closeEvent stores them
    // again.
    m_buyPane->restoreColumns(m_settings, Keys::LvsColumns);
    m_webPane->restoreColumns(m_settings, Keys::LvwebColumns);
}

ShownList Tform1::shownList() const
{
    return shownListOf(*m_listView, *m_model);
}

QLabel* Tform1::statusPanel(int index) const
{
    return m_status->panel(index);
}

QString Tform1::dataPath() const
{
    return m_collectionList->dataPath();
}

QString Tform1::collectionName() const
{
    return m_collectionList->currentName();
}

void Tform1::start()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const auto place = WindowPlace::read(m_settings);
        place && WindowPlace::reachable(place->geometry, screens)) {
        // The geometry is set before maximising, so leaving the maximised state returns to the
        // stored normal size.
        setGeometry(place->geometry);
        if (place->maximized)
            setWindowState(QWidget::windowState() | Qt::WindowMaximized);
    }
    QString error;
    // If opening fails, the error is shown and whatever collection is current is opened instead.
    if (!m_collectionList->openStartup(&error))
        Prompter::instance().error(this, error);
    openCollection();
    FormShow();
    m_infos->loadAndStore();
    // Runs after FormShow, so the stored captions and widths win over the defaults.
    readreg();
    AfClick();
    m_options->readOptions();
    // Runs after readOptions, so the fonts, bars and splitter sizes come from the options just
    // read.
    applyOptions();
    if (Printer::instance().exists())
        Printer::instance().printer().setPageOrientation(QPageLayout::Landscape);
    show();
    if (m_tips->showAtStartup())
        showTips();
    // The web list loads now. The column order waits one event-loop turn, so it is applied to a
    // window already on screen.
    Timer1Timer();
    QTimer::singleShot(1, this, &Tform1::Timer2Timer);
}

void Tform1::openCollection()
{
    m_session.open(dataPath());
    readCollection();
}

void Tform1::readCollection(QString keep)
{
    // An interrupted restore is finished before any file of the collection is read.
    if (const QString said = RestoreJournal::finishInterruptedRestore(dataPath()); !said.isEmpty())
        Prompter::instance().warning(this, said);
    // The tree, edited items, to-buy list and folder combo are emptied first, so nothing from the
    // previous collection remains while the new one is read.
    fillTree(-1);
    m_session.readFolderToEdit(-1);
    m_buyPane->model()->setEntries({});
    m_dirs->clear();
    setWindowTitle(collectionName() + kTitleSuffix);
    // Any mode other than 0 reads the list.
    DoBuys(1);
    showPane(Pane::Folders);
    QString error;
    if (!m_columns->buildColumns(dataPath(), &error))
        Prompter::instance().error(this, error);
    showErrors(m_rules->read());
    loadTree();
    // Each folder's file is read when it is selected, not all of them at
    // opening: a large collection opens at once.
    if (!m_session.tree().isEmpty())
        selectFolder(std::max(0, m_session.tree().indexOfName(keep)));
    else
        TreeViewChange();
    refillFolderList();
    m_listView->setFocus();
    m_model->restyle();
    m_buyPane->model()->restyle();
    UpdateStatus();
}

void Tform1::Changerdecollection1Click()
{
    if (!m_collectionSwitchAllowed)
        return;
    // Everything of the current collection is written before the dialog, since a choice replaces
    // it and the manager may rename or remove collections.
    saveTree();
    QString error;
    if (!m_columns->saveDefinitions(&error))
        Prompter::instance().error(this, error);
    saveBuys();
    const std::optional<int> chosen = m_colchange->run();
    // Annuler changes nothing more; the saves already made stand.
    if (!chosen)
        return;
    if (!m_collectionList->open(*chosen, &error)) {
        Prompter::instance().error(this, error);
        return;
    }
    openCollection();
}

void Tform1::Grerlescollections1Click()
{
    m_gest->run();
}

void Tform1::FormShow()
{
    for (int c = 0; c < kStandardWidthColumns; ++c)
        m_listView->setColumnWidth(c, m_settings.number(Keys::coloun(c)));
    if (!m_session.tree().isEmpty())
        selectFolder(0);
    else
        TreeViewChange();
    refillFolderList();
    // Focus goes to the tree when the folders pane is stored as shown, otherwise to the list.
    if (m_settings.flag(Keys::Dossiers))
        m_treeView->setFocus();
    else
        m_listView->setFocus();
    UpdateStatus();
}

void Tform1::Timer1Timer()
{
    // The to-buy list was read a moment ago with the collection: reading it
    // again would only repeat any error.
    showErrors(m_webPane->load(m_dataRoot));
    UpdateStatus();
}

void Tform1::Timer2Timer()
{
    QString error;
    // Applying the order needs the columns that buildColumns made while the collection was opened.
    if (!m_columns->applyOrder(dataPath(), &error))
        Prompter::instance().error(this, error);
}

bool Tform1::columnOrderApplied() const
{
    return m_columns->orderApplied();
}

void Tform1::readreg()
{
    m_tips->setShowAtStartup(m_settings.flag(Keys::Tips));
    for (int c = 0; c < kStandardWidthColumns; ++c) {
        m_listView->setColumnWidth(c, m_settings.number(Keys::coloun(c)));
        // The stored caption is looked up under a key built from the column number and the model's
        // current caption.
        m_model->setCaption(c, m_settings.text(Keys::col(c, m_model->captions().value(c))));
    }
    m_actions.foldersPane->setChecked(m_settings.flag(Keys::Dossiers));
    m_folderPane->setVisible(m_actions.foldersPane->isChecked());
    m_actions.photoPanel->setChecked(m_photos->showAsStored());
}

void Tform1::regsave()
{
    // normalGeometry is the rectangle the window has when not maximised. It is empty before the
    // window was first shown, and then the current geometry is stored instead.
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    WindowPlace::write(m_settings, {normal, isMaximized()});
    m_settings.setFlag(Keys::Tips, m_tips->showAtStartup());
    for (int c = 0; c < kStandardWidthColumns; ++c)
        m_settings.setNumber(Keys::coloun(c), m_listView->columnWidth(c));
    QString error;
    if (!m_settings.sync(&error))
        Prompter::instance().error(this, error);
}

void Tform1::applyOptions()
{
    const OptionsValues options = m_options->options();
    // The stored tree width is kept and the rest goes to the other pane, with at least 100: in an
    // 800-wide window with 250 stored the sizes are 250 and 550; with 750 stored they are 750 and
    // 100.
    const int treeWidth = m_settings.number(Keys::Splitter2);
    m_splitter->setSizes({treeWidth, qMax(100, width() - treeWidth)});
    m_settings.setNumber(Keys::Splitter2, treeWidth);
    m_advancedBar->setVisible(options.avancee);
    m_standardBar->setVisible(options.standard);
    statusBar()->setVisible(options.etat);
    m_treeView->setDragEnabled(options.glisserDeplacer);
    const DisplayFont display = m_options->displayFont();
    const QFont font = display.toQFont();
    // An invalid colour leaves the palettes as they are, so the views keep the default text
    // colour.
    const QColor text = ColorText::toColor(display.color, QApplication::palette(m_listView));
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{m_listView, m_treeView}) {
        view->setFont(font);
        if (text.isValid()) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Text, text);
            view->setPalette(palette);
        }
    }
    m_model->setBaseFont(font);
    m_options->saveFontFile();
    // The View menu ticks are refreshed to match the bars just shown or hidden.
    AfClick();
}

void Tform1::toggleBar(QWidget* bar, QAction* tick, const SettingKey& key)
{
    // Flips visibility; the tick and the stored flag both follow the result, not the old state.
    bar->setVisible(bar->isHidden());
    tick->setChecked(!bar->isHidden());
    m_settings.setFlag(key, !bar->isHidden());
}

void Tform1::AfClick()
{
    m_actions.standardBar->setChecked(!m_standardBar->isHidden());
    m_actions.advancedBar->setChecked(!m_advancedBar->isHidden());
    m_actions.statusBar->setChecked(!statusBar()->isHidden());
    // The sort key ticks are rebuilt from the stored key, so exactly the stored key is ticked.
    const SortKey key = ItemSorter::fromStored(m_settings.text(Keys::Trier));
    for (int i = 0; i < 6; ++i)
        m_actions.sortKeys[i]->setChecked(ItemSorter::kMenuOrder[i] == key);
    // The same reading as Trier: ascending exactly when it would sort ascending.
    m_actions.ascending->setChecked(m_settings.flag(Keys::Decroissance));
    m_actions.descending->setChecked(!m_actions.ascending->isChecked());
    // The pane ticks follow m_pane.
    m_actions.paneFolders->setChecked(m_pane == Pane::Folders);
    m_actions.paneBuy->setChecked(m_pane == Pane::ToBuy);
    m_actions.paneWeb->setChecked(m_pane == Pane::Web);
}

void Tform1::FiClick()
{
    applyStates(CommandStates::Menu::File);
    // Exporting needs a selected folder, whatever CommandStates says about the rest of the File
    // menu.
    m_exportMenu->setEnabled(selectedFolder() >= 0);
}

void Tform1::Nouveau1Click()
{
    applyStates(CommandStates::Menu::New);
}

void Tform1::TreepopmnPopup()
{
    applyStates(CommandStates::Menu::TreePopup);
}

CommandStates::Window Tform1::windowState() const
{
    CommandStates::Window w;
    w.pane = m_pane;
    w.folderCount = m_session.tree().count();
    w.folderSelected = selectedFolder() >= 0;
    w.folderDamaged = m_folderDamaged;
    w.itemsSelected = m_listView->selectionModel()->hasSelection();
    // entriesSelected is filled only outside the folders pane; in that pane it keeps the struct's
    // default.
    if (m_pane != Pane::Folders)
        w.entriesSelected = !(m_pane == Pane::ToBuy ? static_cast<EntryPane*>(m_buyPane) : m_webPane)
                                 ->selectedEntries()
                                 .isEmpty();
    w.collectionSwitchAllowed = m_collectionSwitchAllowed;
    return w;
}

void Tform1::applyStates(CommandStates::Menu menu)
{
    using CommandStates::Command;
    using Slot = QAction* Actions::*;
    // The actions of each command; the pop-up menus have their own copies of some.
    struct Place
    {
        Command command;
        Slot first;
        Slot second = nullptr;
        Slot inPopup = nullptr;
    };
    // Each row ties a command to its menu action, an optional second copy, and an optional pop-up
    // copy.
    static const Place places[] = {
        {Command::Properties, &Actions::properties, nullptr, &Actions::treeProperties},
        {Command::FolderRename, &Actions::folderRename},
        {Command::FolderDelete, &Actions::folderDelete},
        {Command::NewItem, &Actions::newItem, &Actions::createElement},
        {Command::NewFolder, &Actions::newFolder, &Actions::createFolder},
        {Command::NewSubFolder, &Actions::newSubFolder, &Actions::createSub},
        {Command::NewWeb, &Actions::newWeb, &Actions::createWeb},
        {Command::CreateItem, &Actions::createItem},
        {Command::ModifyItem, &Actions::modifyItem, nullptr, &Actions::popupModify},
        {Command::DeleteItems, &Actions::deleteItems, nullptr, &Actions::popupDelete},
        {Command::CopyItems, &Actions::copyItems, nullptr, &Actions::popupCopy},
        {Command::MoveItems, &Actions::moveItems, nullptr, &Actions::popupMove},
        {Command::QuickSearch, &Actions::quickSearch},
        {Command::ReferenceSearch, &Actions::referenceSearch},
        {Command::ModifyButton, &Actions::modifyButton},
        {Command::DeleteButton, &Actions::deleteButton},
    };
    // Only the two pop-up menus use the pop-up copies.
    const bool popup = menu == CommandStates::Menu::TreePopup || menu == CommandStates::Menu::ListPopup;
    for (const auto& [command, enabled] : CommandStates::enabledIn(menu, windowState())) {
        // These two commands have no entry in Actions, so their widgets are set directly.
        if (command == Command::SwitchCollection)
            m_switchCollection->setEnabled(enabled);
        if (command == Command::FolderMenu)
            m_folderMenu->setEnabled(enabled);
        for (const Place& place : places) {
            if (place.command != command)
                continue;
            // In a pop-up menu, a command with its own pop-up action sets only that one; otherwise
            // the first and second actions both follow. For example, ModifyItem in ListPopup
            // enables popupModify and leaves modifyItem as it was.
            if (popup && place.inPopup) {
                (m_actions.*place.inPopup)->setEnabled(enabled);
                continue;
            }
            (m_actions.*place.first)->setEnabled(enabled);
            if (place.second)
                (m_actions.*place.second)->setEnabled(enabled);
        }
    }
}

bool Tform1::event(QEvent* event)
{
    // Hints go to the second panel; leaving them brings the counts back.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // Qt sends an empty tip each time the pointer leaves a hinted widget.
        if (!tip.isEmpty()) {
            m_status->panel(1)->setText(tip);
            m_showingTip = true;
        } else if (m_showingTip) {
            m_showingTip = false;
            UpdateStatus();
        }
        // The event is consumed, so QMainWindow does not also show the tip as a temporary status
        // message.
        return true;
    }
    return QMainWindow::event(event);
}

void Tform1::loadTree()
{
    const QStringList errors = m_session.readTree();
    // The tree is refilled before its errors are shown, so the messages appear over the tree as
    // read.
    fillTree(-1);
    showErrors(errors);
    showDamageWarning();
}

bool Tform1::tell(const CollectionSession::Outcome& outcome, QWidget* parent)
{
    using Kind = CollectionSession::Outcome::Kind;
    // With no parent given, messages are attached to the main window.
    if (outcome.kind == Kind::Error)
        Prompter::instance().error(parent ? parent : this, outcome.text);
    else if (outcome.kind == Kind::Information)
        Prompter::instance().information(parent ? parent : this, outcome.text);
    // The reload happens after the message, so the collector sees the message before the list
    // changes.
    if (outcome.reload)
        reloadFromDisk();
    // The done flag is returned so callers can treat it as success.
    return outcome.done;
}

void Tform1::reloadFromDisk()
{
    // By name while the view still matches the tree it was filled from: a
    // rename gives the shown folder another one.
    if (m_treeReadsShown == m_session.treeReads() && selectedFolder() >= 0)
        m_shownFolder = selectedFolderName();
    const QString treePath = CollectionFiles::treeFile(dataPath());
    // The tree is re-read only when its file changed on disk and the session holds no unsaved
    // tree, so pending tree changes are not overwritten.
    if (m_session.changedOnDisk(treePath) && !m_session.treeUnsaved()) {
        showErrors(m_session.readTree());
        showDamageWarning();
    }
    int index = m_session.tree().indexOfName(m_shownFolder);
    // The tree-read count differs from the one the view was filled at, so the view no longer
    // matches the tree.
    if (m_treeReadsShown != m_session.treeReads()) {
        fillTree(index);
        refillFolderList();
        if (index < 0) {
            // The shown folder is gone: show what the tree gives instead.
            if (!m_session.tree().isEmpty())
                selectFolder(0);
            TreeViewChange();
            return;
        }
    }
    // The shown folder is re-read only when its file changed on disk, the session holds no unsaved
    // edits to it, and it is not damaged.
    if (index >= 0 && !m_session.editedUnsaved() && !m_folderDamaged &&
        m_session.changedOnDisk(m_session.folderFile(index)))
        rereadKeepingPlace();
}

void Tform1::rereadKeepingPlace()
{
    // The list view keeps its place around a re-read followed by a sort.
    m_listView->rereadKeepingPlace([this] {
        readSelectedFolder();
        Trier();
    });
    UpdateStatus();
}

void Tform1::watchFiles()
{
    // Both the tree file and the shown folder's file are watched, so either one changing brings
    // reloadFromDisk.
    m_diskWatch->watch(dataPath(),
                       {CollectionFiles::treeFile(dataPath()), m_session.folderFile(selectedFolder())});
}

void Tform1::showErrors(const QStringList& errors)
{
    for (const QString& error : errors)
        Prompter::instance().error(this, error);
}

void Tform1::fillTree(int current)
{
    m_folderPane->fill(m_session.tree(), current);
    // The tree-read count the view now matches is recorded; reloadFromDisk compares against it.
    m_treeReadsShown = m_session.treeReads();
}

void Tform1::refillFolderList()
{
    // Blocked so that refilling does not call DirsChange and select a folder.
    const QSignalBlocker blocker(m_dirs);
    m_dirs->clear();
    m_dirs->addItems(m_session.tree().names());
    m_dirs->setCurrentIndex(selectedFolder());
}

int Tform1::selectedFolder() const
{
    return m_folderPane->selectedFolder();
}

QString Tform1::selectedFolderName() const
{
    const int index = selectedFolder();
    return index < 0 ? QString() : m_session.tree().at(index).name;
}

void Tform1::expandParentOf(int index)
{
    m_folderPane->expandParentOf(index);
}

void Tform1::showRenamed(const QString& name)
{
    m_folderPane->rename(selectedFolder(), name);
    refillFolderList();
    m_paneTitle->showFolder(name);
}

void Tform1::selectFolder(int index)
{
    m_folderPane->selectFolder(index);
}

void Tform1::DirsChange(int index)
{
    selectFolder(index);
}

void Tform1::TreeViewChange()
{
    const int index = selectedFolder();
    if (m_pane == Pane::Folders)
        m_paneTitle->showFolder(selectedFolderName());
    {
        // Blocked so that matching the combo to the tree does not select the folder a second time.
        const QSignalBlocker blocker(m_dirs);
        m_dirs->setCurrentIndex(index);
    }
    // Read, then sorted into the menus' order, then counted.
    readSelectedFolder();
    Trier();
    UpdateStatus();
    // The export button needs a selected folder.
    m_exportButton->setEnabled(index >= 0);
}

void Tform1::showDamageWarning()
{
    m_status->showDamage(m_folderDamaged, m_session.treeDamaged(), m_session.treeWarning());
}

void Tform1::UpdateStatus()
{
    if (m_pane == Pane::Folders)
        m_status->showFolders(m_session.tree().count(), m_model->rowCount(), m_listView->selectedCount());
    else if (m_pane == Pane::ToBuy)
        m_status->showCount(QStringLiteral("%1 Elément(s)").arg(m_buyPane->model()->rowCount()));
    else
        m_status->showCount(QStringLiteral("%1 Adresse(s) Web").arg(m_webPane->model()->rowCount()));
}

SortKey Tform1::sortKey() const
{
    for (int i = 0; i < 6; ++i)
        if (m_actions.sortKeys[i]->isChecked())
            return ItemSorter::kMenuOrder[i];
    // With no key ticked, the list sorts by reference.
    return SortKey::Reference;
}

bool Tform1::sortAscending() const
{
    return m_actions.ascending->isChecked();
}

void Tform1::sortList()
{
    m_session.sortEdited(sortKey(), sortAscending());
}

void Tform1::Trier()
{
    // The key and direction are read from the settings again, and the menus are ticked to match;
    // chooseDirection then sorts.
    const SortKey key = ItemSorter::fromStored(m_settings.text(Keys::Trier));
    for (int i = 0; i < 6; ++i)
        m_actions.sortKeys[i]->setChecked(ItemSorter::kMenuOrder[i] == key);
    // The direction values have always been stored crosswise.
    const bool ascending = m_settings.flag(Keys::Decroissance);
    chooseDirection(ascending);
}

void Tform1::chooseSortKey(SortKey key)
{
    for (int i = 0; i < 6; ++i)
        m_actions.sortKeys[i]->setChecked(ItemSorter::kMenuOrder[i] == key);
    // The list is sorted before the key is stored; storedText gives the form fromStored reads
    // back.
    sortList();
    m_settings.setText(Keys::Trier, ItemSorter::storedText(key));
}

void Tform1::chooseDirection(bool ascending)
{
    m_actions.ascending->setChecked(ascending);
    m_actions.descending->setChecked(!ascending);
    // Croissance gets the opposite of ascending and Decroissance gets ascending, the crosswise
    // reading Trier and AfClick expect.
    m_settings.setFlag(Keys::Croissance, !ascending);
    m_settings.setFlag(Keys::Decroissance, ascending);
    sortList();
}

bool Tform1::itemsEditable() const
{
    // Items can be edited only in a selected folder that was read whole.
    return selectedFolder() >= 0 && !m_folderDamaged;
}

void Tform1::ListViewChange()
{
    showSelectedPhotos();
    updateEditButtons();
    UpdateStatus();
}

void Tform1::updateEditButtons()
{
    applyStates(CommandStates::Menu::EditButtons);
}

void Tform1::ElClick()
{
    applyStates(CommandStates::Menu::Item);
}

void Tform1::LstpopmnPopup()
{
    applyStates(CommandStates::Menu::ListPopup);
}

void Tform1::creerClick()
{
    if (m_pane == Pane::ToBuy) {
        m_buyPane->create();
        return;
    }
    if (m_pane == Pane::Web) {
        m_webPane->create();
        return;
    }
    // With no folder the item dialog cannot open; the collector is offered to create a folder
    // instead.
    if (m_session.tree().isEmpty()) {
        if (Prompter::instance().message(
                this, Prompter::Kind::Information,
                QStringLiteral("Vous ne pouvez pas créer des éléments. Aucun dossier n'est "
                               "disponible.\r\rVoulez-vous créer un nouveau dossier maintenant ?"),
                Prompter::Buttons::YesNo) == Prompter::Answer::Yes)
            m_folders->DossierClick();
        return;
    }
    if (itemsEditable())
        m_form2->openForCreate();
}

void Tform1::ModifierClick()
{
    if (m_pane == Pane::ToBuy) {
        m_buyPane->modify();
        return;
    }
    if (m_pane == Pane::Web) {
        m_webPane->modify();
        return;
    }
    const QList<int> rows = m_listView->selectedRows();
    if (rows.isEmpty() || !itemsEditable())
        return;
    // With several rows selected, only the first is opened.
    m_form2->openForModify(rows.first());
}

void Tform1::ListViewDblClick()
{
    if (m_options->options().doubleClic)
        ModifierClick();
}

int Tform1::itemCount() const
{
    return m_model->rowCount();
}

ItemRecord Tform1::itemAt(int row) const
{
    // A row out of range gives a default ItemRecord.
    return m_model->items().value(row);
}

bool Tform1::saveItem(const ItemRecord& item, int row)
{
    const SortKey key = ItemSorter::fromStored(m_settings.text(Keys::Trier));
    // The direction values have always been stored crosswise.
    const bool ascending = m_settings.flag(Keys::Decroissance);
    // The session is given the stored sort key and direction along with the item.
    const CollectionSession::Outcome saved = m_session.storeItem(item, row, key, ascending);
    // The menus show the order the list now has.
    Trier();
    return tell(saved);
}

QString Tform1::columnCaption(int column) const
{
    return m_columns->caption(column);
}

FieldDefinitionList Tform1::customFields() const
{
    return m_columns->fields();
}

QString Tform1::currencySymbol() const
{
    return m_options->currencySymbol();
}

void Tform1::Barsup()
{
    // Outside the folders pane, deleting acts on that pane's own entries.
    if (m_pane == Pane::ToBuy)
        m_buyPane->deleteSelected();
    else if (m_pane == Pane::Web)
        m_webPane->deleteSelected();
    else
        supprimerClick();
}

void Tform1::listCommand(void (ItemCommands::*command)())
{
    // Item commands act only in the folders pane and do nothing elsewhere.
    if (m_pane == Pane::Folders)
        (m_items->*command)();
}

void Tform1::supprimerClick()
{
    // Outside the folders pane the items are out of sight: the command then
    // deletes what the collector sees, as the toolbar button does.
    if (m_pane != Pane::Folders)
        Barsup();
    else
        m_items->deleteSelected();
}

void Tform1::undoClick()
{
    // Cleared before the step, so the change listener gathers only what this step touches.
    m_changedFiles.clear();
    m_collectionReplaced = false;
    showStepped(m_session.undo());
}

void Tform1::redoClick()
{
    m_changedFiles.clear();
    m_collectionReplaced = false;
    showStepped(m_session.redo());
}

void Tform1::updateUndoActions()
{
    // The list may be filled before the menus are built.
    if (!m_actions.undo)
        return;
    const QString undo = m_session.undoText();
    const QString redo = m_session.redoText();
    // A non-empty step text is added after the word, separated by a space.
    m_actions.undo->setText(undo.isEmpty() ? QStringLiteral("&Annuler") : QStringLiteral("&Annuler ") + undo);
    m_actions.undo->setEnabled(!undo.isEmpty());
    m_actions.redo->setText(redo.isEmpty() ? QStringLiteral("&Rétablir")
                                           : QStringLiteral("&Rétablir ") + redo);
    m_actions.redo->setEnabled(!redo.isEmpty());
}

void Tform1::showStepped(const CollectionSession::Outcome& outcome)
{
    // A step that replaced the collection is read back whole, the way a change of collection is
    // read.
    if (m_collectionReplaced) {
        readCollection(m_shownFolder);
        updateUndoActions();
        tell(outcome);
        return;
    }
    // The folders as the step left them: a folder that comes back (a
    // deletion undone) is shown, else the one shown stays while it stands.
    const int previous = selectedFolder();
    // Names shown before the step. The first tree folder whose name is not among them is one the
    // step brought back.
    QSet<QString> shownBefore;
    for (QTreeWidgetItemIterator it(m_treeView); *it; ++it)
        shownBefore.insert((*it)->text(0));
    int back = -1;
    for (int i = 0; back < 0 && i < m_session.tree().count(); ++i)
        if (!shownBefore.contains(m_session.tree().at(i).name))
            back = i;
    const int edited = m_session.tree().indexOfName(m_session.editedFolderName());
    // For example, if the step restores a deleted folder at index 2 while the edited folder is at
    // 0, back is 2 and folder 2 is shown. If nothing came back, back is -1 and the edited folder
    // stays.
    const int index = back >= 0 && back != edited ? back : edited;
    // The scroll position is kept for the case where the same folder stays shown.
    const int scrolled = m_listView->verticalScrollBar()->value();
    fillTree(index);
    refillFolderList();
    // A different folder, or none, is selected and read afresh. With none, the previous index is
    // clamped into the new tree: 5 in a tree of 3 gives 2.
    if (index < 0 || index != edited) {
        if (index < 0 && !m_session.tree().isEmpty())
            selectFolder(std::clamp(previous, 0, m_session.tree().count() - 1));
        m_folderPane->expandParentOf(index);
        TreeViewChange();
    } else {
        // The same folder stays: its items are already in the session, so they are only sorted
        // again and scrolled back, not read from disk.
        m_folderPane->expandParentOf(index);
        if (m_pane == Pane::Folders)
            m_paneTitle->showFolder(m_session.tree().at(index).name);
        m_shownFolder = m_session.tree().at(index).name;
        watchFiles();
        // The items come back in the file's order: shown again in the list's.
        Trier();
        m_listView->verticalScrollBar()->setValue(scrolled);
    }
    // The other files a step may have given back are read again.
    const QString data = dataPath();
    // The to-buy list is read again if the step touched its file.
    if (m_changedFiles.contains(CollectionFiles::buysFile(data)))
        DoBuys(1);
    if (m_changedFiles.contains(CollectionFiles::fieldsFile(data)) ||
        m_changedFiles.contains(CollectionFiles::orderFile(data))) {
        QString error;
        if (!m_columns->buildColumns(data, &error))
            Prompter::instance().error(this, error);
        // The column order is applied again only if it had been applied before the step.
        if (m_columns->orderApplied() && !m_columns->applyOrder(data, &error))
            Prompter::instance().error(this, error);
    }
    if (m_changedFiles.contains(CollectionFiles::rulesFile(data))) {
        showErrors(m_rules->read());
        m_model->restyle();
        m_buyPane->model()->restyle();
    }
    updateUndoActions();
    UpdateStatus();
    tell(outcome);
}

void Tform1::Slctionnertout1Click()
{
    m_listView->selectAll();
}

void Tform1::PropsClick()
{
    // Nothing happens with no folder selected.
    if (selectedFolder() >= 0)
        m_form4->showFor(selectedFolderName(), m_model->rowCount(), dataPath());
}

void Tform1::reloadItems()
{
    // A damaged folder keeps what was read: reading it again would only repeat the error.
    if (m_folderDamaged || selectedFolder() < 0)
        return;
    readSelectedFolder();
}

void Tform1::readSelectedFolder()
{
    // No folder selected reads as an empty, undamaged list.
    const CollectionSession::FolderItems folder = m_session.readFolderToEdit(selectedFolder());
    // The damage flag decides whether items can be edited and whether the folder may be saved.
    m_folderDamaged = folder.damaged;
    m_shownFolder = selectedFolderName();
    watchFiles();
    if (!folder.error.isEmpty())
        Prompter::instance().error(this, folder.error);
    // The model's editability follows the folder just read.
    m_model->setEditable(itemsEditable());
    showDamageWarning();
}

bool Tform1::saveCurrentFolder()
{
    if (selectedFolder() < 0)
        return false;
    return saveSelectedFolder();
}

bool Tform1::saveTree()
{
    // Counts as saved when the session reports done, or when the tree is locked.
    return tell(m_session.saveTree()) || m_session.treeLocked();
}

bool Tform1::saveSelectedFolder()
{
    const int index = selectedFolder();
    // A damaged file is never replaced by the part of it that could be read.
    if (index < 0 || m_folderDamaged)
        return true;
    // The outcome's done flag is the result.
    return tell(m_session.saveEdited());
}

void Tform1::QuitterClick()
{
    saveTree();
    // Every change was written as it was made: only one whose save failed is tried again.
    if (m_session.editedUnsaved())
        saveSelectedFolder();
    // close() runs closeEvent, which saves again and may ask for confirmation.
    close();
}

void Tform1::closeEvent(QCloseEvent* event)
{
    // The web list, to-buy list, pane columns and definitions are written before the confirmation,
    // so they are stored even if the collector then stays.
    QString webError;
    if (!m_webPane->save(&webError))
        Prompter::instance().error(this, webError);
    saveBuys();
    m_buyPane->saveColumns(m_settings, Keys::LvsColumns);
    m_webPane->saveColumns(m_settings, Keys::LvwebColumns);
    QString error;
    if (!m_columns->saveDefinitions(&error))
        Prompter::instance().error(this, error);
    if (m_form9->confirmQuit() && !Prompter::instance().confirm(this, QStringLiteral("Fermer Pelmora ?"))) {
        event->ignore();
        return;
    }
    // Only a confirmed close stores the window place and the edited folder and tree.
    regsave();
    if (m_session.editedUnsaved())
        saveSelectedFolder();
    saveTree();
    event->accept();
}

void Tform1::bringToFront()
{
    // A minimised window is restored first, since raising alone would leave it minimised.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void Tform1::showHelp()
{
    openHelpPage(this, QStringLiteral("help/index.html"));
}

void Tform1::showTips()
{
    m_tips->show();
    m_tips->raise();
}

void Tform1::showAbout()
{
    m_about->open();
}

bool Tform1::eventFilter(QObject* watched, QEvent* event)
{
    // Inside the item list Ctrl+A keeps selecting every item.
    if (watched == m_listView && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        // Accepting the override stops a window-level Select All shortcut from taking the key, so
        // the list receives it as an ordinary key press.
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tform1::tookItemClick(const QString& pane)
{
    // Any other name, including the folders pane's, shows the folders.
    if (pane == kBuyPane)
        showPane(Pane::ToBuy);
    else if (pane == kWebPane)
        showPane(Pane::Web);
    else
        showPane(Pane::Folders);
    // The title is set after showPane, replacing any title set while the pane changed.
    switch (m_pane) {
    case Pane::Folders:
        setWindowTitle(collectionName() + kPaneTitleSuffix);
        break;
    case Pane::ToBuy:
        setWindowTitle(QStringLiteral("Liste À acheter") + kPaneTitleSuffix);
        break;
    case Pane::Web:
        setWindowTitle(QStringLiteral("Navigation") + kPaneTitleSuffix);
        break;
    }
}

void Tform1::showPane(Pane pane)
{
    m_pane = pane;
    switch (pane) {
    case Pane::Folders:
        m_paneTitle->showFolder(selectedFolderName());
        m_folderPane->setVisible(m_actions.foldersPane->isChecked());
        m_panes->setCurrentWidget(m_splitter);
        break;
    case Pane::ToBuy:
        m_paneTitle->showList(kBuyPane);
        m_panes->setCurrentWidget(m_buyPane);
        break;
    case Pane::Web:
        m_paneTitle->showList(kWebPane);
        m_panes->setCurrentWidget(m_webPane);
        break;
    }
    // Ticks, New menu states, edit buttons and counts are refreshed for the pane just shown.
    AfClick();
    Nouveau1Click();
    updateEditButtons();
    UpdateStatus();
}

void Tform1::Dossiers1Click()
{
    m_settings.setFlag(Keys::Dossiers, m_actions.foldersPane->isChecked());
    m_folderPane->setVisible(m_actions.foldersPane->isChecked());
}

void Tform1::DoBuys(int mode)
{
    // Mode 0 saves; any other mode reads.
    if (mode == 0) {
        saveBuys();
        return;
    }
    ItemList entries;
    // Read errors are shown, and whatever entries were read are still listed.
    showErrors(m_session.readBuys(entries));
    m_buyPane->model()->setEntries(std::move(entries));
    UpdateStatus();
}

bool Tform1::saveBuys()
{
    return tell(m_session.saveBuys(m_buyPane->model()->entries()));
}

void Tform1::VisiterClick()
{
    m_webPane->VisiterClick();
}

void Tform1::Rglesdafichage1Click()
{
    m_rules->run();
}

CellLook Tform1::look(const CellStyle& style) const
{
    CellLook look;
    look.fontStyle = style.fontStyle;
    // Most cells get no colour: the palette lookup is kept off that path.
    if (!style.textColor && !style.background)
        return look;
    const QPalette palette = QApplication::palette(m_listView);
    // The palette of the list view resolves colours given by name.
    if (style.textColor)
        look.text = ColorText::toColor(*style.textColor, palette);
    if (style.background)
        look.background = ColorText::toColor(*style.background, palette);
    return look;
}

void Tform1::exportAs(int filterIndex)
{
    m_export->exportFolder(filterIndex);
}

void Tform1::importAs(int filterIndex)
{
    const int folder = m_export->importFolder(filterIndex);
    // A negative folder means nothing was imported.
    if (folder < 0)
        return;
    // The tree is refilled with the current selection kept, then the imported folder is selected.
    fillTree(selectedFolder());
    selectFolder(folder);
    refillFolderList();
    // Every field of the widest line gets a column, titled or not.
    m_columns->addUntitledColumns(m_export->widestImportedLine());
}

void Tform1::printMenuStates()
{
    // Print actions for a card need a selection, and those for a folder, the to-buy list or the
    // web list need at least one row there.
    const bool items = itemCount() > 0;
    const bool selected = m_listView->selectionModel()->hasSelection();
    const bool buys = m_buyPane->model()->rowCount() > 0;
    const bool webs = m_webPane->model()->rowCount() > 0;
    const Actions& a = m_actions;
    for (QAction* action : {a.printCard, a.previewCard, a.barCard, a.barPreviewCard})
        action->setEnabled(selected);
    for (QAction* action : {a.printFolder, a.previewFolder, a.barPrintFolder, a.barPreviewFolder})
        action->setEnabled(items);
    for (QAction* action : {a.printBuys, a.barBuys})
        action->setEnabled(buys);
    for (QAction* action : {a.printWebs, a.barWebs})
        action->setEnabled(webs);
}

#include "moc_tform1.cpp"
