/*
 * Builds and runs the main window: a folder tree beside an item table backed by ItemListModel,
 * with a status bar. start() loads the folder tree, applies stored widths and captions, and
 * selects the first folder; selecting a folder loads its item file into the model. m_treeDamaged
 * and m_folderDamaged record files that failed to load; they drive the warning label and stop a
 * damaged folder file from being saved. Closing saves the settings, the selected folder and the
 * tree.
 */
#include "tform1.h"

#include "aboutwindow.h"
#include "itemlistmodel.h"
#include "listfile.h"
#include "prompter.h"
#include "safefile.h"
#include "tipwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

const QString Tform1::kStartTitle = QStringLiteral("Pelmora 6");
const QString Tform1::kTitleSuffix = QStringLiteral(" - Pelmora 6.0");
const QString Tform1::kPaneTitlePrefix = QStringLiteral("      Mes dossiers :  ");

namespace {

constexpr int kStandardWidthColumns = 7;
const QString kTreeBackupName = QStringLiteral("Dossiers.pmd.bak");

} // namespace

// m_settings is opened from the installation's settings file before FormCreate builds the widgets
// that read it.
Tform1::Tform1(const Installation& installation, QWidget* parent)
    : QMainWindow(parent), m_installation(installation), m_settings(installation.settingsFile())
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(kStartTitle);
    FormCreate();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(startupSize(screen->size()));
        // The window is centred on the primary screen: half its own size is taken from the
        // screen's centre.
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    m_tips = new TipWindow(this);
    m_tips->setWindowModality(Qt::ApplicationModal);
    m_about = new AboutWindow(this);
}

Tform1::~Tform1() = default;

QSize Tform1::startupSize(const QSize& screen)
{
    // A 1366×768 screen gives 741×646; a 1024×600 screen is below the 647 height and gives
    // 688×576.
    if (screen.height() < 647 || screen.width() < 742)
        return {688, 576};
    return {741, 646};
}

void Tform1::FormCreate()
{
    m_dataRoot = m_installation.dataRoot();
    m_collections = {QStringLiteral("Ma collection")};
    buildCentralArea();
    buildMenus();
    buildStatusBar();
}

void Tform1::buildCentralArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_paneTitle = new QLabel(central);
    m_paneTitle->setObjectName(QStringLiteral("PaneTitle"));
    m_paneTitle->setAutoFillBackground(true);
    m_paneTitle->setBackgroundRole(QPalette::Dark);
    m_paneTitle->setForegroundRole(QPalette::BrightText);
    m_paneTitle->setMinimumHeight(22);
    QFont titleFont = m_paneTitle->font();
    titleFont.setBold(true);
    m_paneTitle->setFont(titleFont);
    layout->addWidget(m_paneTitle);

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter2"));
    m_splitter->setChildrenCollapsible(false);

    m_treeView = new QTreeWidget(m_splitter);
    m_treeView->setObjectName(QStringLiteral("TreeView"));
    m_treeView->setHeaderHidden(true);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible when the tree loses the focus.
    QPalette treePalette = m_treeView->palette();
    treePalette.setColor(QPalette::Inactive, QPalette::Highlight, treePalette.color(QPalette::Active, QPalette::Highlight));
    treePalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treePalette.color(QPalette::Active, QPalette::HighlightedText));
    m_treeView->setPalette(treePalette);
    // Every change of current folder reloads the item list through TreeViewChange.
    connect(m_treeView, &QTreeWidget::currentItemChanged, this, [this] { TreeViewChange(); });

    m_model = new ItemListModel(this);
    m_listView = new QTableView(m_splitter);
    m_listView->setObjectName(QStringLiteral("ListView"));
    m_listView->setModel(m_model);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view never starts editing from its own triggers, even though the model reports its cells
    // as editable.
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setShowGrid(true);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setWordWrap(false);
    m_listView->verticalHeader()->hide();
    m_listView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row keeps a fixed height of 17 pixels.
    m_listView->verticalHeader()->setDefaultSectionSize(17);
    m_listView->horizontalHeader()->setSectionsClickable(false);
    m_listView->horizontalHeader()->setSectionsMovable(false);
    m_listView->horizontalHeader()->setHighlightSections(false);
    m_listView->horizontalHeader()->setStretchLastSection(false);
    QPalette listPalette = m_listView->palette();
    listPalette.setColor(QPalette::Inactive, QPalette::Highlight, listPalette.color(QPalette::Active, QPalette::Highlight));
    listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         listPalette.color(QPalette::Active, QPalette::HighlightedText));
    m_listView->setPalette(listPalette);
    for (int c = 0; c < kStandardWidthColumns; ++c)
        m_listView->setColumnWidth(c, Keys::coloun(c).fallback.toInt());
    // Photo and Remarques are kept with the item but never shown as columns.
    m_listView->setColumnHidden(ItemListModel::kPhotoColumn, true);
    m_listView->setColumnHidden(ItemListModel::kRemarksColumn, true);
    // The selected count shown in the status bar follows every change of selection.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateStatus(); });

    m_splitter->addWidget(m_treeView);
    m_splitter->addWidget(m_listView);
    // Extra width goes to the item list, and the tree keeps its 180 pixels.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 560});
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);
}

