#pragma once

#include "store/personalinfo.h"
#include "store/itemvalues.h"
#include "store/listcolumns.h"
#include "store/shownlist.h"

#include <QtEndian>

// The item list of a small folder as the main window shows it: the standard
// columns with the photo visible, remarks 120 wide, items in display order.
inline ShownList sampleList(int items = 3)
{
    QList<ShownList::Column> columns;
    const QStringList captions = ListColumns::defaultCaptions();
    const int widths[] = {50, 138, 65, 70, 75, 80, 60, 90, 120};
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions.at(c), widths[c], false});
    ItemList rows;
    for (int i = 1; i <= items; ++i) {
        ItemRecord r;
        r.setCaptionText(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        r.setValueText(ItemValue::Type, QStringLiteral("Pièce %1").arg(i));
        r.setValueText(ItemValue::Cote, QStringLiteral("%1,50 €").arg(i));
        r.setValueText(ItemValue::Photo, QStringLiteral("/photos/%1.jpg").arg(i));
        r.setValueText(ItemValue::Remarques, QStringLiteral("Remarque %1").arg(i));
        rows.append(r);
    }
    return ShownList(columns, rows);
}

inline PersonalInfo sampleInfo()
{
    return {QStringLiteral("Jean Dupré"), QStringLiteral("Occasionnel"), QStringLiteral("jean@exemple.fr")};
}

inline QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A 256-byte short-string slot of a trailer, from the Windows-1252 bytes it holds.
inline QByteArray slot(const QByteArray& text)
{
    QByteArray s = char(text.size()) + text;
    s.append(QByteArray(256 - s.size(), '\0'));
    return s;
}
