#pragma once

#include "store/codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

// Case-blind comparison folds only the letters A to Z: accented letters
// compare as they are.
namespace TextFold {

constexpr char16_t foldChar(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

constexpr unsigned char foldByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? (unsigned char)(c + 32) : c;
}

// foldByte for every byte, for loops that look a byte up rather than test it.
inline constexpr std::array<quint8, 256> kFoldTable = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = foldByte((unsigned char)c);
    return table;
}();

QString foldAscii(QStringView text);
bool equalsFolded(QStringView a, QStringView b);
// Stored Windows-1252 bytes folded the same way, into out, whose memory is
// reused from one call to the next.
void foldAsciiInto(QByteArrayView bytes, QByteArray& out);

// Stored bytes against a text already folded and encoded, so that a search
// over a large folder decodes nothing. Only for a text that could be encoded:
// an unencodable character became "?", which would match a stored "?".
inline bool storedEqualsFolded(QByteArrayView stored, QByteArrayView folded)
{
    if (stored.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (foldByte(static_cast<unsigned char>(stored[i])) != static_cast<unsigned char>(folded[i]))
            return false;
    return true;
}

inline bool storedStartsWithFolded(QByteArrayView stored, QByteArrayView folded)
{
    return stored.size() >= folded.size() && storedEqualsFolded(stored.first(folded.size()), folded);
}

// The answer of equalsFolded on the decoded bytes, against a text already
// folded: a character no byte holds matches nothing.
inline bool storedEqualsFolded(QByteArrayView stored, QStringView folded)
{
    if (stored.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i)
        if (foldChar(Cp1252::decodeChar(static_cast<unsigned char>(stored[i])).unicode()) !=
            folded[i].unicode())
            return false;
    return true;
}

// For ordering only, not for matching: a to z become A to Z, so that "_",
// "[", "\", "]", "^" and "`" sort after the letters, as lists always have.
inline constexpr std::array<unsigned char, 256> kOrderingFold = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (unsigned char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return table;
}();

} // namespace TextFold
