/*
 * Reads the slideshow dialog's choices from Settings and writes them back.
 */
#include "mainwindow/slideshowsettings.h"

#include "store/settings.h"

#include <QtGlobal>

SlideshowSettings SlideshowSettings::read(const Settings& settings)
{
    SlideshowSettings s;
    // A stored 15 becomes 10, and -3 becomes 0.
    s.delay = qBound(0, settings.number(Keys::DelayValue), kMaxDelay);
    // The two radio buttons are stored apart; the random one decides.
    s.random = settings.checked(Keys::AleaChecked);
    s.launch = settings.checked(Keys::LaunchChecked);
    return s;
}

void SlideshowSettings::write(Settings& settings) const
{
    settings.setNumber(Keys::DelayValue, delay);
    // Both radio keys are written as opposites, so the order key stays consistent with the random
    // one.
    settings.setChecked(Keys::OrdreChecked, !random);
    settings.setChecked(Keys::AleaChecked, random);
    settings.setChecked(Keys::LaunchChecked, launch);
    settings.setText(Keys::DiaporamaFormVersion, Keys::DiaporamaFormVersion.fallback);
}
