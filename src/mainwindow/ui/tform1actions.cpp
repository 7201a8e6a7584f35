// The main window's commands: every action comes from one table, and the
// menus, pop-ups and toolbars only place them.
#include "mainwindow/ui/tform1.h"

#include "backup/ui/backupcontroller.h"
#include "mainwindow/buyentry.h"
#include "mainwindow/entrylistmodel.h"
#include "mainwindow/ui/buypane.h"
#include "mainwindow/ui/entrypane.h"
#include "mainwindow/ui/foldertreewidget.h"
#include "mainwindow/ui/listsearch.h"
#include "mainwindow/ui/photocontroller.h"
#include "mainwindow/ui/tcol.h"
#include "mainwindow/ui/tconfig.h"
#include "mainwindow/ui/tipwindow.h"
#include "mainwindow/ui/tlvparams.h"
#include "mainwindow/ui/treorder.h"
#include "mainwindow/ui/webpane.h"
#include "mainwindow/weblink.h"
#include "options/ui/tinfoform.h"
#include "options/ui/toptions.h"
#include "print/ui/printcontroller.h"
#include "print/ui/printer.h"
#include "search/ui/searchcontroller.h"
#include "stats/ui/statscontroller.h"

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

// Object names of the six sort actions, by menu position. Entry i names the action built for
// ItemSorter::kMenuOrder[i], and the pop-up copy gets the same name with "P" appended.
const char* const kSortNames[6] = {"rfrence1", "Type1", "Anne1", "Quantit1", "Cte1", "Pays1"};

// Status tips used by more than one row, so every copy of a command (menu entry, pop-up entry or
// toolbar button) shows the same text in the status bar.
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
const QString kCardHint = QStringLiteral("Imprime les informations de l'élément sélectionné");
const QString kFolderPrintHint = QStringLiteral("Imprime le contenu du dossier en cours");

} // namespace

