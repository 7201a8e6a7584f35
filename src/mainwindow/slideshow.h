#pragma once

#include "mainwindow/slideshowsettings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class CollectionSession;
class RandomSource;

// The slideshow: which picture comes next and when. It loops until stopped.
class Slideshow : public QObject
{
    Q_OBJECT

public:
    // The fewest pictures a slideshow shows.
    static constexpr int kMinSlides = 2;
    static const QString kTooFewMessage;

    // random is not owned and must outlive the slideshow.
    explicit Slideshow(RandomSource& random, QObject* parent = nullptr);

    // The photos of every item of every folder, folders in tree order and
    // items in file order, the first photo before the second; photos whose
    // file does not exist are left out. A folder file that cannot be read
    // stops it: nothing, with the file's error in *error.
    static QStringList collect(const CollectionSession& session, QString* error);
    // A photo path counts only when it names an existing file.
    static bool photoExists(const QString& path);
    // Milliseconds between two slides.
    static int interval(int delay);

    // Starts on slides (at least kMinSlides) and announces the first one.
    void start(const QStringList& slides, const SlideshowSettings& settings);
    void stop();
    // The next slide, as the timer brings it.
    void advance();

    bool isRunning() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    int currentIndex() const { return m_current; }
    const QStringList& slides() const { return m_slides; }

signals:
    void slideChanged(const QString& path);

private:
    RandomSource& m_random;
    QTimer m_timer;
    QStringList m_slides;
    int m_current = 0;
    bool m_randomOrder = false;
};
