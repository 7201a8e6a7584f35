/*
 * Shows up to two photos of an item in views side by side, in a horizontal splitter inside a
 * scroll area. A context menu chooses the zoom, which both views share. showPhotos resets the
 * views, shows those whose file exists and marks the pictures pending; loadPending decodes them
 * once the panel is visible. Decodes run on a two-thread pool, at most one per view, and each
 * result comes back through a queued call to deliver on the panel's thread. There a generation
 * count drops pictures of items no longer shown.
 */
#include "mainwindow/ui/photopanel.h"

#include "mainwindow/slideshow.h"
#include "mainwindow/ui/panetitlebar.h"
#include "mainwindow/ui/photoview.h"
#include "store/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QImageReader>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

const QString PhotoPanel::kViewHint = QStringLiteral("Double-cliquez pour afficher la photo en plein écran");

PhotoPanel::PhotoPanel(Settings& settings, QWidget* parent) : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("PanelPhotos"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new PaneTitleBar(QStringLiteral("Visualisation de photos"), QStringLiteral("FermerPhotos"),
                                 QStringLiteral("Ferme l'aperçu des photos"), this);
    connect(bar, &PaneTitleBar::closeClicked, this, &PhotoPanel::closeRequested);
    layout->addWidget(bar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("ScrollBox1"));
    // The splitter follows the viewport's size, and layOut sets how it is shared between the
    // views.
    m_area->setWidgetResizable(true);
    m_area->setBackgroundRole(QPalette::Base);
    QPalette white = m_area->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    m_area->setPalette(white);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SplitterPhotos"));
    m_splitter->setHandleWidth(2);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setAutoFillBackground(true);
    m_splitter->setPalette(white);
    // Views start hidden; showPhotos shows only those whose file exists.
    for (int i = 0; i < 2; ++i) {
        m_views[i] = new PhotoView(m_splitter);
        m_views[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_views[i]->hide();
        connect(m_views[i], &PhotoView::doubleClicked, this, [this, i] { emit viewDoubleClicked(i); });
        m_splitter->addWidget(m_views[i]);
    }
    m_splitter->setStretchFactor(0, 1);
    // After a drag of the handle, layOut sets the split again from the viewport's width.
    connect(m_splitter, &QSplitter::splitterMoved, this, &PhotoPanel::layOut);
    m_area->setWidget(m_splitter);
    // Resizes of the viewport are watched so that the split follows the panel's width.
    m_area->viewport()->installEventFilter(this);
    layout->addWidget(m_area, 1);

    m_zoomMenu = new QMenu(this);
    m_zoomMenu->setObjectName(QStringLiteral("PopupPhotos"));
    auto* group = new QActionGroup(this);
    const char* const names[4] = {"zoom1n", "zoom2n", "zoom3n", "zoom4n"};
    const QString texts[4] = {QStringLiteral("Taille &réelle"), QStringLiteral("&Grande taille"),
                              QStringLiteral("&Petite taille"), QStringLiteral("Taille &automatique")};
    for (int i = 0; i < 4; ++i) {
        QAction* action = m_zoomMenu->addAction(texts[i]);
        action->setObjectName(QString::fromLatin1(names[i]));
        action->setCheckable(true);
        group->addAction(action);
        // Action i sets Mode(i), so m_zoomActions is indexed by int(mode), which must be 0 to 3.
        const auto mode = PhotoZoom::Mode(i);
        connect(action, &QAction::triggered, this, [this, mode] { setZoom(mode); });
        m_zoomActions[i] = action;
    }
    m_area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_area, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_zoomMenu->popup(m_area->mapToGlobal(pos)); });

    m_zoom = PhotoZoom::read(m_settings);
    m_zoomActions[int(m_zoom)]->setChecked(true);
    for (PhotoView* view : m_views)
        view->setZoom(m_zoom);
    // Two threads, one for each view, since a view has at most one decode running.
    m_decoders.setMaxThreadCount(2);
}

PhotoPanel::~PhotoPanel()
{
    // No decode may outlive the panel it reports to.
    m_decoders.waitForDone();
}

