/*
 * Wires the photo panel, the full-screen viewer, the slideshow dialog and the slideshow under the
 * main window. The constructor moves the item list into a new vertical splitter above the panel.
 * The panel's visibility is stored under Keys::Photos and the list's height under Keys::H, and
 * place applies both. VoirClick shows one of the panel's photos in the viewer. Lancer1Click,
 * launched from the slideshow dialog, runs the slideshow in the same viewer, and hiding the viewer
 * stops it.
 */
#include "mainwindow/ui/photocontroller.h"

#include "common/randomsource.h"
#include "common/ui/prompter.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/slideshow.h"
#include "mainwindow/slideshowsettings.h"
#include "mainwindow/ui/photopanel.h"
#include "mainwindow/ui/tconfig.h"
#include "mainwindow/ui/tform11.h"
#include "store/itemvalues.h"
#include "store/settings.h"

#include <QSplitter>
#include <QTableView>

PhotoController::PhotoController(CollectionSession& session, Settings& settings, QTableView* list,
                                 QSplitter* area, QWidget* window)
    : QObject(window), m_session(session), m_settings(settings), m_window(window), m_list(list),
      m_splitter(new QSplitter(Qt::Vertical, area)), m_panel(new PhotoPanel(settings, m_splitter)),
      m_viewer(new TForm11(window)), m_config(new TConfig(settings, window)),
      m_slideshow(new Slideshow(RandomSource::instance(), this))
{
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setChildrenCollapsible(false);
    // Adding the list reparents it into this splitter, wherever it sat before.
    m_splitter->addWidget(list);
    m_splitter->addWidget(m_panel);
    // The panel takes any extra height when the splitter grows, so the list keeps its own.
    m_splitter->setStretchFactor(1, 1);
    area->addWidget(m_splitter);
    // Each drag stores the list's height, which place reads back when the panel is shown again.
    connect(m_splitter, &QSplitter::splitterMoved, this,
            [this] { m_settings.setNumber(Keys::H, m_list->height()); });
    connect(m_panel, &PhotoPanel::closeRequested, this, [this] {
        // The choice is stored as if made from a menu, and panelClosed lets the window update its
        // own controls.
        setShown(false);
        emit panelClosed();
    });
    connect(m_panel, &PhotoPanel::viewDoubleClicked, this, &PhotoController::VoirClick);
    connect(m_config, &TConfig::launchRequested, this, &PhotoController::Lancer1Click);
    connect(m_slideshow, &Slideshow::slideChanged, this,
            [this](const QString& path) { m_viewer->loadPicture(path); });
    connect(m_viewer, &TForm11::hidden, m_slideshow, &Slideshow::stop);
}

void PhotoController::place(bool shown)
{
    m_panel->setVisible(shown);
    if (shown) {
        const int height = m_settings.number(Keys::H);
        // The list gets the stored height and the panel the rest, at least 1: a stored 300 in a
        // 500-high splitter gives {300, 200}.
        m_splitter->setSizes({height, qMax(1, m_splitter->height() - height)});
    }
}

void PhotoController::setShown(bool shown)
{
    m_settings.setFlag(Keys::Photos, shown);
    place(shown);
}

bool PhotoController::showAsStored()
{
    const bool shown = m_settings.flag(Keys::Photos);
    place(shown);
    return shown;
}

bool PhotoController::showPhotosOf(const ItemListModel& model, int row)
{
    std::optional<QString> photos;
    // With row -1, photos stays empty and the panel clears both views; QList::value gives a
    // default item for a row past the end.
    if (row >= 0)
        photos = model.items().value(row).valueText(ItemValue::Photo);
    m_panel->showPhotos(photos);
    return m_panel->firstPhotoExists();
}

void PhotoController::VoirClick(int index)
{
    // The second photo is seen full screen only beside a first one.
    if (!m_panel->firstPhotoExists())
        return;
    const PhotoValue& photos = m_panel->photos();
    QString error;
    // Any index other than 1 shows the first photo; a failed load shows the error and leaves the
    // viewer as it was.
    if (!m_viewer->loadPicture(index == 1 ? photos.second : photos.first, &error)) {
        Prompter::instance().error(m_window, error);
        return;
    }
    m_viewer->showFull();
}

void PhotoController::Lancer1Click()
{
    QString error;
    const QStringList slides = Slideshow::collect(m_session, &error);
    // A collecting error ends here, before the number of slides is checked.
    if (!error.isEmpty())
        return Prompter::instance().error(m_window, error);
    // Too few slides is reported as information, and the slideshow is not started.
    if (slides.size() < Slideshow::kMinSlides) {
        Prompter::instance().information(m_window, Slideshow::kTooFewMessage);
        return;
    }
    m_slideshow->start(slides, SlideshowSettings::read(m_settings));
    m_viewer->showFull();
}

#include "moc_photocontroller.cpp"
