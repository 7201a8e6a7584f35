#include "store/collections.h"
#include "store/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The collection list is a text file anyone can edit: each of its names
// either names a directory right inside the data root or names none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString dataRoot = root.filePath(QStringLiteral("Data"));
    QDir().mkpath(dataRoot);
    QFile file(dataRoot + u'/' + Collections::kFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();
    Settings settings(root.filePath(QStringLiteral("Pelmora.ini")));
    Collections collections(dataRoot, settings);
    QString error;
    if (!collections.load(&error))
        return 0;
    const QString canonicalRoot = QDir(dataRoot).absolutePath();
    for (int k = 0; k < collections.count(); ++k) {
        const std::optional<QString> dir = collections.directory(k);
        if (!dir)
            continue;
        const QString path = QDir::cleanPath(QDir(dataRoot).absoluteFilePath(*dir));
        if (k == 0 ? path != canonicalRoot : QFileInfo(path).path() != canonicalRoot)
            __builtin_trap();
    }
    return 0;
}
