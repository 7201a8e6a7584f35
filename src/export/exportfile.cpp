#include "export/exportfile.h"

#include "store/safefile.h"

#include <QDir>
#include <QIODevice>

namespace ExportFile {

bool put(QIODevice& device, QByteArrayView bytes, QString* error)
{
    if (device.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    if (error && error->isEmpty())
        *error = device.errorString();
    return false;
}

bool write(const QString& path, const Writer& writer, QString* error)
{
    // Straight to the file in its pieces: a large export is never held whole
    // in memory, and the old file stays until the new one is complete.
    QString reason;
    bool refused = false;
    QString saveError;
    const bool saved = SafeFile::writeWith(
        path,
        [&](QIODevice& file) {
            if (writer(file, &reason))
                return true;
            // The writer's own refusal of the content, not the disk's: its words are shown.
            refused = !reason.isEmpty() && reason != file.errorString();
            return false;
        },
        &saveError);
    if (saved)
        return true;
    // The writer's words may end a sentence of their own.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    if (error)
        *error = refused ? QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2.")
                               .arg(QDir::toNativeSeparators(path), reason)
                         : saveError;
    return false;
}

} // namespace ExportFile
