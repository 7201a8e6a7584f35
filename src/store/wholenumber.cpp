/*
 * Parses whole numbers from text, and from stored Windows-1252 bytes with a fast path for plain
 * digits.
 */
#include "store/wholenumber.h"

#include "store/codec.h"

namespace WholeNumber {

std::optional<int> read(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> readStored(QByteArrayView bytes)
{
    const qsizetype start = !bytes.isEmpty() && bytes.front() == '-' ? 1 : 0;
    const qsizetype digits = bytes.size() - start;
    // At most 9 digits cannot overflow an int; "-42" gives start 1, digits 2 and the result -42.
    // Blanks, a plus sign or longer numbers fall back to read.
    if (digits > 0 && digits <= 9) {
        int v = 0;
        qsizetype i = start;
        for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
            v = v * 10 + (bytes[i] - '0');
        if (i == bytes.size())
            return start ? -v : v;
    }
    return WholeNumber::read(Cp1252::decode(bytes));
}

QString error(QStringView text)
{
    return QStringLiteral("\"%1\" n'est pas un nombre entier valable.").arg(text);
}

} // namespace WholeNumber
