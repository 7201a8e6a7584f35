#include "backup/restorearchive.h"
#include "store/collectionfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// A backup archive may come from anywhere: restoring it writes only the
// collection's own files, each under its bare name in the data directory,
// and a refused archive leaves that directory exactly as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString archive = root.filePath(QStringLiteral("in.pmba"));
    const QString dataPath = root.filePath(QStringLiteral("Data/"));
    QDir(dataPath).removeRecursively();
    QDir().mkpath(dataPath);
    QFile existing(dataPath + QStringLiteral("Ancien.pmf"));
    if (!existing.open(QIODevice::WriteOnly) || existing.write("old") != 3)
        __builtin_trap();
    existing.close();
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();

    QString error;
    const bool restored = RestoreArchive::restore(archive, dataPath, &error, 1 << 20);
    if (!restored && error.isEmpty())
        __builtin_trap();
    QStringList found;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The lock every writer of the collection takes, empty.
        if (path == archive || path + u'/' == dataPath || path == dataPath + CollectionFiles::kWriteLock)
            continue;
        // Nothing but plain files right inside the data directory.
        if (!path.startsWith(dataPath) || path.mid(dataPath.size()).contains(u'/') ||
            !it.fileInfo().isFile() || it.fileInfo().isSymLink())
            __builtin_trap();
        found << path.mid(dataPath.size());
    }
    if (!restored && found != QStringList{QStringLiteral("Ancien.pmf")})
        __builtin_trap();
    return 0;
}
