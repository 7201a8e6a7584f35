#include "backup/restorearchive.h"

#include "backup/restorejournal.h"
#include "backup/ziperror.h"
#include "store/collectionfiles.h"
#include "store/collectionlock.h"
#include "store/foldernames.h"
#include "store/foldertree.h"
#include "store/listfile.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace RestoreArchive {

namespace {

// The restore order of the kinds of file: the tree after the folders it names.
const char* const kExtensions[] = {".pmf", ".pmd", ".pmm"};

struct Entry
{
    zip_uint64_t index = 0;
    QString name;
    zip_uint64_t size = 0;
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

// A reader's whole-sentence error, to follow "ne peut pas être restaurée : ".
QString embedded(QString sentence)
{
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    if (sentence.endsWith(u'.'))
        sentence.chop(1);
    return sentence;
}

int longestName(const QString& dataPath)
{
    const long max = ::pathconf(QFile::encodeName(dataPath).constData(), _PC_NAME_MAX);
    return max > 0 ? int(std::min<long>(max, INT_MAX)) : 255;
}

// Why the entry cannot be restored under its name, before anything is
// extracted; empty when it can.
QString nameProblem(zip_t* archive, const Entry& entry, int longest)
{
    for (const QChar c : entry.name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("le nom du fichier \"%1\" qu'elle contient tient un caractère de commande")
                .arg(entry.name);
    const qsizetype bytes = QFile::encodeName(entry.name).size();
    if (bytes > longest)
        return QStringLiteral(
                   "le nom du fichier %1 qu'elle contient est trop long pour ce disque (%2 octets, "
                   "%3 au plus)")
            .arg(entry.name)
            .arg(bytes)
            .arg(longest);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, entry.index, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
        const mode_t type = mode_t(attributes >> 16) & S_IFMT;
        if (type == S_IFLNK)
            return QStringLiteral("le fichier %1 qu'elle contient est un lien symbolique").arg(entry.name);
        if (type != 0 && type != S_IFREG)
            return QStringLiteral("le fichier %1 qu'elle contient n'est pas un fichier ordinaire")
                .arg(entry.name);
    }
    return {};
}

// Copies the entry into path, never past the size the archive gives it, and
// closes it; the reason it failed, or nothing. Created as a save creates a
// file, with the mode the umask gives.
QString extract(zip_t* archive, const Entry& entry, const QString& path)
{
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file)
        return QStringLiteral("le fichier %1 qu'elle contient est illisible (%2)")
            .arg(entry.name, ZipError::text(zip_get_error(archive)));
    QFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const int cause = QFileInfo(path).isDir() ? EISDIR : errno;
        zip_fclose(file);
        return QStringLiteral("le fichier %1 ne peut pas être créé (%2)")
            .arg(QDir::toNativeSeparators(path), SafeFile::reason(out, cause));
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
        errno = 0;
        if (out.write(buffer, n) != n) {
            problem = QStringLiteral("le fichier %1 ne peut pas être écrit (%2)")
                          .arg(QDir::toNativeSeparators(path), SafeFile::reason(out, errno));
            break;
        }
    }
    const int closed = zip_fclose(file);
    if (problem.isEmpty() && closed != 0)
        problem = QStringLiteral("le fichier %1 qu'elle contient est endommagé (%2)")
                      .arg(entry.name, ZipError::text(closed));
    if (problem.isEmpty() && total != entry.size)
        problem = QStringLiteral("le fichier %1 qu'elle contient est tronqué").arg(entry.name);
    errno = 0;
    if (problem.isEmpty() && !out.flush())
        problem = QStringLiteral("le fichier %1 ne peut pas être écrit (%2)")
                      .arg(QDir::toNativeSeparators(path), SafeFile::reason(out, errno));
    out.close();
    return problem;
}

// Reads the extracted file as opening the collection would; why it would be
// refused, or nothing.
QString readerProblem(const Entry& entry, const QString& path)
{
    QString error;
    if (kindOf(entry.name) == 1) {
        FolderTree tree;
        if (tree.load(path, &error) == ListFile::LoadStatus::Failed)
            return QStringLiteral("le fichier %1 qu'elle contient est endommagé : %2")
                .arg(entry.name, embedded(error));
        for (const FolderTree::Folder& folder : tree.folders())
            if (!FolderNames::isSafeFileName(folder.name))
                return QStringLiteral(
                           "le fichier %1 qu'elle contient nomme un dossier « %2 » qui ne peut pas "
                           "être un nom de fichier")
                    .arg(entry.name, folder.name);
        return {};
    }
    ItemList list;
    if (ListFile::LoadFromFile(list, path, &error) != ListFile::LoadStatus::Failed)
        return {};
    // The reader names the file it read: the archive's name says more.
    return embedded(error.replace(QDir::toNativeSeparators(path), entry.name));
}

// Mode bits of the file a restored one replaces, kept as a save keeps them.
void keepMode(const QString& target, const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::chmod(QFile::encodeName(path).constData(), st.st_mode & 07777);
}

