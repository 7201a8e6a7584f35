#include "store/cotereader.h"

#include "store/codec.h"

#include <cmath>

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

// As the Cote reader trims: every control character and blank.
QByteArrayView trimBytes(QByteArrayView s)
{
    while (!s.isEmpty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s = s.sliced(1);
    while (!s.isEmpty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.chop(1);
    return s;
}

// The decimal point of locale when it writes numbers with ASCII digits and
// minus, else 0.
char plainDecimalPoint(const QLocale& locale)
{
    const QString dp = locale.decimalPoint();
    const bool plain = locale.zeroDigit() == QLatin1String("0") &&
                       locale.negativeSign() == QLatin1String("-") && dp.size() == 1 &&
                       dp.front().unicode() < 0x80 && !dp.front().isDigit();
    return plain ? char(dp.front().unicode()) : 0;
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

std::optional<double> readStored(QByteArrayView bytes, const QLocale& locale)
{
    // Cells ask one at a time: the notation is worked out again only when
    // the locale changes.
    thread_local StoredReader reader(QLocale::c());
    if (reader.locale() != locale)
        reader = StoredReader(locale);
    return reader(bytes);
}

StoredReader::StoredReader(const QLocale& locale) : m_locale(locale), m_point(plainDecimalPoint(locale)) {}

// An amount of at most 15 plain digits, the usual case, is read here: its
// digits and its power of ten are exact doubles, so the one rounding of the
// division gives the nearest double, as the locale's parser does.
std::optional<double> StoredReader::operator()(QByteArrayView bytes) const
{
    const QLocale& locale = m_locale;
    const QByteArrayView text = trimBytes(bytes);
    if (text.isEmpty())
        return 0.0;
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    const QByteArrayView amount = trimBytes(text.first(blank));
    const char point = m_point;
    const bool negative = !amount.isEmpty() && amount.front() == '-';
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    bool plain = point != 0;
    for (qsizetype i = negative ? 1 : 0; plain && i < amount.size(); ++i) {
        const char c = amount[i];
        if (c >= '0' && c <= '9') {
            // Longer amounts go to the exact reader before digits could overflow.
            if (++count > 15)
                break;
            digits = digits * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == point && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            plain = false;
        }
    }
    plain = plain && count > 0 && count <= 15 && decimals != 0;
    if (!plain)
        return CoteReader::read(Cp1252::decode(bytes), locale);
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = double(digits) / kPowers[qMax(decimals, 0)];
    return negative ? -value : value;
}

std::optional<ExactAmount> StoredReader::exact(QByteArrayView bytes) const
{
    constexpr qint64 kLarge = 100'000'000'000'000; // 10^14, in whole units
    const QByteArrayView text = trimBytes(bytes);
    if (text.isEmpty())
        return ExactAmount{};
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    const QByteArrayView amount = trimBytes(text.first(blank));
    const bool negative = !amount.isEmpty() && amount.front() == '-';
    qint64 whole = 0;
    qint64 fraction = 0; // the first four decimals
    bool roundUp = false;
    int count = 0;
    int decimals = -1;
    bool plain = m_point != 0;
    for (qsizetype i = negative ? 1 : 0; plain && i < amount.size(); ++i) {
        const char c = amount[i];
        if (c >= '0' && c <= '9') {
            ++count;
            if (decimals < 0) {
                whole = whole * 10 + (c - '0');
                plain = whole < kLarge;
            } else if (++decimals <= 4) {
                fraction = fraction * 10 + (c - '0');
            } else if (decimals == 5) {
                roundUp = c >= '5';
            }
        } else if (c == m_point && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            plain = false;
        }
    }
    if (plain && count > 0 && decimals != 0) {
        for (int d = qMax(decimals, 0); d < 4; ++d)
            fraction *= 10;
        const qint64 value = whole * 10000 + fraction + (roundUp ? 1 : 0);
        return ExactAmount{negative ? -value : value, std::nullopt};
    }
    // Other notations (an exponent, other digits) are rare: their double will do.
    const std::optional<double> value = CoteReader::read(Cp1252::decode(bytes), m_locale);
    if (!value)
        return std::nullopt;
    if (std::fabs(*value) < double(kLarge))
        return ExactAmount{qint64(std::llround(*value * 10000)), std::nullopt};
    return ExactAmount{0, *value};
}

QString error(QStringView cote)
{
    return QStringLiteral("\"%1\" n'est pas une valeur monétaire valable.").arg(cote);
}

} // namespace CoteReader
