#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

// The system's own cause says more than Qt's error kind: a full disk, a file
// too large or a read-only disk each ask the collector for something else.
QString systemCause(int code)
{
    switch (code) {
    case ENOSPC:
        return QStringLiteral("le disque est plein");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("le quota d'espace disque est dépassé");
#endif
    case EFBIG:
        return QStringLiteral("le fichier est trop grand");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case ENOENT:
        return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("un dossier porte ce nom");
    case EIO:
        return QStringLiteral("erreur matérielle du disque");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques");
    default:
        return QString();
    }
}

// Why a file could not be created: Qt makes system calls of its own after
// the one that failed, so errno may tell of them; the directory tells true.
int creationCause(const QString& path, int seen)
{
    const QFileInfo info(path);
    if (info.isDir())
        return EISDIR;
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    struct stat status;
    // A missing directory, or a file standing where one is named.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno != ENOENT)
        return errno;
    if (!QFileInfo(info.absolutePath()).isDir())
        return ::stat(dir.constData(), &status) != 0 ? errno : ENOTDIR;
    if (::access(dir.constData(), W_OK | X_OK) != 0)
        return errno;
    return seen;
}

} // namespace

QString reason(const QFileDevice& file, int systemError)
{
    const QString cause = systemCause(systemError);
    if (!cause.isEmpty())
        return cause;
    return reason(file);
}

QString creationReason(const QString& path, const QFileDevice& file, int seen)
{
    return reason(file, creationCause(path, seen));
}

QString reason(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::NoError:
        return QStringLiteral("erreur inconnue");
    case QFileDevice::ReadError:
        return QStringLiteral("erreur de lecture");
    case QFileDevice::WriteError:
        return QStringLiteral("erreur d'écriture (le disque est peut-être plein)");
    case QFileDevice::ResourceError:
        return QStringLiteral("ressources insuffisantes (le disque est peut-être plein)");
    case QFileDevice::PermissionsError:
        return QStringLiteral("accès refusé");
    case QFileDevice::OpenError:
        return QStringLiteral("ouverture impossible");
    default:
        return QStringLiteral("erreur du système de fichiers");
    }
}

QString notRegular(const QString& path)
{
    const QFileInfo info(path);
    // A link to nothing is no missing file: reading it as empty would let
    // the folder look empty and its saving fail.
    if (info.isSymLink() && !QFileInfo::exists(info.symLinkTarget()))
        return QStringLiteral(
                   "Impossible d'ouvrir le fichier \"%1\" : c'est un lien qui ne mène à aucun fichier.")
            .arg(QDir::toNativeSeparators(path));
    if (!info.exists() || info.isFile())
        return {};
    return QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : ce n'est pas un fichier ordinaire.")
        .arg(QDir::toNativeSeparators(path));
}

ReadResult readWhole(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (const QString refusal = notRegular(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return ReadResult::Failed;
    }
    if (!file.exists())
        return ReadResult::Missing;
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int cause = errno;
        // Gone between the look and the opening: a save renamed it away.
        if (cause == ENOENT)
            return ReadResult::Missing;
        if (error)
            *error = QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file, cause));
        return ReadResult::Failed;
    }
    errno = 0;
    // No more than the size the file system gives: a file that grows while
    // it is read cannot make the reading endless.
    bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        const int cause = errno;
        if (error)
            *error = QStringLiteral("Impossible de lire le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file, cause));
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool commit(QSaveFile& file, int* cause)
{
    errno = 0;
    bool saved = file.flush();
    if (saved) {
        errno = 0;
        saved = file.commit();
    }
    if (cause)
        *cause = saved ? 0 : errno;
    return saved;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeWith(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool writeWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    // Saving would replace what a link points to, wherever that is, or write
    // into a FIFO or a device: such a file is left as it is.
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile() && !info.isDir())) {
        if (error)
            *error =
                QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2, qui n'est pas remplacé.")
                    .arg(QDir::toNativeSeparators(path),
                         info.isSymLink() ? QStringLiteral("c'est un lien symbolique")
                                          : QStringLiteral("ce n'est pas un fichier ordinaire"));
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int seen = errno;
        if (error)
            *error = QStringLiteral("Impossible de créer le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), creationReason(path, file, seen));
        return false;
    }
    errno = 0;
    int cause = 0;
    bool saved = write(file);
    if (saved)
        saved = commit(file, &cause);
    else
        cause = errno;
    if (!saved) {
        if (error)
            *error = QStringLiteral("Impossible d'enregistrer le fichier \"%1\" : %2.")
                         .arg(QDir::toNativeSeparators(path), reason(file, cause));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace SafeFile
