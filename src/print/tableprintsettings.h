#pragma once

#include <QString>

// How a table comes out on paper: the choices of the print options dialog,
// or the fixed ones of the to-buy and web lists.
struct TablePrintSettings
{
    enum class Borders
    {
        None,
        Thin,
        Thick
    };

    bool showTitle = true;
    QString title;
    bool showDate = true;
    bool showPageNumber = true;
    Borders borders = Borders::Thick;
    // Scaled to the printable width; else natural widths, split across pages.
    bool fit = true;

    static inline const QString kJobName = QStringLiteral("Impression - Pelmora 2004");
    static inline const QString kBuyTitle = QStringLiteral("Pelmora 2004");
    static inline const QString kWebTitle = QStringLiteral("Liste des liens Web - Pelmora 2004");
    // The names a print of these lists to a file proposes.
    static inline const QString kBuyFileName = QStringLiteral("Liste à acheter.pdf");
    static inline const QString kWebFileName = QStringLiteral("Liens Web.pdf");

    // The settings the to-buy and web lists always print with.
    static TablePrintSettings fixedList(const QString& title)
    {
        TablePrintSettings s;
        s.title = title;
        s.borders = Borders::Thin;
        return s;
    }
};
