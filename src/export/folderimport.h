#pragma once

#include "store/collectionsession.h"

#include <QString>

// Making a new folder from a data file or a CSV file, as the window and the
// command line both do it.
namespace FolderImport {

extern const QString kNameInUse;
extern const QString kBadDataFile;
extern const QString kBadCsv;

enum class Kind
{
    DataFile = 1, // the open dialog's filter indexes
    Csv = 2
};

struct Result
{
    // The folder appended to the tree, to be shown and selected; -1 when the
    // import was refused or failed, which leaves the collection as it was.
    int folder = -1;
    // The name was refused as already in use.
    bool nameInUse = false;
    // What to show, in order; empty when all went well.
    QList<CollectionSession::Outcome> messages;
    // The most fields a CSV line had, the reference included.
    int widestLine = 0;
};

// separator: the CSV separator in force, 0 for none yet; one detected is
// kept there for the next import.
Result run(CollectionSession& session, Kind kind, const QString& source, const QString& name,
           char& separator);

} // namespace FolderImport
