#pragma once

#include "options/displayfont.h"

#include <functional>
#include <optional>

class QWidget;

// The font dialog of "Personnaliser...": font, size, effects and colour.
namespace FontChooser {

// Asks for a font starting from current; nothing when the collector cancels.
using Chooser = std::function<std::optional<DisplayFont>(QWidget* parent, const DisplayFont& current)>;

std::optional<DisplayFont> choose(QWidget* parent, const DisplayFont& current);

// Tests answer the font dialog through this; an empty chooser restores it.
void setChooser(Chooser chooser);

} // namespace FontChooser
