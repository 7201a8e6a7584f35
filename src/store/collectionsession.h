#pragma once

#include "rules/displayrules.h"
#include "store/fielddefinitions.h"
#include "store/foldertree.h"
#include "store/filestamp.h"
#include "store/guardedfile.h"
#include "store/itemrecord.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The open collection: its directory, its folder tree and its to-buy list,
// and every command that changes their files. The main window and
// pelmora-cli both work through it, so each rule and message exists once.
// Commands return what to show; they never show anything themselves.
class CollectionSession
{
public:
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

    // Opens the collection whose directory is dataPath (ending with '/'),
    // with an empty tree until readTree.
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
    // The same, for the folder the caller shows and changes: its later writes
    // are checked against the version read here.
    FolderItems readFolderToEdit(int index);
    // Never over a file another program changed since it was read to edit or
    // written: the session's version is then kept beside it instead.
    Outcome writeFolder(int index, const ItemList& items) const;
    // Appends copies to another folder's file, which must be read whole first.
    Outcome appendToFolder(int index, const ItemList& items) const;
    // Moves items from one folder to another: the destination is written
    // first, and the source, left with kept, only once it holds them.
    Outcome moveItems(int from, const ItemList& kept, int to, const ItemList& moved) const;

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

    // The display rules of the collection, read by readRules; a file that
    // cannot be read leaves them empty and is never replaced unasked.
    DisplayRules& rules() { return m_rules; }
    const DisplayRules& rules() const { return m_rules; }
    QStringList readRules();

    // The to-buy list of the collection; the errors to show, in order.
    QStringList readBuys(ItemList& entries);
    // Nothing is written, without a word, over a damaged list that could not be kept aside.
    Outcome saveBuys(const ItemList& entries) const;

private:
    Outcome refusedWhileLocked() const;
    // A folder command on a tree another program changed: the tree is read
    // again and the command refused, as the folders it named may have moved.
    std::optional<Outcome> treeChangedMeanwhile();
    void remember(const QString& path) const;
    // Writes through write to path, or beside it when another program changed it.
    Outcome writeChecked(const QString& path, const std::function<bool(const QString&, QString*)>& write) const;
    Outcome removeLeftover(const QString& name) const;
    Outcome renameItemFile(const QString& from, const QString& to) const;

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
    DisplayRules m_rules;
    FieldDefinitionList m_fields;
};
