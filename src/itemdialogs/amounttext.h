#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Amounts as the item editor takes them from the collector and writes them:
// typed with "." or "," as decimal separator, stored in the user's notation
// followed by a blank and the currency symbol.
namespace AmountText {

// A decimal number typed with either separator: an optional sign, digits and
// at most one separator; blanks around it are allowed. Nothing otherwise.
std::optional<double> read(QStringView typed);

// The normal form of a Cote: at most two decimals, rounded half away from
// zero on the typed digits, no thousands separator, no trailing zeros, the
// locale's decimal separator; the empty text for zero or an empty text.
// Nothing when typed is not a decimal number.
std::optional<QString> normalize(QStringView typed, const QLocale& locale = QLocale());

// The stored Cote: the normal form, a blank and the symbol; empty stays empty.
QString cote(const QString& normalized, const QString& currency);

// The amount as an amount box shows it: thousands separator, two decimals,
// a blank and the symbol; zero shows as nothing.
QString display(double value, const QString& currency, const QLocale& locale = QLocale());

} // namespace AmountText