void Tform1::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fi"));
    QAction* quit = file->addAction(QStringLiteral("&Quitter"));
    quit->setObjectName(QStringLiteral("Quitter"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setStatusTip(QStringLiteral("Quitte Pelmora"));
    connect(quit, &QAction::triggered, this, &Tform1::QuitterClick);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("Aide"));
    QAction* tips = help->addAction(QStringLiteral("&Astuce du jour..."));
    tips->setObjectName(QStringLiteral("Astuces"));
    connect(tips, &QAction::triggered, this, &Tform1::showTips);
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("&A propos de Pelmora..."));
    about->setObjectName(QStringLiteral("Apropos"));
    connect(about, &QAction::triggered, this, &Tform1::showAbout);

    QToolBar* standard = addToolBar(QStringLiteral("Standard"));
    standard->setObjectName(QStringLiteral("ToolBar1"));
    standard->setMovable(false);
    standard->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* quitButton = standard->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                              QStringLiteral("&Quitter"));
    quitButton->setObjectName(QStringLiteral("QuitterButton"));
    quitButton->setStatusTip(quit->statusTip());
    connect(quitButton, &QAction::triggered, this, &Tform1::QuitterClick);
}

void Tform1::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    const int widths[2] = {178, 160};
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        // The second argument is the stretch, so panel 0 keeps its width and panel 1 takes the
        // rest.
        bar->addWidget(m_panels[i], i);
    }
    m_damageLabel = new QLabel(bar);
    m_damageLabel->setObjectName(QStringLiteral("DamageWarning"));
    m_damageLabel->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_damageLabel->hide();
    // The label sits at the right of the status bar and stays hidden until showDamageWarning has
    // text to show.
    bar->addPermanentWidget(m_damageLabel);
}

// index must be 0 or 1, the only two panels that exist.
QLabel* Tform1::statusPanel(int index) const { return m_panels[index]; }

QString Tform1::dataPath() const { return CollectionPaths::dataPath(m_dataRoot, m_collection, m_collections); }

// QList::value gives an empty name for an index out of range.
QString Tform1::collectionName() const { return m_collections.value(m_collection); }

void Tform1::start()
{
    // Opening the start-up collection.
    setWindowTitle(collectionName() + kTitleSuffix);
    // FormShow loads the tree and selects the first folder before readreg applies the stored
    // captions and tree visibility; only then is the window shown.
    FormShow();
    readreg();
    show();
    if (m_tips->showAtStartup())
        showTips();
    Timer1Timer();
    // The single shot runs once the event loop turns again, so m_columnOrderApplied is set only
    // after the window is shown.
    QTimer::singleShot(1, this, &Tform1::Timer2Timer);
}

