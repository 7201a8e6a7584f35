#pragma once

#include <QList>
#include <QString>

#include <functional>

// A file a restore put in place, and where the file it replaced was kept for
// undoing it (empty: there was none, or it could not be kept).
struct RestoredFile
{
    QString target;
    QString kept;
    bool replaced = false;
};

// Where to keep a file the restore replaces; empty drops it.
using KeepReplaced = std::function<QString(const QString& target)>;
// Runs a restore: keeps each replaced file where keep says (none without keep),
// lists what it put in place, and says why it failed in French.
using Restorer = std::function<bool(const KeepReplaced& keep, QList<RestoredFile>* restored, QString* error)>;
