#include "store/listviewparams.h"

#include "store/settings.h"

namespace {

// The form storage writes Booleans by their Pascal names and reads them in any case.
bool readChecked(const Settings& settings, const SettingKey& key)
{
    const QString text = settings.text(key);
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return key.fallback == QLatin1String("True");
}

void writeChecked(Settings& settings, const SettingKey& key, bool checked)
{
    settings.setText(key, checked ? QStringLiteral("True") : QStringLiteral("False"));
}

const QString kBorderNone = QStringLiteral("bsNone");
const QString kBorderSingle = QStringLiteral("bsSingle");

} // namespace

void ListViewParams::readList(const Settings& settings)
{
    gridLines = readChecked(settings, Keys::ListViewGridLines);
    const QString style = settings.text(Keys::ListViewBorderStyle);
    if (style.compare(kBorderSingle, Qt::CaseInsensitive) == 0)
        border = true;
    else if (style.compare(kBorderNone, Qt::CaseInsensitive) == 0)
        border = false;
    else
        border = Keys::ListViewBorderStyle.fallback == kBorderSingle;
    itemHeight = qBound(kMinItemHeight, settings.number(Keys::ListViewItemHeight), kMaxItemHeight);
}

void ListViewParams::writeList(Settings& settings) const
{
    writeChecked(settings, Keys::ListViewGridLines, gridLines);
    settings.setText(Keys::ListViewBorderStyle, border ? kBorderSingle : kBorderNone);
    settings.setNumber(Keys::ListViewItemHeight, itemHeight);
}

void ListViewParams::readDialog(const Settings& settings)
{
    customSelection = readChecked(settings, Keys::SelChecked);
    selectionColor = ColorText::parse(settings.text(Keys::ClSelectionColor))
                         .value_or(*ColorText::parse(Keys::ClSelectionColor.fallback));
    boldType = readChecked(settings, Keys::BoldChecked);
    coteColumn = readChecked(settings, Keys::ColonneChecked);
}

void ListViewParams::writeDialog(Settings& settings) const
{
    writeChecked(settings, Keys::SelChecked, customSelection);
    settings.setText(Keys::ClSelectionColor, ColorText::format(selectionColor));
    writeChecked(settings, Keys::BoldChecked, boldType);
    writeChecked(settings, Keys::ColonneChecked, coteColumn);
    settings.setText(Keys::LvParamsFormVersion, Keys::LvParamsFormVersion.fallback);
}
