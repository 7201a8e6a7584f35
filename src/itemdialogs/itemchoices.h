#pragma once

#include <QString>
#include <QStringList>

// The fixed choices the item editor offers for Etat and Pays.
namespace ItemChoices {

inline const QString kDefaultEtat = QStringLiteral("Bon");
inline const QString kDefaultPays = QStringLiteral("France");

// The 15 conditions, in the order the drop-down lists them.
const QStringList& etats();
// The 226 countries, in alphabetical order; completion relies on that order.
const QStringList& countries();

// The country a folder is named after, compared without regard to case, or
// the empty text when the folder's name is not a country.
QString countryForFolder(const QString& folderName);

} // namespace ItemChoices
