#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Case-blind comparison folds only the letters A to Z: accented letters
// compare as they are.
namespace TextFold {

QString foldAscii(QStringView text);
bool equalsFolded(QStringView a, QStringView b);
// Stored Windows-1252 bytes folded the same way, into out, whose memory is
// reused from one call to the next.
void foldAsciiInto(QByteArrayView bytes, QByteArray& out);

} // namespace TextFold
