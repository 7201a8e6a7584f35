#pragma once

#include "store/fielddefinitions.h"
#include "store/foldertree.h"
#include "store/filestamp.h"
#include "store/guardedfile.h"
#include "store/itemchange.h"
#include "store/itemrecord.h"
#include "store/itemsorter.h"
#include "store/restoredfile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SessionStep;

// The open collection: its directory, its folder tree and its to-buy list,
// and every command that changes their files. The main window and
// pelmora-cli both work through it, so each rule and message exists once.
// Commands return what to show; they never show anything themselves.
class CollectionSession
{
public:
    CollectionSession();
    ~CollectionSession();
    CollectionSession(const CollectionSession&) = delete;
    CollectionSession& operator=(const CollectionSession&) = delete;

    static const QString kNameInUse;
    static const QString kSubNameInUse;
    static const QString kNoParent;

    struct Outcome
    {
        enum class Kind
        {
            None, // nothing to show
            Information,
            Error
        };
        Kind kind = Kind::None;
        QString text;
        // The command did what it was asked; a text may still follow.
        bool done = false;
        // The name was refused as already in use: ask for another one.
        bool askAgain = false;
        // Another program changed the files meanwhile: what is shown must be read again.
        bool reload = false;

        static Outcome success() { return {Kind::None, {}, true, false}; }
        static Outcome error(const QString& text) { return {Kind::Error, text, false, false}; }
        static Outcome information(const QString& text) { return {Kind::Information, text, false, false}; }
        static Outcome cancelled() { return {}; }
    };

    // What opening reads: a file that cannot be read whole is kept aside by
    // the window, while the command line writes nothing beside it; a tree
    // left alone that way is never written back either.
    enum class Damage
    {
        KeepAside,
        LeaveAlone
    };

    // What a command changed, for whoever shows the collection.
    struct Change
    {
        // The folders were changed: the tree must be shown again.
        bool tree = false;
        // The edited folder's items changed: all of them, or only the one at row.
        bool items = false;
        int row = -1;
        // The files written.
        QStringList files;
        // The collection's files were replaced (a restore, or its undoing):
        // the session forgot what it had read, and everything is read again.
        bool collection = false;
    };
    using ChangeListener = std::function<void(const Change&)>;
    // Told of every change a command made, once it is made.
    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // Opens the collection whose directory is dataPath (ending with '/'),
    // with an empty tree until readTree. The history of the collection open
    // before is forgotten.
    void open(const QString& dataPath, Damage damage = Damage::KeepAside);
    // Reads the tree file; the errors to show, in order.
    QStringList readTree();
    // How many times the tree was read, to tell a view that shows an older one.
    int treeReads() const { return m_treeReads; }
    // Why the tree file was not read whole, naming the file even for a faulty
    // line, as a report of several files needs; empty when it was.
    const QString& treeFault() const { return m_treeFault; }

    const QString& dataPath() const { return m_dataPath; }
    const FolderTree& tree() const { return m_tree; }
    // The tree file could not be read whole: only the folders before the
    // faulty line are shown.
    bool treeDamaged() const { return !m_treeFault.isEmpty(); }
    // ...and its original could not be kept aside, or was left alone: the
    // tree is never written again, so every folder command is refused.
    bool treeLocked() const
    {
        return m_treeFile.locked() || (m_damage == Damage::LeaveAlone && treeDamaged());
    }
    // The status bar's word on the tree, empty when it was read whole.
    QString treeWarning() const;

    // Folder commands. parent -1 creates a top-level folder.
    Outcome checkNewFolderName(const QString& name, int parent) const;
    Outcome createFolder(const QString& name, int parent, int* index = nullptr);
    // The name as typed, the current one when the collector cancelled.
    Outcome renameFolder(int index, const QString& name);
    // Removes the folder's file and the folder with its sub-folders.
    Outcome deleteFolder(int index);
    // Moves index with its sub-folders before target (-1: before the first).
    Outcome moveFolder(int index, int target, int* moved);
    Outcome saveTree();

