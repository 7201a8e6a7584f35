/*
 * Finds a run-time file by trying three places relative to the program's folder in turn, and
 * returns the first path that exists or, failing all three, the path beside the program.
 */
#include "common/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFiles::locate(const QString& programDir, const QString& name)
{
    const QDir dir(programDir);
    // The viewer stub is a program, which Debian keeps out of share.
    const QStringList paths{QDir::cleanPath(dir.filePath(name)),
                            QDir::cleanPath(dir.filePath(QStringLiteral("../lib/pelmora/") + name)),
                            QDir::cleanPath(dir.filePath(QStringLiteral("../share/pelmora/") + name))};
    // Order matters: a copy beside the program, as in a build tree, wins over an installed copy.
    for (const QString& path : paths)
        if (QFileInfo::exists(path))
            return path;
    return paths.first();
}

QString ProgramFiles::locate(const QString& name)
{
    return locate(QCoreApplication::applicationDirPath(), name);
}