void removeAside(const QString& dataPath, int count)
{
    for (int i = 0; i < count; ++i)
        QFile::remove(RestoreJournal::newAside(dataPath, i));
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

bool restore(const QString& archivePath, const QString& dataPath, QString* error, qint64 sizeLimit,
             const KeepReplaced& keep, QList<RestoredFile>* restored)
{
    // The window's wizard and pelmora-cli alike: no other writer meanwhile.
    const CollectionLock lock(dataPath);
    if (!lock.held()) {
        if (error)
            *error = CollectionLock::kBusy;
        return false;
    }
    // A restore cut short before this one is finished or undone first: its
    // files take the names this one needs.
    if (const QString said = RestoreJournal::finishInterruptedRestore(dataPath);
        QFileInfo::exists(RestoreJournal::journalFile(dataPath)))
        return unreadable(error, archivePath, embedded(said));

    int code = 0;
    const Archive archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    // libzip also says "no such entry" of a 64-bit size field it does not find:
    // for a file that is there, the archive is damaged.
    if (code == ZIP_ER_NOENT && QFileInfo::exists(archivePath))
        code = ZIP_ER_INCONS;
    if (!archive.get())
        return unreadable(error, archivePath, ZipError::text(code, errno));

    // Entries of one name: the last one in the archive wins, as it would
    // when extracted one after the other.
    std::vector<Entry> found;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return unreadable(error, archivePath, ZipError::text(zip_get_error(archive.get())));
        const QString name = restoredName(QString::fromUtf8(stat.name));
        if (name.isEmpty())
            continue;
        std::erase_if(found, [&](const Entry& e) { return e.name == name; });
        found.push_back({zip_uint64_t(i), name, stat.size});
    }
    if (found.empty()) {
        if (error)
            *error = QStringLiteral("Cette archive ne contient aucun fichier de collection.");
        return false;
    }
    std::vector<Entry> entries;
    for (const char* extension : kExtensions)
        for (const Entry& entry : found)
            if (entry.name.endsWith(QLatin1String(extension)))
                entries.push_back(entry);

    const int longest = longestName(dataPath);
    zip_uint64_t total = 0;
    for (const Entry& entry : entries) {
        if (const QString problem = nameProblem(archive.get(), entry, longest); !problem.isEmpty())
            return unreadable(error, archivePath, problem);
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

    // Each file extracted and read back before the next: one file open at a
    // time, whatever the number of folders.
    QList<RestoreJournal::Entry> journal;
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& entry = entries[size_t(i)];
        const QString aside = RestoreJournal::newAside(dataPath, i);
        QString problem = extract(archive.get(), entry, aside);
        if (problem.isEmpty())
            problem = readerProblem(entry, aside);
        if (!problem.isEmpty()) {
            removeAside(dataPath, i + 1);
            return unreadable(error, archivePath, problem);
        }
        const QString target = CollectionFiles::file(dataPath, entry.name);
        const QFileInfo old(target);
        keepMode(target, aside);
        journal.append({entry.name, qint64(entry.size), old.exists() || old.isSymLink()});
    }

    QString problem;
    if (!RestoreJournal::write(dataPath, journal, &problem)) {
        removeAside(dataPath, int(entries.size()));
        return unreadable(error, archivePath, embedded(problem));
    }
    if (RestoreJournal::complete(dataPath, journal, &problem, bool(keep))) {
        // The restore is whole: the files it replaced are kept for an undo,
        // where a kill now only leaves them for the next opening to remove.
        for (int i = 0; keep && i < int(journal.size()); ++i) {
            RestoredFile put{CollectionFiles::file(dataPath, journal[i].name), {}, false};
            const QString old = RestoreJournal::oldAside(dataPath, i);
            if (QFileInfo::exists(old) || QFileInfo(old).isSymLink()) {
                put.replaced = true;
                put.kept = keep(put.target);
                // A link is moved as itself, whatever it points to.
                if (put.kept.isEmpty() || ::rename(QFile::encodeName(old).constData(),
                                                   QFile::encodeName(put.kept).constData()) != 0) {
                    put.kept.clear();
                    QFile::remove(old);
                }
            }
            if (restored)
                restored->append(put);
        }
        return true;
    }
    QString undone;
    if (RestoreJournal::rollBack(dataPath, journal, &undone)) {
        if (error)
            *error = problem + QStringLiteral("\nLa restauration a été annulée : aucun fichier de la "
                                              "collection n'a été modifié.");
    } else if (error) {
        *error = problem + QStringLiteral("\nLa restauration n'a pas pu être annulée : ") + undone +
                 QStringLiteral("\nElle sera achevée ou annulée à la prochaine ouverture de la collection.");
    }
    return false;
}

Restorer restorerOf(const QString& archivePath, const QString& dataPath)
{
    return [archivePath, dataPath](const KeepReplaced& keep, QList<RestoredFile>* restored, QString* error) {
        return restore(archivePath, dataPath, error, kSizeLimit, keep, restored);
    };
}

} // namespace RestoreArchive
