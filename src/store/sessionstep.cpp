/*
 * Keeps a step's file bookkeeping. stampFiles notes each touched path's current stamp in left, and
 * asideFiles lists the files Move parts keep aside, which dropAsideFiles deletes.
 */
#include "store/sessionstep.h"

#include <QFile>

void SessionStep::stampFiles()
{
    for (const Part& part : parts) {
        // Paths a part does not use are empty and skipped.
        for (const QString& path : {part.path, part.from, part.to})
            if (!path.isEmpty())
                left.insert(path, FileStamp::of(path));
    }
}

QStringList SessionStep::asideFiles() const
{
    QStringList files;
    for (const Part& part : parts) {
        if (part.kind == Part::Kind::Move && part.aside)
            files << part.to;
        if (part.kind == Part::Kind::Move && part.asideFrom)
            files << part.from;
    }
    return files;
}

void SessionStep::dropAsideFiles() const
{
    // Only one side of each stands at a time: whatever is aside now.
    for (const QString& aside : asideFiles())
        QFile::remove(aside);
}
