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

// Reads many stored Cote values in one locale, its notation looked at once:
// the answers of readStored, without the cost of comparing locales per value.
class StoredReader
{
public:
    explicit StoredReader(const QLocale& locale = QLocale());
    std::optional<double> operator()(QByteArrayView bytes) const;
    const QLocale& locale() const { return m_locale; }

private:
    QLocale m_locale;
    char m_point;
};

// The conversion error shown for a Cote that cannot be read.
QString error(QStringView cote);

} // namespace CoteReader