    // Folder item files.
    struct FolderItems
    {
        ItemList items;
        // Not read whole (or no file can bear its name): shown read-only and never written.
        bool damaged = false;
        QString error;
    };
    FolderItems readFolder(int index) const;
    // Makes the folder the one edited: its items are read into editedItems()
    // (the result holds none) and its later writes are checked against the
    // version read here. -1 edits no folder.
    FolderItems readFolderToEdit(int index);

    // The edited folder: its items in the order shown, changed only by the
    // commands below, each written at once as one step of the history.
    const ItemList& editedItems() const { return m_edit.items; }
    QString editedFolderName() const { return m_edit.name; }
    // Not read whole: read-only, never written.
    bool editedDamaged() const { return m_edit.damaged; }
    // Holds changes its file does not, as their writing failed.
    bool editedUnsaved() const;
    // Reorders the shown items without writing them: the file takes the
    // order with the next change written.
    void sortEdited(SortKey key, bool ascending);
    // The item editor's OK, for the editor and pelmora-cli alike: item goes in
    // the place of row (-1: it is added), the folder is sorted and written.
    Outcome storeItem(const ItemRecord& item, int row, SortKey key, bool ascending);
    // An in-place edit of one cell: column 0 the reference, c value c - 1.
    Outcome editCell(int row, int column, const QString& text);
    Outcome removeItems(QList<int> rows);
    // Copies or moves the rows to the end of another folder; the destination
    // is written first, and the edited folder only once it holds them.
    Outcome copyItems(QList<int> rows, int to);
    Outcome moveItems(QList<int> rows, int to);
    // Writes the changes whose writing failed.
    Outcome saveEdited();

    // The history of the open collection, latest step last: what Annuler and
    // Rétablir name ("la suppression de 3 éléments"), empty when there is none.
    static constexpr int kHistorySteps = 100;
    QString undoText() const;
    QString redoText() const;
    Outcome undo();
    Outcome redo();
    // Makes the commands and writes until endStep one step, named what;
    // dropStep instead forgets what they did, which is then final.
    void beginStep(const QString& what);
    void endStep();
    void dropStep();
    // A change written later (the web addresses, written at close) as one
    // step: apply(true) undoes it, apply(false) does it again.
    void recordStep(const QString& what, std::function<bool(bool undoing, QString* error)> apply);
    // Writes the file of a folder that has none yet (an import), through write;
    // undoing puts the file aside.
    Outcome writeNewFolderFile(int index, const std::function<bool(const QString&, QString*)>& write);
    // Rewrites a folder's items in place, edit changing them without adding
    // or removing any (a text it returns stops it, nothing written). A folder
    // without a file gets one.
    Outcome rewriteFolder(int index, const std::function<QString(ItemList&)>& edit);
    // Writes a list file of the collection that is not a folder's (fields,
    // column order, rules, to-buy list) as one step, named what; checked, a
    // file another program changed meanwhile is kept and the list written beside.
    Outcome saveList(const QString& path, const ItemList& records, const QString& what, bool checked = false);

    // Puts the collection's files back from a backup archive, all or nothing,
    // as one step: the files it replaces are kept aside for undoing it, unless
    // nothing will ever undo it (a command line ends with its command). Once
    // done, the tree and every list must be read again.
    Outcome restore(const Restorer& restorer, bool undoable = true);

    // Forgets every step, removing the files the steps kept aside: they are final.
    void clearHistory();
    // About the memory the history holds, in bytes.
    qint64 historyBytes() const;
    // Never over a file another program changed since it was read to edit or
    // written: the session's version is then kept beside it instead.
    Outcome writeFolder(int index, const ItemList& items) const;

    // The file of a folder; empty when its name can be no file name.
    QString folderFile(int index) const;
    // Another program put a new version of the file in place since this session
    // last read or wrote it (a file that is gone holds nothing to lose).
    bool changedOnDisk(const QString& path) const;
    // The tree as last read or written differs from the one in memory.
    bool treeUnsaved() const { return m_tree.folders() != m_treeSaved; }

    // The custom fields of the collection, read and kept in step with the
    // list's columns by the window's column manager.
    FieldDefinitionList& fields() { return m_fields; }
    const FieldDefinitionList& fields() const { return m_fields; }

