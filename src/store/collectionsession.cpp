#include "store/collectionsession.h"

#include "store/collectionfiles.h"
#include "store/collectionlock.h"
#include "store/foldernames.h"
#include "store/listfile.h"
#include "store/safefile.h"
#include "store/textfold.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString CollectionSession::kNameInUse =
    QStringLiteral("Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.");
const QString CollectionSession::kSubNameInUse = QStringLiteral(
    "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.");
const QString CollectionSession::kNoParent =
    QStringLiteral("Veuillez sélectionner le dossier parent du nouveau sous-dossier.");

namespace {

using Outcome = CollectionSession::Outcome;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Reads again while another program renames a new version in: the stamp kept
// is then the one of what was read, or an older one, never a newer one.
FileStamp readSteadily(const QString& path, const std::function<void()>& read)
{
    constexpr int kAttempts = 3;
    FileStamp before;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        before = FileStamp::of(path);
        read();
        if (FileStamp::of(path) == before)
            break;
    }
    return before;
}

Outcome busy()
{
    return Outcome::error(CollectionLock::kBusy);
}

QString unnamedFileMessage(const QString& folder)
{
    return QStringLiteral("Le nom du dossier \"%1\" ne peut pas être un nom de fichier : ses éléments ne "
                          "peuvent être ni lus ni enregistrés. Renommez-le.")
        .arg(folder);
}

} // namespace

void CollectionSession::open(const QString& dataPath, Damage damage)
{
    m_dataPath = dataPath;
    m_damage = damage;
    m_tree = FolderTree();
    m_treeFile = GuardedFile(CollectionFiles::treeFile(dataPath));
    m_treeFault.clear();
    m_buysFile = GuardedFile(CollectionFiles::buysFile(dataPath));
    m_buysSaved.clear();
    m_rules.clear();
    m_stamps.clear();
    m_treeSaved.clear();
}

void CollectionSession::remember(const QString& path) const
{
    m_stamps.insert(path, FileStamp::of(path));
}

bool CollectionSession::changedOnDisk(const QString& path) const
{
    const auto known = m_stamps.constFind(path);
    if (known == m_stamps.constEnd())
        return false;
    // A file that is gone holds nothing to lose: writing it again is no conflict.
    const FileStamp now = FileStamp::of(path);
    return now.exists && now != *known;
}

QString CollectionSession::folderFile(int index) const
{
    if (index < 0 || index >= m_tree.count())
        return {};
    return CollectionFiles::folderItemFile(m_dataPath, m_tree.at(index).name);
}

Outcome CollectionSession::writeChecked(const QString& path,
                                        const std::function<bool(const QString&, QString*)>& write) const
{
    QString error;
    if (!changedOnDisk(path)) {
        if (!write(path, &error))
            return Outcome::error(error);
        remember(path);
        return Outcome::success();
    }
    // Both changed: neither version may be lost, and the other program's is
    // the one every reader takes from now on.
    const QDateTime now = QDateTime::currentDateTime();
    QString aside = CollectionFiles::conflictCopy(path, now);
    for (int k = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++k)
        aside = CollectionFiles::conflictCopy(path, now) + QStringLiteral("-%1").arg(k);
    Outcome outcome =
        write(aside, &error)
            ? Outcome::error(QStringLiteral("Le fichier \"%1\" a été modifié par un autre programme depuis que "
                                            "Pelmora l'a lu : il est gardé tel quel, et les changements faits "
                                            "dans Pelmora sont enregistrés à côté, dans \"%2\".")
                                 .arg(shown(path), shown(aside)))
            : Outcome::error(error);
    outcome.reload = true;
    return outcome;
}

std::optional<Outcome> CollectionSession::treeChangedMeanwhile()
{
    if (!changedOnDisk(m_treeFile.path()))
        return std::nullopt;
    const QStringList errors = readTree();
    Outcome outcome = errors.isEmpty()
                          ? Outcome::information(QStringLiteral(
                                "Les dossiers ont été modifiés par un autre programme : ils viennent d'être "
                                "relus. Recommencez la commande."))
                          : Outcome::error(errors.join(u'\n'));
    outcome.reload = true;
    return outcome;
}

