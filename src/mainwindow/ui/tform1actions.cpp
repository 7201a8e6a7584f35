// The main window's commands: every action comes from one table, and the
// menus, pop-ups and toolbars only place them.
#include "mainwindow/ui/tform1.h"

#include "app/ui/tipwindow.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/entrypane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/tcol.h"
#include "mainwindow/ui/tlvparams.h"
#include "mainwindow/ui/treorder.h"
#include "mainwindow/ui/webpane.h"
#include "options/ui/tinfoform.h"
#include "options/ui/toptions.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const kSortNames[6] = {"rfrence1", "Type1", "Anne1", "Quantit1", "Cte1", "Pays1"};

const QString kFolderHint = QStringLiteral("Crée un nouveau dossier");
const QString kSubFolderHint = QStringLiteral("Crée un sous-dossier dans le dossier sélectionné");
const QString kCreateHint = QStringLiteral("Crée un nouvel élément dans le dossier sélectionné");
const QString kModifyHint = QStringLiteral("Modifie l'élément sélectionné");
const QString kDeleteHint = QStringLiteral("Supprime les éléments sélectionnés");
const QString kCopyHint = QStringLiteral("Copie les éléments sélectionnés dans un autre dossier");
const QString kMoveHint = QStringLiteral("Déplace les éléments sélectionnés dans un autre dossier");
const QString kWebHint = QStringLiteral("Ajoute une nouvelle adresse Web");
const QString kSearchHint = QStringLiteral("Recherche un élément par la valeur d'un de ses champs");
const QString kPropertiesHint = QStringLiteral("Affiche les propriétés du dossier sélectionné");
const QString kFieldsHint =
    QStringLiteral("Ajoute des champs personnalisés et modifie les titres des colonnes");
const QString kParamsHint =
    QStringLiteral("Modifie la grille, la hauteur des lignes et la couleur de sélection");

} // namespace

