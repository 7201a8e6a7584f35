#pragma once

#include <QColor>
#include <QFont>
#include <QVariant>

#include <functional>
#include <optional>

class ItemRecord;

// How one cell of a list is drawn besides its text: colours left invalid and
// no style keep the list's own.
struct CellLook
{
    enum Style
    {
        Bold = 1,
        Italic = 2,
        Underline = 4,
        StrikeOut = 8
    };

    QColor text;
    QColor background;
    std::optional<int> fontStyle; // replaces the whole style of the list's font

    // The answer to a font, foreground or background role; an invalid variant
    // lets the view use its own.
    QVariant role(int role, const QFont& base) const;
};

// Column -1 is a record's caption, 0 and up its values.
using CellStyler = std::function<CellLook(const ItemRecord& record, int column)>;
