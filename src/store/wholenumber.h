#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Whole numbers typed or stored as text: an optional sign and decimal digits,
// blanks around them allowed. Anything else is a conversion error.
namespace WholeNumber {

std::optional<int> read(QStringView text);
// The same answer as read on the decoded Windows-1252 text; plain digits,
// the usual case, are read without decoding.
std::optional<int> readStored(QByteArrayView bytes);

// The conversion error shown for a text that is not a whole number.
QString error(QStringView text);

} // namespace WholeNumber