void Tform1::buildActions()
{
    using Handler = void (*)(Tform1&);
    struct Row
    {
        QAction* Actions::*member;
        const char* name;
        QString text;
        QString hint;
        QKeySequence shortcut;
        Handler handler;
        bool checkable = false;
    };
    const Row rows[] = {
        // "&Fichier"
        {&Actions::newItem, "Element1", "&Elément", kCreateHint, {}, [](Tform1& w) { w.creerClick(); }},
        {&Actions::newFolder, "Dossier", "&Dossier", kFolderHint, QKeySequence(Qt::CTRL | Qt::Key_D),
         [](Tform1& w) { w.DossierClick(); }},
        {&Actions::newSubFolder,
         "Sousdossier",
         "&Sous-dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.SousdossierClick(); }},
        {&Actions::newWeb, "AdresseWeb1", "&Adresse Web", kWebHint, QKeySequence(Qt::CTRL | Qt::Key_W),
         [](Tform1& w) { w.creerClick(); }},
        {&Actions::folderNew, "Nouveau2", "&Nouveau", kFolderHint, {}, [](Tform1& w) { w.DossierClick(); }},
        {&Actions::folderRename,
         "Renommer1",
         "&Renommer",
         "Renomme le dossier sélectionné",
         {},
         [](Tform1& w) { w.Renommer1Click(); }},
        {&Actions::folderDelete,
         "Supprimer1",
         "&Supprimer",
         "Supprime le dossier sélectionné et son contenu",
         {},
         [](Tform1& w) { w.Supprimer1Click(); }},
        {&Actions::properties,
         "Props",
         "&Propriétés...",
         kPropertiesHint,
         {},
         [](Tform1& w) { w.PropsClick(); }},
        {&Actions::switchCollection, "Changerdecollection1", "&Changer de collection...",
         "Ouvre une autre collection", QKeySequence(Qt::CTRL | Qt::Key_C),
         [](Tform1& w) { w.Changerdecollection1Click(); }},
        {&Actions::manageCollections,
         "Grerlescollections1",
         "&Gestion de plusieurs collections...",
         "Crée, renomme ou supprime des collections",
         {},
         [](Tform1& w) { w.Grerlescollections1Click(); }},
        {&Actions::quit, "Quitter", "&Quitter", "Quitte Pelmora", QKeySequence(Qt::CTRL | Qt::Key_Q),
         [](Tform1& w) { w.QuitterClick(); }},
        // "&Elément"
        {&Actions::createItem, "Creer1", "&Créer...", kCreateHint, QKeySequence(Qt::Key_F2),
         [](Tform1& w) { w.creerClick(); }},
        {&Actions::modifyItem,
         "Modifier1",
         "&Modifier",
         kModifyHint,
         {},
         [](Tform1& w) { w.ModifierClick(); }},
        {&Actions::deleteItems, "supprimer", "&Supprimer", kDeleteHint,
         QKeySequence(Qt::SHIFT | Qt::Key_Delete), [](Tform1& w) { w.supprimerClick(); }},
        {&Actions::copyItems, "cop", "Copier vers...", kCopyHint, {}, [](Tform1& w) { w.copClick(); }},
        {&Actions::moveItems, "dep", "Déplacer vers...", kMoveHint, {}, [](Tform1& w) { w.depClick(); }},
        {&Actions::quickSearch, "Rechercherapide1", "Recherche &rapide", kSearchHint,
         QKeySequence(Qt::CTRL | Qt::Key_F), [](Tform1& w) { w.RechercheRapideClick(); }},
        {&Actions::referenceSearch,
         "Rechercheparreference1",
         "Recherche par référence",
         "Recherche un élément par sa référence",
         {},
         [](Tform1& w) { w.RechercheParReferenceClick(); }},
        {&Actions::advancedSearch, "Rechercheavancee1", "Recherche &avancée...",
         "Permet d'efféctuer des recherches multi-critères", QKeySequence(Qt::Key_F6),
         [](Tform1& w) { w.RechercheAvanceeClick(); }},
        // Ctrl+A selects all only inside the item list (the view's own key);
        // elsewhere it shows the to-buy list.
        {&Actions::selectAll,
         "Slctionnertout1",
         "Sélectionner &tout\tCtrl+A",
         "Sélectionne tous les éléments du dossier",
         {},
         [](Tform1& w) { w.Slctionnertout1Click(); }},
        // "A&ffichage"
        {&Actions::standardBar,
         "Standard",
         "&Standard",
         "Affiche ou masque la barre d'outils standard",
         {},
         [](Tform1& w) { w.toggleBar(w.m_standardBar, w.m_actions.standardBar, Keys::Standard); },
         true},
        {&Actions::advancedBar,
         "Avancee",
         "&Avancée",
         "Affiche ou masque la barre d'outils avancée",
         {},
         [](Tform1& w) { w.toggleBar(w.m_advancedBar, w.m_actions.advancedBar, Keys::Avancee); },
         true},
        {&Actions::statusBar,
         "Barredetat",
         "Barr&e d'état",
         "Affiche ou masque la barre d'état",
         {},
         [](Tform1& w) { w.toggleBar(w.statusBar(), w.m_actions.statusBar, Keys::Etat); },
         true},
        {&Actions::paneFolders, "Mesdossiers1", "&Mes dossiers", "Affiche les dossiers de la collection",
         QKeySequence(Qt::CTRL | Qt::Key_M), [](Tform1& w) { w.tookItemClick(kFoldersPane); }, true},
        {&Actions::paneBuy, "ListeAacheter1", "Liste &À acheter", "Affiche la liste des éléments à acheter",
         QKeySequence(Qt::CTRL | Qt::Key_A), [](Tform1& w) { w.tookItemClick(kBuyPane); }, true},
        {&Actions::paneWeb, "Navigation1", "&Navigation", "Affiche la liste des adresses Web",
         QKeySequence(Qt::CTRL | Qt::Key_N), [](Tform1& w) { w.tookItemClick(kWebPane); }, true},
        {&Actions::foldersPane,
         "Dossiers1",
         "&Dossiers",
         "Affiche ou masque le volet des dossiers",
         {},
         [](Tform1& w) { w.Dossiers1Click(); },
         true},
        {&Actions::personalInfo,
         "Informationspersonnelles1",
         "Informations personnelles",
         "Affiche vos informations personnelles",
         {},
         [](Tform1& w) { w.m_infos->exec(); }},
        {&Actions::ascending,
         "decro",
         "Ordre &croissant",
         "Trie les éléments dans l'ordre croissant",
         {},
         [](Tform1& w) { w.chooseDirection(true); },
         true},
        {&Actions::descending,
         "Cro",
         "Ordre &décroissant",
         "Trie les éléments dans l'ordre décroissant",
         {},
         [](Tform1& w) { w.chooseDirection(false); },
         true},
        {&Actions::popupAscending,
         "Ascendant1",
         "Ascendant",
         "Trie les éléments dans l'ordre croissant",
         {},
         [](Tform1& w) { w.chooseDirection(true); },
         true},
        {&Actions::popupDescending,
         "Descendant1",
         "Descendant",
         "Trie les éléments dans l'ordre décroissant",
         {},
         [](Tform1& w) { w.chooseDirection(false); },
         true},
        {&Actions::fields, "Choixdechamps1", "&Personnaliser les champs", kFieldsHint,
         QKeySequence(Qt::Key_F3), [](Tform1& w) { w.m_col->open(); }},
        {&Actions::reorder,
         "Rorganiserlescolonnes1",
         "&Réorganiser les colonnes",
         "Modifie l'ordre des colonnes de la liste",
         {},
         [](Tform1& w) { w.m_reorder->open(); }},
        {&Actions::listParams,
         "Paramtresdelavueliste1",
         "Paramètres de la v&ue liste",
         kParamsHint,
         {},
         [](Tform1& w) { w.m_lvparams->open(); }},
        // "&Outils" and "&Aide"
        {&Actions::options, "Options1", "&Options", "Affiche les options", QKeySequence(Qt::Key_F8),
         [](Tform1& w) { w.m_options->show(); }},
        {&Actions::rules, "Rglesdafichage1", "Rè&gles d'affichage",
         "Affiche la boîte de dialogue de règles d'affichage", QKeySequence(Qt::Key_F7),
         [](Tform1& w) { w.Rglesdafichage1Click(); }},
        {&Actions::statistics, "Statistiques1", "&Statistiques",
         "Affiche des statistiques détaillées sur l'ensemble de la collection", QKeySequence(Qt::Key_F4),
         [](Tform1& w) { w.StatistiquesClick(); }},
        {&Actions::scenarios, "Scenarios1", "&Scénarios", {}, {}, [](Tform1& w) { w.ScenariosClick(); }},
        {&Actions::tips,
         "Astuces",
         "&Astuce du jour...",
         "Affiche une astuce sur l'utilisation de Pelmora",
         {},
         [](Tform1& w) { w.showTips(); }},
        {&Actions::about,
         "Apropos",
         "&A propos de Pelmora...",
         "Affiche la version de Pelmora",
         {},
         [](Tform1& w) { w.showAbout(); }},
        // The folder tree's pop-up
        {&Actions::treeNewFolder,
         "Dossier2",
         "&Dossier",
         kFolderHint,
         {},
         [](Tform1& w) { w.DossierClick(); }},
        {&Actions::treeNewSub,
         "SousDossier2",
         "&Sous-Dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.SousdossierClick(); }},
        {&Actions::treeProperties,
         "Proprietes1",
         "&Propriétés",
         kPropertiesHint,
         {},
         [](Tform1& w) { w.PropsClick(); }},
        // The item list's pop-up
        {&Actions::popupCreate, "Creer2", "&Créer...", kCreateHint, {}, [](Tform1& w) { w.creerClick(); }},
        {&Actions::popupModify,
         "Proprietes2",
         "&Propriétés",
         kModifyHint,
         {},
         [](Tform1& w) { w.ModifierClick(); }},
        {&Actions::popupDelete,
         "Supprimer2",
         "&Supprimer",
         kDeleteHint,
         {},
         [](Tform1& w) { w.supprimerClick(); }},
        {&Actions::popupCopy, "Copier2", "Co&pier vers...", kCopyHint, {}, [](Tform1& w) { w.copClick(); }},
        {&Actions::popupMove,
         "Deplacer2",
         "&Déplacer vers...",
         kMoveHint,
         {},
         [](Tform1& w) { w.depClick(); }},
        {&Actions::popupSearch,
         "Rechercherapide2",
         "&Recherche rapide...",
         kSearchHint,
         {},
         [](Tform1& w) { w.RechercheRapideClick(); }},
        {&Actions::popupParams,
         "Paramtresdelavueliste2",
         "&Paramètres de la vue liste",
         kParamsHint,
         {},
         [](Tform1& w) { w.m_lvparams->open(); }},
        // The "&Créer..." drop-down of the toolbar
        {&Actions::createElement,
         "Unnouvellment1",
         "Un nouvel &élément",
         kCreateHint,
         {},
         [](Tform1& w) { w.creerClick(); }},
        {&Actions::createFolder,
         "Unnouveaudossier1",
         "Un nouveau &dossier",
         kFolderHint,
         {},
         [](Tform1& w) { w.DossierClick(); }},
        {&Actions::createSub,
         "Unsousdossier1",
         "Un &sous-dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.SousdossierClick(); }},
        {&Actions::createWeb, "AdresseWeb2", "Adresse Web", kWebHint, {}, [](Tform1& w) { w.creerClick(); }},
        // The standard toolbar's buttons
        {&Actions::modifyButton,
         "ModifierButton",
         "&Modifier",
         kModifyHint,
         {},
         [](Tform1& w) { w.ModifierClick(); }},
        {&Actions::deleteButton,
         "SupprimerButton",
         "&Supprimer",
         kDeleteHint,
         {},
         [](Tform1& w) { w.Barsup(); }},
        {&Actions::fieldsButton,
         "Choixdechamps2",
         "&Champs",
         kFieldsHint,
         {},
         [](Tform1& w) { w.m_col->open(); }},
        {&Actions::quitButton,
         "QuitterButton",
         "&Quitter",
         "Quitte Pelmora",
         {},
         [](Tform1& w) { w.QuitterClick(); }},
    };
    for (const Row& row : rows) {
        auto* action = new QAction(row.text, this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setStatusTip(row.hint);
        action->setShortcut(row.shortcut);
        action->setCheckable(row.checkable);
        const Handler handler = row.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
        m_actions.*row.member = action;
    }
    // Keys of one view act only while the view itself has the focus: text
    // boxes and the in-place editor keep their own.
    const struct
    {
        QWidget* view;
        QKeySequence key;
        Handler handler;
    } viewKeys[] = {
        {m_listView, QKeySequence(Qt::Key_Return), [](Tform1& w) { w.ModifierClick(); }},
        {m_listView, QKeySequence(Qt::Key_Enter), [](Tform1& w) { w.ModifierClick(); }},
        {m_listView, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.supprimerClick(); }},
        {m_treeView, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.Supprimer1Click(); }},
        {m_buyPane, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.m_buyPane->deleteSelected(); }},
        {m_webPane, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.m_webPane->deleteSelected(); }},
    };
    for (const auto& viewKey : viewKeys) {
        auto* action = new QAction(viewKey.view);
        action->setShortcut(viewKey.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        viewKey.view->addAction(action);
        const Handler handler = viewKey.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
    }
    m_switchCollection = m_actions.switchCollection;
    m_listView->installEventFilter(this);

    // The sort keys come in two sets, the menu's and the pop-up's.
    for (int i = 0; i < 6; ++i) {
        const SortKey key = ItemSorter::kMenuOrder[i];
        for (QAction** slot : {&m_actions.sortKeys[i], &m_actions.popupSortKeys[i]}) {
            const bool popup = slot == &m_actions.popupSortKeys[i];
            auto* action = new QAction(ItemSorter::menuCaption(key), this);
            action->setObjectName(QString::fromLatin1(kSortNames[i]) +
                                  (popup ? QStringLiteral("P") : QString()));
            action->setStatusTip(
                QStringLiteral("Trie les éléments par %1").arg(ItemSorter::menuCaption(key)));
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, key] { chooseSortKey(key); });
            *slot = action;
        }
    }
    auto exclusive = [this](const QList<QAction*>& actions) {
        auto* group = new QActionGroup(this);
        for (QAction* a : actions)
            group->addAction(a);
    };
    exclusive({m_actions.paneFolders, m_actions.paneBuy, m_actions.paneWeb});
    exclusive({m_actions.ascending, m_actions.descending});
    exclusive({m_actions.popupAscending, m_actions.popupDescending});
    exclusive(QList<QAction*>(std::begin(m_actions.sortKeys), std::end(m_actions.sortKeys)));
    exclusive(QList<QAction*>(std::begin(m_actions.popupSortKeys), std::end(m_actions.popupSortKeys)));
    m_actions.paneFolders->setChecked(true);
}

