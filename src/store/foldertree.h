#pragma once

#include "store/listfile.h"

#include <QList>
#include <QString>

// The folders of a collection, kept as their depth-first pre-order with the
// depth of each: the order of the tree file and of the folder drop-down.
// An index is the absolute folder index of that order.
class FolderTree
{
public:
    struct Folder
    {
        QString name;
        int depth = 0;
        bool operator==(const Folder&) const = default;
    };

    int count() const { return int(m_folders.size()); }
    bool isEmpty() const { return m_folders.isEmpty(); }
    const Folder& at(int index) const { return m_folders[index]; }
    const QList<Folder>& folders() const { return m_folders; }
    QStringList names() const;
    void clear() { m_folders.clear(); }
    void setFolders(QList<Folder> folders) { m_folders = std::move(folders); }

    int parentOf(int index) const;          // -1 for a top-level folder
    int subtreeEnd(int index) const;        // one past its last descendant
    QList<int> childrenOf(int index) const; // -1 gives the top-level folders
    bool hasChildren(int index) const { return subtreeEnd(index) > index + 1; }

    int appendTopLevel(const QString& name);
    int appendChild(int parent, const QString& name);
    void rename(int index, const QString& name) { m_folders[index].name = name; }
    void removeSubtree(int index);
    // Moves index and its sub-folders to just before target, as its sibling;
    // target -1 means before the first folder. Returns the folder's new index;
    // a move before itself or one of its own sub-folders changes nothing.
    int moveBefore(int index, int target);

    // The folder bearing name, letters A to Z compared without regard to case.
    int indexOfName(QStringView name) const;
    bool nameInUse(QStringView name) const { return indexOfName(name) >= 0; }

    // The tree file: one line per folder, its depth in TABs, CR LF.
    QByteArray toFileBytes() const;
    // Empties the tree and rebuilds it; a line too deep for its place stops the
    // reading with its error, keeping the folders read before.
    bool parse(QByteArrayView bytes, QString* error);

    bool save(const QString& path, QString* error) const;
    ListFile::LoadStatus load(const QString& path, QString* error);

private:
    QList<Folder> m_folders;
};