// Creates every QAction of the main window once and stores it in m_actions. buildMenus and
// buildToolBars read only those stored pointers, so this must run before them. It also adds keys
// to m_listView, m_treeView, m_buyPane and m_webPane and installs a filter on m_listView, so those
// widgets must already exist. m_folders, m_search, m_photos and the other controllers must be set
// before any action fires, because the handlers call through them directly.
void Tform1::buildActions()
{
    using Handler = void (*)(Tform1&);
    // One row describes one action: where to store it, its object name, caption, status tip, key,
    // the function run when it fires, and whether it toggles. Rows are aggregate-initialised in
    // field order, so a new field must go at the end with a default, or every row has to change.
    struct Row
    {
        // Pointer to a QAction* field of Actions. m_actions.*member selects that field, so the
        // loop can fill any slot without naming it.
        QAction* Actions::*member;
        const char* name;
        QString text;
        QString hint;
        QKeySequence shortcut;
        // Every handler in the tables is a capture-free lambda, which converts to this plain
        // function pointer. A lambda that captured anything would not convert, and the table would
        // not compile.
        Handler handler;
        // Only rows that give a seventh value set this: the two toolbar toggles and the status bar
        // toggle, the three panes, the folders pane, the photo panel and the four sort-direction
        // actions.
        bool checkable = false;
    };
    // The order here decides only creation order, because menus and toolbars place actions by
    // field. One command often has several rows, each with its own slot, name and caption:
    // creerClick runs from newItem, createItem, popupCreate and createElement among others, and
    // printFolderList runs from printFolder and barPrintFolder. Each row is a separate QAction, so
    // checking or disabling one of them leaves the others as they were.
    const Row rows[] = {
        // "&Fichier"
        {&Actions::newItem, "Element1", "&Elément", kCreateHint, {}, [](Tform1& w) { w.creerClick(); }},
        {&Actions::newFolder, "Dossier", "&Dossier", kFolderHint, QKeySequence(Qt::CTRL | Qt::Key_D),
         [](Tform1& w) { w.m_folders->DossierClick(); }},
        {&Actions::newSubFolder,
         "Sousdossier",
         "&Sous-dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.m_folders->SousdossierClick(); }},
        {&Actions::newWeb, "AdresseWeb1", "&Adresse Web", kWebHint, QKeySequence(Qt::CTRL | Qt::Key_W),
         [](Tform1& w) { w.creerClick(); }},
        {&Actions::folderNew,
         "Nouveau2",
         "&Nouveau",
         kFolderHint,
         {},
         [](Tform1& w) { w.m_folders->DossierClick(); }},
        {&Actions::folderRename,
         "Renommer1",
         "&Renommer",
         "Renomme le dossier sélectionné",
         {},
         [](Tform1& w) { w.m_folders->Renommer1Click(); }},
        {&Actions::folderDelete,
         "Supprimer1",
         "&Supprimer",
         "Supprime le dossier sélectionné et son contenu",
         {},
         [](Tform1& w) { w.m_folders->Supprimer1Click(); }},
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
        {&Actions::undo, "Annuler1", "&Annuler", "Annule la dernière modification de la collection",
         QKeySequence(Qt::CTRL | Qt::Key_Z), [](Tform1& w) { w.undoClick(); }},
        {&Actions::redo, "Retablir1", "&Rétablir", "Rétablit la dernière modification annulée",
         QKeySequence(Qt::CTRL | Qt::Key_Y), [](Tform1& w) { w.redoClick(); }},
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
        {&Actions::copyItems,
         "cop",
         "Copier vers...",
         kCopyHint,
         {},
         [](Tform1& w) { w.listCommand(&ItemCommands::copClick); }},
        {&Actions::moveItems,
         "dep",
         "Déplacer vers...",
         kMoveHint,
         {},
         [](Tform1& w) { w.listCommand(&ItemCommands::depClick); }},
        {&Actions::quickSearch, "Rechercherapide1", "Recherche &rapide", kSearchHint,
         QKeySequence(Qt::CTRL | Qt::Key_F), [](Tform1& w) { w.m_search->RechercheRapideClick(); }},
        {&Actions::referenceSearch,
         "Rechercheparreference1",
         "Recherche par référence",
         "Recherche un élément par sa référence",
         {},
         [](Tform1& w) { w.m_search->RechercheParReferenceClick(); }},
        {&Actions::advancedSearch, "Rechercheavancee1", "Recherche &avancée...",
         "Permet d'efféctuer des recherches multi-critères", QKeySequence(Qt::Key_F6),
         [](Tform1& w) { w.m_searches->RechercheAvanceeClick(); }},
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
        {&Actions::photoPanel,
         "Visualisationdephotos1",
         "&Visualisation de photos",
         "Affiche ou masque l'aperçu des photos",
         {},
         [](Tform1& w) { w.Visualisationdephotos1Click(); },
         true},
        {&Actions::viewPhoto, "Voirlaphoto1", "&Voir la photo", "Affiche la photo en plein écran",
         QKeySequence(Qt::CTRL | Qt::Key_V), [](Tform1& w) { w.m_photos->VoirClick(); }},
        {&Actions::viewButton,
         "Voir",
         "&Voir",
         "Affiche la photo en plein écran",
         {},
         [](Tform1& w) { w.m_photos->VoirClick(); }},
        {&Actions::slideshowStart, "Lancer1", "&Lancer", "Lance le diaporama des photos de la collection",
         QKeySequence(Qt::Key_F5), [](Tform1& w) { w.m_photos->Lancer1Click(); }},
        {&Actions::slideshowConfig,
         "Configurer1",
         "&Configurer...",
         "Règle la durée et l'ordre du diaporama",
         {},
         [](Tform1& w) { w.m_photos->slideshowDialog()->exec(); }},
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
        {&Actions::backup,
         "Assistantdesauvegarde1",
         "&Assistant de sauvegarde",
         "Lance l'assistant de Sauvegarde/Restauration de données",
         {},
         [](Tform1& w) { w.m_backup->Assistantdesauvegarde1Click(); }},
        {&Actions::statistics, "Statistiques1", "&Statistiques",
         "Affiche des statistiques détaillées sur l'ensemble de la collection", QKeySequence(Qt::Key_F4),
         [](Tform1& w) { w.m_stats->StatistiquesClick(); }},
        {&Actions::charts,
         "Reprsentationgraphique1",
         "Re&présentation graphique",
         "Affiche des graphes représentant les statistiques de la collection",
         {},
         [](Tform1& w) { w.m_stats->RepresentationgraphiqueClick(); }},
        {&Actions::barStatistics,
         "Statistiques2",
         "&Statistiques",
         "Affiche des statistiques détaillées sur l'ensemble de la collection",
         {},
         [](Tform1& w) { w.m_stats->StatistiquesClick(); }},
        {&Actions::barCharts,
         "Reprsentationgraphique2",
         "&Représentation graphique",
         "Affiche des graphes représentant les statistiques de la collection",
         {},
         [](Tform1& w) { w.m_stats->RepresentationgraphiqueClick(); }},
        {&Actions::scenarios,
         "Scenarios1",
         "&Scénarios",
         {},
         {},
         [](Tform1& w) { w.m_searches->ScenariosClick(); }},
        {&Actions::helpContents, "Sommaire", "&Sommaire de l'aide", "Affiche les pages d'aide de Pelmora",
         QKeySequence(Qt::Key_F1), [](Tform1& w) { w.showHelp(); }},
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
         [](Tform1& w) { w.m_folders->DossierClick(); }},
        {&Actions::treeNewSub,
         "SousDossier2",
         "&Sous-Dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.m_folders->SousdossierClick(); }},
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
        {&Actions::popupCopy,
         "Copier2",
         "Co&pier vers...",
         kCopyHint,
         {},
         [](Tform1& w) { w.listCommand(&ItemCommands::copClick); }},
        {&Actions::popupMove,
         "Deplacer2",
         "&Déplacer vers...",
         kMoveHint,
         {},
         [](Tform1& w) { w.listCommand(&ItemCommands::depClick); }},
        {&Actions::popupSearch,
         "Rechercherapide2",
         "&Recherche rapide...",
         kSearchHint,
         {},
         [](Tform1& w) { w.m_search->RechercheRapideClick(); }},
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
         [](Tform1& w) { w.m_folders->DossierClick(); }},
        {&Actions::createSub,
         "Unsousdossier1",
         "Un &sous-dossier",
         kSubFolderHint,
         {},
         [](Tform1& w) { w.m_folders->SousdossierClick(); }},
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
        // "&Imprimer" of "&Fichier"
        {&Actions::printCard, "Fichedellmentslectionn1", "Fiche de l'élément &sélectionné", kCardHint,
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), [](Tform1& w) { w.m_print->printItemCard(true); }},
        {&Actions::previewCard,
         "Prvisualisationdelafiche1",
         "Prévisualisation de la &fiche...",
         {},
         {},
         [](Tform1& w) { w.m_print->printItemCard(false); }},
        {&Actions::printFolder, "Listedeslmentsdudossier1", "Liste des éléments du &dossier en cours...",
         kFolderPrintHint, QKeySequence(Qt::CTRL | Qt::Key_I),
         [](Tform1& w) { w.m_print->printFolderList(); }},
        {&Actions::previewFolder,
         "Prvisualisation1",
         "&Prévisualisation...",
         {},
         {},
         [](Tform1& w) { w.m_print->previewFolderList(); }},
        {&Actions::printBuys,
         "ListeAacheter2",
         "&Liste À acheter",
         {},
         {},
         [](Tform1&
                w) { w.m_print->printEntryList(false, BuyEntry::captions(), w.m_buyPane->model()->entries()); }},
        {&Actions::printWebs,
         "ListedesliensWeb1",
         "Liste des liens &Web",
         {},
         {},
         [](Tform1&
                w) { w.m_print->printEntryList(true, WebLink::captions(), w.m_webPane->model()->entries()); }},
        {&Actions::printSetup,
         "Configurationdelimpression1",
         "&Configuration de l'impression...",
         "Permet de configurer l'imprimante avant de lancer l'impression",
         {},
         [](Tform1& w) { Printer::instance().setUp(&w); }},
        // The "&Impression" drop-down of the toolbar
        {&Actions::barPrintFolder,
         "Contenududossier1",
         "Contenu du dossier en cours...",
         kFolderPrintHint,
         {},
         [](Tform1& w) { w.m_print->printFolderList(); }},
        {&Actions::barPreviewFolder,
         "Apercuavantimpression1",
         "Aperçu avant impression...",
         {},
         {},
         [](Tform1& w) { w.m_print->previewFolderList(); }},
        {&Actions::barCard,
         "Fichedellmentslectionn2",
         "Fiche de l'élément sélectionné",
         kCardHint,
         {},
         [](Tform1& w) { w.m_print->printItemCard(false); }},
        {&Actions::barPreviewCard,
         "Prvisualisationdelafiche2",
         "Prévisualisation de la fiche...",
         {},
         {},
         [](Tform1& w) { w.m_print->printItemCard(false); }},
        {&Actions::barBuys,
         "ListeAacheter3",
         "&Liste À acheter",
         {},
         {},
         [](Tform1&
                w) { w.m_print->printEntryList(false, BuyEntry::captions(), w.m_buyPane->model()->entries()); }},
        {&Actions::barWebs,
         "ListedesliensWeb2",
         "Liste des liens &Web",
         {},
         {},
         [](Tform1&
                w) { w.m_print->printEntryList(true, WebLink::captions(), w.m_webPane->model()->entries()); }},
    };
    // Each action is parented to the window, which deletes it with itself. The caption keeps its
    // &, so menus underline the Alt letter.
    for (const Row& row : rows) {
        auto* action = new QAction(row.text, this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setStatusTip(row.hint);
        // A row's {} shortcut is an empty QKeySequence, which leaves the action with no key.
        action->setShortcut(row.shortcut);
        // For a checkable action, triggered fires after the check mark has flipped, so a toggle
        // handler that reads isChecked sees the new state.
        action->setCheckable(row.checkable);
        // The function pointer is copied out because rows is a local array that is gone when
        // buildActions returns; the lambda holds only this and the pointer. The window is also the
        // context object, so the connection ends when the window is destroyed.
        const Handler handler = row.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
        // For the undo row, for example, this stores the action in m_actions.undo.
        m_actions.*row.member = action;
    }
    // setShortcuts replaces the table's single key with this list, so Ctrl+Y has to be given again
    // next to Ctrl+Shift+Z. The first key in the list is the one menus display.
    m_actions.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Ctrl+P, which every other program prints with, prints the folder too.
    m_actions.printFolder->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_P)});
    // The export commands by filter index, in the menu's order; each comes
    // twice, in "E&xporter vers..." and in the export button's drop-down.
    const QString kFolderContents = QStringLiteral("Exporte le contenu du dossier séléctionné ");
    // One row per export format. filterIndex is the value passed to exportAs and, minus one, the
    // slot in exportTo and exportButtonTo. The seven rows use indices 1 to 7 once each, so all
    // seven slots of both arrays are filled; the row with index 6, for example, lands in
    // exportTo[5] and exportButtonTo[5].
    const struct
    {
        int filterIndex;
        const char* menuName;
        QString menuText;
        const char* buttonName;
        QString buttonText;
        // Rows given {} leave the status tip empty.
        QString hint;
    } exports[] = {
        {1, "Word", "Document &Word", "Word2", "&Document Word",
         kFolderContents + "dans un document Microsoft Word (*.doc)"},
        {5, "Excel", "Classeur E&xcel", "Excel2", "Classeur E&xcel", {}},
        {2, "FText", "Document &texte", "FText2", "Document &texte",
         kFolderContents + "vers un fichier text simple (*.txt)"},
        {6, "FichierCSV2", "Format CSV", "FichierCSV3", "Format CSV", {}},
        {3, "Dcm", "Fichier de &données", "Dcm2", "Fichier de &données",
         kFolderContents + "dans un fichier base de données (*.pmf)"},
        {7, "autonome", "Exécutable autonome", "autonome2", "Exécutable &autonome", {}},
        {4, "PageWeb", "Page &Web", "PageWeb2", "Page &Web", kFolderContents + "vers une page web HTML"},
    };
    for (const auto& row : exports) {
        // Two passes per row: first the menu copy, then the button copy. Both share the hint and
        // the filter index but differ in object name and caption.
        for (bool button : {false, true}) {
            auto* action = new QAction(button ? row.buttonText : row.menuText, this);
            action->setObjectName(QString::fromLatin1(button ? row.buttonName : row.menuName));
            action->setStatusTip(row.hint);
            // Copied into the lambda by value, since row refers into the local exports array.
            const int index = row.filterIndex;
            connect(action, &QAction::triggered, this, [this, index] { exportAs(index); });
            (button ? m_actions.exportButtonTo : m_actions.exportTo)[index - 1] = action;
        }
    }
    // Import formats. Their filter indices, 1 and 2, go to importAs, and each action is stored
    // through a pointer-to-member as in the main table.
    const struct
    {
        QAction* Actions::*member;
        const char* name;
        QString text;
        QString hint;
        int filterIndex;
    } imports[] = {
        {&Actions::importData, "DossierPelmora1", "Fichier de &données",
         "Importe les données à partir des fichiers de données (*.pmf)", 1},
        {&Actions::importCsv, "FichierCSV1", "Format CSV", {}, 2},
    };
    for (const auto& row : imports) {
        auto* action = new QAction(row.text, this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setStatusTip(row.hint);
        const int index = row.filterIndex;
        connect(action, &QAction::triggered, this, [this, index] { importAs(index); });
        m_actions.*row.member = action;
    }
    // Keys of one view act only while the view itself has the focus: text
    // boxes and the in-place editor keep their own.
    const struct
    {
        // The widget that owns the key. The action is parented to it and added to its action list,
        // and with Qt::WidgetShortcut the key fires only while that widget itself has focus, not a
        // child of it or another part of the window.
        QWidget* view;
        QKeySequence key;
        Handler handler;
    } viewKeys[] = {
        {m_listView, QKeySequence(Qt::Key_Return), [](Tform1& w) { w.ModifierClick(); }},
        {m_listView, QKeySequence(Qt::Key_Enter), [](Tform1& w) { w.ModifierClick(); }},
        {m_listView, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.supprimerClick(); }},
        {m_treeView, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.m_folders->Supprimer1Click(); }},
        {m_buyPane, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.m_buyPane->deleteSelected(); }},
        {m_webPane, QKeySequence(Qt::Key_Delete), [](Tform1& w) { w.m_webPane->deleteSelected(); }},
    };
    // Return and Enter are separate keys (main keyboard and keypad), so the list's modify command
    // needs two rows. Plain Delete appears four times without clashing, because each copy is bound
    // to a different widget; the window-wide delete of items stays on Shift+Delete from the main
    // table.
    for (const auto& viewKey : viewKeys) {
        // No caption, name or status tip, since these actions never appear in a menu.
        auto* action = new QAction(viewKey.view);
        action->setShortcut(viewKey.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget-context shortcut is registered only for a widget that holds the action, so this
        // line is what makes the key live.
        viewKey.view->addAction(action);
        const Handler handler = viewKey.handler;
        connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
    }
    // m_switchCollection and m_actions.switchCollection point to the same action.
    m_switchCollection = m_actions.switchCollection;
    // The window's eventFilter now sees the list view's events before the view does, and can
    // consume them.
    m_listView->installEventFilter(this);

    // The sort keys come in two sets, the menu's and the pop-up's.
    for (int i = 0; i < 6; ++i) {
        // kMenuOrder maps a menu position to a SortKey, so for one i the menu action, the pop-up
        // action and kSortNames[i] all stand for the same key. The lambda captures that key, not
        // i.
        const SortKey key = ItemSorter::kMenuOrder[i];
        for (QAction** slot : {&m_actions.sortKeys[i], &m_actions.popupSortKeys[i]}) {
            // The two passes are told apart by the slot's address. For i = 1 the names come out as
            // "Type1" and "Type1P".
            const bool popup = slot == &m_actions.popupSortKeys[i];
            auto* action = new QAction(ItemSorter::menuCaption(key), this);
            action->setObjectName(QString::fromLatin1(kSortNames[i]) +
                                  (popup ? QStringLiteral("P") : QString()));
            // The status tip reuses the menu caption, so the tip and the menu entry always name
            // the key alike.
            action->setStatusTip(
                QStringLiteral("Trie les éléments par %1").arg(ItemSorter::menuCaption(key)));
            action->setCheckable(true);
            // Both copies call chooseSortKey with the same key, so either one changes the sort;
            // only their check marks live in separate groups.
            connect(action, &QAction::triggered, this, [this, key] { chooseSortKey(key); });
            *slot = action;
        }
    }
    // Each call makes a new QActionGroup parented to the window. A group is exclusive by default,
    // so checking one member unchecks the rest, and triggering the checked member again does not
    // uncheck it.
    auto exclusive = [this](const QList<QAction*>& actions) {
        auto* group = new QActionGroup(this);
        for (QAction* a : actions)
            group->addAction(a);
    };
    // The menu set and the pop-up set of the direction and sort actions are separate groups, so a
    // check in one does not move the other. buildMenus copies the menu marks into the pop-up each
    // time it opens.
    exclusive({m_actions.paneFolders, m_actions.paneBuy, m_actions.paneWeb});
    exclusive({m_actions.ascending, m_actions.descending});
    exclusive({m_actions.popupAscending, m_actions.popupDescending});
    exclusive(QList<QAction*>(std::begin(m_actions.sortKeys), std::end(m_actions.sortKeys)));
    exclusive(QList<QAction*>(std::begin(m_actions.popupSortKeys), std::end(m_actions.popupSortKeys)));
    // Makes the folders pane the checked one at start. setChecked emits toggled but not triggered,
    // so tookItemClick does not run here.
    m_actions.paneFolders->setChecked(true);
}

