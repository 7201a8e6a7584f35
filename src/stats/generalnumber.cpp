#include "stats/generalnumber.h"

#include <cfenv>
#include <cmath>

namespace GeneralNumber {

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
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    while (digits.size() > 1 && digits.back() == u'0')
        digits.chop(1);
    const QString point = locale.decimalPoint();
    QString out = value < 0 ? QStringLiteral("-") : QString();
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

double roundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

} // namespace GeneralNumber
