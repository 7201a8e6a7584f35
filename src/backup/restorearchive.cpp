#include "backup/restorearchive.h"

#include "backup/ziperror.h"
#include "store/collectionfiles.h"
#include "store/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace RestoreArchive {

namespace {

// The restore order of the kinds of file.
const char* const kExtensions[] = {".pmf", ".pmd", ".pmm"};

struct Entry
{
    zip_uint64_t index = 0;
    QString name;
    zip_uint64_t size = 0;
    std::unique_ptr<QTemporaryFile> extracted;
};

class Archive
{
public:
    explicit Archive(zip_t* archive) : m_archive(archive) {}
    ~Archive()
    {
        if (m_archive)
            zip_discard(m_archive);
    }
    zip_t* get() const { return m_archive; }

private:
    zip_t* m_archive;
};

int kindOf(const QString& name)
{
    for (int k = 0; k < 3; ++k)
        if (name.endsWith(QLatin1String(kExtensions[k])))
            return k;
    return -1;
}

bool unreadable(QString* error, const QString& archivePath, const QString& reason)
{
    if (error)
        *error = QStringLiteral("La sauvegarde %1 ne peut pas être restaurée : %2.\n"
                                "Aucun fichier de la collection n'a été modifié.")
                     .arg(archivePath, reason);
    return false;
}

// Copies the entry into a temporary file beside its target, never past the
// size the archive gives it; the reason it failed, or nothing.
QString extract(zip_t* archive, Entry& entry, const QString& dataPath)
{
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file)
        return QStringLiteral("le fichier %1 qu'elle contient est illisible (%2)")
            .arg(entry.name, ZipError::text(zip_get_error(archive)));
    auto temporary = std::make_unique<QTemporaryFile>(
        CollectionFiles::file(dataPath, QStringLiteral(".restauration-XXXXXX")));
    if (!temporary->open()) {
        zip_fclose(file);
        return QStringLiteral("le fichier %1 ne peut pas être créé (%2)")
            .arg(temporary->fileTemplate(), SafeFile::reason(*temporary));
    }
    QString problem;
    char buffer[64 * 1024];
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            problem = QStringLiteral("le fichier %1 qu'elle contient est endommagé (%2)")
                          .arg(entry.name, ZipError::text(zip_file_get_error(file)));
            break;
        }
        if (n == 0)
            break;
        total += zip_uint64_t(n);
        // A lying size would let a small archive fill the disk.
        if (total > entry.size) {
            problem =
                QStringLiteral("le fichier %1 qu'elle contient est plus grand qu'annoncé").arg(entry.name);
            break;
        }
        if (temporary->write(buffer, n) != n) {
            problem = QStringLiteral("le fichier %1 ne peut pas être écrit (%2)")
                          .arg(temporary->fileName(), SafeFile::reason(*temporary, errno));
            break;
        }
    }
    const int closed = zip_fclose(file);
    if (problem.isEmpty() && closed != 0)
        problem = QStringLiteral("le fichier %1 qu'elle contient est endommagé (%2)")
                      .arg(entry.name, ZipError::text(closed));
    if (problem.isEmpty() && total != entry.size)
        problem = QStringLiteral("le fichier %1 qu'elle contient est tronqué").arg(entry.name);
    if (problem.isEmpty() && !temporary->flush())
        problem = QStringLiteral("le fichier %1 ne peut pas être écrit (%2)")
                      .arg(temporary->fileName(), SafeFile::reason(*temporary, errno));
    if (problem.isEmpty())
        entry.extracted = std::move(temporary);
    return problem;
}

} // namespace

QString restoredName(const QString& entryName)
{
    // Both separators: an archive made on Windows may use either.
    const qsizetype slash = qMax(entryName.lastIndexOf(u'/'), entryName.lastIndexOf(u'\\'));
    const QString name = entryName.mid(slash + 1);
    if (name == QLatin1String(".") || name == QLatin1String("..") || kindOf(name) < 0)
        return {};
    return name;
}

bool restore(const QString& archivePath, const QString& dataPath, QString* error, qint64 sizeLimit)
{
    int code = 0;
    const Archive archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive.get())
        return unreadable(error, archivePath, ZipError::text(code, errno));

    // Entries of one name: the last one in the archive wins, as it would
    // when extracted one after the other.
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return unreadable(error, archivePath, ZipError::text(zip_get_error(archive.get())));
        const QString name = restoredName(QString::fromUtf8(stat.name));
        if (name.isEmpty())
            continue;
        std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
        entries.push_back({zip_uint64_t(i), name, stat.size, nullptr});
    }
    zip_uint64_t total = 0;
    for (const Entry& entry : entries) {
        total += entry.size;
        if (entry.size > zip_uint64_t(sizeLimit) || total > zip_uint64_t(sizeLimit))
            return unreadable(error, archivePath,
                              QStringLiteral("ses fichiers dépasseraient %1 Mo une fois décompressés")
                                  .arg(sizeLimit / (1024 * 1024)));
        const QString target = CollectionFiles::file(dataPath, entry.name);
        if (QFileInfo(target).isDir())
            return unreadable(error, archivePath,
                              QStringLiteral("un dossier porte le nom de son fichier %1").arg(entry.name));
    }

    for (Entry& entry : entries)
        if (const QString problem = extract(archive.get(), entry, dataPath); !problem.isEmpty())
            return unreadable(error, archivePath, problem);

    for (const char* extension : kExtensions) {
        for (Entry& entry : entries) {
            if (!entry.name.endsWith(QLatin1String(extension)))
                continue;
            const QString target = CollectionFiles::file(dataPath, entry.name);
            QFile::Permissions permissions =
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
            if (QFileInfo(target).isFile())
                permissions = QFile::permissions(target);
            entry.extracted->setPermissions(permissions);
            entry.extracted->close();
            // rename() replaces the target in one step; a link of that name
            // is replaced, never followed.
            if (std::rename(QFile::encodeName(entry.extracted->fileName()).constData(),
                            QFile::encodeName(target).constData()) != 0) {
                if (error)
                    *error = QStringLiteral("Le fichier %1 n'a pas pu être remplacé : %2.")
                                 .arg(target, SafeFile::reason(*entry.extracted, errno));
                return false;
            }
            entry.extracted->setAutoRemove(false);
        }
    }
    return true;
}

} // namespace RestoreArchive
