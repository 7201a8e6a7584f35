/*
 * Case-folds Qt strings and stored byte arrays with the header's foldChar and foldByte, which
 * lower only A to Z.
 */
#include "store/textfold.h"

namespace TextFold {

QString foldAscii(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out)
        c = QChar(foldChar(c.unicode()));
    return out;
}

bool equalsFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldChar(a[i].unicode()) != foldChar(b[i].unicode()))
            return false;
    return true;
}

void foldAsciiInto(QByteArrayView bytes, QByteArray& out)
{
    // out takes exactly the input's size and every byte is overwritten, so nothing from an earlier
    // call remains.
    out.resize(bytes.size());
    char* to = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        to[i] = char(foldByte(static_cast<unsigned char>(bytes[i])));
}

} // namespace TextFold
