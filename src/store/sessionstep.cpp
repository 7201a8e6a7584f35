#include "store/sessionstep.h"

void SessionStep::stampFiles()
{
    for (const Part& part : parts) {
        for (const QString& path : {part.path, part.from, part.to})
            if (!path.isEmpty())
                left.insert(path, FileStamp::of(path));
    }
}

QStringList SessionStep::asideFiles() const
{
    QStringList files;
    for (const Part& part : parts)
        if (part.kind == Part::Kind::Move && part.aside)
            files << part.to;
    return files;
}