QStringList CollectionSession::readRules()
{
    QString error;
    if (m_rules.load(m_dataPath, &error) == ListFile::LoadStatus::Failed)
        return {error};
    return {};
}

QStringList CollectionSession::readTree()
{
    ++m_treeReads;
    m_treeFile = GuardedFile(m_treeFile.path());
    m_treeFault.clear();
    m_tree.clear();
    QByteArray bytes;
    QString error;
    SafeFile::ReadResult read = SafeFile::ReadResult::Missing;
    m_stamps.insert(m_treeFile.path(), readSteadily(m_treeFile.path(), [&] {
                        error.clear();
                        read = SafeFile::readWhole(m_treeFile.path(), bytes, &error);
                    }));
    m_treeSaved.clear();
    switch (read) {
    case SafeFile::ReadResult::Missing:
        return {};
    case SafeFile::ReadResult::Failed:
        m_treeFault = error;
        break;
    case SafeFile::ReadResult::Read:
        if (m_tree.parse(bytes, &error)) {
            m_treeSaved = m_tree.folders();
            return {};
        }
        // The window shows the line's error alone, under the tree it names.
        m_treeFault =
            QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown(m_treeFile.path()), error);
        break;
    }
    m_treeAsRead = m_tree.folders();
    // A damaged tree stays as it is until the collector changes a folder.
    m_treeSaved = m_treeAsRead;
    // What follows the faulty line would vanish at the next save: keep the
    // file as it was beside the collection before anything is written.
    QStringList errors{error};
    if (m_damage == Damage::KeepAside && !m_treeFile.keepAside())
        errors << GuardedFile::lockedMessage(m_treeFile.path());
    return errors;
}

QString CollectionSession::treeWarning() const
{
    if (treeLocked())
        return QStringLiteral("Arborescence incomplète : l'original n'a pas pu être gardé, elle ne sera pas "
                              "enregistrée");
    if (treeDamaged())
        return QStringLiteral("Arborescence incomplète : l'original est gardé dans %1")
            .arg(QFileInfo(m_treeFile.backupPath()).fileName());
    return {};
}

Outcome CollectionSession::refusedWhileLocked() const
{
    return Outcome::error(QStringLiteral("Le fichier \"%1\" n'a pu être lu qu'en partie et n'a pas pu être "
                                         "copié : les dossiers ne peuvent être ni créés, ni renommés, ni "
                                         "déplacés, ni supprimés.")
                              .arg(shown(m_treeFile.path())));
}

Outcome CollectionSession::checkNewFolderName(const QString& name, int parent) const
{
    if (name.isEmpty())
        return Outcome::cancelled();
    if (m_tree.nameInUse(name)) {
        Outcome refused = Outcome::error(parent < 0 ? kNameInUse : kSubNameInUse);
        refused.askAgain = true;
        return refused;
    }
    const FolderNames::Problem problem = FolderNames::check(name);
    if (problem != FolderNames::Problem::None)
        return Outcome::information(FolderNames::message(problem, name));
    return Outcome::success();
}

Outcome CollectionSession::removeLeftover(const QString& name) const
{
    QFile leftover(CollectionFiles::folderItemFile(m_dataPath, name));
    if (!leftover.exists() || leftover.remove())
        return Outcome::success();
    return Outcome::error(QStringLiteral("Impossible de supprimer l'ancien fichier \"%1\" : %2.")
                              .arg(shown(leftover.fileName()), SafeFile::reason(leftover)));
}

Outcome CollectionSession::createFolder(const QString& name, int parent, int* index)
{
    if (treeLocked())
        return refusedWhileLocked();
    if (parent >= m_tree.count())
        return Outcome::information(kNoParent);
    const Outcome check = checkNewFolderName(name, parent);
    if (!check.done)
        return check;
    QDir().mkpath(m_dataPath);
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    if (const std::optional<Outcome> changed = treeChangedMeanwhile())
        return *changed;
    // A file left by an earlier deletion must not give the new folder its items.
    const Outcome leftover = removeLeftover(name);
    if (!leftover.done)
        return leftover;
    const int created = parent < 0 ? m_tree.appendTopLevel(name) : m_tree.appendChild(parent, name);
    if (index)
        *index = created;
    return saveTree();
}

