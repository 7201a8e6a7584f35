/*
 * Keeps one collection's folder tree, the item files of its folders, the list of items to buy and
 * an undo history in step with the files on disk, while other programs may write the same files.
 * Commands that write take a CollectionLock on the data path and compare the file's FileStamp with
 * the one kept in m_stamps when this session last read or wrote it; when another program got there
 * first, they write beside the file or read it again instead of overwriting it. The edited folder
 * lives in m_edit, where rows may be sorted, replaced or removed in memory, with origin and
 * removed tracking how they relate to the file, until commitEdited writes them and turns the
 * difference into an ItemChange. Successful commands push a SessionStep whose parts stepBack later
 * replays forwards or backwards, and commands between beginStep and endStep share one step. open
 * must come before readTree and readBuys, and changes are reported to the listener through notify.
 */
#include "store/collectionsession.h"

#include "store/collectionfiles.h"
#include "store/collectionlock.h"
#include "store/conflictcopy.h"
#include "store/foldernames.h"
#include "store/listfile.h"
#include "store/safefile.h"
#include "store/sessionstep.h"
#include "store/textfold.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <utility>

// Shown by checkNewFolderName for a top-level folder, when parent is below 0, and by renameFolder
// for any folder given a name another folder already has.
const QString CollectionSession::kNameInUse =
    QStringLiteral("Impossible de donner ce nom au nouveau dossier. Un dossier portant ce nom existe déja.");
// The sub-folder variant, chosen by checkNewFolderName when a parent index is given.
const QString CollectionSession::kSubNameInUse = QStringLiteral(
    "Impossible de donner ce nom au nouveau sous-dossier. Un dossier portant ce nom existe déja.");
// Returned by createFolder when the parent index is at or past the end of the tree.
const QString CollectionSession::kNoParent =
    QStringLiteral("Veuillez sélectionner le dossier parent du nouveau sous-dossier.");

namespace {

using Outcome = CollectionSession::Outcome;

// Paths put into messages use the platform's separators, backslashes on Windows.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Reads again while another program renames a new version in: the stamp kept
// is then the one of what was read, or an older one, never a newer one.
FileStamp readSteadily(const QString& path, const std::function<void()>& read)
{
    // The attempts are bounded: when the file keeps changing, the last read stands with the stamp
    // taken before it. That stamp then differs from the file's, so changedOnDisk is true for this
    // path and a later write goes beside the file instead of over it.
    constexpr int kAttempts = 3;
    FileStamp before;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        before = FileStamp::of(path);
        read();
        // Equal stamps before and after mean no new version arrived during the read, so what was
        // read matches the stamp kept.
        if (FileStamp::of(path) == before)
            break;
    }
    return before;
}

// The answer of each command that could not take the lock on the data path because it is held
// elsewhere.
Outcome busy()
{
    return Outcome::error(CollectionLock::kBusy);
}

// The name of the folder at index, empty for none.
QString nameAt(const FolderTree& tree, int index)
{
    return index < 0 || index >= tree.count() ? QString() : tree.at(index).name;
}

// A file, or a link even to nothing, stands at path.
bool present(const QString& path)
{
    // QFileInfo::exists follows links and is false for a link whose target is missing; isSymLink
    // still finds such a link, so no aside name is handed out over it.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// The part of a step that put the file at path aside under aside.
SessionStep::Part asidePart(const QString& path, const QString& aside)
{
    // stepBack undoes a Move part by moving to back to from, so undoing the step returns the file
    // put aside to path, and redoing puts it aside again.
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Move;
    part.from = path;
    part.to = aside;
    part.aside = true;
    return part;
}

// Given when CollectionFiles::folderItemFile returns an empty path for a folder's name: no file
// holds that folder's items until it is renamed.
QString unnamedFileMessage(const QString& folder)
{
    return QStringLiteral("Le nom du dossier \"%1\" ne peut pas être un nom de fichier : ses éléments ne "
                          "peuvent être ni lus ni enregistrés. Renommez-le.")
        .arg(folder);
}

} // namespace

CollectionSession::CollectionSession() = default;

// The program closes: every step is final.
CollectionSession::~CollectionSession()
{
    // clearHistory also abandons an open step, and the files the steps put aside are dropped with
    // them.
    clearHistory();
}

void CollectionSession::open(const QString& dataPath, Damage damage)
{
    // The previous collection's history, with the files its steps put aside, goes before the data
    // path changes.
    clearHistory();
    m_dataPath = dataPath;
    m_damage = damage;
    // forgetRead makes the guarded tree and buys files from the new path, so readTree and readBuys
    // must follow open.
    forgetRead();
}

void CollectionSession::forgetRead()
{
    // Everything taken from the files read so far, stamps included, is forgotten, so no later
    // write is compared with an earlier file's state.
    m_edit = Edited();
    m_tree = FolderTree();
    m_treeFile = GuardedFile(CollectionFiles::treeFile(m_dataPath));
    m_treeFault.clear();
    m_buysFile = GuardedFile(CollectionFiles::buysFile(m_dataPath));
    m_buysSaved.clear();
    m_stamps.clear();
    m_treeSaved.clear();
}

// Called after each write of this session, so the session's own writes are never taken for another
// program's.
void CollectionSession::remember(const QString& path) const
{
    m_stamps.insert(path, FileStamp::of(path));
}

bool CollectionSession::changedOnDisk(const QString& path) const
{
    // A path this session never read nor wrote has no stamp and is never reported as changed.
    const auto known = m_stamps.constFind(path);
    if (known == m_stamps.constEnd())
        return false;
    // A file that is gone holds nothing to lose: writing it again is no conflict.
    const FileStamp now = FileStamp::of(path);
    return now.exists && now != *known;
}

QString CollectionSession::folderFile(int index) const
{
    // Empty for an index outside the tree; callers treat an empty path as a folder without a file,
    // as they do when folderItemFile returns one.
    if (index < 0 || index >= m_tree.count())
        return {};
    return CollectionFiles::folderItemFile(m_dataPath, m_tree.at(index).name);
}

Outcome CollectionSession::writeChecked(const QString& path,
                                        const std::function<bool(const QString&, QString*)>& write) const
{
    QString error;
    // The usual case: write, then keep the new stamp so the next check compares with this version.
    if (!changedOnDisk(path)) {
        if (!write(path, &error))
            return Outcome::error(error);
        remember(path);
        return Outcome::success();
    }
    // Both changed: neither version may be lost, and the other program's is
    // the one every reader takes from now on.
    Outcome outcome = Outcome::error(ConflictCopy::writeBeside(path, write));
    // reload tells the caller to read the file again; no stamp is updated, so until then
    // changedOnDisk keeps reporting the path.
    outcome.reload = true;
    return outcome;
}

