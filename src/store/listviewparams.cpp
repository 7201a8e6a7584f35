/*
 * Loads and saves a ListViewParams in two halves. readList and writeList handle grid, border and
 * row height under the main window's keys, and readDialog and writeDialog handle selection,
 * colour, bold and column under the dialog's keys. Each read turns an unreadable stored value into
 * its key's default.
 */
#include "store/listviewparams.h"

#include "store/settings.h"

namespace {

const QString kBorderNone = QStringLiteral("bsNone");
const QString kBorderSingle = QStringLiteral("bsSingle");

} // namespace

void ListViewParams::readList(const Settings& settings)
{
    gridLines = settings.checked(Keys::ListViewGridLines);
    const QString style = settings.text(Keys::ListViewBorderStyle);
    // The style is matched without regard to case. Any other text takes the key's default
    // "bsNone", which gives no border.
    if (style.compare(kBorderSingle, Qt::CaseInsensitive) == 0)
        border = true;
    else if (style.compare(kBorderNone, Qt::CaseInsensitive) == 0)
        border = false;
    else
        border = Keys::ListViewBorderStyle.fallback == kBorderSingle;
    // A non-number reads as 17. Stored values are clamped, so 80 becomes 60 and 5 becomes 10.
    itemHeight = qBound(kMinItemHeight, settings.number(Keys::ListViewItemHeight), kMaxItemHeight);
}

void ListViewParams::writeList(Settings& settings) const
{
    settings.setChecked(Keys::ListViewGridLines, gridLines);
    settings.setText(Keys::ListViewBorderStyle, border ? kBorderSingle : kBorderNone);
    settings.setNumber(Keys::ListViewItemHeight, itemHeight);
}

void ListViewParams::readDialog(const Settings& settings)
{
    customSelection = settings.checked(Keys::SelChecked);
    // An unparsable colour takes the parsed default colour instead.
    selectionColor = ColorText::parse(settings.text(Keys::ClSelectionColor))
                         .value_or(*ColorText::parse(Keys::ClSelectionColor.fallback));
    boldType = settings.checked(Keys::BoldChecked);
    coteColumn = settings.checked(Keys::ColonneChecked);
}

void ListViewParams::writeDialog(Settings& settings) const
{
    settings.setChecked(Keys::SelChecked, customSelection);
    settings.setText(Keys::ClSelectionColor, ColorText::format(selectionColor));
    settings.setChecked(Keys::BoldChecked, boldType);
    settings.setChecked(Keys::ColonneChecked, coteColumn);
    // FormVersion is always rewritten as its default.
    settings.setText(Keys::LvParamsFormVersion, Keys::LvParamsFormVersion.fallback);
}
