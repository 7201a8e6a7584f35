#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Stored amounts (a Cote "12,5 €", a to-buy price "7 CAD"): the number before
// the first blank, in the user's decimal notation. Each reader keeps the
// leniency its caller has always had; they differ on purpose.
namespace Amount {

// An amount as totals add it up: whole ten-thousandths, so that "0,1" and
// "0,2" make exactly 0,3. One from 10^14 on, beyond any collection, keeps
// only its double in large.
struct Exact
{
    qint64 tenThousandths = 0;
    std::optional<double> large;
};

// The strict reading: trimmed of every control character and blank, empty
// reads as 0; no blank or no number gives nothing, a conversion error for
// the caller to handle.
std::optional<double> readCote(QStringView cote, const QLocale& locale = QLocale());

// The same answer on stored Windows-1252 bytes, without decoding the usual
// plain amounts. Cells ask one at a time: the display rules pass no locale,
// so that a change of the default one is followed.
std::optional<double> readStoredCote(QByteArrayView bytes, const QLocale& locale = QLocale());

// Reads many stored amounts in one locale, its notation looked at once.
class StoredCotes
{
public:
    explicit StoredCotes(const QLocale& locale = QLocale());
    // The answers of readCote on the decoded text.
    std::optional<double> operator()(QByteArrayView bytes) const;
    // The same amount read from its digits, the fifth decimal rounding half
    // away from zero; nothing where operator() gives nothing.
    std::optional<Exact> exact(QByteArrayView bytes) const;
    const QLocale& locale() const { return m_locale; }

private:
    QLocale m_locale;
    char m_point;
};

// A Cote as the value chart reads it: cut at the first blank (the whole text
// without one), trimmed of white space only, read with four decimals rounded
// on the double; nothing when empty, unreadable or not finite.
std::optional<double> readForChart(QStringView cote, const QLocale& locale = QLocale());

// Reads many Cotes as the value chart does, in one locale looked at once.
class ChartCotes
{
public:
    explicit ChartCotes(const QLocale& locale = QLocale());
    // The answer of readForChart on the decoded text.
    std::optional<double> operator()(QByteArrayView bytes) const;

private:
    QLocale m_strict;
    char m_point;
};

// The conversion error shown for an amount that cannot be read.
QString unreadable(QStringView cote);

// Amounts as the statistics and the scenarios show them: the shortest form
// that keeps 15 significant digits, the locale's decimal separator, ASCII
// digits and minus, no thousands separator; exponent form only from 1E15 up
// or below 1E-5, as 1,5E15 or 1E-6. The statistics read it back for their
// percentages of value.
QString statisticsText(double value, const QLocale& locale = QLocale());
// The same form for a number of ten-thousandths, from its exact digits: the
// sixteenth significant one rounds half away from zero.
QString statisticsTextOfTenThousandths(qint64 value, const QLocale& locale = QLocale());

// An amount as a record stores it (a Cote, a to-buy price, a money field):
// Qt's form with up to 15 significant digits in the locale's notation, its
// exponent as 1E+15, no thousands separator.
QString storedText(double value, const QLocale& locale = QLocale());

// To the nearest whole number, halves going to the even neighbour.
double roundHalfEven(double value);

} // namespace Amount