Outcome CollectionSession::renameItemFile(const QString& from, const QString& to) const
{
    const QString source = CollectionFiles::folderItemFile(m_dataPath, from);
    const QString target = CollectionFiles::folderItemFile(m_dataPath, to);
    auto failed = [](const QString& path) {
        return Outcome::error(QStringLiteral("Impossible de renommer le fichier \"%1\".").arg(shown(path)));
    };
    if (!QFile::exists(source))
        return removeLeftover(to);
    // Through a name of its own first, so that a leftover file of the new name
    // is removed without ever touching the folder's own file, even where the
    // two names differ only by case on a case-blind disk.
    const QString aside = source + QStringLiteral(".renommage");
    if (!QFile::rename(source, aside))
        return failed(source);
    const Outcome leftover = removeLeftover(to);
    if (!leftover.done) {
        QFile::rename(aside, source);
        return leftover;
    }
    if (!QFile::rename(aside, target)) {
        QFile::rename(aside, source);
        return failed(source);
    }
    return Outcome::success();
}

Outcome CollectionSession::renameFolder(int index, const QString& name)
{
    if (index < 0 || index >= m_tree.count())
        return Outcome::cancelled();
    if (treeLocked())
        return refusedWhileLocked();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    if (const std::optional<Outcome> changed = treeChangedMeanwhile())
        return *changed;
    const QString current = m_tree.at(index).name;
    if (!m_tree.nameInUse(name)) {
        if (name.isEmpty())
            return Outcome::cancelled();
        const FolderNames::Problem problem = FolderNames::check(name);
        if (problem != FolderNames::Problem::None)
            return Outcome::information(FolderNames::message(problem, name));
    } else if (TextFold::foldAscii(name) != TextFold::foldAscii(current)) {
        return Outcome::error(kNameInUse);
    }
    if (name != current) {
        const Outcome moved = renameItemFile(current, name);
        if (!moved.done)
            return moved;
    }
    m_tree.rename(index, name);
    return saveTree();
}

Outcome CollectionSession::deleteFolder(int index)
{
    if (index < 0 || index >= m_tree.count())
        return Outcome::cancelled();
    if (treeLocked())
        return refusedWhileLocked();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    if (const std::optional<Outcome> changed = treeChangedMeanwhile())
        return *changed;
    QFile file(CollectionFiles::folderItemFile(m_dataPath, m_tree.at(index).name));
    if (file.exists() && !file.remove())
        return Outcome::error(QStringLiteral("Impossible de supprimer le fichier \"%1\" : %2.")
                                  .arg(shown(file.fileName()), SafeFile::reason(file)));
    m_tree.removeSubtree(index);
    return saveTree();
}

Outcome CollectionSession::moveFolder(int index, int target, int* moved)
{
    if (index < 0 || index >= m_tree.count())
        return Outcome::cancelled();
    if (treeLocked())
        return refusedWhileLocked();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    if (const std::optional<Outcome> changed = treeChangedMeanwhile())
        return *changed;
    const int now = m_tree.moveBefore(index, target);
    if (moved)
        *moved = now;
    return saveTree();
}

Outcome CollectionSession::saveTree()
{
    // Writing would replace the unread part of the file for good.
    if (treeLocked())
        return Outcome::cancelled();
    // Unchanged folders are never written again, over another program's either.
    if (!treeUnsaved())
        return Outcome::success();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    const Outcome saved = writeChecked(
        m_treeFile.path(), [this](const QString& path, QString* error) { return m_tree.save(path, error); });
    if (saved.done)
        m_treeSaved = m_tree.folders();
    return saved;
}

