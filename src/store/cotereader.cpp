#include "store/cotereader.h"

namespace {

// Trims as the stored texts were trimmed: every control character and blank.
QStringView trimControls(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= 0x20)
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= 0x20)
        s.chop(1);
    return s;
}

} // namespace

namespace CoteReader {

std::optional<double> read(QStringView cote, const QLocale& locale)
{
    const QStringView text = trimControls(cote);
    if (text.isEmpty())
        return 0.0;
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return std::nullopt;
    const QStringView amount = trimControls(text.first(blank));
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = strict.toDouble(amount, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace CoteReader
