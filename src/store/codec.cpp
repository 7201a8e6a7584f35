/*
 * Converts between Windows-1252 bytes and Qt text, one byte to exactly one UTF-16 unit. Bytes
 * outside 0x80–0x9F map to the code point of the same value, and those inside are looked up in
 * kHigh. encodeOrMinus is the shared reverse lookup. encode turns its -1 into '?', while
 * firstUnencodable, and through it canEncode and refusal, use the -1 to find the first character
 * that has no byte.
 */
#include "store/codec.h"

#include <array>

namespace {

// 0x80 to 0x9F; the undefined bytes hold their own value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int encodeOrMinus(char16_t u)
{
    // These code points are their own byte; every other one is searched in the 32 table entries,
    // so a character outside the code page costs a full scan before giving -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace Cp1252 {

QChar decodeChar(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

char encodeChar(QChar c)
{
    const int b = encodeOrMinus(c.unicode());
    return b < 0 ? '?' : char(b);
}

QString decode(QByteArrayView bytes)
{
    // Each byte gives exactly one QChar, so the uninitialized buffer is filled to its end.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = decodeChar(static_cast<unsigned char>(bytes[i]));
    return out;
}

QByteArray encode(QStringView text)
{
    // At most one byte per UTF-16 unit: a surrogate pair gives a single '?', so n can end short
    // and truncate drops the rest; "a" and one pair are 3 units and 2 bytes.
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the BMP is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out[n++] = encodeChar(c);
    }
    out.truncate(n);
    return out;
}

bool canEncode(QStringView text)
{
    return firstUnencodable(text).isEmpty();
}

QStringView firstUnencodable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (encodeOrMinus(text[i].unicode()) >= 0)
            continue;
        // A lone surrogate is returned alone, a pair whole.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.sliced(i, pair ? 2 : 1);
    }
    return {};
}

QString refusal(QStringView text)
{
    const QStringView c = firstUnencodable(text);
    if (c.isEmpty())
        return {};
    return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré.").arg(c);
}

} // namespace Cp1252
