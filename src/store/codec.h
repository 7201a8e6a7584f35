#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <utility>

// Windows-1252, the encoding of every file Pelmora reads and writes.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value, so that decoding then encoding
// any byte string gives it back unchanged.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// True when every character of text has a Windows-1252 byte.
bool canEncode(QStringView text);

// The first character of text without a Windows-1252 byte, a character
// outside the BMP being its two halves; empty when every character has one.
QStringView firstUnencodable(QStringView text);

// Why a box holding text cannot be written to a collection file, naming the
// first character that would come back as "?"; empty when text is safe.
QString refusal(QStringView text);

// The first of the boxes' texts that cannot be stored, with its refusal;
// Box names the box to send the collector back to.
template <typename Box>
std::optional<std::pair<Box, QString>> firstRefusal(std::initializer_list<std::pair<Box, QStringView>> texts)
{
    for (const auto& [box, text] : texts)
        if (QString why = refusal(text); !why.isEmpty())
            return std::pair{box, std::move(why)};
    return std::nullopt;
}

// One character, or '?' when it has none.
char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);

} // namespace Cp1252
