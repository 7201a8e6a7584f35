#pragma once

#include <QObject>

class CollectionSession;
class ItemListModel;
class PhotoPanel;
class Settings;
class Slideshow;
class TConfig;
class TForm11;
class QSplitter;
class QTableView;
class QWidget;

// The photos of the selected item in a panel under the item list, seen full
// screen, and the slideshow of the collection's photos.
class PhotoController : public QObject
{
    Q_OBJECT

public:
    // Puts list above the photo panel, in a splitter added to area.
    PhotoController(CollectionSession& session, Settings& settings, QTableView* list, QSplitter* area,
                    QWidget* window);

    PhotoPanel* panel() const { return m_panel; }
    TForm11* viewer() const { return m_viewer; }
    TConfig* slideshowDialog() const { return m_config; }
    const Slideshow* slideshow() const { return m_slideshow; }

    // Shows or hides the panel, and keeps the choice.
    void setShown(bool shown);
    // Shows the panel or not, as last chosen; true when shown.
    bool showAsStored();
    // The photos of the item at row of model (-1: none); true when its first
    // photo can be seen full screen.
    bool showPhotosOf(const ItemListModel& model, int row);

public slots:
    // The first photo full screen, or the second (index 1).
    void VoirClick(int index = 0);
    void Lancer1Click();

signals:
    // The panel's own close button hid it.
    void panelClosed();

private:
    // The list above keeps the stored height.
    void place(bool shown);

    CollectionSession& m_session;
    Settings& m_settings;
    QWidget* m_window;
    QTableView* m_list;
    QSplitter* m_splitter;
    PhotoPanel* m_panel;
    TForm11* m_viewer;
    TConfig* m_config;
    Slideshow* m_slideshow;
};
