#include "store/amount.h"

#include "store/codec.h"

#include <cfenv>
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

// digits: the significant digits, the first not 0; exponent: the power of ten of the first.
QString layout(bool negative, QString digits, int exponent, const QLocale& locale)
{
    while (digits.size() > 1 && digits.back() == u'0')
        digits.chop(1);
    const QString point = locale.decimalPoint();
    QString out = negative ? QStringLiteral("-") : QString();
    if (exponent >= 15 || exponent < -5) {
        out += digits.front();
        if (digits.size() > 1)
            out += point + digits.mid(1);
        out += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        const QString whole = digits.left(exponent + 1);
        out += whole + QString(exponent + 1 - whole.size(), u'0');
        if (digits.size() > exponent + 1)
            out += point + digits.mid(exponent + 1);
    } else {
        out += u'0' + point + QString(-exponent - 1, u'0') + digits;
    }
    return out;
}

// An amount of at most 15 plain digits, the usual case, read from its bytes:
// its digits and its power of ten are exact doubles, so the one rounding of
// the division gives the nearest double, as the locale's parser does.
// Nothing for any other notation, which the locale's parser then reads.
std::optional<double> plainValue(QByteArrayView amount, char point)
{
    if (point == 0)
        return std::nullopt;
    const bool negative = !amount.isEmpty() && amount.front() == '-';
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (qsizetype i = negative ? 1 : 0; i < amount.size(); ++i) {
        const char c = amount[i];
        if (c >= '0' && c <= '9') {
            // Longer amounts go to the exact reader before digits could overflow.
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == point && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0 || decimals == 0)
        return std::nullopt;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = double(digits) / kPowers[qMax(decimals, 0)];
    return negative ? -value : value;
}

} // namespace

namespace Amount {

std::optional<double> readCote(QStringView cote, const QLocale& locale)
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
    // "inf" and "nan" are no amounts: summed or written back they would
    // spoil every total.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> readStoredCote(QByteArrayView bytes, const QLocale& locale)
{
    // Cells ask one at a time: the notation is worked out again only when
    // the locale changes.
    thread_local StoredCotes reader(QLocale::c());
    if (reader.locale() != locale)
        reader = StoredCotes(locale);
    return reader(bytes);
}

StoredCotes::StoredCotes(const QLocale& locale) : m_locale(locale), m_point(plainDecimalPoint(locale)) {}

// An amount of at most 15 plain digits, the usual case, is read here: its
// digits and its power of ten are exact doubles, so the one rounding of the
// division gives the nearest double, as the locale's parser does.
std::optional<double> StoredCotes::operator()(QByteArrayView bytes) const
{
    const QByteArrayView text = trimBytes(bytes);
    if (text.isEmpty())
        return 0.0;
    const qsizetype blank = text.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    if (const std::optional<double> plain = plainValue(trimBytes(text.first(blank)), m_point))
        return plain;
    return readCote(Cp1252::decode(bytes), m_locale);
}

std::optional<Exact> StoredCotes::exact(QByteArrayView bytes) const
{
    constexpr qint64 kLarge = 100'000'000'000'000; // 10^14, in whole units
    const QByteArrayView text = trimBytes(bytes);
    if (text.isEmpty())
        return Exact{};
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
        return Exact{negative ? -value : value, std::nullopt};
    }
    // Other notations (an exponent, other digits) are rare: their double will do.
    const std::optional<double> value = readCote(Cp1252::decode(bytes), m_locale);
    if (!value)
        return std::nullopt;
    if (std::fabs(*value) < double(kLarge))
        return Exact{qint64(std::llround(*value * 10000)), std::nullopt};
    return Exact{0, *value};
}

ChartCotes::ChartCotes(const QLocale& locale) : m_strict(locale), m_point(plainDecimalPoint(locale))
{
    m_strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
}

std::optional<double> ChartCotes::operator()(QByteArrayView bytes) const
{
    // No byte but the blank decodes to a blank: the cut is where the text's is.
    const qsizetype blank = bytes.indexOf(' ');
    if (const std::optional<double> plain = plainValue(blank < 0 ? bytes : bytes.first(blank), m_point))
        return std::round(*plain * 10000) / 10000;
    return readForChart(Cp1252::decode(bytes), m_strict);
}

std::optional<double> readForChart(QStringView cote, const QLocale& locale)
{
    const qsizetype blank = cote.indexOf(u' ');
    const QStringView amount = (blank < 0 ? cote : cote.first(blank)).trimmed();
    if (amount.isEmpty())
        return std::nullopt;
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(amount, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // A fixed-point amount keeps four decimals.
    return std::round(value * 10000) / 10000;
}

QString unreadable(QStringView cote)
{
    return QStringLiteral("\"%1\" n'est pas une valeur monétaire valable.").arg(cote);
}

QString statisticsText(double value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return QString::number(value);
    // Rounding to 15 digits first, so that the exponent is the one of the shown digits.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    return layout(value < 0, scientific.left(1) + scientific.mid(2, e - 2), exponent, locale);
}

QString statisticsTextOfTenThousandths(qint64 value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0");
    // Unsigned, so that the lowest qint64 has its opposite.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    int exponent = int(digits.size()) - 1 - 4;
    if (digits.size() > 15) {
        const bool up = digits.at(15) >= u'5';
        digits.truncate(15);
        for (qsizetype i = 14; up && i >= 0; --i) {
            if (digits[i] != u'9') {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
            digits[i] = u'0';
            if (i == 0) {
                digits.prepend(u'1');
                ++exponent;
            }
        }
    }
    return layout(value < 0, digits, exponent, locale);
}

QString storedText(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

double roundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

} // namespace Amount
