#pragma once

#include "store/itemvalues.h"

#include <QStringList>

// The columns of the item list by index: the reference, the eight standard
// fields, then one per custom field. Column c >= 1 shows value c - 1.
namespace ListColumns {

constexpr int kStandard = ItemValue::kFirstCustomColumn;
constexpr int kPhoto = ItemValue::kPhotoColumn;
constexpr int kRemarks = ItemValue::kRemarksColumn;
// Columns 0 to 6 keep their widths and captions in the settings.
constexpr int kSettingsKept = 7;

constexpr int customColumn(int field)
{
    return kStandard + field;
}

// "Réf.", "Type", "Année", "Etat", "Pays", "Cote", "Quantité", "Photo", "Remarques".
QStringList defaultCaptions();

} // namespace ListColumns
