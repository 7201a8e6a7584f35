#pragma once

#include "store/filestamp.h"
#include "store/foldertree.h"
#include "store/itemchange.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One step of a collection's history: what a command changed, in parts done
// in order and undone in reverse, holding only what changed.
class SessionStep
{
public:
    explicit SessionStep(QString what) : what(std::move(what)) {}

    struct Part
    {
        enum class Kind
        {
            // A folder item file went from one version to another.
            Items,
            // The folders went from one tree to another.
            Tree,
            // A file was renamed, or put aside under a name no reader takes.
            Move,
            // A small file went from one content to another, both kept whole.
            Bytes,
            // Something the window holds until it closes, undone by apply.
            Memory
        };
        Kind kind = Kind::Items;
        QString path;
        ItemChange change;
        // There was no item file before: undoing removes it again.
        bool created = false;
        QList<FolderTree::Folder> before;
        QList<FolderTree::Folder> after;
        // A folder renamed by the tree change, by its names before and after.
        QString renamedFrom;
        QString renamedTo;
        QString from;
        QString to;
        bool aside = false;
        // ...or from is the aside: a file the step made, kept aside while undone.
        bool asideFrom = false;
        // No value: there was no file.
        std::optional<QByteArray> bytesBefore;
        std::optional<QByteArray> bytesAfter;
        std::function<bool(bool undoing, QString* error)> apply;
    };

    // What Annuler and Rétablir name: "la suppression de 3 éléments".
    QString what;
    std::vector<Part> parts;
    // Every file the step touched, as its doing or undoing last left it: a
    // file found otherwise was changed since, and is never written over.
    QHash<QString, FileStamp> left;
    bool done = true;
    // The step replaced the collection's files (a restore): doing or undoing
    // it makes everything read again.
    bool collection = false;

    // Notes how the files touched are now.
    void stampFiles();
    // The names under which the step keeps files aside, whether it is done or not.
    QStringList asideFiles() const;
    // The files kept aside go for good: the step is final, or forgotten.
    void dropAsideFiles() const;
};
