#pragma once

#include <QPixmap>

// Pelmora's picture, drawn: the splash shows it, the about window too.
QPixmap productPicture();