std::optional<Outcome> CollectionSession::treeChangedMeanwhile()
{
    // Called by each tree command after the lock is taken. When another program changed the tree
    // file, the command stops, the tree is read again, and the collector is asked to repeat the
    // command on the new tree.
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

QStringList CollectionSession::readTree()
{
    ++m_treeReads;
    // The guarded file is made again for the same path, so nothing of the previous read carries
    // over.
    m_treeFile = GuardedFile(m_treeFile.path());
    m_treeFault.clear();
    m_tree.clear();
    QByteArray bytes;
    QString error;
    SafeFile::ReadResult read = SafeFile::ReadResult::Missing;
    // The stamp kept is the one readSteadily returns, never one taken after the read.
    m_stamps.insert(m_treeFile.path(), readSteadily(m_treeFile.path(), [&] {
                        error.clear();
                        read = SafeFile::readWhole(m_treeFile.path(), bytes, &error);
                    }));
    m_treeSaved.clear();
    // Missing leaves an empty tree and no fault; Failed leaves an empty tree with the read error
    // as its fault; a parse error keeps the folders before the faulty line.
    switch (read) {
    case SafeFile::ReadResult::Missing:
        return {};
    case SafeFile::ReadResult::Failed:
        m_treeFault = error;
        break;
    case SafeFile::ReadResult::Read:
        if (m_tree.parse(bytes, &error)) {
            // A clean read is also the saved state: nothing needs writing until a folder changes.
            m_treeSaved = m_tree.folders();
            return {};
        }
        // The window shows the line's error alone, under the tree it names.
        m_treeFault =
            QStringLiteral("Le fichier \"%1\" est endommagé : %2").arg(shown(m_treeFile.path()), error);
        break;
    }
    // m_treeAsRead keeps the partial folders the damaged file gave.
    m_treeAsRead = m_tree.folders();
    // A damaged tree stays as it is until the collector changes a folder.
    m_treeSaved = m_treeAsRead;
    // What follows the faulty line would vanish at the next save: keep the
    // file as it was beside the collection before anything is written.
    QStringList errors{error};
    // A copy of the damaged file is made only with Damage::KeepAside; when it cannot be made, the
    // message about the locked file joins the error.
    if (m_damage == Damage::KeepAside && !m_treeFile.keepAside())
        errors << GuardedFile::lockedMessage(m_treeFile.path());
    return errors;
}

QString CollectionSession::treeWarning() const
{
    // Locked is tested first: a damaged tree whose original could not be kept refuses every write,
    // which matters more than where a backup lies.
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
    // Given by each tree command while treeLocked holds, since saving would replace the part of
    // the file that was never read.
    return Outcome::error(QStringLiteral("Le fichier \"%1\" n'a pu être lu qu'en partie et n'a pas pu être "
                                         "copié : les dossiers ne peuvent être ni créés, ni renommés, ni "
                                         "déplacés, ni supprimés.")
                              .arg(shown(m_treeFile.path())));
}

Outcome CollectionSession::checkNewFolderName(const QString& name, int parent) const
{
    // An empty name gives a cancelled outcome; a name in use is an error with askAgain set; a name
    // FolderNames refuses gets its message as information, without askAgain. Example: typing
    // Timbres at top level when a folder Timbres exists gives kNameInUse.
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
    // The last resort when a leftover file could not be renamed aside: it is deleted, and no undo
    // brings it back.
    QFile leftover(CollectionFiles::folderItemFile(m_dataPath, name));
    if (!leftover.exists() || leftover.remove())
        return Outcome::success();
    return Outcome::error(QStringLiteral("Impossible de supprimer l'ancien fichier \"%1\" : %2.")
                              .arg(shown(leftover.fileName()), SafeFile::reason(leftover)));
}

Outcome CollectionSession::createFolder(const QString& name, int parent, int* index)
{
    // Checked before anything else, as no tree change may be written over the unread part of a
    // damaged file.
    if (treeLocked())
        return refusedWhileLocked();
    // A negative parent asks for a top-level folder; only a parent past the end is refused.
    if (parent >= m_tree.count())
        return Outcome::information(kNoParent);
    const Outcome check = checkNewFolderName(name, parent);
    if (!check.done)
        return check;
    // The data directory of a new collection may not exist yet; it is made before the lock is
    // taken on it and before any file is put aside in it.
    QDir().mkpath(m_dataPath);
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    // The name was checked against the tree as this session last read it; under the lock the tree
    // file is compared with the disk again.
    if (const std::optional<Outcome> changed = treeChangedMeanwhile())
        return *changed;
    auto step = std::make_unique<SessionStep>(QStringLiteral("la création du dossier « %1 »").arg(name));
    // A file left by an earlier deletion must not give the new folder its items.
    const Outcome leftover = putLeftoverAside(name, *step);
    if (!leftover.done)
        return leftover;
    const QList<FolderTree::Folder> before = m_tree.folders();
    const int created = parent < 0 ? m_tree.appendTopLevel(name) : m_tree.appendChild(parent, name);
    // index receives the new folder's place before the tree is saved.
    if (index)
        *index = created;
    return commitTree(before, std::move(step));
}

Outcome CollectionSession::putLeftoverAside(const QString& name, SessionStep& step)
{
    // Nothing to do when the name gives no file path or nothing stands there. Otherwise the file
    // goes to a fresh aside name, recorded in step so that undoing the command brings it back;
    // when that rename fails, the file is deleted instead.
    const QString path = CollectionFiles::folderItemFile(m_dataPath, name);
    if (path.isEmpty() || !present(path))
        return Outcome::success();
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside))
        return removeLeftover(name);
    step.parts.push_back(asidePart(path, aside));
    return Outcome::success();
}

Outcome CollectionSession::commitTree(const QList<FolderTree::Folder>& before, std::unique_ptr<SessionStep> step,
                                      const QString& renamedFrom, const QString& renamedTo)
{
    // The Tree part holds the folders before and after, and renamedFrom and renamedTo let stepBack
    // make the edited folder follow a rename. It is pushed after the Move parts, so undoing, which
    // runs parts in reverse, writes the old tree before files move back, and redoing moves files
    // before writing the new tree.
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Tree;
    part.renamedFrom = renamedFrom;
    part.renamedTo = renamedTo;
    part.path = m_treeFile.path();
    part.before = before;
    part.after = m_tree.folders();
    const Outcome saved = saveTree();
    if (!saved.done) {
        // The files put aside go back: the folders they belong to stay as they were.
        for (auto it = step->parts.rbegin(); it != step->parts.rend(); ++it)
            if (it->kind == SessionStep::Part::Kind::Move)
                moveFile(it->to, it->from);
        return saved;
    }
    // Parts join the step only once the tree is written; on failure only the Move parts were
    // reversed, newest first.
    step->parts.push_back(part);
    // The step is stamped once its last part is in place, after the tree file was written.
    step->stampFiles();
    pushStep(std::move(step));
    Change change;
    change.tree = true;
    change.files << m_treeFile.path();
    notify(change);
    return saved;
}

