#include "backup/restorejournal.h"

#include "store/collectionfiles.h"
#include "store/collectionlock.h"
#include "store/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RestoreJournal {

namespace {

const QByteArray kHeader = QByteArrayLiteral("Pelmora : restauration en cours, version 1");

const QString kFinished = QStringLiteral(
    "Une restauration des données a été interrompue : elle vient d'être achevée, la collection est "
    "celle de la sauvegarde.");
const QString kRolledBack = QStringLiteral(
    "Une restauration des données a été interrompue avant que tous ses fichiers soient prêts : elle "
    "vient d'être annulée, la collection est celle d'avant la restauration.");
const QString kUndone = QStringLiteral(
    "Une restauration des données a été interrompue et n'a pas pu être achevée : %1 Elle vient d'être "
    "annulée, la collection est celle d'avant la restauration.");
const QString kStuck = QStringLiteral(
    "Une restauration des données a été interrompue et n'a pu être ni achevée ni annulée : %1 Elle "
    "sera reprise à la prochaine ouverture de la collection.");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A file, or a link, of that name: a directory is never one of the files a
// restore moves, and a link to nothing is still there to be moved.
bool present(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool move(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    const int cause = errno;
    if (error)
        *error = QStringLiteral("Le fichier \"%1\" n'a pas pu être renommé en \"%2\" : %3.")
                     .arg(shown(from), shown(to), SafeFile::reason(QFile(from), cause));
    return false;
}

// The renames and contents before it reach the disk before what follows:
// a power cut must not leave a journal naming files that are not there.
void syncDisk(const QString& dataPath)
{
    const int fd = ::open(QFile::encodeName(dataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

bool removeJournal(const QString& dataPath, QString* error)
{
    const QString journal = journalFile(dataPath);
    if (::unlink(QFile::encodeName(journal).constData()) == 0 || errno == ENOENT)
        return true;
    const int cause = errno;
    if (error)
        *error = QStringLiteral("Le fichier \"%1\" n'a pas pu être supprimé : %2.")
                     .arg(shown(journal), SafeFile::reason(QFile(journal), cause));
    return false;
}

// The names a kill can leave: the aside files of a restore, the temporary
// file QSaveFile writes a collection file (or the journal) through, and the
// name a folder's file is renamed through.
const QRegularExpression kRestoreAside(QStringLiteral("^Restauration-[0-9]+\\.(nouveau|ancien)$"));
const QRegularExpression kSaveTemporary(QStringLiteral(
    "^(.+\\.(pmf|pmd|pmm|pmo|pmb|pmr)|history\\.txt|Restauration\\.journal)\\.[A-Za-z0-9]{6}$"));
const QRegularExpression kRenaming(QStringLiteral("^(.+\\.pmf)\\.renommage$"));

QStringList leftovers(const QString& dataPath)
{
    QStringList found;
    const QStringList names = QDir(dataPath).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (kRestoreAside.match(name).hasMatch() || kSaveTemporary.match(name).hasMatch() ||
            kRenaming.match(name).hasMatch())
            found << name;
    return found;
}

// Under the lock, with the journal there or not.
QString recover(const QString& dataPath)
{
    if (!present(journalFile(dataPath))) {
        removeLeftovers(dataPath);
        return {};
    }
    QList<Entry> entries;
    QString error;
    if (!read(dataPath, entries, &error))
        return kStuck.arg(error);
    if (canComplete(dataPath, entries)) {
        if (complete(dataPath, entries, &error)) {
            removeLeftovers(dataPath);
            return kFinished;
        }
        QString undone;
        if (!rollBack(dataPath, entries, &undone))
            return kStuck.arg(error);
        removeLeftovers(dataPath);
        return kUndone.arg(error);
    }
    if (!rollBack(dataPath, entries, &error))
        return kStuck.arg(error);
    removeLeftovers(dataPath);
    return kRolledBack;
}

} // namespace

QString newAside(const QString& dataPath, int index)
{
    return CollectionFiles::file(dataPath, QStringLiteral("Restauration-%1.nouveau").arg(index + 1));
}

QString oldAside(const QString& dataPath, int index)
{
    return CollectionFiles::file(dataPath, QStringLiteral("Restauration-%1.ancien").arg(index + 1));
}

QString journalFile(const QString& dataPath)
{
    return CollectionFiles::file(dataPath, kJournalName);
}

bool write(const QString& dataPath, const QList<Entry>& entries, QString* error)
{
    // What the journal names is on the disk before it is.
    syncDisk(dataPath);
    QByteArray bytes = kHeader + '\n';
    for (const Entry& e : entries)
        bytes += QByteArray::number(e.size) + '\t' + (e.replaces ? '1' : '0') + '\t' + e.name.toUtf8() + '\n';
    return SafeFile::writeWhole(journalFile(dataPath), bytes, error);
}

bool read(const QString& dataPath, QList<Entry>& entries, QString* error)
{
    entries.clear();
    const QString path = journalFile(dataPath);
    QByteArray bytes;
    if (SafeFile::readWhole(path, bytes, error) != SafeFile::ReadResult::Read)
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    // Written whole through a temporary file: anything else was changed by hand.
    bool valid = lines.size() >= 2 && lines.first() == kHeader && lines.last().isEmpty();
    for (qsizetype k = 1; valid && k + 1 < lines.size(); ++k) {
        const QList<QByteArray> fields = lines[k].split('\t');
        bool sized = false;
        const qint64 size = fields.value(0).toLongLong(&sized);
        valid = fields.size() == 3 && sized && size >= 0 && (fields[1] == "0" || fields[1] == "1") &&
                !fields[2].isEmpty() && !fields[2].contains('/');
        if (valid)
            entries.append({QString::fromUtf8(fields[2]), size, fields[1] == "1"});
    }
    if (!valid) {
        entries.clear();
        if (error)
            *error = QStringLiteral("Le fichier \"%1\" est endommagé.").arg(shown(path));
    }
    return valid;
}

bool canComplete(const QString& dataPath, const QList<Entry>& entries)
{
    for (int i = 0; i < int(entries.size()); ++i) {
        const Entry& e = entries[i];
        const QString waiting = newAside(dataPath, i);
        if (present(waiting)) {
            if (QFileInfo(waiting).size() != e.size)
                return false;
            continue;
        }
        // In place: the old file went aside first.
        const QString target = CollectionFiles::file(dataPath, e.name);
        if (!present(target) || (e.replaces && !present(oldAside(dataPath, i))))
            return false;
    }
    return true;
}

bool complete(const QString& dataPath, const QList<Entry>& entries, QString* error, bool keepOld)
{
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString waiting = newAside(dataPath, i);
        if (!present(waiting))
            continue;
        const QString target = CollectionFiles::file(dataPath, entries[i].name);
        const QString kept = oldAside(dataPath, i);
        if (entries[i].replaces && present(target) && !present(kept) && !move(target, kept, error))
            return false;
        // One step that replaces whatever has the name; a link is replaced, never followed.
        if (!move(waiting, target, error))
            return false;
    }
    syncDisk(dataPath);
    if (!removeJournal(dataPath, error))
        return false;
    syncDisk(dataPath);
    if (!keepOld)
        for (int i = 0; i < int(entries.size()); ++i)
            QFile::remove(oldAside(dataPath, i));
    return true;
}

bool rollBack(const QString& dataPath, const QList<Entry>& entries, QString* error)
{
    bool whole = true;
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const QString waiting = newAside(dataPath, i);
        const QString target = CollectionFiles::file(dataPath, entries[i].name);
        const QString kept = oldAside(dataPath, i);
        // Back to where it waited, so that a kill now leaves a state the
        // journal still describes.
        if (!present(waiting) && present(target) && (!entries[i].replaces || present(kept)) &&
            !move(target, waiting, error)) {
            whole = false;
            continue;
        }
        if (present(kept) && !move(kept, target, error))
            whole = false;
    }
    if (!whole)
        return false;
    syncDisk(dataPath);
    if (!removeJournal(dataPath, error))
        return false;
    for (int i = 0; i < int(entries.size()); ++i)
        QFile::remove(newAside(dataPath, i));
    return true;
}

void removeLeftovers(const QString& dataPath)
{
    for (const QString& name : leftovers(dataPath)) {
        const QString path = CollectionFiles::file(dataPath, name);
        if (const QRegularExpressionMatch renaming = kRenaming.match(name); renaming.hasMatch()) {
            // The folder's items themselves, cut off from their name: they
            // go back to it unless a new file took it meanwhile.
            const QString own = CollectionFiles::file(dataPath, renaming.captured(1));
            if (!present(own))
                std::rename(QFile::encodeName(path).constData(), QFile::encodeName(own).constData());
            continue;
        }
        QFile::remove(path);
    }
}

QString finishInterruptedRestore(const QString& dataPath)
{
    // Most openings find nothing to do, and need not wait for the lock.
    if (!present(journalFile(dataPath)) && leftovers(dataPath).isEmpty())
        return {};
    const CollectionLock lock(dataPath);
    if (!lock.held())
        return {};
    return recover(dataPath);
}

} // namespace RestoreJournal
