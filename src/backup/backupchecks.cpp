/*
 * Turns a backup or restore path into the shared message that refuses it, or an empty string when
 * it passes; only the restore check looks at the disk.
 */
#include "backup/backupchecks.h"

#include <QFileInfo>

namespace BackupChecks {

QString replaceQuestion(const QString& path)
{
    return QStringLiteral("Le fichier ") + path + QStringLiteral(" existe dèja. Voulez-vous le remplacer ?");
}

QString backupPathProblem(const QString& path)
{
    if (path.isEmpty())
        return kNoBackupName;
    // The extension is what follows the last dot of the file's own name.
    const qsizetype dot = path.lastIndexOf(u'.');
    // For "/tmp/a.b/save" the last dot comes before the last slash, so there is no extension;
    // "save.pmba" gives ".pmba".
    const QString extension = dot > path.lastIndexOf(u'/') ? path.mid(dot) : QString();
    // Compared upper-cased, so ".pmba" and ".PmBa" both pass.
    if (extension.toUpper() != QLatin1String(".PMBA"))
        return kWrongExtension;
    return {};
}

QString restorePathProblem(const QString& path)
{
    // A path of only spaces counts as empty here, unlike in the backup check.
    if (path.trimmed().isEmpty())
        return kNoRestorePath;
    // A directory fails here as well as a missing path.
    if (!QFileInfo(path).isFile())
        return kNoSuchFile;
    return {};
}

} // namespace BackupChecks