QMenu* Tform1::addMenu(QMenu* parent, const QString& objectName, const QString& title,
                       const QList<QAction*>& actions)
{
    QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    if (!objectName.isEmpty())
        menu->setObjectName(objectName);
    for (QAction* a : actions) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
    return menu;
}

void Tform1::buildMenus()
{
    // A null entry is a separator.
    const Actions& a = m_actions;
    m_fileMenu = addMenu(nullptr, QStringLiteral("Fi"), QStringLiteral("&Fichier"), {});
    m_newMenu = addMenu(m_fileMenu, QStringLiteral("Nouveau1"), QStringLiteral("&Nouveau"),
                        {a.newItem, a.newFolder, a.newSubFolder, a.newWeb});
    m_folderMenu = addMenu(m_fileMenu, QStringLiteral("Dossier1"), QStringLiteral("&Dossier"),
                           {a.folderNew, a.folderRename, a.folderDelete});
    m_fileMenu->addActions({a.properties});
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({a.switchCollection, a.manageCollections});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a.quit);
    connect(m_newMenu, &QMenu::aboutToShow, this, &Tform1::Nouveau1Click);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &Tform1::FiClick);

    m_itemMenu = addMenu(nullptr, QStringLiteral("El"), QStringLiteral("&Elément"),
                         {a.createItem, a.modifyItem, a.deleteItems, nullptr, a.copyItems, a.moveItems,
                          nullptr, a.quickSearch, a.referenceSearch, a.advancedSearch});
    connect(m_itemMenu, &QMenu::aboutToShow, this, &Tform1::ElClick);
    // The menu's states hold while it is open; its shortcuts stay live and
    // every command checks for itself what it may do.
    connect(m_itemMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction* action :
             {m_actions.createItem, m_actions.modifyItem, m_actions.deleteItems, m_actions.copyItems,
              m_actions.moveItems, m_actions.quickSearch, m_actions.referenceSearch})
            action->setEnabled(true);
    });

    m_viewMenu = addMenu(nullptr, QStringLiteral("Af"), QStringLiteral("A&ffichage"), {});
    addMenu(m_viewMenu, {}, QStringLiteral("Barre d'&outils"), {a.standardBar, a.advancedBar});
    m_viewMenu->addAction(a.statusBar);
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a.paneFolders, a.paneBuy, a.paneWeb});
    addMenu(m_viewMenu, QStringLiteral("Voletdexploration1"), QStringLiteral("&Volet d'exploration"),
            {a.foldersPane});
    m_viewMenu->addAction(a.personalInfo);
    m_viewMenu->addSeparator();
    addMenu(m_viewMenu, QStringLiteral("Trierleslments1"), QStringLiteral("&Trier les éléments par"),
            QList<QAction*>(std::begin(a.sortKeys), std::end(a.sortKeys)));
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a.ascending, a.descending});
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a.fields, a.reorder, a.listParams});
    connect(m_viewMenu, &QMenu::aboutToShow, this, &Tform1::AfClick);

    m_sortPopup = new QMenu(QStringLiteral("Trier par"), this);
    m_sortPopup->setObjectName(QStringLiteral("Trierpar1"));
    m_sortPopup->addActions(QList<QAction*>(std::begin(a.popupSortKeys), std::end(a.popupSortKeys)));
    m_sortPopup->addSeparator();
    m_sortPopup->addActions({a.popupAscending, a.popupDescending});
    connect(m_sortPopup, &QMenu::aboutToShow, this, [this] {
        for (int i = 0; i < 6; ++i)
            m_actions.popupSortKeys[i]->setChecked(m_actions.sortKeys[i]->isChecked());
        m_actions.popupAscending->setChecked(m_actions.ascending->isChecked());
        m_actions.popupDescending->setChecked(m_actions.descending->isChecked());
    });

    addMenu(nullptr, QStringLiteral("Outils"), QStringLiteral("&Outils"),
            {a.options, a.rules, nullptr, a.statistics, a.scenarios});
    addMenu(nullptr, QStringLiteral("Aide"), QStringLiteral("&Aide"), {a.tips, nullptr, a.about});

    m_treePopup = new QMenu(this);
    m_treePopup->setObjectName(QStringLiteral("Treepopmn"));
    addMenu(m_treePopup, {}, QStringLiteral("&Nouveau"), {a.treeNewFolder, a.treeNewSub});
    m_treePopup->addActions({a.folderRename, a.folderDelete, a.treeProperties});

    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("Lstpopmn"));
    m_listPopup->addActions({a.popupCreate, a.popupModify, a.popupDelete});
    m_listPopup->addSeparator();
    m_listPopup->addActions({a.popupCopy, a.popupMove});
    m_listPopup->addSeparator();
    m_listPopup->addActions({a.popupSearch, a.selectAll});
    m_listPopup->addSeparator();
    m_listPopup->addMenu(m_sortPopup);
    m_listPopup->addAction(a.popupParams);
    connect(m_listPopup, &QMenu::aboutToShow, this, &Tform1::LstpopmnPopup);
}

