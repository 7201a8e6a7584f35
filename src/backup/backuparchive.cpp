#include "backup/backuparchive.h"

#include "backup/ziperror.h"
#include "store/collectionfiles.h"
#include "store/collectionlock.h"
#include "store/filestamp.h"
#include "store/foldertree.h"
#include "store/listfile.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include <zip.h>

namespace BackupArchive {

namespace {

// The deflate level of "zip -6", the usual default.
constexpr zip_uint32_t kNormalLevel = 6;

// A zip without entries: its end of central directory record alone. libzip
// removes the file instead of writing one.
const QByteArray kEmptyArchive = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

bool fail(QString* error, const QString& archivePath, const QString& reason)
{
    if (error)
        *error = QStringLiteral("La sauvegarde %1 n'a pas pu être écrite : %2.").arg(archivePath, reason);
    return false;
}


// libzip stores an entry that deflate would not shrink only at its own level,
// the highest and slowest; at the normal level such entries are stored
// afterwards, the others being copied as they are.
QString storeWhatDidNotShrink(const QString& archivePath)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), 0, &code);
    if (!archive)
        return ZipError::text(code, errno);
    bool changed = false;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_size >= stat.size) {
            zip_set_file_compression(archive, zip_uint64_t(i), ZIP_CM_STORE, 0);
            changed = true;
        }
    }
    if (!changed) {
        zip_discard(archive);
        return {};
    }
    if (zip_close(archive) < 0) {
        const QString reason = ZipError::text(zip_get_error(archive));
        zip_discard(archive);
        return reason;
    }
    return {};
}

// Whether bytes read whole as the file they name: a torn or damaged file
// would be restored as one that no reader takes.
QString damage(const QString& name, const QByteArray& bytes)
{
    QString why;
    if (name.endsWith(QStringLiteral(".pmd"))) {
        FolderTree tree;
        tree.parse(bytes, &why);
    } else {
        ItemList list;
        ListFile::parse(bytes, list, &why);
    }
    return why;
}

// The bytes of a collection file at one moment: a save renames a new version
// in, which a reading may straddle. Read again until the file stands still.
bool readAtOneMoment(const QString& path, QByteArray& bytes, QString* reason)
{
    constexpr int kAttempts = 5;
    bool missing = false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Some file systems show a renamed-over file as absent for an
        // instant: only a file still absent after a pause has gone.
        if (attempt > 0)
            QThread::msleep(10 * attempt);
        const FileStamp before = FileStamp::of(path);
        QString error;
        const SafeFile::ReadResult read = SafeFile::readWhole(path, bytes, &error);
        missing = read == SafeFile::ReadResult::Missing;
        if (missing)
            continue;
        if (read != SafeFile::ReadResult::Read) {
            *reason = error;
            return false;
        }
        if (FileStamp::of(path) != before || bytes.size() != before.size)
            continue;
        if (const QString why = damage(QFileInfo(path).fileName(), bytes); !why.isEmpty()) {
            *reason = QStringLiteral("le fichier \"%1\" est endommagé (%2)")
                          .arg(QDir::toNativeSeparators(path), why);
            return false;
        }
        return true;
    }
    *reason = missing ? QStringLiteral("le fichier \"%1\" a disparu").arg(QDir::toNativeSeparators(path))
                      : QStringLiteral("le fichier \"%1\" n'a pas cessé de changer pendant sa lecture")
                            .arg(QDir::toNativeSeparators(path));
    return false;
}

} // namespace

QStringList collectionFiles(const QString& dataPath)
{
    const QDir dir(dataPath);
    QStringList files;
    // Links and special files too: leaving one out would pass for a whole backup.
    for (const char* pattern : {"*.pmm", "*.pmd", "*.pmf"})
        files += dir.entryList({QString::fromLatin1(pattern)},
                               QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive, QDir::Name);
    return files;
}

QString notArchived(const QString& dataPath, const QString& name)
{
    const QFileInfo info(CollectionFiles::file(dataPath, name));
    if (info.isSymLink())
        return QStringLiteral("le fichier \"%1\" est un lien symbolique, qui n'est pas sauvegardé")
            .arg(QDir::toNativeSeparators(info.filePath()));
    if (!info.isFile())
        return QStringLiteral("le fichier \"%1\" n'est pas un fichier ordinaire, qui n'est pas sauvegardé")
            .arg(QDir::toNativeSeparators(info.filePath()));
    return {};
}

bool write(const QString& archivePath, const QString& dataPath, QString* error)
{
    // No program of ours changes the collection while it is read.
    const CollectionLock lock(dataPath);
    if (!lock.held()) {
        if (error)
            *error = CollectionLock::kBusy;
        return false;
    }
    const QStringList files = collectionFiles(dataPath);
    const bool anyFolder = std::any_of(files.cbegin(), files.cend(), [](const QString& name) {
        return name.endsWith(CollectionFiles::kFolderExtension);
    });
    // A wrong directory or an emptied collection must not replace the last good backup.
    if (!anyFolder && (QFileInfo::exists(archivePath) || QFileInfo(archivePath).isSymLink())) {
        if (error)
            *error = kNothingToReplaceWith;
        return false;
    }
    QList<QByteArray> contents;
    for (const QString& name : files) {
        QString reason = notArchived(dataPath, name);
        QByteArray bytes;
        if (reason.isEmpty() && readAtOneMoment(CollectionFiles::file(dataPath, name), bytes, &reason))
            contents << bytes;
        else
            return fail(error, archivePath, reason);
    }
    if (files.isEmpty()) {
        QString reason;
        return SafeFile::writeWhole(archivePath, kEmptyArchive, &reason) || fail(error, archivePath, reason);
    }

    // libzip writes the archive beside its final name and renames it over any
    // older one only when zip_close has written it whole.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return fail(error, archivePath, ZipError::text(code, errno));
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString& name = files[k];
        const QString path = CollectionFiles::file(dataPath, name);
        // The bytes read above, not the file again: libzip reads its sources
        // only at zip_close, when a save may have renamed a new file in.
        zip_source_t* source = zip_source_buffer(archive, contents[k].constData(), contents[k].size(), 0);
        zip_int64_t index = -1;
        if (source) {
            index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0 || zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kNormalLevel) < 0) {
            const QString reason =
                QStringLiteral("%1 (%2)").arg(ZipError::text(zip_get_error(archive)), path);
            zip_discard(archive);
            return fail(error, archivePath, reason);
        }
    }
    if (zip_close(archive) < 0) {
        const QString reason = ZipError::text(zip_get_error(archive));
        zip_discard(archive);
        return fail(error, archivePath, reason);
    }
    const QString reason = storeWhatDidNotShrink(archivePath);
    return reason.isEmpty() || fail(error, archivePath, reason);
}

} // namespace BackupArchive
