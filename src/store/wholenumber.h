#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Whole numbers typed or stored as text: an optional sign and decimal digits,
// blanks around them allowed. Anything else is a conversion error.
namespace WholeNumber {

std::optional<int> read(QStringView text);

// The conversion error shown for a text that is not a whole number.
QString error(QStringView text);

} // namespace WholeNumber
