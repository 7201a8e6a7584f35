#pragma once

#include <QLocale>
#include <QString>

// Amounts as the statistics and the scenarios show them.
namespace GeneralNumber {

// The shortest form that keeps 15 significant digits, the locale's decimal
// separator, no thousands separator; exponent form only from 1E15 up or
// below 1E-5, as 1,5E15 or 1E-6.
QString format(double value, const QLocale& locale = QLocale());
// The same form for a number of ten-thousandths, from its exact digits: the
// sixteenth significant one rounds half away from zero.
QString formatTenThousandths(qint64 value, const QLocale& locale = QLocale());

// To the nearest whole number, halves going to the even neighbour.
double roundHalfEven(double value);

} // namespace GeneralNumber
