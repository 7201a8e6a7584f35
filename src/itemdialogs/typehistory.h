#pragma once

#include "store/collectionfiles.h"

#include <QString>
#include <QStringList>

#include <optional>

// The Types already used in a collection, in order of first use, kept in the
// collection's "history.txt": one entry a line, CR LF, Windows-1252.
class TypeHistory
{
public:
    static inline const QString& kFileName = CollectionFiles::kHistory;

    const QStringList& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Replaces the entries with the file of the collection at dataPath (which
    // ends with a separator); a missing file keeps them as they are. False with
    // error on a read fault, the entries then being unchanged.
    bool load(const QString& dataPath, QString* error);
    bool save(const QString& dataPath, QString* error) const;

    // Letters A to Z compared without regard to case.
    bool contains(const QString& type) const;
    // Appends type unless it is already there; true when appended.
    bool add(const QString& type);
    // What an item's OK does once its folder is saved, and only then: adds
    // its type and writes the file when that changed it. False, with error,
    // when the file could not be written.
    bool record(const QString& type, const QString& dataPath, QString* error);

    std::optional<QString> complete(const QString& typed) const;

    static QStringList parse(const QByteArray& bytes);
    static QByteArray serialize(const QStringList& entries);

private:
    QStringList m_entries;
};
