#pragma once

#include "store/installation.h"
#include "store/itemsorter.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// The commands of pelmora-cli, kept apart from the process so that tests can
// drive them with string streams. Each returns the exit code of the process.
namespace CliCommands {

enum ExitCode
{
    Success = 0,
    Failure = 1,
    UsageError = 2,
};

// arguments come without the program name. The installation is the one of the
// environment unless --home names another; the collection is the start-up
// one unless --collection names another.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The collection a command works on.
struct Target
{
    Installation installation;
    QStringList collections;
    // Its number in the collection list; its name can name a directory.
    int collection = 0;

    // Created with its parents only when create is true: reading commands
    // leave the disk as they found it.
    QString directory(bool create) const;
};

// What --sort, --asc and --desc asked for; what they leave unset comes from
// the settings of the installation, which are never written.
struct SortChoice
{
    std::optional<SortKey> key;
    std::optional<bool> ascending;
};

int folders(const Target& target, QTextStream& out, QTextStream& err);
// In the order the main window shows the folder in, unless sort overrides it.
int items(const Target& target, const QString& folder, const SortChoice& sort, QTextStream& out,
          QTextStream& err);
// The custom fields of the collection, one a line: title, kind and width.
int fields(const Target& target, QTextStream& out, QTextStream& err);
// An empty parent creates a top-level folder.
int makeFolder(const Target& target, const QString& name, const QString& parent, QTextStream& out,
               QTextStream& err);
int check(const Target& target, QTextStream& out, QTextStream& err);
// The collections in list order, the start-up one marked with "* ".
int collections(const Installation& installation, QTextStream& out, QTextStream& err);

// What add was given, as typed; what is unset keeps the value a fresh item
// editor starts with.
struct ItemOptions
{
    std::optional<int> reference;
    std::optional<QString> type;
    std::optional<QString> annee;
    std::optional<QString> etat;
    std::optional<QString> pays;
    std::optional<QString> cote;
    std::optional<QString> quant;
    std::optional<QString> image;
    std::optional<QString> image2;
    // Line feeds or CR LF; stored as CR LF.
    std::optional<QString> remarques;
    // Custom field number, from 1, to its value as typed.
    QMap<int, QString> fields;
};

// Appends the item the item editor's OK would append to the folder, then
// sorts and writes the folder file; refused whole when anything is wrong.
int add(const Target& target, const QString& folder, const ItemOptions& options, QTextStream& out,
        QTextStream& err);

QString usage();

} // namespace CliCommands
