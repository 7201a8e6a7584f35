#pragma once

#include <QString>

// Case-blind comparison folds only the letters A to Z: accented letters
// compare as they are.
namespace TextFold {

QString foldAscii(QStringView text);
bool equalsFolded(QStringView a, QStringView b);

} // namespace TextFold
