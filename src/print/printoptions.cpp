/*
 * Reads and writes the print dialog's choices as texts under the Print key, spelled as the form
 * storage spells them. Check boxes are stored as "True" or "False", and the border style as its
 * item index. Reading starts from the given defaults and changes only the values it recognises.
 * tableSettings() turns the choices into what a table print uses.
 */
#include "print/printoptions.h"

#include "store/settings.h"

namespace {

const SettingKey kAddTitle{Keys::Print, QStringLiteral("addtitle_Checked"), QString()};
const SettingKey kAddNum{Keys::Print, QStringLiteral("addnum_Checked"), QString()};
const SettingKey kAddDate{Keys::Print, QStringLiteral("adddate_Checked"), QString()};
const SettingKey kBord{Keys::Print, QStringLiteral("bord_Checked"), QString()};
const SettingKey kFit{Keys::Print, QStringLiteral("fit_Checked"), QString()};
// Named as the form storage names a drop-down list's choice.
const SettingKey kStyle{Keys::Print, QStringLiteral("style_ItemIndex"), QString()};

// The Pascal names of the form storage, read in any case.
void readChecked(const Settings& settings, const SettingKey& key, bool& value)
{
    const QString text = settings.text(key);
    // Case is ignored, so "TRUE" counts. Any other text, empty included, leaves value unchanged.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        value = false;
}

void writeChecked(Settings& settings, const SettingKey& key, bool value)
{
    settings.setText(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace

PrintOptions PrintOptions::read(const Settings& settings, const PrintOptions& defaults)
{
    PrintOptions options = defaults;
    readChecked(settings, kAddTitle, options.addTitle);
    readChecked(settings, kAddNum, options.addNum);
    readChecked(settings, kAddDate, options.addDate);
    readChecked(settings, kBord, options.bord);
    readChecked(settings, kFit, options.fit);
    const QString style = settings.text(kStyle).trimmed();
    // Only "0" and "1" are taken, after trimming blanks; "2" or an empty text keeps the default.
    if (style == QLatin1String("0"))
        options.style = Simple;
    else if (style == QLatin1String("1"))
        options.style = Double;
    return options;
}

void PrintOptions::write(Settings& settings) const
{
    writeChecked(settings, kAddTitle, addTitle);
    writeChecked(settings, kAddNum, addNum);
    writeChecked(settings, kAddDate, addDate);
    writeChecked(settings, kBord, bord);
    writeChecked(settings, kFit, fit);
    // style is written as whatever number it holds, while read() takes back only 0 or 1.
    settings.setText(kStyle, QString::number(style));
}

TablePrintSettings PrintOptions::tableSettings(const QString& title) const
{
    TablePrintSettings s;
    s.showTitle = addTitle;
    s.title = title;
    s.showDate = addDate;
    s.showPageNumber = addNum;
    // With bord off there are no borders at all, whatever style holds; otherwise Simple gives thin
    // lines and any other value thick ones.
    s.borders = !bord             ? TablePrintSettings::Borders::None
                : style == Simple ? TablePrintSettings::Borders::Thin
                                  : TablePrintSettings::Borders::Thick;
    s.fit = fit;
    return s;
}
