#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <optional>

// Reads a Cote value ("12,5 €", "7 CAD") as a number: the text before the
// first blank, in the user's decimal notation. Empty reads as 0; no blank or
// no number gives nothing, a conversion error for the caller to handle.
namespace CoteReader {

std::optional<double> read(QStringView cote, const QLocale& locale = QLocale());
// The same answer as read on the decoded Windows-1252 text, without decoding
// the usual plain amounts.
std::optional<double> readStored(QByteArrayView bytes, const QLocale& locale = QLocale());

// An amount as totals add it up: whole ten-thousandths, so that "0,1" and
// "0,2" make exactly 0,3. One from 10^14 on, beyond any collection, keeps
// only its double in large.
struct ExactAmount
{
    qint64 tenThousandths = 0;
    std::optional<double> large;
};

// Reads many stored Cote values in one locale, its notation looked at once:
// the answers of readStored, without the cost of comparing locales per value.
class StoredReader
{
public:
    explicit StoredReader(const QLocale& locale = QLocale());
    std::optional<double> operator()(QByteArrayView bytes) const;
    // The same amount read from its digits, the fifth decimal rounding half
    // away from zero; nothing where operator() gives nothing.
    std::optional<ExactAmount> exact(QByteArrayView bytes) const;
    const QLocale& locale() const { return m_locale; }

private:
    QLocale m_locale;
    char m_point;
};

// The conversion error shown for a Cote that cannot be read.
QString error(QStringView cote);

} // namespace CoteReader
