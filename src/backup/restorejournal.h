#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// How a restore replaces a collection's files so that a kill at any moment
// leaves a collection that can be finished or put back as it was: the new
// files wait aside, complete, before the journal naming them is written; each
// old file is set aside as its new one takes its name; the journal goes once
// all are in place, the old files after it. Every name used here is one no
// reader, check, backup or restore takes for a collection file.
namespace RestoreJournal {

inline const QString kJournalName = QStringLiteral("Restauration.journal");

struct Entry
{
    QString name;          // the collection file it replaces, a bare name
    qint64 size = 0;       // of its new content
    bool replaces = false; // a file of that name was there when the journal was written
    bool operator==(const Entry&) const = default;
};

// Where the new content of the entry at index waits, and where the file it
// replaces is kept until the journal goes: numbered, so that they fit the
// disk whatever the length of the file's own name.
QString newAside(const QString& dataPath, int index);
QString oldAside(const QString& dataPath, int index);
QString journalFile(const QString& dataPath);

bool write(const QString& dataPath, const QList<Entry>& entries, QString* error);
bool read(const QString& dataPath, QList<Entry>& entries, QString* error);

// True when every new file is still whole, aside or already in place.
bool canComplete(const QString& dataPath, const QList<Entry>& entries);
// Moves each new file in place, keeping the old one aside, then removes the
// journal and the old files (left at oldAside with keepOld). False with the
// French reason at the first move that fails; what was moved stays so, for rollBack.
bool complete(const QString& dataPath, const QList<Entry>& entries, QString* error, bool keepOld = false);
// Puts each old file back, last entry first, then removes the journal and
// the new files.
bool rollBack(const QString& dataPath, const QList<Entry>& entries, QString* error);

// Removes what kills left behind while no restore was under way: the aside
// files of a restore, and the temporary files of a save. A folder's file left
// under the name it is renamed through takes its name back. Call it holding
// the collection's lock, with no journal.
void removeLeftovers(const QString& dataPath);

// What opening the collection at dataPath does first: a journal found there
// is a restore cut short, finished when its new files are all there and
// rolled back otherwise; then leftovers go. The French message telling what
// was done, or nothing. Another program at work on the collection leaves
// everything for the next opening.
QString finishInterruptedRestore(const QString& dataPath);

} // namespace RestoreJournal