bool CollectionSession::moveFile(const QString& from, const QString& to) const
{
    // Refuses to move over an existing file unless both names lead to the same file, as on a
    // case-blind disk for Album and ALBUM. canonicalFilePath is empty for a missing file, so a
    // missing from with an existing to is refused too.
    if (QFileInfo::exists(to) && QFileInfo(from).canonicalFilePath() != QFileInfo(to).canonicalFilePath())
        return false;
    // Through a name of its own first, where the two names differ only by
    // case on a case-blind disk.
    const QString between = from + QStringLiteral(".renommage");
    if (!QFile::rename(from, between))
        return false;
    // When the second rename fails, the file is renamed back to from and the result is false.
    if (!QFile::rename(between, to)) {
        QFile::rename(between, from);
        return false;
    }
    return true;
}

Outcome CollectionSession::renameItemFile(const QString& from, const QString& to, SessionStep& step)
{
    // Moves the folder's item file from the old name's path to the new one and records a Move
    // part; a leftover file under the new name is put aside first.
    const QString source = CollectionFiles::folderItemFile(m_dataPath, from);
    const QString target = CollectionFiles::folderItemFile(m_dataPath, to);
    auto failed = [](const QString& path) {
        return Outcome::error(QStringLiteral("Impossible de renommer le fichier \"%1\".").arg(shown(path)));
    };
    // A folder without its own file only needs the new name cleared of any leftover.
    if (!QFile::exists(source))
        return putLeftoverAside(to, step);
    // Through a name of its own first, so that a leftover file of the new name
    // is put aside without ever touching the folder's own file, even where the
    // two names differ only by case on a case-blind disk.
    const QString between = source + QStringLiteral(".renommage");
    if (!QFile::rename(source, between))
        return failed(source);
    const Outcome leftover = putLeftoverAside(to, step);
    // On any later failure the file returns from the temporary name to source, so the folder keeps
    // its items under the old name.
    if (!leftover.done) {
        QFile::rename(between, source);
        return leftover;
    }
    if (!QFile::rename(between, target)) {
        QFile::rename(between, source);
        return failed(source);
    }
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Move;
    part.from = source;
    part.to = target;
    step.parts.push_back(part);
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
    // A name used by no folder is checked like a new one. A name in use passes only when
    // TextFold::foldAscii gives the same text for it and the current name: Timbres to TIMBRES
    // passes, Timbres to Monnaies, when Monnaies exists, gets kNameInUse.
    if (!m_tree.nameInUse(name)) {
        if (name.isEmpty())
            return Outcome::cancelled();
        const FolderNames::Problem problem = FolderNames::check(name);
        if (problem != FolderNames::Problem::None)
            return Outcome::information(FolderNames::message(problem, name));
    } else if (TextFold::foldAscii(name) != TextFold::foldAscii(current)) {
        return Outcome::error(kNameInUse);
    }
    // Exactly the same name: nothing to rename, but a tree change not yet written is saved.
    if (name == current)
        return saveTree();
    auto step = std::make_unique<SessionStep>(QStringLiteral("le changement de nom du dossier"));
    const Outcome moved = renameItemFile(current, name, *step);
    if (!moved.done)
        return moved;
    const QList<FolderTree::Folder> before = m_tree.folders();
    m_tree.rename(index, name);
    // The edited folder follows the rename before the tree is committed, so its path and stamp
    // name the moved file.
    if (m_edit.name == current)
        followRename(current, name);
    const Outcome renamed = commitTree(before, std::move(step), current, name);
    // When committing failed, the moved file went back to its old name, so the edited folder goes
    // back too.
    if (!renamed.done && m_edit.name == name)
        followRename(name, current);
    return renamed;
}

void CollectionSession::followRename(const QString& from, const QString& to)
{
    // Nothing happens unless from is the edited folder; the stamp then moves with the file, so a
    // change another program makes to the renamed file is still caught.
    if (m_edit.name != from)
        return;
    const QString path = CollectionFiles::folderItemFile(m_dataPath, to);
    if (m_stamps.contains(m_edit.path))
        m_stamps.insert(path, m_stamps.take(m_edit.path));
    m_edit.name = to;
    m_edit.path = path;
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
    // The files of the folder and of its sub-folders are kept aside until the
    // collection is closed, for the deletion to be undone.
    auto step =
        std::make_unique<SessionStep>(QStringLiteral("la suppression du dossier « %1 »").arg(m_tree.at(index).name));
    // The loop runs from index up to subtreeEnd(index), which covers the folder and the
    // sub-folders removeSubtree takes with it.
    for (int folder = index; folder < m_tree.subtreeEnd(index); ++folder) {
        const QString path = CollectionFiles::folderItemFile(m_dataPath, m_tree.at(folder).name);
        if (path.isEmpty() || !present(path))
            continue;
        const QString aside = asideName(path);
        // On a failed rename the files already put aside return, newest first, and the tree is
        // left as it was.
        if (!QFile::rename(path, aside)) {
            for (auto it = step->parts.rbegin(); it != step->parts.rend(); ++it)
                QFile::rename(it->to, it->from);
            QFile file(path);
            return Outcome::error(QStringLiteral("Impossible de supprimer le fichier \"%1\" : %2.")
                                      .arg(shown(path), SafeFile::reason(file)));
        }
        step->parts.push_back(asidePart(path, aside));
    }
    const QList<FolderTree::Folder> before = m_tree.folders();
    // The folders leave the tree only once all their files are aside; commitTree brings the files
    // back if the tree cannot be written.
    m_tree.removeSubtree(index);
    return commitTree(before, std::move(step));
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
    const QList<FolderTree::Folder> before = m_tree.folders();
    const QString name = m_tree.at(index).name;
    // moveBefore gives the folder's new index; a move that leaves the tree as it was records no
    // step.
    const int now = m_tree.moveBefore(index, target);
    if (moved)
        *moved = now;
    if (m_tree.folders() == before)
        return Outcome::success();
    return commitTree(before,
                      std::make_unique<SessionStep>(QStringLiteral("le déplacement du dossier « %1 »").arg(name)));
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
    // On a conflict the tree is written beside the file and m_treeSaved is left as it was.
    const Outcome saved = writeChecked(
        m_treeFile.path(), [this](const QString& path, QString* error) { return m_tree.save(path, error); });
    if (saved.done)
        m_treeSaved = m_tree.folders();
    return saved;
}

