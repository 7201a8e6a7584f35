#pragma once

#include <QStringList>

// The columns of the item list by index: the reference, the eight standard
// fields, then one per custom field. Column c >= 1 shows value c - 1.
namespace ListColumns {

constexpr int kStandard = 9;
constexpr int kPhoto = 7;
constexpr int kRemarks = 8;
// Columns 0 to 6 keep their widths and captions in the settings.
constexpr int kSettingsKept = 7;

constexpr int customColumn(int field)
{
    return kStandard + field;
}

// "Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Photo", "Remarques".
QStringList defaultCaptions();

} // namespace ListColumns
