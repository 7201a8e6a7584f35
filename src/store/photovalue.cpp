/*
 * Splits a Photo value at its first "|", so "a|b|c" gives "a" and "b|c". Without a bar, hasSecond
 * stays false.
 */
#include "store/photovalue.h"

PhotoValue PhotoValue::split(const QString& value)
{
    PhotoValue p;
    const qsizetype bar = value.indexOf(u'|');
    if (bar < 0) {
        p.first = value;
        return p;
    }
    p.first = value.left(bar);
    p.second = value.mid(bar + 1);
    p.hasSecond = true;
    return p;
}
