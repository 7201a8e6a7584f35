/*
 * Converts a collection's custom field definitions to and from list file records, and reads or
 * writes them in the collection's fields file. toRecord and toList turn each field into a record
 * for save. fromList rebuilds one field per record and collects a message for each value that is
 * not a whole number, while still keeping the field. readFile runs the list file loader and then
 * fromList, keeping the read fault and the conversion fault apart. read reports both; load also
 * copies a file that failed to read beside itself, and sets locked when that copy cannot be made.
 */
#include "store/fielddefinitions.h"

#include "store/collectionfiles.h"
#include "store/itemrecord.h"
#include "store/listfile.h"
#include "store/safefile.h"
#include "store/wholenumber.h"

#include <QDir>
#include <QFile>

namespace FieldDefinitions {

QStringList kindNames()
{
    // The order matches the Kind values 0 to 3, so a kind passed through shownKind indexes this
    // list directly.
    return {QStringLiteral("Texte"), QStringLiteral("Numérique"), QStringLiteral("Date"),
            QStringLiteral("Monétaire")};
}

int shownKind(int kind)
{
    // Any out-of-range value falls back to Text: 7 gives 0, -1 gives 0, 2 stays 2.
    return kind >= FieldDefinition::Text && kind <= FieldDefinition::Money ? kind : FieldDefinition::Text;
}

ItemRecord toRecord(const FieldDefinition& field)
{
    ItemRecord r;
    r.setCaptionText(field.title);
    // The kind is written as the number stored, so a kind beyond the four that was read from the
    // file goes back out unchanged.
    r.setValueText(0, QString::number(field.kind));
    r.setValueText(1, QString::number(field.width));
    return r;
}

QList<ItemRecord> toList(const FieldDefinitionList& fields)
{
    QList<ItemRecord> records;
    records.reserve(fields.size());
    for (const FieldDefinition& f : fields)
        records.append(toRecord(f));
    return records;
}

bool fromList(const QList<ItemRecord>& records, FieldDefinitionList& fields, QString* error)
{
    // Cleared first; every record then appends exactly one field, even one with faulty values, so
    // the field count always equals the record count.
    fields.clear();
    QStringList faults;
    for (const ItemRecord& r : records) {
        FieldDefinition f;
        f.title = r.captionText();
        const QString kindText = r.valueText(0);
        // Any whole number is a kind: one beyond the four shows as Texte and is
        // written back as read.
        if (const std::optional<int> kind = WholeNumber::read(kindText))
            f.kind = *kind;
        else
            faults << QStringLiteral(
                          "champ \"%1\" : le type \"%2\" n'est pas un nombre entier (Texte est utilisé)")
                          .arg(f.title, kindText);
        const QString widthText = r.valueText(1);
        // On a bad width the field keeps the struct's default width of 50, which is the number the
        // message names.
        if (const std::optional<int> width = WholeNumber::read(widthText))
            f.width = *width;
        else
            faults << QStringLiteral(
                          "champ \"%1\" : la largeur \"%2\" n'est pas un nombre entier (%3 est utilisé)")
                          .arg(f.title, widthText)
                          .arg(kDefaultWidth);
        fields.append(f);
    }
    if (faults.isEmpty())
        return true;
    // One message per faulty value, one per line; error is left untouched when nothing was wrong.
    if (error)
        *error = faults.join(u'\n');
    return false;
}

namespace {

// What reading Columns.pmm found, each kind of fault apart: only a file that
// could not be read whole is worth keeping aside.
struct Reading
{
    ListFile::LoadStatus status = ListFile::LoadStatus::Missing;
    QString readError;
    QString conversionError;
};

Reading readFile(FieldDefinitionList& fields, const QString& path)
{
    Reading reading;
    QList<ItemRecord> records;
    // The loader's status and message are kept as they are; the records it left behind are
    // converted next, whatever the status.
    reading.status = ListFile::LoadFromFile(records, path, &reading.readError);
    QString conversion;
    // Conversion runs for every status, so a file that failed part-way can still report bad values
    // in the records that were read.
    if (!fromList(records, fields, &conversion))
        reading.conversionError = QStringLiteral("Le fichier \"%1\" contient des valeurs illisibles :\n%2")
                                      .arg(QDir::toNativeSeparators(path), conversion);
    return reading;
}

bool report(QStringList faults, const QString& conversionError, QString* error)
{
    // The conversion message goes after the read faults, so it is always listed last.
    if (!conversionError.isEmpty())
        faults << conversionError;
    if (faults.isEmpty())
        return true;
    if (error)
        *error = faults.join(u'\n');
    return false;
}

} // namespace

bool read(FieldDefinitionList& fields, const QString& dataPath, QString* error)
{
    const Reading reading = readFile(fields, CollectionFiles::fieldsFile(dataPath));
    QStringList faults;
    // Only Failed is a fault here; a Missing file simply yields no fields and no message.
    if (reading.status == ListFile::LoadStatus::Failed)
        faults << reading.readError;
    return report(faults, reading.conversionError, error);
}

bool load(FieldDefinitionList& fields, const QString& dataPath, QString* error, bool* locked)
{
    if (locked)
        *locked = false;
    const QString path = CollectionFiles::fieldsFile(dataPath);
    const Reading reading = readFile(fields, path);
    QStringList faults;
    if (reading.status == ListFile::LoadStatus::Failed) {
        QByteArray original;
        QString copyError;
        // The raw bytes are read again and written to the backup path; the file counts as kept
        // aside only if both steps succeed.
        if (SafeFile::readWhole(path, original, &copyError) == SafeFile::ReadResult::Read &&
            SafeFile::writeWhole(CollectionFiles::backupOf(path), original, &copyError))
            faults << reading.readError +
                          QStringLiteral("\nL'original est gardé dans \"%1\".").arg(kDamagedCopyName);
        else {
            // copyError says whether the reading or the writing of the copy failed; without a copy
            // the caller is told to lock the file.
            faults << reading.readError + u'\n' + copyError;
            if (locked)
                *locked = true;
        }
    }
    return report(faults, reading.conversionError, error);
}

bool save(const FieldDefinitionList& fields, const QString& dataPath, QString* error)
{
    return ListFile::SaveToFile(toList(fields), CollectionFiles::fieldsFile(dataPath), error);
}

} // namespace FieldDefinitions
