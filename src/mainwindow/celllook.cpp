/*
 * Turns a CellLook into what a view asks for under one item-data role. Any part left unset answers
 * with an invalid variant, so the view uses its own.
 */
#include "mainwindow/celllook.h"

QVariant CellLook::role(int role, const QFont& base) const
{
    switch (role) {
    case Qt::FontRole: {
        if (!fontStyle)
            return {};
        QFont font = base;
        // Each flag is set or cleared, so a set style replaces all four of the base font's styles.
        // For example, 5 gives bold and underline and clears italic and strike-out.
        font.setBold(*fontStyle & Bold);
        font.setItalic(*fontStyle & Italic);
        font.setUnderline(*fontStyle & Underline);
        font.setStrikeOut(*fontStyle & StrikeOut);
        return font;
    }
    case Qt::ForegroundRole:
        return text.isValid() ? QVariant(text) : QVariant();
    case Qt::BackgroundRole:
        return background.isValid() ? QVariant(background) : QVariant();
    default:
        return {};
    }
}