CollectionSession::FolderItems CollectionSession::readFolder(int index) const
{
    FolderItems result;
    if (index < 0 || index >= m_tree.count())
        return result;
    const QString name = m_tree.at(index).name;
    const QString path = CollectionFiles::folderItemFile(m_dataPath, name);
    if (path.isEmpty()) {
        result.damaged = true;
        result.error = unnamedFileMessage(name);
    } else if (ListFile::LoadFromFile(result.items, path, &result.error) == ListFile::LoadStatus::Failed) {
        result.damaged = true;
    }
    return result;
}

CollectionSession::FolderItems CollectionSession::readFolderToEdit(int index)
{
    FolderItems result;
    const QString path = folderFile(index);
    if (path.isEmpty())
        return readFolder(index);
    m_stamps.insert(path, readSteadily(path, [&] { result = readFolder(index); }));
    return result;
}

Outcome CollectionSession::writeFolder(int index, const ItemList& items) const
{
    if (index < 0 || index >= m_tree.count())
        return Outcome::cancelled();
    const QString path = CollectionFiles::folderItemFile(m_dataPath, m_tree.at(index).name);
    if (path.isEmpty())
        return Outcome::error(unnamedFileMessage(m_tree.at(index).name));
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    return writeChecked(path, [&items](const QString& target, QString* error) {
        return ListFile::SaveToFile(items, target, error);
    });
}

Outcome CollectionSession::appendToFolder(int index, const ItemList& items) const
{
    if (index < 0 || index >= m_tree.count())
        return Outcome::cancelled();
    const QString path = CollectionFiles::folderItemFile(m_dataPath, m_tree.at(index).name);
    if (path.isEmpty())
        return Outcome::error(QStringLiteral("Le nom du dossier \"%1\" ne peut pas être un nom de fichier.")
                                  .arg(m_tree.at(index).name));
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    ItemList scratch;
    QString error;
    // A destination that cannot be read whole is never rewritten with part of it.
    if (ListFile::LoadFromFile(scratch, path, &error) == ListFile::LoadStatus::Failed)
        return Outcome::error(error);
    scratch.append(items);
    // Read afresh under the lock, nothing of another program is lost. Whoever
    // shows the destination keeps its older stamp: its next save must find
    // the file changed, not write over these items.
    if (!ListFile::SaveToFile(scratch, path, &error))
        return Outcome::error(error);
    return Outcome::success();
}

Outcome CollectionSession::moveItems(int from, const ItemList& kept, int to, const ItemList& moved) const
{
    if (from == to)
        return Outcome::cancelled();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    // Nothing is moved out of a version of the folder that is no longer the file's.
    if (changedOnDisk(folderFile(from))) {
        Outcome refused = Outcome::error(
            QStringLiteral("Le fichier \"%1\" a été modifié par un autre programme : rien n'a été déplacé, "
                           "le dossier vient d'être relu.")
                .arg(shown(folderFile(from))));
        refused.reload = true;
        return refused;
    }
    const Outcome copied = appendToFolder(to, moved);
    if (!copied.done)
        return copied;
    return writeFolder(from, kept);
}

QStringList CollectionSession::readBuys(ItemList& entries)
{
    m_buysFile = GuardedFile(CollectionFiles::buysFile(m_dataPath));
    QString error;
    ListFile::LoadStatus read = ListFile::LoadStatus::Missing;
    m_stamps.insert(m_buysFile.path(), readSteadily(m_buysFile.path(), [&] {
                        error.clear();
                        read = ListFile::LoadFromFile(entries, m_buysFile.path(), &error);
                    }));
    m_buysSaved = entries;
    if (read != ListFile::LoadStatus::Failed)
        return {};
    QStringList errors{error};
    if (m_damage == Damage::KeepAside && !m_buysFile.keepAside())
        errors << GuardedFile::lockedMessage(m_buysFile.path());
    return errors;
}

Outcome CollectionSession::saveBuys(const ItemList& entries) const
{
    if (m_buysFile.locked() || m_buysFile.path().isEmpty())
        return Outcome::cancelled();
    if (entries == m_buysSaved)
        return Outcome::success();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    const Outcome saved = writeChecked(m_buysFile.path(), [&entries](const QString& path, QString* error) {
        return ListFile::SaveToFile(entries, path, error);
    });
    if (saved.done)
        m_buysSaved = entries;
    return saved;
}
