#include "store/textfold.h"

namespace TextFold {

QString foldAscii(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

bool equalsFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

void foldAsciiInto(QByteArrayView bytes, QByteArray& out)
{
    out.resize(bytes.size());
    char* to = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        to[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
}

} // namespace TextFold