CollectionSession::FolderItems CollectionSession::readFolder(int index) const
{
    // Reads without touching m_edit or the stamps; a missing file gives an empty, undamaged list,
    // a failed load marks the result damaged with the loader's error.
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
    // m_edit is reset first, so an index out of range leaves no folder edited.
    m_edit = Edited();
    if (index >= 0 && index < m_tree.count()) {
        const QString path = folderFile(index);
        m_edit.name = m_tree.at(index).name;
        m_edit.path = path;
        if (path.isEmpty())
            result = readFolder(index);
        else
            m_stamps.insert(path, readSteadily(path, [&] { result = readFolder(index); }));
    }
    // The items move into m_edit; the result keeps only damaged and error, with an empty list.
    m_edit.items = std::move(result.items);
    result.items = ItemList();
    m_edit.damaged = result.damaged;
    // fileSize is the count in the file, against which later changes are measured.
    m_edit.fileSize = m_edit.items.size();
    Change change;
    change.items = true;
    notify(change);
    return result;
}

Outcome CollectionSession::writeFolder(int index, const ItemList& items) const
{
    // A whole write outside the history: no step is recorded, so it cannot be undone, and m_edit
    // is left as it is.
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

QStringList CollectionSession::readBuys(ItemList& entries)
{
    // entries receives the list of items to buy. m_buysSaved takes even a partly read list, so
    // saveBuys writes only once the list differs from what was read.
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

Outcome CollectionSession::saveBuys(const ItemList& entries, const QString& what)
{
    // Refused while the buys file is locked or has no path.
    if (m_buysFile.locked() || m_buysFile.path().isEmpty())
        return Outcome::cancelled();
    if (entries == m_buysSaved)
        return Outcome::success();
    QString named = what;
    // The text follows the count: 5 entries saved and 6 given make an addition, 6 and 5 a removal,
    // equal counts a change.
    if (named.isEmpty())
        named = entries.size() > m_buysSaved.size()   ? QStringLiteral("l'ajout à la liste À acheter")
                : entries.size() < m_buysSaved.size() ? QStringLiteral("la suppression dans la liste À acheter")
                                                      : QStringLiteral("la modification de la liste À acheter");
    const Outcome saved = saveList(m_buysFile.path(), entries, named, true);
    if (saved.done)
        m_buysSaved = entries;
    return saved;
}

void CollectionSession::beginStep(const QString& what)
{
    // Until endStep, pushStep folds each command's parts into this step, so one undo covers them
    // all.
    m_open = std::make_unique<SessionStep>(what);
}

void CollectionSession::endStep()
{
    std::unique_ptr<SessionStep> step = std::move(m_open);
    // A group that changed nothing leaves no step in the history.
    if (step && !step->parts.empty()) {
        step->stampFiles();
        pushStep(std::move(step));
    }
}

void CollectionSession::recordStep(const QString& what, std::function<bool(bool undoing, QString* error)> apply)
{
    // For changes held in memory only: stepBack calls apply with the direction and stops when it
    // returns false, with the error it set.
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Memory;
    part.apply = std::move(apply);
    auto step = std::make_unique<SessionStep>(what);
    step->parts.push_back(std::move(part));
    pushStep(std::move(step));
    notify(Change());
}

void CollectionSession::dropStep()
{
    // Abandons the open step without pushing it; the files it put aside are dropped with it.
    if (m_open)
        m_open->dropAsideFiles();
    m_open.reset();
}

Outcome CollectionSession::writeNewFolderFile(int index, const std::function<bool(const QString&, QString*)>& write)
{
    // Writes a folder's file with no check against another program's version. The Move part goes
    // from an aside name to the file, so undoing puts the new file aside and redoing brings it
    // back.
    const QString path = folderFile(index);
    if (path.isEmpty())
        return Outcome::error(unnamedFileMessage(nameAt(m_tree, index)));
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    QString error;
    if (!write(path, &error))
        return Outcome::error(error);
    remember(path);
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Move;
    part.from = asideName(path);
    part.to = path;
    part.asideFrom = true;
    auto step = std::make_unique<SessionStep>(QStringLiteral("l'importation"));
    step->parts.push_back(part);
    step->stampFiles();
    pushStep(std::move(step));
    Change change;
    change.files << path;
    notify(change);
    return Outcome::success();
}

Outcome CollectionSession::rewriteFolder(int index, const std::function<QString(ItemList&)>& edit)
{
    // edit gets the folder's version in file order and returns an error text, empty on success.
    // Rows are compared one by one, and each changed row becomes one removal and one addition at
    // the same index: three rows with only row 1 changed give removedAt [1] and addedAt [1].
    const QString path = folderFile(index);
    if (path.isEmpty())
        return Outcome::error(unnamedFileMessage(nameAt(m_tree, index)));
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    QString error;
    std::optional<ItemList> list = fileVersion(path, &error);
    if (!list)
        return Outcome::error(error);
    const ItemList before = *list;
    error = edit(*list);
    // A changed count would break the row-by-row pairing, so it is refused, and the version taken
    // from m_edit goes back there.
    if (!error.isEmpty() || list->size() != before.size()) {
        putBack(path, before);
        return Outcome::error(error);
    }
    SessionStep::Part part;
    part.path = path;
    // Taken before writing: undoing a step that created the file and leaves it empty removes it.
    part.created = !QFileInfo::exists(path);
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (list->at(i) == before.at(i))
            continue;
        part.change.removedAt.append(int(i));
        part.change.removed.append(before.at(i));
        part.change.addedAt.append(int(i));
        part.change.added.append(list->at(i));
    }
    if (!writeVersion(path, *list, &error)) {
        putBack(path, before);
        return Outcome::error(error);
    }
    auto step = std::make_unique<SessionStep>(QStringLiteral("la réécriture du dossier"));
    step->parts.push_back(part);
    step->stampFiles();
    pushStep(std::move(step));
    Change change;
    change.files << path;
    change.items = path == m_edit.path;
    notify(change);
    return Outcome::success();
}

Outcome CollectionSession::saveList(const QString& path, const ItemList& records, const QString& what, bool checked)
{
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    SessionStep::Part part;
    part.kind = SessionStep::Part::Kind::Bytes;
    part.path = path;
    QByteArray before;
    QString error;
    // A missing file leaves bytesBefore empty, so undoing removes the file; a failed read makes
    // the write final, below.
    const SafeFile::ReadResult read = SafeFile::readWhole(path, before, &error);
    if (read == SafeFile::ReadResult::Read)
        part.bytesBefore = before;
    const auto write = [&records](const QString& target, QString* error) {
        return ListFile::SaveToFile(records, target, error);
    };
    Outcome saved = Outcome::success();
    // checked compares the file with the stamp kept for path first; unchecked writes over whatever
    // is there.
    if (checked) {
        saved = writeChecked(path, write);
    } else if (!write(path, &error)) {
        saved = Outcome::error(error);
    } else {
        remember(path);
    }
    // A file that could not be read cannot be given back: its writing is final.
    if (!saved.done || read == SafeFile::ReadResult::Failed)
        return saved;
    part.bytesAfter = ListFile::serialize(records);
    // Writing the same bytes records no step.
    if (part.bytesAfter == part.bytesBefore)
        return saved;
    // Inside beginStep and endStep the part joins the open step, which endStep stamps.
    if (m_open) {
        m_open->parts.push_back(part);
    } else {
        auto step = std::make_unique<SessionStep>(what);
        step->parts.push_back(part);
        step->stampFiles();
        pushStep(std::move(step));
    }
    Change change;
    change.files << path;
    notify(change);
    return saved;
}

// ---- The edited folder and the history ----

void CollectionSession::notify(const Change& change) const
{
    // Without a listener, changes go unreported.
    if (m_listener)
        m_listener(change);
}

bool CollectionSession::editedUnsaved() const
{
    // m_edit.what holds the description of a commit that failed and waits to be written again.
    return !m_edit.what.isEmpty();
}

void CollectionSession::trackOrigin()
{
    // Tracking starts once, at the first change after a commit, with origin[i] = i meaning row i
    // holds the file's i-th item; rows added later get -1. An empty folder needs none.
    if (!m_edit.origin.isEmpty() || m_edit.items.isEmpty())
        return;
    m_edit.origin.resize(m_edit.items.size());
    std::iota(m_edit.origin.begin(), m_edit.origin.end(), 0);
}

void CollectionSession::dropEdited(int row)
{
    trackOrigin();
    // Only an item from the file is recorded, under its file position; a row added since the last
    // commit leaves no trace.
    if (m_edit.origin[row] >= 0)
        m_edit.removed.insert(m_edit.origin[row], m_edit.items[row]);
}

void CollectionSession::sortEdited(SortKey key, bool ascending)
{
    trackOrigin();
    // origin is permuted with the items, so each row keeps its file position.
    ItemSorter::sort(m_edit.items, key, ascending, &m_edit.origin);
    // Back in the file's order with nothing else changed: nothing to track.
    if (m_edit.removed.isEmpty() && m_edit.items.size() == m_edit.fileSize) {
        bool same = true;
        // Example: origin [0, 1, 2] is cleared, [1, 0, 2] is kept.
        for (qsizetype i = 0; same && i < m_edit.origin.size(); ++i)
            same = m_edit.origin[i] == i;
        if (same)
            m_edit.origin.clear();
    }
    Change change;
    change.items = true;
    notify(change);
}

namespace {

QString itemsText(const char* one, const char* many, const ItemList& items, const QList<int>& rows)
{
    // One row names its item by caption; several give their count, as in la suppression de 3
    // éléments.
    return rows.size() == 1 ? QString::fromUtf8(one).arg(items.at(rows.first()).captionText())
                            : QString::fromUtf8(many).arg(rows.size());
}

// Rows that exist, each once, in ascending order.
QList<int> cleaned(QList<int> rows, qsizetype count)
{
    // Example: rows [5, 2, 2, -1] with count 4 give [2].
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([count](int row) { return row < 0 || row >= count; });
    return rows;
}

Outcome notEditable()
{
    // The edited folder takes no change: none is named, it is damaged, or the rows are empty.
    return Outcome::cancelled();
}

// The items at rows (ascending), copied.
ItemList copiesOf(const ItemList& items, const QList<int>& rows)
{
    ItemList copies;
    copies.reserve(rows.size());
    for (int row : rows)
        copies.append(items.at(row));
    return copies;
}

// Removes rows (ascending) from items and from origin beside them in one
// pass, telling gone each row before it goes.
void removeRows(ItemList& items, QList<int>& origin, const QList<int>& rows, const std::function<void(int)>& gone)
{
    // Rows before the first removed one stay in place; from it on, kept rows slide down. Example:
    // items a b c d e with rows [1, 3] leave a c e.
    qsizetype kept = rows.first();
    qsizetype next = 0;
    for (qsizetype row = rows.first(); row < items.size(); ++row) {
        if (next < rows.size() && rows[next] == row) {
            // gone runs on a row still untouched, since moves only go from a row to a lower index,
            // so dropEdited sees its item and origin.
            gone(int(row));
            ++next;
            continue;
        }
        items[kept] = std::move(items[row]);
        origin[kept] = origin[row];
        ++kept;
    }
    items.resize(kept);
    origin.resize(kept);
}

} // namespace

Outcome CollectionSession::storeItem(const ItemRecord& item, int row, SortKey key, bool ascending)
{
    // Replaces row when it is in range, else appends; the new item gets origin -1, a replaced one
    // is recorded as removed, and the list is sorted as shown before the commit.
    if (m_edit.name.isEmpty() || m_edit.damaged)
        return notEditable();
    trackOrigin();
    QString what;
    if (row >= 0 && row < m_edit.items.size()) {
        dropEdited(row);
        m_edit.items[row] = item;
        m_edit.origin[row] = -1;
        what = QStringLiteral("la modification de l'élément %1").arg(item.captionText());
    } else {
        m_edit.items.append(item);
        m_edit.origin.append(-1);
        what = QStringLiteral("la création de l'élément %1").arg(item.captionText());
    }
    ItemSorter::sort(m_edit.items, key, ascending, &m_edit.origin);
    return commitEdited(what);
}

Outcome CollectionSession::editCell(int row, int column, const QString& text)
{
    if (m_edit.name.isEmpty() || m_edit.damaged || row < 0 || row >= m_edit.items.size() || column < 0)
        return notEditable();
    ItemRecord edited = m_edit.items.at(row);
    if (column == 0)
        edited.setCaptionText(text);
    else
        edited.setValueText(column - 1, text);
    // An edit that changes nothing records no step and writes nothing.
    if (edited == m_edit.items.at(row))
        return Outcome::success();
    dropEdited(row);
    m_edit.items[row] = edited;
    m_edit.origin[row] = -1;
    // The row reaches the listener in the Change.
    return commitEdited(QStringLiteral("la modification de la cellule"), {}, row);
}

Outcome CollectionSession::removeItems(QList<int> rows)
{
    // Cleaned before the check, so rows all out of range cancel the command.
    rows = cleaned(rows, m_edit.items.size());
    if (m_edit.name.isEmpty() || m_edit.damaged || rows.isEmpty())
        return notEditable();
    const QString what =
        itemsText("la suppression de l'élément %1", "la suppression de %1 éléments", m_edit.items, rows);
    // Tracking starts before removal so origin has one entry per row for removeRows to shift.
    trackOrigin();
    removeRows(m_edit.items, m_edit.origin, rows, [this](int row) { dropEdited(row); });
    return commitEdited(what);
}

Outcome CollectionSession::appendItems(int to, const ItemList& items, std::unique_ptr<SessionStep>& step)
{
    // Appends items to folder to's file, read again under the lock so another program's items
    // stay. The part records them at the end: 4 items there and 2 added give addedAt [4, 5]. It
    // joins step, which the caller pushes.
    const QString path = folderFile(to);
    if (path.isEmpty())
        return Outcome::error(QStringLiteral("Le nom du dossier \"%1\" ne peut pas être un nom de fichier.")
                                  .arg(m_tree.at(to).name));
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    ItemList scratch;
    QString error;
    // A destination that cannot be read whole is never rewritten with part of it.
    const ListFile::LoadStatus read = ListFile::LoadFromFile(scratch, path, &error);
    if (read == ListFile::LoadStatus::Failed)
        return Outcome::error(error);
    SessionStep::Part part;
    part.path = path;
    // A file made by this step is removed again by undo when it is left empty.
    part.created = read == ListFile::LoadStatus::Missing;
    for (qsizetype i = 0; i < items.size(); ++i)
        part.change.addedAt.append(int(scratch.size() + i));
    part.change.added = items;
    scratch.append(items);
    // Read afresh under the lock, nothing of another program is lost.
    if (!ListFile::SaveToFile(scratch, path, &error))
        return Outcome::error(error);
    step->parts.push_back(part);
    step->stampFiles();
    Change change;
    change.files << path;
    notify(change);
    return Outcome::success();
}

Outcome CollectionSession::copyItems(QList<int> rows, int to)
{
    rows = cleaned(rows, m_edit.items.size());
    if (m_edit.name.isEmpty() || rows.isEmpty() || to < 0 || to >= m_tree.count())
        return Outcome::cancelled();
    const QString what = itemsText("la copie de l'élément %1 vers « %2 »", "la copie de %1 éléments vers « %2 »",
                                   m_edit.items, rows)
                             .arg(m_tree.at(to).name);
    const ItemList copies = copiesOf(m_edit.items, rows);
    // Into the folder shown: the copies join its items.
    if (m_tree.at(to).name == m_edit.name) {
        if (m_edit.damaged)
            return notEditable();
        trackOrigin();
        m_edit.items.append(copies);
        m_edit.origin.append(QList<int>(copies.size(), -1));
        return commitEdited(what);
    }
    auto step = std::make_unique<SessionStep>(what);
    const Outcome copied = appendItems(to, copies, step);
    // The step is pushed only once the destination file holds the copies.
    if (copied.done)
        pushStep(std::move(step));
    return copied;
}

Outcome CollectionSession::moveItems(QList<int> rows, int to)
{
    rows = cleaned(rows, m_edit.items.size());
    if (m_edit.name.isEmpty() || m_edit.damaged || rows.isEmpty() || to < 0 || to >= m_tree.count() ||
        m_tree.at(to).name == m_edit.name)
        return Outcome::cancelled();
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    // Nothing is moved out of a version of the folder that is no longer the file's.
    if (changedOnDisk(m_edit.path)) {
        Outcome refused = Outcome::error(
            QStringLiteral("Le fichier \"%1\" a été modifié par un autre programme : rien n'a été déplacé, "
                           "le dossier vient d'être relu.")
                .arg(shown(m_edit.path)));
        // reload tells the caller to read the folder again.
        refused.reload = true;
        return refused;
    }
    const QString what = itemsText("le déplacement de l'élément %1 vers « %2 »",
                                   "le déplacement de %1 éléments vers « %2 »", m_edit.items, rows)
                             .arg(m_tree.at(to).name);
    const ItemList moved = copiesOf(m_edit.items, rows);
    auto step = std::make_unique<SessionStep>(what);
    const Outcome copied = appendItems(to, moved, step);
    if (!copied.done)
        return copied;
    // The destination holds them: only now do they leave the folder shown.
    trackOrigin();
    removeRows(m_edit.items, m_edit.origin, rows, [this](int row) { dropEdited(row); });
    // The destination's part is already in step and commitEdited adds the edited folder's, so one
    // undo restores the items to the folder and takes them back out of the destination.
    return commitEdited(what, std::move(step));
}

Outcome CollectionSession::saveEdited()
{
    // Nothing pending: success without writing.
    if (!editedUnsaved())
        return Outcome::success();
    return commitEdited(m_edit.what);
}

Outcome CollectionSession::commitEdited(const QString& what, std::unique_ptr<SessionStep> step, int row)
{
    if (!step)
        step = std::make_unique<SessionStep>(what);
    Change change;
    change.items = true;
    change.row = row;
    Outcome outcome = Outcome::cancelled();
    // Taken before writing, as whether this write creates the file.
    const bool created = !m_edit.path.isEmpty() && !QFileInfo::exists(m_edit.path);
    if (m_edit.path.isEmpty()) {
        outcome = Outcome::error(unnamedFileMessage(m_edit.name));
    } else {
        const CollectionLock lock(m_dataPath);
        outcome = lock.held() ? writeChecked(m_edit.path,
                                             [this](const QString& target, QString* error) {
                                                 return ListFile::SaveToFile(m_edit.items, target, error);
                                             })
                              : busy();
    }
    if (!outcome.done) {
        // Kept in memory to be written again; a version written beside a
        // newer file gives way to that file, which is read again.
        m_edit.what = outcome.reload ? QString() : what;
        // Parts already in step, such as a move's destination, were written and stay undoable.
        if (!step->parts.empty())
            pushStep(std::move(step));
        notify(change);
        return outcome;
    }
    trackOrigin();
    SessionStep::Part part;
    part.path = m_edit.path;
    part.created = created;
    // ItemChange::since builds the change from fileSize, the removed items by file position, the
    // rows and their origins; the written list then becomes the new reference.
    part.change = ItemChange::since(m_edit.fileSize, m_edit.removed, m_edit.items, m_edit.origin);
    m_edit.fileSize = m_edit.items.size();
    m_edit.origin.clear();
    m_edit.removed.clear();
    m_edit.what.clear();
    if (!part.change.isEmpty())
        step->parts.push_back(part);
    step->stampFiles();
    if (!step->parts.empty())
        pushStep(std::move(step));
    change.files << m_edit.path;
    notify(change);
    return outcome;
}

void CollectionSession::pushStep(std::unique_ptr<SessionStep> step)
{
    // Inside beginStep and endStep, every command is a part of the one step.
    if (m_open) {
        // Parts move into the open step without being stamped there; endStep stamps them.
        for (SessionStep::Part& part : step->parts)
            m_open->parts.push_back(std::move(part));
        return;
    }
    // Undone steps are gone for good once something else is done.
    for (size_t i = m_done; i < m_history.size(); ++i)
        m_history[i]->dropAsideFiles();
    // Example: five steps with three done: the fourth and fifth are dropped, the new one becomes
    // the fourth, and four are done.
    m_history.resize(m_done);
    m_history.push_back(std::move(step));
    m_done = m_history.size();
    // Past kHistorySteps the oldest step goes, its aside files with it, and m_done drops by one to
    // keep pointing past the last done step.
    if (m_history.size() > size_t(kHistorySteps)) {
        m_history.front()->dropAsideFiles();
        m_history.erase(m_history.begin());
        --m_done;
    }
}

void CollectionSession::clearHistory()
{
    dropStep();
    for (const auto& step : m_history)
        step->dropAsideFiles();
    m_history.clear();
    m_done = 0;
}

qint64 CollectionSession::historyBytes() const
{
    // An estimate: records count as sizeof plus their packed size, positions as ints, folder lists
    // as sizeof Folder per entry.
    qint64 bytes = 0;
    auto items = [](const ItemList& list) {
        qint64 size = list.size() * qint64(sizeof(ItemRecord));
        for (const ItemRecord& r : list)
            size += r.packed().size();
        return size;
    };
    for (const auto& step : m_history)
        for (const SessionStep::Part& part : step->parts)
            bytes += items(part.change.removed) + items(part.change.added) +
                     qint64(sizeof(int)) * (part.change.removedAt.size() + part.change.addedAt.size() +
                                            part.change.keptOrder.size()) +
                     qint64(sizeof(FolderTree::Folder)) * (part.before.size() + part.after.size());
    return bytes;
}

QString CollectionSession::undoText() const
{
    // m_done counts the steps done: undo takes step m_done - 1, redo step m_done.
    return m_done > 0 ? m_history[m_done - 1]->what : QString();
}

QString CollectionSession::redoText() const
{
    return m_done < m_history.size() ? m_history[m_done]->what : QString();
}

QString CollectionSession::asideName(const QString& path) const
{
    // Nor one a step holds for a file it may put aside later.
    QSet<QString> held;
    // The smallest N for which path plus .annulation-N is neither on disk nor among the aside
    // names of the history and the open step: with .annulation-1 taken, .annulation-2 is given.
    for (const auto& step : m_history)
        for (const QString& aside : step->asideFiles())
            held.insert(aside);
    if (m_open)
        for (const QString& aside : m_open->asideFiles())
            held.insert(aside);
    for (int n = 1;; ++n) {
        const QString aside = path + QStringLiteral(".annulation-%1").arg(n);
        if (!held.contains(aside) && !present(aside))
            return aside;
    }
}

std::optional<ItemList> CollectionSession::fileVersion(const QString& path, QString* error)
{
    if (path == m_edit.path && !m_edit.damaged) {
        // Changes not in the file (a failed save, or one kept beside a newer
        // file until the folder is read again) leave no version to start from.
        if (editedUnsaved() || !m_edit.removed.isEmpty() || m_edit.items.size() != m_edit.fileSize) {
            *error = QStringLiteral("Les derniers changements du dossier « %1 » n'ont pas pu être enregistrés : "
                                    "ils doivent l'être d'abord.")
                         .arg(m_edit.name);
            return std::nullopt;
        }
        // Taken, not copied: writeVersion or putBack gives them back.
        ItemList items = std::exchange(m_edit.items, ItemList());
        if (m_edit.origin.isEmpty())
            return items;
        // Shown in another order than the file's: put back in the file's.
        ItemList list;
        list.reserve(items.size());
        // Example: origin [2, 0, 1] gives at [1, 2, 0], so the list is rows 1, 2 and 0, the file's
        // order.
        std::vector<int> at(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            at[m_edit.origin[i]] = int(i);
        for (int i : at)
            list.append(std::move(items[i]));
        m_edit.origin.clear();
        return list;
    }
    ItemList list;
    if (ListFile::LoadFromFile(list, path, error) == ListFile::LoadStatus::Failed)
        return std::nullopt;
    return list;
}

void CollectionSession::putBack(const QString& path, ItemList items)
{
    // Only the edited folder's items were taken by fileVersion, which left m_edit.items empty;
    // they come back in file order, so origin is cleared.
    if (path == m_edit.path && !m_edit.damaged && m_edit.items.isEmpty()) {
        m_edit.items = std::move(items);
        m_edit.origin.clear();
    }
}

bool CollectionSession::writeVersion(const QString& path, ItemList& items, QString* error)
{
    if (!ListFile::SaveToFile(items, path, error))
        return false;
    remember(path);
    // After writing the edited folder's file, memory holds exactly that version, with nothing
    // pending and no damage.
    if (path == m_edit.path) {
        m_edit.items = std::move(items);
        m_edit.fileSize = m_edit.items.size();
        m_edit.origin.clear();
        m_edit.removed.clear();
        m_edit.what.clear();
        m_edit.damaged = false;
    }
    return true;
}

bool CollectionSession::removeVersion(const QString& path, QString* error)
{
    // Used when undoing leaves a file created by the step empty; the edited folder then becomes
    // empty and clean.
    QFile file(path);
    if (!file.remove()) {
        *error = QStringLiteral("Impossible de supprimer le fichier \"%1\" : %2.")
                     .arg(shown(path), SafeFile::reason(file));
        return false;
    }
    remember(path);
    if (path == m_edit.path) {
        m_edit.items.clear();
        m_edit.fileSize = 0;
        m_edit.origin.clear();
        m_edit.removed.clear();
        m_edit.what.clear();
    }
    return true;
}

bool CollectionSession::writeTree(const QList<FolderTree::Folder>& folders, QString* error)
{
    const QList<FolderTree::Folder> current = m_tree.folders();
    // The tree takes folders only if the file does; on failure m_tree returns to what it was.
    m_tree.setFolders(folders);
    if (!m_tree.save(m_treeFile.path(), error)) {
        m_tree.setFolders(current);
        return false;
    }
    remember(m_treeFile.path());
    m_treeSaved = folders;
    return true;
}

Outcome CollectionSession::stepBack(bool undoing)
{
    // Undoing needs a done step, redoing an undone one; otherwise the command is cancelled.
    if (undoing ? m_done == 0 : m_done >= m_history.size())
        return Outcome::cancelled();
    SessionStep& step = *m_history[undoing ? m_done - 1 : m_done];
    const QString refused = undoing ? QStringLiteral("Impossible d'annuler ") : QStringLiteral("Impossible de rétablir ");
    const CollectionLock lock(m_dataPath);
    if (!lock.held())
        return busy();
    // Never over a version another program (or a command outside the history) made since.
    for (auto it = step.left.cbegin(); it != step.left.cend(); ++it) {
        // left holds, per file, the stamp the step left it with; any difference means another
        // writer came since, and nothing is changed.
        if (FileStamp::of(it.key()) != it.value())
            return Outcome::error(refused + QStringLiteral("%1 : le fichier \"%2\" a été modifié depuis par un "
                                                           "autre programme. Il est laissé tel quel.")
                                                .arg(step.what, shown(it.key())));
    }
    Change change;
    bool ok = true;
    QString error;
    auto run = [&](const SessionStep::Part& part) {
        switch (part.kind) {
        case SessionStep::Part::Kind::Items: {
            std::optional<ItemList> list = fileVersion(part.path, &error);
            if (!list)
                return false;
            // Sizes are checked before any change: fitsNewer for the file as the step left it,
            // fitsOlder for the file before it.
            if (undoing ? !part.change.fitsNewer(list->size()) : !part.change.fitsOlder(list->size())) {
                error = QStringLiteral("Le fichier \"%1\" ne contient plus les éléments attendus.")
                            .arg(shown(part.path));
                putBack(part.path, std::move(*list));
                return false;
            }
            if (undoing)
                part.change.revert(*list);
            else
                part.change.apply(*list);
            // Undoing a step that created the file and leaves it empty removes the file rather
            // than writing an empty one.
            const bool written = undoing && part.created && list->isEmpty()
                                     ? removeVersion(part.path, &error)
                                     : writeVersion(part.path, *list, &error);
            if (!written) {
                // The items stay as the file still has them.
                if (undoing)
                    part.change.apply(*list);
                else
                    part.change.revert(*list);
                putBack(part.path, std::move(*list));
                return false;
            }
            change.files << part.path;
            change.items = change.items || part.path == m_edit.path;
            return true;
        }
        case SessionStep::Part::Kind::Tree:
            if (!writeTree(undoing ? part.before : part.after, &error))
                return false;
            // After the whole tree is written, the edited folder follows the rename back or forth.
            if (!part.renamedFrom.isEmpty()) {
                if (undoing)
                    followRename(part.renamedTo, part.renamedFrom);
                else
                    followRename(part.renamedFrom, part.renamedTo);
            }
            change.tree = true;
            change.files << part.path;
            return true;
        case SessionStep::Part::Kind::Bytes: {
            const std::optional<QByteArray>& bytes = undoing ? part.bytesBefore : part.bytesAfter;
            if (bytes) {
                if (!SafeFile::writeWhole(part.path, *bytes, &error))
                    return false;
            } else if (QFile file(part.path); !file.remove()) {
                error = QStringLiteral("Impossible de supprimer le fichier \"%1\" : %2.")
                            .arg(shown(part.path), SafeFile::reason(file));
                return false;
            }
            remember(part.path);
            // m_buysSaved is cleared, so the next saveBuys compares its list with an empty one.
            if (part.path == m_buysFile.path())
                m_buysSaved.clear();
            change.files << part.path;
            return true;
        }
        case SessionStep::Part::Kind::Memory:
            // Memory parts do their own work and report through error.
            return part.apply(undoing, &error);
        case SessionStep::Part::Kind::Move:
            // Undoing moves to back to from, redoing from to to.
            if (!(undoing ? moveFile(part.to, part.from) : moveFile(part.from, part.to))) {
                error = QStringLiteral("Impossible de renommer le fichier \"%1\".")
                            .arg(shown(undoing ? part.to : part.from));
                return false;
            }
            change.files << part.from << part.to;
            return true;
        }
        return false;
    };
    // Undoing runs parts newest first, redoing in order; both stop at the first failure, leaving
    // the parts already run as they are.
    if (undoing) {
        for (auto it = step.parts.rbegin(); ok && it != step.parts.rend(); ++it)
            ok = run(*it);
    } else {
        for (auto it = step.parts.begin(); ok && it != step.parts.end(); ++it)
            ok = run(*it);
    }
    // The step is stamped again whether or not every part ran.
    step.stampFiles();
    // A restore step changed the collection's files wholesale: everything read is forgotten and
    // the listener is told.
    if (step.collection) {
        forgetRead();
        change.collection = true;
    }
    if (ok) {
        step.done = !undoing;
        // m_done moves only when every part ran; a failed step stays where it was.
        m_done += undoing ? -1 : 1;
        // The files are now as the nearest step on the other side left them:
        // that step finds them so when its own turn comes.
        change.files.removeDuplicates();
        // Example: undoing the fourth step leaves three done; for each file it touched, the
        // nearest of the third, second and first steps holding a stamp for that file takes the new
        // one, so undoing it next is not refused.
        for (const QString& path : std::as_const(change.files)) {
            if (undoing) {
                for (size_t j = m_done; j-- > 0;)
                    if (m_history[j]->left.contains(path)) {
                        m_history[j]->left.insert(path, FileStamp::of(path));
                        break;
                    }
            } else {
                for (size_t j = m_done; j < m_history.size(); ++j)
                    if (m_history[j]->left.contains(path)) {
                        m_history[j]->left.insert(path, FileStamp::of(path));
                        break;
                    }
            }
        }
    }
    notify(change);
    if (!ok)
        return Outcome::error(refused + step.what + QStringLiteral(".\n") + error);
    return Outcome::success();
}

Outcome CollectionSession::restore(const Restorer& restorer, bool undoable)
{
    // Any open step is abandoned, and the restore's parts gather in a new one.
    dropStep();
    beginStep(QStringLiteral("la restauration"));
    QList<RestoredFile> restored;
    QString error;
    // Each name reserved as it is given, so that no two files are kept under one.
    KeepReplaced keep;
    // keep records the aside part in the open step before returning, so asideName, which looks at
    // the open step, never gives the same name twice.
    if (undoable)
        keep = [this](const QString& target) {
            const QString kept = asideName(target);
            m_open->parts.push_back(asidePart(target, kept));
            return kept;
        };
    // A failed restore abandons the step.
    if (!restorer(keep, &restored, &error)) {
        dropStep();
        return Outcome::error(error);
    }
    // Not undoable: the whole history goes, and everything read is forgotten.
    if (!undoable) {
        dropStep();
        clearHistory();
        forgetRead();
        Change change;
        change.collection = true;
        notify(change);
        return Outcome::success();
    }
    // Then the new files, which undoing puts aside for a redo.
    bool whole = true;
    Change change;
    change.collection = true;
    // Each new file gets a Move part from an aside name to its target; undoing runs them first, in
    // reverse, so new files are put aside before replaced ones return to their names.
    for (const RestoredFile& file : std::as_const(restored)) {
        // whole stays true only while every replaced file was kept aside.
        whole = whole && (!file.replaced || !file.kept.isEmpty());
        SessionStep::Part part;
        part.kind = SessionStep::Part::Kind::Move;
        part.from = asideName(file.target);
        part.to = file.target;
        part.asideFrom = true;
        m_open->parts.push_back(part);
        change.files << file.target;
    }
    std::unique_ptr<SessionStep> step = std::move(m_open);
    step->collection = true;
    if (whole) {
        step->stampFiles();
        pushStep(std::move(step));
    } else {
        // A file replaced could not be kept: nothing before the restore can be undone.
        step->dropAsideFiles();
        clearHistory();
    }
    // The collection's files changed: read state is forgotten for the caller to read again.
    forgetRead();
    notify(change);
    return Outcome::success();
}

Outcome CollectionSession::undo()
{
    // undo and redo both go through stepBack, which is told only the direction.
    return stepBack(true);
}

Outcome CollectionSession::redo()
{
    return stepBack(false);
}
