/*
 * Gives the nine captions of the reference column and the eight standard columns, in column order.
 */
#include "store/listcolumns.h"

namespace ListColumns {

QStringList defaultCaptions()
{
    return {QStringLiteral("Réf."),     QStringLiteral("Type"),  QStringLiteral("Année"),
            QStringLiteral("Etat"),     QStringLiteral("Pays"),  QStringLiteral("Cote"),
            QStringLiteral("Quantité"), QStringLiteral("Photo"), QStringLiteral("Remarques")};
}

} // namespace ListColumns