    // The to-buy list of the collection; the errors to show, in order.
    QStringList readBuys(ItemList& entries);
    // Nothing is written, without a word, over a damaged list that could not be kept aside.
    Outcome saveBuys(const ItemList& entries, const QString& what = {});

private:
    friend class SessionStep;
    struct Edited
    {
        QString name;
        QString path;
        ItemList items;
        bool damaged = false;
        // The items of the file's version, which the changes below lead from.
        qsizetype fileSize = 0;
        // For each item shown, its place in the file or -1 when it came
        // since; empty while the items are the file's, in its order.
        QList<int> origin;
        // The items of the file gone since, by their place in it.
        QMap<int, ItemRecord> removed;
        // What the changes not yet written were.
        QString what;
    };

    void notify(const Change& change) const;
    // Forgets what was read of the collection, keeping its history.
    void forgetRead();
    void trackOrigin();
    // Records an edited item about to be replaced or removed.
    void dropEdited(int row);
    // Writes the edited folder and, once written, makes its changes one step.
    Outcome commitEdited(const QString& what, std::unique_ptr<SessionStep> step = {}, int row = -1);
    void pushStep(std::unique_ptr<SessionStep> step);
    // The file's version of a folder's items: the edited ones put back in the
    // file's order, or the file read whole.
    std::optional<ItemList> fileVersion(const QString& path, QString* error);
    // Writes items to path; the edited folder's take them (left empty) once written.
    bool writeVersion(const QString& path, ItemList& items, QString* error);
    void putBack(const QString& path, ItemList items);
    // A file a step created goes again when the step is undone.
    bool removeVersion(const QString& path, QString* error);
    bool writeTree(const QList<FolderTree::Folder>& folders, QString* error);
    // A name beside path that no reader takes for a collection file.
    QString asideName(const QString& path) const;
    Outcome appendItems(int to, const ItemList& items, std::unique_ptr<SessionStep>& step);
    // Undoes the last step done, or redoes the first undone.
    Outcome stepBack(bool undoing);
    Outcome refusedWhileLocked() const;
    // A folder command on a tree another program changed: the tree is read
    // again and the command refused, as the folders it named may have moved.
    std::optional<Outcome> treeChangedMeanwhile();
    void remember(const QString& path) const;
    // Writes through write to path, or beside it when another program changed it.
    Outcome writeChecked(const QString& path, const std::function<bool(const QString&, QString*)>& write) const;
    Outcome removeLeftover(const QString& name) const;
    // A file named like a new folder's is put aside as part of step.
    Outcome putLeftoverAside(const QString& name, SessionStep& step);
    Outcome renameItemFile(const QString& from, const QString& to, SessionStep& step);
    // Saves the tree changed from before, the change becoming the last part of step.
    Outcome commitTree(const QList<FolderTree::Folder>& before, std::unique_ptr<SessionStep> step,
                       const QString& renamedFrom = {}, const QString& renamedTo = {});
    // Renames a file, never over another one.
    bool moveFile(const QString& from, const QString& to) const;
    // The edited folder follows its folder's new name.
    void followRename(const QString& from, const QString& to);

    QString m_dataPath;
    Damage m_damage = Damage::KeepAside;
    FolderTree m_tree;
    GuardedFile m_treeFile;
    QString m_treeFault;
    int m_treeReads = 0;
    // The folders a damaged tree gave, to leave its file alone while they stand.
    QList<FolderTree::Folder> m_treeAsRead;
    // The folders as last read or written, to write nothing when they stand.
    QList<FolderTree::Folder> m_treeSaved;
    GuardedFile m_buysFile;
    mutable ItemList m_buysSaved;
    // Each file's stamp when its version held in memory was read or written.
    mutable QHash<QString, FileStamp> m_stamps;
    FieldDefinitionList m_fields;
    Edited m_edit;
    // Steps done before m_done, undone after it.
    std::vector<std::unique_ptr<SessionStep>> m_history;
    // The step that writes join until endStep.
    std::unique_ptr<SessionStep> m_open;
    size_t m_done = 0;
    ChangeListener m_listener;
};
