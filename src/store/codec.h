#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the encoding of every file Pelmora reads and writes.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value, so that decoding then encoding
// any byte string gives it back unchanged.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// True when every character of text has a Windows-1252 byte.
bool canEncode(QStringView text);

// One character, or '?' when it has none.
char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);

} // namespace Cp1252