void Tform1::FormShow()
{
    loadTree();
    for (int c = 0; c < kStandardWidthColumns; ++c)
        m_listView->setColumnWidth(c, m_settings.number(Keys::coloun(c)));
    // Selecting the first folder emits currentItemChanged, which loads its items.
    if (!m_tree.isEmpty())
        selectFolder(0);
    if (m_settings.flag(Keys::Dossiers))
        m_treeView->setFocus();
    else
        m_listView->setFocus();
    UpdateStatus();
}

void Tform1::Timer1Timer()
{
    // The to-buy and web lists are read here once they exist.
}

void Tform1::Timer2Timer()
{
    m_columnOrderApplied = true;
}

void Tform1::readreg()
{
    m_tips->setShowAtStartup(m_settings.flag(Keys::Tips));
    for (int c = 0; c < kStandardWidthColumns; ++c) {
        m_listView->setColumnWidth(c, m_settings.number(Keys::coloun(c)));
        // The caption shown so far is passed to Keys::col as the default for the stored caption.
        m_model->setCaption(c, m_settings.text(Keys::col(c, m_model->captions().value(c))));
    }
    m_treeView->setVisible(m_settings.flag(Keys::Dossiers));
}

void Tform1::regsave()
{
    m_settings.setFlag(Keys::Tips, m_tips->showAtStartup());
    for (int c = 0; c < kStandardWidthColumns; ++c)
        m_settings.setNumber(Keys::coloun(c), m_listView->columnWidth(c));
    if (!m_settings.sync())
        Prompter::instance().error(this, QStringLiteral("Impossible d'enregistrer les paramètres dans le fichier \"%1\".")
                                              .arg(QDir::toNativeSeparators(m_installation.settingsFile())));
}

void Tform1::loadTree()
{
    const QString path = CollectionPaths::treeFile(dataPath());
    QString error;
    // A failed load still fills the tree with the folders that were read.
    m_treeDamaged = m_tree.load(path, &error) == ListFile::LoadStatus::Failed;
    fillTreeView();
    if (!m_treeDamaged)
        return;
    // What follows the faulty line would vanish at the next save: keep the
    // file as it was beside the collection before anything is written.
    QFile original(path);
    QString backupError;
    // The copy is made only if the original file opens; the error message is shown either way.
    if (original.open(QIODevice::ReadOnly))
        SafeFile::writeWhole(CollectionPaths::file(dataPath(), kTreeBackupName), original.readAll(), &backupError);
    Prompter::instance().error(this, error);
    showDamageWarning();
}

void Tform1::fillTreeView()
{
    // Clearing and refilling would emit currentItemChanged for each change; signals are blocked so
    // no folder is loaded until a folder is selected.
    const QSignalBlocker blocker(m_treeView);
    m_treeView->clear();
    QList<QTreeWidgetItem*> parents;
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const FolderTree::Folder& f : m_tree.folders()) {
        // parents holds the latest folder at each depth. For depths 0, 1, 2, 1: A is top-level, B
        // goes under A, C under B, and resizing to 1 puts D under A again.
        parents.resize(f.depth);
        auto* item = f.depth == 0 ? new QTreeWidgetItem(m_treeView) : new QTreeWidgetItem(parents.last());
        item->setText(0, f.name);
        item->setIcon(0, icon);
        parents.append(item);
    }
    m_treeView->expandAll();
}

QTreeWidgetItem* Tform1::treeItem(int index) const
{
    // The pre-order walk numbers items in the same order as m_tree's folders, so index N here is
    // m_tree.at(N).
    QTreeWidgetItemIterator it(m_treeView);
    for (int i = 0; *it; ++it, ++i)
        if (i == index)
            return *it;
    return nullptr;
}

int Tform1::selectedFolder() const
{
    QTreeWidgetItem* current = m_treeView->currentItem();
    if (!current)
        return -1;
    QTreeWidgetItemIterator it(m_treeView);
    // The same walk as treeItem, so the number returned can index m_tree.
    for (int i = 0; *it; ++it, ++i)
        if (*it == current)
            return i;
    return -1;
}

QString Tform1::selectedFolderName() const
{
    const int index = selectedFolder();
    return index < 0 ? QString() : m_tree.at(index).name;
}

