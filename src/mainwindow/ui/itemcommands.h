#pragma once

#include "store/collectionsession.h"

#include <QObject>

class ItemListView;
class TForm3;
class TForm9;
class QWidget;

// The commands on the selected items of the list: delete, copy to another
// folder, move there. The session does them; the list is shown again.
class ItemCommands : public QObject
{
    Q_OBJECT

public:
    // What the commands need of the main window.
    class Window
    {
    public:
        virtual ~Window() = default;
        // -1 when no folder is selected.
        virtual int selectedFolder() const = 0;
        // The folder shown could be read in part only: its items are read-only.
        virtual bool folderDamaged() const = 0;
        // Shows what a command of the session has to say; true when it was done.
        virtual bool report(const CollectionSession::Outcome& outcome) = 0;
        // Writes the changes whose writing failed; false (error shown) when it still could not.
        virtual bool saveCurrentFolder() = 0;
        // Reads the shown folder again, keeping the selection and the scrolling.
        virtual void rereadKeepingPlace() = 0;
    };

    ItemCommands(CollectionSession& session, Window& window, ItemListView* list, const TForm9& confirmations,
                 QWidget* parent);

    TForm3* destinationChooser() const { return m_chooser; }

public slots:
    // Asks first when the options say so.
    void deleteSelected();
    void copClick();
    void depClick();

private:
    bool editable() const;
    void showCopiedOrMoved(const CollectionSession::Outcome& outcome);

    CollectionSession& m_session;
    Window& m_window;
    ItemListView* m_list;
    const TForm9& m_confirmations;
    QWidget* m_parent;
    TForm3* m_chooser;
};
