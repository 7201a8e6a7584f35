/*
 * Writes numbers with at most 15 significant digits: in plain notation for powers of ten from -5
 * to 14, otherwise as digits followed by E and the exponent, with the locale's decimal point.
 * format takes a double and formatTenThousandths an integer count of ten-thousandths; each reduces
 * its number to a digit string and an exponent for the shared layout. roundHalfEven rounds to a
 * whole number with ties going to the even one.
 */
#include "stats/generalnumber.h"

#include <cfenv>
#include <cmath>

namespace GeneralNumber {

namespace {

// digits: the significant digits, the first not 0; exponent: the power of ten of the first.
QString layout(bool negative, QString digits, int exponent, const QLocale& locale)
{
    while (digits.size() > 1 && digits.back() == u'0')
        digits.chop(1);
    const QString point = locale.decimalPoint();
    QString out = negative ? QStringLiteral("-") : QString();
    // With digits "12" and exponent 5 the middle branch pads to "120000"; with digits "5" and
    // exponent -3 the last gives "0.005"; with digits "12" and exponent 15 this one gives
    // "1.2E15".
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

} // namespace

QString format(double value, const QLocale& locale)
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

QString formatTenThousandths(qint64 value, const QLocale& locale)
{
    if (value == 0)
        return QStringLiteral("0");
    // Unsigned, so that the lowest qint64 has its opposite.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    // The last four digits lie below the unit: 12345 stands for 1.2345, so the exponent is 0.
    int exponent = int(digits.size()) - 1 - 4;
    if (digits.size() > 15) {
        // The sixteenth digit rounds half up; a carry past the first digit prepends a 1 and raises
        // the exponent.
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

double roundHalfEven(double value)
{
    const int mode = std::fegetround();
    // To nearest rounds ties to even, so 2.5 gives 2 and 3.5 gives 4; the caller's rounding mode
    // is put back afterwards.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

} // namespace GeneralNumber
