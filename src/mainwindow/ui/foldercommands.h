#pragma once

#include "store/collectionsession.h"

#include <QObject>

#include <optional>

class TForm9;
class QWidget;

// The commands of the "Dossier" menu and the tree: a new folder or
// sub-folder, a rename, a deletion, a move by dragging. The session does and
// refuses them; the window is told what to show again.
class FolderCommands : public QObject
{
    Q_OBJECT

public:
    // What the commands change of the main window.
    class Window
    {
    public:
        virtual ~Window() = default;
        // -1 when no folder is selected.
        virtual int selectedFolder() const = 0;
        // Shows what a command of the session has to say; true when it was done.
        virtual bool report(const CollectionSession::Outcome& outcome) = 0;
        // Draws the tree again from the session, current selected.
        virtual void fillTree(int current) = 0;
        // The drop-down list of the folders, after a change of their names or order.
        virtual void refillFolderList() = 0;
        virtual void selectFolder(int index) = 0;
        virtual void expandParentOf(int index) = 0;
        // The selected folder is now called name.
        virtual void showRenamed(const QString& name) = 0;
        // Shows the selected folder again, its title and its items.
        virtual void showSelectedFolder() = 0;
    };

    FolderCommands(CollectionSession& session, Window& window, const TForm9& confirmations, QWidget* parent);

public slots:
    void DossierClick();
    void SousdossierClick();
    void Renommer1Click();
    void Supprimer1Click();
    // The end of a folder drag: the selected folder goes before target (-1: before the first).
    void TreeViewEndDrag(int target);

private:
    void create(int parent, const QString& title, const QString& prompt);
    std::optional<QString> askNewFolderName(const QString& title, const QString& prompt, int parent);

    CollectionSession& m_session;
    Window& m_window;
    const TForm9& m_confirmations;
    QWidget* m_parent;
};