void Tform1::selectFolder(int index)
{
    if (QTreeWidgetItem* item = treeItem(index))
        m_treeView->setCurrentItem(item);
}

void Tform1::TreeViewChange()
{
    const int index = selectedFolder();
    if (index >= 0)
        m_paneTitle->setText(kPaneTitlePrefix + m_tree.at(index).name);
    // The list is emptied and the damage flag cleared before loading, so a folder that fails to
    // load does not inherit the previous one's items or state.
    m_model->clear();
    m_folderDamaged = false;
    if (index >= 0) {
        ItemList items;
        QString error;
        const auto status =
            ListFile::LoadFromFile(items, CollectionPaths::folderItemFile(dataPath(), m_tree.at(index).name), &error);
        // The items that were read are shown even when the load failed; m_folderDamaged then keeps
        // saveSelectedFolder from writing them back.
        m_model->setItems(std::move(items));
        if (status == ListFile::LoadStatus::Failed) {
            m_folderDamaged = true;
            Prompter::instance().error(this, error);
        }
    }
    showDamageWarning();
    UpdateStatus();
}

void Tform1::showDamageWarning()
{
    QStringList warnings;
    if (m_folderDamaged)
        warnings << QStringLiteral("Dossier endommagé : lecture seule");
    if (m_treeDamaged)
        warnings << QStringLiteral("Arborescence incomplète : l'original est gardé dans %1").arg(kTreeBackupName);
    // Both warnings can show at once, joined by a dash.
    m_damageLabel->setText(warnings.join(QStringLiteral(" — ")));
    m_damageLabel->setVisible(!warnings.isEmpty());
}

void Tform1::UpdateStatus()
{
    m_panels[0]->setText(QStringLiteral("%1 Dossier(s)").arg(m_tree.count()));
    if (m_tree.isEmpty()) {
        m_panels[1]->setText(QStringLiteral(
            "Allez dans le menu Fichier/Nouveau puis cliquez sur Dossier pour créer un nouveau dossier"));
        return;
    }
    // Only rows selected in every column are counted.
    const int selected = int(m_listView->selectionModel()->selectedRows().size());
    m_panels[1]->setText(QStringLiteral("%1 Elément(s) dans ce dossier, %2 sélectionné(s)")
                             .arg(m_model->rowCount())
                             .arg(selected));
}

bool Tform1::saveTree()
{
    QString error;
    if (m_tree.save(CollectionPaths::treeFile(dataPath()), &error))
        return true;
    // The error is reported here, so callers only need the result.
    Prompter::instance().error(this, error);
    return false;
}

bool Tform1::saveSelectedFolder()
{
    const int index = selectedFolder();
    // A damaged file is never replaced by the part of it that could be read.
    if (index < 0 || m_folderDamaged)
        return true;
    QString error;
    if (ListFile::SaveToFile(m_model->items(), CollectionPaths::folderItemFile(dataPath(), m_tree.at(index).name),
                             &error))
        return true;
    Prompter::instance().error(this, error);
    return false;
}

void Tform1::QuitterClick()
{
    // Saving happens here and again in closeEvent; if the user then declines to quit, the window
    // stays open with the files already saved.
    saveTree();
    if (!m_tree.isEmpty())
        saveSelectedFolder();
    close();
}

void Tform1::closeEvent(QCloseEvent* event)
{
    // Confirmation is asked only when ConQuit is set; ignoring the event keeps the window open.
    if (m_settings.flag(Keys::ConQuit) && !Prompter::instance().confirm(this, QStringLiteral("Fermer Pelmora ?"))) {
        event->ignore();
        return;
    }
    // Settings, the folder and then the tree are saved; the window closes whatever the saves
    // return.
    regsave();
    saveSelectedFolder();
    saveTree();
    event->accept();
}

void Tform1::bringToFront()
{
    // A minimised window is restored before being raised and given the focus.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void Tform1::showTips()
{
    // The tip window was made application-modal in the constructor, so it blocks the main window
    // while open.
    m_tips->show();
    m_tips->raise();
}

void Tform1::showAbout() { m_about->open(); }
