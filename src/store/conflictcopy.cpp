/*
 * Writes the program's own version of a file that another program changed, under a fresh name
 * beside it, through the caller's write function. Returns the French message that names both
 * files, or the write's error.
 */
#include "store/conflictcopy.h"

#include "store/collectionfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace ConflictCopy {

QString writeBeside(const QString& path, const std::function<bool(const QString&, QString*)>& write)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString first = CollectionFiles::conflictCopy(path, now);
    QString aside = first;
    // A taken name gets -2, -3 and so on added to the first name. A dangling symlink also counts
    // as taken, since exists follows the link.
    for (int k = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++k)
        aside = first + QStringLiteral("-%1").arg(k);
    QString error;
    if (!write(aside, &error))
        return error;
    return QStringLiteral("Le fichier \"%1\" a été modifié par un autre programme depuis que Pelmora l'a lu : "
                          "il est gardé tel quel, et les changements faits dans Pelmora sont enregistrés à "
                          "côté, dans \"%2\".")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
}

} // namespace ConflictCopy
