#pragma once

#include "mainwindow/photozoom.h"
#include "store/photovalue.h"

#include <QThreadPool>
#include <QWidget>

#include <optional>

class PhotoView;
class QAction;
class QImage;
class QMenu;
class QScrollArea;
class QSplitter;
class Settings;

// "Visualisation de photos": the two photos of the selected item side by side,
// under the item list. Pictures are decoded away from the window's thread and
// shown when ready, so the list never waits for a large photo.
class PhotoPanel : public QWidget
{
    Q_OBJECT

public:
    static const QString kViewHint;

    // The zoom is read from settings and written there when it changes.
    explicit PhotoPanel(Settings& settings, QWidget* parent = nullptr);
    ~PhotoPanel() override;

    // The Photo value of the selected item, or none when no item is selected.
    void showPhotos(const std::optional<QString>& photoValue);
    // The photo paths last given, whether their files exist or not.
    const PhotoValue& photos() const { return m_photos; }
    // The first photo names an existing file: it can be seen full screen.
    bool firstPhotoExists() const { return m_firstExists; }

    // Some picture is still being decoded, current or outdated.
    bool decoding() const { return m_decoding[0] || m_decoding[1]; }
    PhotoView* view(int index) const { return m_views[index]; }
    QScrollArea* area() const { return m_area; }
    QSplitter* viewSplitter() const { return m_splitter; }
    QMenu* zoomMenu() const { return m_zoomMenu; }
    PhotoZoom::Mode zoom() const { return m_zoom; }
    void setZoom(PhotoZoom::Mode mode);

signals:
    void closeRequested();
    // A double click on the photo of view 0 or 1.
    void viewDoubleClicked(int index);
    // A decoded picture has reached view index.
    void pictureShown(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPending();
    void load(int index, const QString& path);
    void deliver(int index, int generation, const QImage& image);
    void layOut();

    Settings& m_settings;
    PhotoView* m_views[2] = {nullptr, nullptr};
    QScrollArea* m_area = nullptr;
    QSplitter* m_splitter = nullptr;
    QMenu* m_zoomMenu = nullptr;
    QAction* m_zoomActions[4] = {};
    PhotoZoom::Mode m_zoom = PhotoZoom::Mode::Automatic;
    PhotoValue m_photos;
    bool m_firstExists = false;
    // Pictures wait to be decoded until the panel is seen.
    bool m_pending = false;
    // Each new photo of a view outdates the decode still running for it.
    int m_generation[2] = {0, 0};
    bool m_decoding[2] = {false, false};
    // The photo to decode once the running decode of its view is done.
    std::optional<QString> m_next[2];
    QThreadPool m_decoders;
};
