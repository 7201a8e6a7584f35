/*
 * Keeps a row's caption and values as consecutive short strings in one byte array: a length byte,
 * then up to 255 bytes of text. A reader finds value i by hopping over the length bytes from the
 * caption, so it costs i hops; valueViews and values gather every value in a single walk. Setters
 * clip the text, then splice one short string in place.
 */
#include "store/itemrecord.h"

#include "store/codec.h"

#include <algorithm>

namespace {

QByteArrayView clip(QByteArrayView text)
{
    // Clipping here keeps every length within one byte, so char(size) below never wraps.
    return text.size() > ItemRecord::kMaxText ? text.first(ItemRecord::kMaxText) : text;
}

void appendShortString(QByteArray& out, QByteArrayView text)
{
    text = clip(text);
    out.append(char(text.size()));
    out.append(text);
}

} // namespace

// An empty record still packs one zero length byte for its caption, so caption() and
// valueOffset(0) have a byte to read.
ItemRecord::ItemRecord() : m_packed(1, '\0') {}

ItemRecord::ItemRecord(QByteArrayView caption, const QList<QByteArray>& values)
{
    appendShortString(m_packed, caption);
    for (const QByteArray& v : values)
        appendShortString(m_packed, v);
    m_valueCount = int(values.size());
}

ItemRecord ItemRecord::fromPacked(QByteArray packed, int valueCount)
{
    ItemRecord r;
    r.m_packed = std::move(packed);
    r.m_valueCount = valueCount;
    return r;
}

qsizetype ItemRecord::valueOffset(int i) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_packed.constData());
    // Skips the caption's length byte and text, then one short string per earlier value; caption
    // "ab" and value 0 "x" put value 1 at 1 + 2 + 1 + 1 = 5.
    qsizetype at = 1 + p[0];
    for (int k = 0; k < i; ++k)
        at += 1 + p[at];
    return at;
}

QByteArrayView ItemRecord::caption() const
{
    return QByteArrayView(m_packed.constData() + 1, static_cast<unsigned char>(m_packed[0]));
}

QByteArrayView ItemRecord::value(int i) const
{
    if (i < 0 || i >= m_valueCount)
        return {};
    const qsizetype at = valueOffset(i);
    return QByteArrayView(m_packed.constData() + at + 1, static_cast<unsigned char>(m_packed[at]));
}

void ItemRecord::valueViews(QList<QByteArrayView>& views, int count) const
{
    const int n = count < 0 ? m_valueCount : std::min(count, m_valueCount);
    views.resize(n);
    const auto* p = reinterpret_cast<const unsigned char*>(m_packed.constData());
    qsizetype at = 1 + p[0];
    for (int k = 0; k < n; ++k) {
        views[k] = QByteArrayView(m_packed.constData() + at + 1, p[at]);
        at += 1 + p[at];
    }
}

QList<QByteArray> ItemRecord::values() const
{
    QList<QByteArray> out;
    out.reserve(m_valueCount);
    const auto* p = reinterpret_cast<const unsigned char*>(m_packed.constData());
    qsizetype at = 1 + p[0];
    for (int i = 0; i < m_valueCount; ++i) {
        out.append(QByteArray(m_packed.constData() + at + 1, p[at]));
        at += 1 + p[at];
    }
    return out;
}

void ItemRecord::setCaption(QByteArrayView caption)
{
    caption = clip(caption);
    const int old = static_cast<unsigned char>(m_packed[0]);
    // Replaces the old length byte and text together, so the values after it shift by the
    // difference and stay readable.
    m_packed.replace(0, 1 + old, QByteArray(1, char(caption.size())).append(caption));
}

void ItemRecord::setValue(int i, QByteArrayView value)
{
    if (i < 0)
        return;
    // Padding with empty values first makes valueOffset(i) land on an existing length byte.
    while (m_valueCount <= i)
        appendValue({});
    value = clip(value);
    const qsizetype at = valueOffset(i);
    const int old = static_cast<unsigned char>(m_packed[at]);
    m_packed.replace(at, 1 + old, QByteArray(1, char(value.size())).append(value));
}

void ItemRecord::appendValue(QByteArrayView value)
{
    appendShortString(m_packed, value);
    ++m_valueCount;
}

void ItemRecord::setValues(const QList<QByteArray>& values)
{
    // Truncating at value 0 keeps the caption's short string and drops every old value.
    m_packed.truncate(valueOffset(0));
    m_valueCount = 0;
    for (const QByteArray& v : values)
        appendValue(v);
}

QString ItemRecord::captionText() const
{
    return Cp1252::decode(caption());
}
QString ItemRecord::valueText(int i) const
{
    return Cp1252::decode(value(i));
}
void ItemRecord::setCaptionText(const QString& caption)
{
    setCaption(Cp1252::encode(caption));
}
void ItemRecord::setValueText(int i, const QString& value)
{
    setValue(i, Cp1252::encode(value));
}

bool ItemRecord::operator==(const ItemRecord& other) const
{
    // Equal packed bytes with equal counts mean the same caption and values, byte for byte.
    return imageIndex == other.imageIndex && stateIndex == other.stateIndex &&
           overlayIndex == other.overlayIndex && data == other.data && m_valueCount == other.m_valueCount &&
           m_packed == other.m_packed;
}