// Returns a menu filled with actions in order. A null entry in actions becomes a separator, and an
// empty objectName leaves the menu unnamed. With a null parent the menu goes on the menu bar;
// otherwise it becomes a submenu added after whatever parent already holds.
QMenu* Tform1::addMenu(QMenu* parent, const QString& objectName, const QString& title,
                       const QList<QAction*>& actions)
{
    // Both QMenu::addMenu and QMenuBar::addMenu create the menu with the given title and keep
    // ownership of it.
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

// Places the actions from buildActions in the menu bar and in the window's pop-ups, and hooks the
// refresh handlers that run as menus open. One QAction may sit in several menus: folderRename and
// folderDelete are in both the Dossier submenu and the tree pop-up, so enabling or disabling one
// shows in both places.
void Tform1::buildMenus()
{
    // A null entry is a separator.
    const Actions& a = m_actions;
    // Created empty so that its submenus, appended next, come first; the file menu's plain entries
    // follow them.
    m_fileMenu = addMenu(nullptr, QStringLiteral("Fi"), QStringLiteral("&Fichier"), {});
    m_newMenu = addMenu(m_fileMenu, QStringLiteral("Nouveau1"), QStringLiteral("&Nouveau"),
                        {a.newItem, a.newFolder, a.newSubFolder, a.newWeb});
    m_folderMenu = addMenu(m_fileMenu, QStringLiteral("Dossier1"), QStringLiteral("&Dossier"),
                           {a.folderNew, a.folderRename, a.folderDelete});
    // Slots are listed in table order, not index order. The exports table's indices 1, 5, 2, 6, 3,
    // 7, 4 sit in slots 0, 4, 1, 5, 2, 6, 3, so the menu lists the formats in the order of the
    // exports table.
    m_exportMenu = addMenu(m_fileMenu, QStringLiteral("Exportervers1"), QStringLiteral("E&xporter vers..."),
                           {a.exportTo[0], a.exportTo[4], a.exportTo[1], a.exportTo[5], a.exportTo[2],
                            a.exportTo[6], a.exportTo[3]});
    // menuAction is the entry that stands for the submenu in its parent, so this tip shows while
    // the submenu's title is hovered.
    m_exportMenu->menuAction()->setStatusTip(
        QStringLiteral("Donne accès aux commandes d'exportation de données"));
    m_importMenu = addMenu(m_fileMenu, QStringLiteral("Importer1"), QStringLiteral("I&mporter..."),
                           {a.importData, a.importCsv});
    m_importMenu->menuAction()->setStatusTip(
        QStringLiteral("Donne accès aux commandes d'importation de données"));
    m_fileMenu->addActions({a.properties});
    m_fileMenu->addSeparator();
    // The separators split the item card, the folder list and the two entry lists.
    m_printMenu = addMenu(m_fileMenu, QStringLiteral("Imprimer1"), QStringLiteral("&Imprimer"),
                          {a.printCard, a.previewCard, nullptr, a.printFolder, a.previewFolder, nullptr,
                           a.printBuys, a.printWebs});
    m_fileMenu->addAction(a.printSetup);
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({a.switchCollection, a.manageCollections});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a.quit);
    // aboutToShow runs just before the menu is drawn, so any state these handlers set is current
    // when the user sees it. The New submenu shares Nouveau1Click with the toolbar's create
    // drop-down.
    connect(m_newMenu, &QMenu::aboutToShow, this, &Tform1::Nouveau1Click);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &Tform1::FiClick);
    // printMenuStates also serves the toolbar's print drop-down.
    connect(m_printMenu, &QMenu::aboutToShow, this, &Tform1::printMenuStates);
    // As with "&Elément", the shortcuts stay live once the menu closes.
    connect(m_printMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : m_printMenu->actions())
            action->setEnabled(true);
    });

    m_itemMenu = addMenu(nullptr, QStringLiteral("El"), QStringLiteral("&Elément"),
                         {a.undo, a.redo, nullptr, a.createItem, a.modifyItem, a.deleteItems, nullptr,
                          a.copyItems, a.moveItems, nullptr, a.quickSearch, a.referenceSearch,
                          a.advancedSearch, nullptr, a.viewPhoto});
    connect(m_itemMenu, &QMenu::aboutToShow, this, &Tform1::ElClick);
    // The menu's states hold while it is open; its shortcuts stay live and
    // every command checks for itself what it may do.
    connect(m_itemMenu, &QMenu::aboutToHide, this, [this] {
        // Only these seven are re-enabled; undo, redo, advancedSearch and viewPhoto keep whatever
        // state they had when the menu closed.
        for (QAction* action :
             {m_actions.createItem, m_actions.modifyItem, m_actions.deleteItems, m_actions.copyItems,
              m_actions.moveItems, m_actions.quickSearch, m_actions.referenceSearch})
            action->setEnabled(true);
    });

    m_viewMenu = addMenu(nullptr, QStringLiteral("Af"), QStringLiteral("A&ffichage"), {});
    // An empty object name leaves this submenu unnamed.
    addMenu(m_viewMenu, {}, QStringLiteral("Barre d'&outils"), {a.standardBar, a.advancedBar});
    m_viewMenu->addAction(a.statusBar);
    m_viewMenu->addSeparator();
    // paneFolders, paneBuy and paneWeb share an exclusive group, so they behave as a radio set
    // here.
    m_viewMenu->addActions({a.paneFolders, a.paneBuy, a.paneWeb});
    addMenu(m_viewMenu, QStringLiteral("Voletdexploration1"), QStringLiteral("&Volet d'exploration"),
            {a.foldersPane, a.photoPanel});
    m_viewMenu->addAction(a.personalInfo);
    m_viewMenu->addSeparator();
    // The six sortKeys, in kMenuOrder order as built in buildActions.
    addMenu(m_viewMenu, QStringLiteral("Trierleslments1"), QStringLiteral("&Trier les éléments par"),
            QList<QAction*>(std::begin(a.sortKeys), std::end(a.sortKeys)));
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a.ascending, a.descending});
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({a.fields, a.reorder, a.listParams});
    connect(m_viewMenu, &QMenu::aboutToShow, this, &Tform1::AfClick);

    // Built on its own from the pop-up copies of the sort and direction actions, then placed
    // inside the list pop-up as a submenu.
    m_sortPopup = new QMenu(QStringLiteral("Trier par"), this);
    m_sortPopup->setObjectName(QStringLiteral("Trierpar1"));
    m_sortPopup->addActions(QList<QAction*>(std::begin(a.popupSortKeys), std::end(a.popupSortKeys)));
    m_sortPopup->addSeparator();
    m_sortPopup->addActions({a.popupAscending, a.popupDescending});
    // Copies the menu set's marks into the pop-up set. With sortKeys[2] checked, setting
    // popupSortKeys[2] checks it and its group clears the others. setChecked does not emit
    // triggered, so no sort runs here.
    connect(m_sortPopup, &QMenu::aboutToShow, this, [this] {
        for (int i = 0; i < 6; ++i)
            m_actions.popupSortKeys[i]->setChecked(m_actions.sortKeys[i]->isChecked());
        m_actions.popupAscending->setChecked(m_actions.ascending->isChecked());
        m_actions.popupDescending->setChecked(m_actions.descending->isChecked());
    });

    // The scenarios row has {} as its hint, so that entry shows no status tip.
    QMenu* tools = addMenu(nullptr, QStringLiteral("Outils"), QStringLiteral("&Outils"),
                           {a.options, a.rules, a.backup, nullptr, a.statistics, a.charts, a.scenarios});
    tools->addSeparator();
    // Added after the separator at the end of the tools menu.
    addMenu(tools, QStringLiteral("Diaporama1"), QStringLiteral("&Diaporama"),
            {a.slideshowStart, a.slideshowConfig});
    addMenu(nullptr, QStringLiteral("Aide"), QStringLiteral("&Aide"),
            {a.helpContents, a.tips, nullptr, a.about});

    // The folder tree's pop-up. Its New submenu holds the tree's own folder rows, while rename and
    // delete reuse the Dossier submenu's actions.
    m_treePopup = new QMenu(this);
    m_treePopup->setObjectName(QStringLiteral("Treepopmn"));
    addMenu(m_treePopup, {}, QStringLiteral("&Nouveau"), {a.treeNewFolder, a.treeNewSub});
    m_treePopup->addActions({a.folderRename, a.folderDelete, a.treeProperties});

    // The item list's pop-up. selectAll appears only here, and it shows Ctrl+A through the tab in
    // its caption, since that is the list view's own key and not a shortcut of the action.
    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("Lstpopmn"));
    m_listPopup->addActions({a.popupCreate, a.popupModify, a.popupDelete});
    m_listPopup->addSeparator();
    m_listPopup->addActions({a.popupCopy, a.popupMove});
    m_listPopup->addSeparator();
    m_listPopup->addActions({a.popupSearch, a.selectAll});
    m_listPopup->addSeparator();
    // The sort pop-up becomes a submenu here. It stays owned by the window, which is its parent.
    m_listPopup->addMenu(m_sortPopup);
    m_listPopup->addAction(a.popupParams);
    // LstpopmnPopup runs each time the pop-up opens.
    connect(m_listPopup, &QMenu::aboutToShow, this, &Tform1::LstpopmnPopup);
}

