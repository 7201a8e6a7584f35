/*
 * Implements the find box. findNext looks for a value equal to the text with A to Z folded, and
 * continues from the row after its last hit. findReference looks for a reference that starts with
 * a prefix. Both compare Windows-1252 bytes.
 */
#include "mainwindow/quicksearch.h"

#include "store/codec.h"
#include "store/textfold.h"

namespace {

QByteArray foldedBytes(const QString& text)
{
    return Cp1252::encode(TextFold::foldAscii(text));
}

} // namespace

int QuickSearch::findNext(const ItemList& items, const QString& text)
{
    const QString folded = TextFold::foldAscii(text);
    // A different text starts again from the top. This happens before the encodability check, so
    // even a text that cannot match resets the position.
    if (folded != m_lastFolded) {
        m_lastFolded = folded;
        m_position = 0;
    }
    // A character no stored byte can hold matches nothing (it must not match "?").
    if (!Cp1252::canEncode(text))
        return -1;
    const QByteArray wanted = Cp1252::encode(folded);
    const qsizetype count = items.size();
    // The scan runs from the saved position to the end without wrapping, and each value of an item
    // must equal the whole text.
    for (qsizetype row = m_position; row < count; ++row) {
        const ItemRecord& item = items[row];
        for (int v = 0; v < item.valueCount(); ++v) {
            if (TextFold::storedEqualsFolded(item.value(v), wanted)) {
                // A hit on the last of 5 rows, row 4, sets the position back to 0 for the next
                // press.
                m_position = row + 1 == count ? 0 : int(row + 1);
                return int(row);
            }
        }
    }
    return -1;
}

int QuickSearch::findReference(const ItemList& items, const QString& prefix)
{
    if (!Cp1252::canEncode(prefix))
        return -1;
    const QByteArray wanted = foldedBytes(prefix);
    for (qsizetype row = 0; row < items.size(); ++row)
        if (TextFold::storedStartsWithFolded(items[row].caption(), wanted))
            return int(row);
    return -1;
}

QString QuickSearch::notFoundMessage(const QString& text)
{
    return QStringLiteral("Impossible de trouver \"") + text + QStringLiteral("\".");
}

QString QuickSearch::referenceNotFoundMessage(const QString& prefix)
{
    return QStringLiteral("Impossible de trouver la référence \"") + prefix + u'"';
}
