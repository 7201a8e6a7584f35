/*
 * Reads and normalizes typed amounts. parse splits the text into sign, whole digits and fraction
 * digits, taking '.' or ',' once. read rebuilds a C-notation number from them. normalize rounds to
 * two decimals on the digit strings, with increment carrying. cote and display format amounts for
 * storage and for showing.
 */
#include "itemdialogs/amounttext.h"

#include <cmath>

namespace {

struct Decimal
{
    bool negative = false;
    QString whole;    // digits before the separator
    QString fraction; // digits after it
};

std::optional<Decimal> parse(QStringView typed)
{
    const QStringView text = typed.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        d.negative = text[i++] == u'-';
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            (separator ? d.fraction : d.whole).append(c);
        else if ((c == u'.' || c == u',') && !separator)
            separator = true;
        else
            return std::nullopt;
    }
    // ".5" and "5," pass; "-" and "." alone fail.
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        return std::nullopt;
    return d;
}

// Adds one to a string of decimal digits.
QString increment(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // All nines carry out: "999" becomes "000" in the loop, then "1000".
    return u'1' + digits;
}

} // namespace

namespace AmountText {

std::optional<double> read(QStringView typed)
{
    const std::optional<Decimal> d = parse(typed);
    if (!d)
        return std::nullopt;
    // Missing parts become 0, so ",5" reads as "0.5"; the C locale then parses it whatever the
    // user's separator.
    const QString c = (d->negative ? QStringLiteral("-") : QString()) +
                      (d->whole.isEmpty() ? QStringLiteral("0") : d->whole) + u'.' +
                      (d->fraction.isEmpty() ? QStringLiteral("0") : d->fraction);
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> normalize(QStringView typed, const QLocale& locale)
{
    if (typed.trimmed().isEmpty())
        return QString();
    std::optional<Decimal> d = parse(typed);
    if (!d)
        return std::nullopt;
    // Rounded on the digits as typed, so that 2.675 gives 2,68 as the collector expects.
    QString whole = d->whole.isEmpty() ? QStringLiteral("0") : d->whole;
    // Padded, then cut to two digits: fraction "5" gives "50", and an empty fraction gives "00".
    QString cents = (d->fraction + QStringLiteral("00")).left(2);
    if (d->fraction.size() > 2 && d->fraction.at(2) >= u'5') {
        // 2.675 gives whole "2", cents "67" and third digit 5, so increment("267") yields "268",
        // i.e. "2" and "68". With 9.995 the carry gives "1000", i.e. "10" and "00".
        const QString rounded = increment(whole + cents);
        whole = rounded.left(rounded.size() - 2);
        cents = rounded.right(2);
    }
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    while (!cents.isEmpty() && cents.back() == u'0')
        cents.chop(1);
    // An amount that is zero after rounding, such as "0.004" or "-0", gives the empty text without
    // a sign.
    if (whole == u"0" && cents.isEmpty())
        return QString();
    QString out = d->negative ? QStringLiteral("-") + whole : whole;
    if (!cents.isEmpty())
        out += locale.decimalPoint() + cents;
    return out;
}

QString cote(const QString& normalized, const QString& currency)
{
    return normalized.isEmpty() ? QString() : normalized + u' ' + currency;
}

QString display(double value, const QString& currency, const QLocale& locale)
{
    if (value == 0)
        return {};
    QLocale grouped = locale;
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toString(value, 'f', 2) + u' ' + currency;
}

} // namespace AmountText
