#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One row of any list kept in a list file: a caption, text values and the
// four numbers the list component stores with every row.
//
// Texts are kept as the Windows-1252 bytes they were read as, so a file read
// and written back is identical to the byte; they are decoded only to be shown.
// The caption and values are held packed as short strings (one length byte,
// then the text), which keeps a folder of 100 000 items to one allocation a row.
class ItemRecord
{
public:
    static constexpr int kMaxText = 255;

    ItemRecord();
    ItemRecord(QByteArrayView caption, const QList<QByteArray>& values);

    qint32 imageIndex = 0;
    qint32 stateIndex = -1;
    qint32 overlayIndex = -1;
    quint32 data = 0;

    QByteArrayView caption() const;
    int valueCount() const { return m_valueCount; }
    // Value i, or the empty text beyond the last value.
    QByteArrayView value(int i) const;
    QList<QByteArray> values() const;
    // Every value, or the first count of them, in one walk of the record,
    // into views (kept allocated between calls), for readers that take many.
    void valueViews(QList<QByteArrayView>& views, int count = -1) const;

    // Texts longer than 255 bytes keep their first 255 bytes, as the file would.
    void setCaption(QByteArrayView caption);
    // Appends empty values up to i when the record is shorter.
    void setValue(int i, QByteArrayView value);
    void appendValue(QByteArrayView value);
    void setValues(const QList<QByteArray>& values);

    QString captionText() const;
    QString valueText(int i) const;
    void setCaptionText(const QString& caption);
    void setValueText(int i, const QString& value);

    // Short strings of the caption then the values, as stored in a list file.
    const QByteArray& packed() const { return m_packed; }
    // For readers that have checked that packed holds a caption and valueCount values.
    static ItemRecord fromPacked(QByteArray packed, int valueCount);

    bool operator==(const ItemRecord& other) const;

private:
    qsizetype valueOffset(int i) const;

    QByteArray m_packed;
    int m_valueCount = 0;
};

// Its bytes may move as they are: a list of a million items grows by
// reallocating its array instead of moving each record.
Q_DECLARE_TYPEINFO(ItemRecord, Q_RELOCATABLE_TYPE);

using ItemList = QList<ItemRecord>;
