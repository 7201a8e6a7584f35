#pragma once

#include "store/itemrecord.h"

#include <QString>

// The find box's search: the next item, from where the last match left off,
// having a value equal to the text with only A to Z folded. The reference is
// never searched.
class QuickSearch
{
public:
    // Opening the find box starts again from the top.
    void restart() { m_position = 0; }
    int position() const { return m_position; }

    // One press of find-next: the row selected, or -1 when nothing matched
    // (the position then stays where it was).
    int findNext(const ItemList& items, const QString& text);

    // The first item, in list order, whose reference begins with prefix, letter
    // case aside (A to Z only); -1 when there is none.
    static int findReference(const ItemList& items, const QString& prefix);

    static QString notFoundMessage(const QString& text);
    static QString referenceNotFoundMessage(const QString& prefix);

private:
    QString m_lastFolded;
    int m_position = 0;
};
