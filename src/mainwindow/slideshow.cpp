/*
 * Drives the slideshow. collect gathers the existing photo files of every folder, start loads the
 * list and shows the first slide, and each tick of the timer, connected in the constructor, calls
 * advance. RandomSource picks the first slide and each next one in random order.
 */
#include "mainwindow/slideshow.h"

#include "common/randomsource.h"
#include "store/collectionsession.h"
#include "store/itemvalues.h"
#include "store/photovalue.h"

#include <QFileInfo>

const QString Slideshow::kTooFewMessage = QStringLiteral(
    "Vous ne pouvez pas lancer le diaporama car le nombre d'images disponibles est inférieur à deux. "
    "Associez plusieurs photos aux éléments de vos dossiers pour pouvoir visionner le diaporama.");

Slideshow::Slideshow(RandomSource& random, QObject* parent) : QObject(parent), m_random(random)
{
    connect(&m_timer, &QTimer::timeout, this, &Slideshow::advance);
}

QStringList Slideshow::collect(const CollectionSession& session, QString* error)
{
    QStringList slides;
    // error must not be null. It is cleared first, so an empty error after the call means every
    // folder was read.
    error->clear();
    for (int folder = 0; folder < session.tree().count(); ++folder) {
        const CollectionSession::FolderItems read = session.readFolder(folder);
        // One damaged folder discards the photos already gathered.
        if (read.damaged) {
            *error = read.error;
            return {};
        }
        for (const ItemRecord& item : read.items) {
            const PhotoValue photos = PhotoValue::split(item.valueText(ItemValue::Photo));
            for (const QString& path : {photos.first, photos.second})
                if (photoExists(path))
                    slides.append(path);
        }
    }
    return slides;
}

bool Slideshow::photoExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

int Slideshow::interval(int delay)
{
    // A stored delay of 2 gives 3000 ms, because the delay is stored as seconds minus one.
    return (delay + 1) * 1000;
}

void Slideshow::start(const QStringList& slides, const SlideshowSettings& settings)
{
    m_slides = slides;
    m_randomOrder = settings.random;
    // A random run starts on a drawn slide, and an ordered run starts on the first one.
    m_current = m_randomOrder ? int(m_random.bounded(quint32(m_slides.size()))) : 0;
    m_timer.setInterval(interval(settings.delay));
    if (!m_slides.isEmpty())
        emit slideChanged(m_slides.at(m_current));
    // The timer starts even when no slide was announced.
    m_timer.start();
}

void Slideshow::stop()
{
    m_timer.stop();
}

void Slideshow::advance()
{
    if (m_slides.size() < 2)
        return;
    if (m_randomOrder) {
        int next = m_current;
        // Draws again until the slide differs from the current one. The size check above
        // guarantees at least two slides, so the loop ends and the same picture never shows twice
        // in a row.
        while (next == m_current)
            next = int(m_random.bounded(quint32(m_slides.size())));
        m_current = next;
    } else {
        // With 3 slides, slide 2 is followed by slide 0.
        m_current = (m_current + 1) % m_slides.size();
    }
    emit slideChanged(m_slides.at(m_current));
}

#include "moc_slideshow.cpp"
