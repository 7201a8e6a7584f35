#include "backup/backuparchive.h"

#include "backup/ziperror.h"
#include "store/collectionfiles.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>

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

} // namespace

QStringList collectionFiles(const QString& dataPath)
{
    const QDir dir(dataPath);
    QStringList files;
    for (const char* pattern : {"*.pmm", "*.pmd", "*.pmf"})
        files +=
            dir.entryList({QString::fromLatin1(pattern)},
                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive, QDir::Name);
    return files;
}

bool write(const QString& archivePath, const QString& dataPath, QString* error)
{
    const QStringList files = collectionFiles(dataPath);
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
    for (const QString& name : files) {
        const QString path = CollectionFiles::file(dataPath, name);
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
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