void Tform1::buildToolBars()
{
    m_standardBar = addToolBar(QStringLiteral("Standard"));
    m_standardBar->setObjectName(QStringLiteral("ToolBar1"));
    m_standardBar->setMovable(false);
    m_standardBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    m_createMenu = new QMenu(this);
    m_createMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_createMenu->addActions(
        {m_actions.createElement, m_actions.createFolder, m_actions.createSub, m_actions.createWeb});
    connect(m_createMenu, &QMenu::aboutToShow, this, &Tform1::Nouveau1Click);
    auto* create = new QToolButton(m_standardBar);
    create->setObjectName(QStringLiteral("Creer"));
    create->setText(QStringLiteral("&Créer..."));
    create->setStatusTip(QStringLiteral("Crée un nouvel élément, un dossier ou un sous-dossier"));
    create->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    create->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    create->setPopupMode(QToolButton::MenuButtonPopup);
    create->setMenu(m_createMenu);
    connect(create, &QToolButton::clicked, this, &Tform1::creerClick);
    m_standardBar->addWidget(create);
    const std::pair<QAction*, QStyle::StandardPixmap> buttons[] = {
        {m_actions.modifyButton, QStyle::SP_FileDialogDetailedView},
        {m_actions.deleteButton, QStyle::SP_TrashIcon},
        {nullptr, {}},
        {m_actions.fieldsButton, QStyle::SP_FileDialogListView},
        {nullptr, {}},
        {m_actions.quitButton, QStyle::SP_DialogCloseButton}};
    for (const auto& [action, icon] : buttons) {
        if (!action) {
            m_standardBar->addSeparator();
            continue;
        }
        action->setIcon(style()->standardIcon(icon));
        // A button shows its action's icon text, which drops the Alt letter unless given one.
        action->setIconText(action->text());
        m_standardBar->addAction(action);
        // Two captions may share a letter: the letter then moves the focus
        // from one button to the other, and the space bar presses it.
        m_standardBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    }

    addToolBarBreak();
    m_advancedBar = addToolBar(QStringLiteral("Dossier :"));
    m_advancedBar->setObjectName(QStringLiteral("ToolBar2"));
    m_advancedBar->setMovable(false);
    m_advancedBar->addWidget(new QLabel(QStringLiteral(" Dossier : "), m_advancedBar));
    m_dirs = new QComboBox(m_advancedBar);
    m_dirs->setObjectName(QStringLiteral("Dirs"));
    m_dirs->setEditable(false);
    m_dirs->setMinimumContentsLength(24);
    m_dirs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dirs->setStatusTip(QStringLiteral("Sélectionne un dossier"));
    m_advancedBar->addWidget(m_dirs);
    connect(m_dirs, &QComboBox::activated, this, &Tform1::DirsChange);
}
