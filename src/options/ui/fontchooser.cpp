/*
 * choose calls the chooser given to setChooser when one is set, and otherwise runs a modal
 * DisplayFontDialog. The chooser lives in a function-local static.
 */
#include "options/ui/fontchooser.h"

#include "options/ui/displayfontdialog.h"

namespace {

FontChooser::Chooser& chooser()
{
    static FontChooser::Chooser current;
    return current;
}

std::optional<DisplayFont> askFontDialog(QWidget* parent, const DisplayFont& current)
{
    DisplayFontDialog dialog(current, parent);
    // Cancelling or closing the dialog gives nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.font();
}

} // namespace

namespace FontChooser {

std::optional<DisplayFont> choose(QWidget* parent, const DisplayFont& current)
{
    if (chooser())
        return chooser()(parent, current);
    return askFontDialog(parent, current);
}

void setChooser(Chooser c)
{
    chooser() = std::move(c);
}

} // namespace FontChooser
