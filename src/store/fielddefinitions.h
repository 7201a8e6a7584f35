#pragma once

#include "store/collectionfiles.h"

#include <QList>
#include <QString>
#include <QStringList>

class ItemRecord;

// One custom field of a collection: the caption of its list column, how the
// item editor shows and writes its values, and its column width in pixels.
struct FieldDefinition
{
    enum Kind
    {
        Text = 0,
        Numeric = 1,
        Date = 2,
        Money = 3
    };

    QString title;
    int kind = Text;
    int width = 50;

    bool operator==(const FieldDefinition& other) const = default;
};

using FieldDefinitionList = QList<FieldDefinition>;

// The field definitions file of a collection, Columns.pmm: one list file
// record per field, caption = title, value 0 = kind, value 1 = width.
namespace FieldDefinitions {

constexpr int kMaxFields = 11;
constexpr int kDefaultWidth = 50;
inline const QString& kFileName = CollectionFiles::kFields;
// Where a Columns.pmm that could not be read whole is kept, since the next
// save would replace it with the fields read before the fault.
inline const QString kDamagedCopyName = CollectionFiles::kFields + CollectionFiles::kBackupSuffix;

// "Texte", "Numérique", "Date", "Monétaire", by kind.
QStringList kindNames();
// The kind the editor and the field dialog take a stored kind for: any
// number beyond the four is Texte, though the field keeps it as read.
int shownKind(int kind);

ItemRecord toRecord(const FieldDefinition& field);
QList<ItemRecord> toList(const FieldDefinitionList& fields);

// Every record gives a field. A kind that is not a whole number reads as
// Texte and a width that is not a whole number as 50 (the width a new column
// starts with); both are conversion errors, described in error.
bool fromList(const QList<ItemRecord>& records, FieldDefinitionList& fields, QString* error);

// Empties fields and reads Columns.pmm of the collection at dataPath; a missing
// file means no custom fields. On a read fault the fields read before it are
// kept, and the damaged file is copied to kDamagedCopyName before anything can
// overwrite it; when no copy can be made, locked (if given) is set and the
// file must not be written again. Conversion errors keep every field as
// fromList does.
bool load(FieldDefinitionList& fields, const QString& dataPath, QString* error, bool* locked = nullptr);
// The same reading for those that only show a collection: writes nothing, a
// damaged file is reported and left where it is.
bool read(FieldDefinitionList& fields, const QString& dataPath, QString* error);
bool save(const FieldDefinitionList& fields, const QString& dataPath, QString* error);

} // namespace FieldDefinitions