void PhotoPanel::setZoom(PhotoZoom::Mode mode)
{
    m_zoom = mode;
    m_zoomActions[int(mode)]->setChecked(true);
    // Each change is stored at once and applied to both views.
    PhotoZoom::write(m_settings, mode);
    for (PhotoView* view : m_views)
        view->setZoom(mode);
}

void PhotoPanel::showPhotos(const std::optional<QString>& photoValue)
{
    for (PhotoView* view : m_views) {
        view->setToolTip(QString());
        view->setStatusTip(QString());
    }
    // Without a value both paths are empty, and neither view is shown.
    m_photos = photoValue ? PhotoValue::split(*photoValue) : PhotoValue();
    const QString paths[2] = {m_photos.first, m_photos.second};
    for (int i = 0; i < 2; ++i) {
        const bool exists = photoValue && Slideshow::photoExists(paths[i]);
        // Bumping the generation outdates a decode still running for this view, and resetting
        // m_next keeps an older waiting path from being decoded.
        ++m_generation[i];
        m_next[i].reset();
        m_views[i]->dropPicture();
        m_views[i]->setVisible(exists);
        if (exists) {
            m_views[i]->setToolTip(kViewHint);
            m_views[i]->setStatusTip(kViewHint);
        }
    }
    // isVisibleTo tells whether the view was set visible, even while the panel itself is hidden.
    m_firstExists = m_views[0]->isVisibleTo(this);
    layOut();
    // A hidden panel decodes nothing until showEvent calls loadPending.
    m_pending = true;
    if (isVisible())
        loadPending();
}

void PhotoPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    loadPending();
}

void PhotoPanel::loadPending()
{
    if (!m_pending)
        return;
    // Cleared first, so each showPhotos starts its decodes at most once.
    m_pending = false;
    const QString paths[2] = {m_photos.first, m_photos.second};
    for (int i = 0; i < 2; ++i)
        if (m_views[i]->isVisibleTo(this))
            load(i, paths[i]);
}

void PhotoPanel::load(int index, const QString& path)
{
    // One decode at a time for each view: while the collector runs down the
    // list only the latest photo waits its turn.
    if (m_decoding[index]) {
        // A later path replaces one still waiting, so only the latest is decoded next.
        m_next[index] = path;
        return;
    }
    m_decoding[index] = true;
    // Captured when the decode starts; deliver compares it with the view's generation then.
    const int generation = m_generation[index];
    // The worker touches no widget, and its lambda holds this, which is why the destructor waits
    // for the pool.
    m_decoders.start([this, index, generation, path] {
        QImageReader reader(path);
        // Orientation stored in the file is applied, so rotated photos show upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The queued call runs deliver on the panel's thread, where the views can be changed.
        QMetaObject::invokeMethod(
            this, [this, index, generation, image] { deliver(index, generation, image); },
            Qt::QueuedConnection);
    });
}

void PhotoPanel::deliver(int index, int generation, const QImage& image)
{
    // Cleared before the waiting path is started, so that load begins a new decode instead of
    // queueing it again.
    m_decoding[index] = false;
    if (m_next[index]) {
        const QString next = *m_next[index];
        m_next[index].reset();
        load(index, next);
    }
    // The photo of an item no longer selected.
    if (generation != m_generation[index])
        return;
    // A file that is not a picture leaves its view empty.
    m_views[index]->setPicture(image, image.size());
    emit pictureShown(index);
}

bool PhotoPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the viewport lay the views out again; every event is still passed on.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        layOut();
    return QWidget::eventFilter(watched, event);
}

void PhotoPanel::layOut()
{
    // The second view takes half the width beside the first, and the whole
    // width alone; the first takes what is left.
    if (!m_views[0]->isVisibleTo(this) || !m_views[1]->isVisibleTo(this))
        return;
    const int width = m_area->viewport()->width();
    // A width of 801 with a handle of 2 gives the second view 400 and the first 399.
    const int second = width / 2;
    // Keeps any splitterMoved from setSizes re-entering layOut.
    const QSignalBlocker blocker(m_splitter);
    m_splitter->setSizes({qMax(1, width - second - m_splitter->handleWidth()), second});
}

#include "moc_photopanel.cpp"
