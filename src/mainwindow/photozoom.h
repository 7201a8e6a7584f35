#pragma once

#include <QSize>

class Settings;

// The photo panel's zoom and the scale it gives a picture in a view.
namespace PhotoZoom {

// In the order of the panel's pop-up menu.
enum class Mode
{
    RealSize,
    Large,
    Small,
    Automatic,
};

// The scale that fits picture into view, never above 1; 1 for an empty size.
double fitted(QSize picture, QSize view);
// The scale of a picture of that full size shown in view.
double scale(Mode mode, QSize picture, QSize view);

// The first ticked command of the stored four, Automatic when none is.
Mode read(const Settings& settings);
void write(Settings& settings, Mode mode);

} // namespace PhotoZoom