// Builds the standard toolbar and, on a new row, the advanced toolbar with the folder combo box.
// It uses actions from buildActions and connects to m_print and m_stats, so those must exist
// before it runs.
void Tform1::buildToolBars()
{
    m_standardBar = addToolBar(QStringLiteral("Standard"));
    m_standardBar->setObjectName(QStringLiteral("ToolBar1"));
    m_standardBar->setMovable(false);
    m_standardBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // The create button's drop-down, refreshed by the same Nouveau1Click as the New submenu.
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
    // MenuButtonPopup splits the button: a click on its main part emits clicked and runs
    // creerClick, and the arrow opens m_createMenu.
    create->setPopupMode(QToolButton::MenuButtonPopup);
    create->setMenu(m_createMenu);
    connect(create, &QToolButton::clicked, this, &Tform1::creerClick);
    m_standardBar->addWidget(create);
    // Null entries become separators. The print button is not listed because the loop inserts it
    // just before quitButton, and the export button goes in after the loop.
    const std::pair<QAction*, QStyle::StandardPixmap> buttons[] = {
        {m_actions.modifyButton, QStyle::SP_FileDialogDetailedView},
        {m_actions.deleteButton, QStyle::SP_TrashIcon},
        {m_actions.viewButton, QStyle::SP_FileDialogContentsView},
        {nullptr, {}},
        {m_actions.fieldsButton, QStyle::SP_FileDialogListView},
        {nullptr, {}},
        {m_actions.quitButton, QStyle::SP_DialogCloseButton}};
    m_printPopup = new QMenu(this);
    m_printPopup->setObjectName(QStringLiteral("PopupMenu3"));
    m_printPopup->addActions({m_actions.barPrintFolder, m_actions.barPreviewFolder, m_actions.barCard,
                              m_actions.barPreviewCard, m_actions.barBuys, m_actions.barWebs});
    // The default action is only shown in bold. A click on the print button's main part calls
    // printFolderList directly, not through this action.
    m_printPopup->setDefaultAction(m_actions.barPrintFolder);
    connect(m_printPopup, &QMenu::aboutToShow, this, &Tform1::printMenuStates);
    auto* print = new QToolButton(m_standardBar);
    print->setObjectName(QStringLiteral("Impression"));
    print->setText(QStringLiteral("&Impression"));
    print->setStatusTip(kFolderPrintHint);
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    print->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    print->setPopupMode(QToolButton::MenuButtonPopup);
    print->setMenu(m_printPopup);
    connect(print, &QToolButton::clicked, m_print, &PrintController::printFolderList);
    for (const auto& [action, icon] : buttons) {
        // Puts the print button and a separator before quit. The bar then reads create, modify,
        // delete, view, separator, fields, separator, print, separator, quit, and the export
        // button later lands before fields.
        if (action == m_actions.quitButton) {
            m_standardBar->addWidget(print);
            m_standardBar->addSeparator();
        }
        if (!action) {
            m_standardBar->addSeparator();
            continue;
        }
        // QStyle::standardIcon picks the icon from the current style.
        action->setIcon(style()->standardIcon(icon));
        // A button shows its action's icon text, which drops the Alt letter unless given one.
        action->setIconText(action->text());
        m_standardBar->addAction(action);
        // Two captions may share a letter: the letter then moves the focus
        // from one button to the other, and the space bar presses it.
        m_standardBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    }

    auto* exportMenu = new QMenu(this);
    exportMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const Actions& a = m_actions;
    // Same slot order as the export menu, so both list the formats alike.
    exportMenu->addActions({a.exportButtonTo[0], a.exportButtonTo[4], a.exportButtonTo[1],
                            a.exportButtonTo[5], a.exportButtonTo[2], a.exportButtonTo[6],
                            a.exportButtonTo[3]});
    // Slot 3 holds filter index 4, the "PageWeb" row, which is also what a click on the button's
    // main part exports.
    exportMenu->setDefaultAction(a.exportButtonTo[3]);
    m_exportButton = new QToolButton(m_standardBar);
    m_exportButton->setObjectName(QStringLiteral("Exporte"));
    m_exportButton->setText(QStringLiteral("&Exporter"));
    m_exportButton->setStatusTip(QStringLiteral("Permet d'exporter les données vers un fichier"));
    m_exportButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_exportButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_exportButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_exportButton->setMenu(exportMenu);
    connect(m_exportButton, &QToolButton::clicked, this, [this] { exportAs(4); });
    // Runs after the loop, so fields already holds a button. The export button goes just before
    // it, after the separator that follows view.
    m_standardBar->insertWidget(m_actions.fieldsButton, m_exportButton);

    // Starts a new toolbar row, so the advanced bar sits under the standard one.
    addToolBarBreak();
    m_advancedBar = addToolBar(QStringLiteral("Dossier :"));
    m_advancedBar->setObjectName(QStringLiteral("ToolBar2"));
    m_advancedBar->setMovable(false);
    m_advancedBar->addWidget(new QLabel(QStringLiteral(" Dossier : "), m_advancedBar));
    m_dirs = new QComboBox(m_advancedBar);
    m_dirs->setObjectName(QStringLiteral("Dirs"));
    m_dirs->setEditable(false);
    // Wide enough to show at least 24 characters plus an icon, whatever the folder names are.
    m_dirs->setMinimumContentsLength(24);
    m_dirs->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dirs->setStatusTip(QStringLiteral("Sélectionne un dossier"));
    m_advancedBar->addWidget(m_dirs);
    // activated fires only on a user choice, not when code sets the current index, so refilling
    // the box does not call DirsChange.
    connect(m_dirs, &QComboBox::activated, this, &Tform1::DirsChange);
    auto* statisticsMenu = new QMenu(this);
    statisticsMenu->setObjectName(QStringLiteral("PopupMenu4"));
    statisticsMenu->addActions({m_actions.barStatistics, m_actions.barCharts});
    // Bold only; the main part of the button runs StatistiquesClick directly.
    statisticsMenu->setDefaultAction(m_actions.barStatistics);
    auto* statistics = new QToolButton(m_advancedBar);
    statistics->setObjectName(QStringLiteral("Statistiques"));
    statistics->setText(QStringLiteral("&Statistiques"));
    // Alt+S stays with "&Supprimer", which comes first.
    statistics->setShortcut(QKeySequence());
    statistics->setStatusTip(
        QStringLiteral("Affiche des statistiques détaillées sur l'ensemble de la collection"));
    // Text only, with no icon.
    statistics->setToolButtonStyle(Qt::ToolButtonTextOnly);
    statistics->setPopupMode(QToolButton::MenuButtonPopup);
    statistics->setMenu(statisticsMenu);
    connect(statistics, &QToolButton::clicked, m_stats, &StatsController::StatistiquesClick);
    m_advancedBar->addWidget(statistics);
}
