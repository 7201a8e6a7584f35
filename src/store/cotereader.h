#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Reads a Cote value ("12,5 €", "7 CAD") as a number: the text before the
// first blank, in the user's decimal notation. Empty reads as 0; no blank or
// no number gives nothing, a conversion error for the caller to handle.
namespace CoteReader {

std::optional<double> read(QStringView cote, const QLocale& locale = QLocale());

} // namespace CoteReader
