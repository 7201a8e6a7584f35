/*
 * Declares the advanced search dialog: its layout constants, the Context that each opening
 * receives, and accessors that hand out its child widgets. open() takes a Context built by the
 * main window. newSearch() and search() are the public actions behind the two buttons. The results
 * table is backed by a SearchResultsModel.
 */
#pragma once

#include "common/ui/parentblockingdialog.h"
#include "store/shownlist.h"

class CollectionSession;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class SearchResultsModel;
class Settings;

// "Rechercher": the advanced search over the folders of the open collection.
// The main window is disabled while it is shown.
class Tfind : public ParentBlockingDialog
{
    Q_OBJECT

public:
    static constexpr int kCompactHeight = 230;
    static constexpr int kEnlargedHeight = 435;
    static constexpr int kFolderColumnWidth = 140;
    // Defined in the source file, not here.
    static const QString kStartText;

    // What an opening works on, taken from the main window.
    struct Context
    {
        // Not owned: the session must stay alive while the dialog uses it; null until a Context
        // with a session is given.
        const CollectionSession* session = nullptr;
        int selectedFolder = -1; // -1: none
        int topFolder = -1;      // the folder shown at the top of the tree view
        // A copy of the main window's shown columns, taken at each opening.
        QList<ShownList::Column> columns;
    };

    // Settings is kept by reference, so it must outlive the dialog.
    Tfind(Settings& settings, QWidget* parent = nullptr);

    void open(const Context& context);
    // "&Nouvelle recherche".
    void newSearch();
    // "&Rechercher".
    void search();

    QLineEdit* expressionBox() const { return m_expression; }
    QCheckBox* matchCaseBox() const { return m_def; }
    QCheckBox* exactBox() const { return m_exac; }
    QRadioButton* allFoldersButton() const { return m_all; }
    QRadioButton* selectedFolderButton() const { return m_selected; }
    QRadioButton* chosenFolderButton() const { return m_only; }
    QComboBox* folderList() const { return m_folders; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* newSearchButton() const { return m_newButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QTableView* results() const { return m_results; }
    // Read-only access; the dialog keeps the writable pointer in m_model.
    const SearchResultsModel* resultsModel() const { return m_model; }
    QLabel* statusText() const { return m_status; }

protected:
    // Overridden so the dialog can react when it is hidden.
    void hideEvent(QHideEvent* event) override;

private:
    void updateFolderList();
    void updateSearchButton();
    void showStatus(const QString& text);

    Settings& m_settings;
    // The Context of the latest opening, held as a copy; its session pointer is borrowed, not
    // owned.
    Context m_context;
    QLineEdit* m_expression = nullptr;
    QCheckBox* m_def = nullptr;
    QCheckBox* m_exac = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_selected = nullptr;
    QRadioButton* m_only = nullptr;
    QComboBox* m_folders = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTableView* m_results = nullptr;
    SearchResultsModel* m_model = nullptr;
    QLabel* m_status = nullptr;
    // The only widget member with no accessor.
    QLabel* m_animation = nullptr;
};
