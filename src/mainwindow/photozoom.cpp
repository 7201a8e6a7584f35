/*
 * Converts between the photo panel's zoom modes and four ticked settings, and turns a mode into a
 * scale. The index of each entry in kTicks is the value of the Mode it stores, so the order of the
 * enum and the order of the keys must stay the same.
 */
#include "mainwindow/photozoom.h"

#include "store/settings.h"

namespace PhotoZoom {

namespace {

const SettingKey* const kTicks[] = {&Keys::Zoom1n, &Keys::Zoom2n, &Keys::Zoom3n, &Keys::Zoom4n};

} // namespace

double fitted(QSize picture, QSize view)
{
    if (picture.isEmpty() || view.isEmpty())
        return 1;
    if (picture.width() <= view.width() && picture.height() <= view.height())
        return 1;
    // For a 2000×1000 picture in an 800×600 view, the ratios are 2.5 for width and 1.67 for
    // height. Width limits the picture, so the scale is 800 / 2000 = 0.4.
    const double heightRatio = double(picture.height()) / view.height();
    const double widthRatio = double(picture.width()) / view.width();
    if (heightRatio > widthRatio)
        return double(view.height()) / picture.height();
    return double(view.width()) / picture.width();
}

double scale(Mode mode, QSize picture, QSize view)
{
    switch (mode) {
    case Mode::RealSize:
        return 1;
    case Mode::Large:
        return 1.5;
    case Mode::Small:
        return 0.5;
    case Mode::Automatic:
        break;
    }
    return fitted(picture, view);
}

Mode read(const Settings& settings)
{
    for (int i = 0; i < 4; ++i)
        if (settings.checked(*kTicks[i]))
            return Mode(i);
    return Mode::Automatic;
}

void write(Settings& settings, Mode mode)
{
    // Exactly one key ends up ticked, Zoom4n for Automatic; read also gives Automatic when no key
    // is ticked.
    for (int i = 0; i < 4; ++i)
        settings.setChecked(*kTicks[i], Mode(i) == mode);
}

} // namespace PhotoZoom
