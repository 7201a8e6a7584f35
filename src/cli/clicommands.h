#pragma once

#include "itemsorter.h"

#include <QString>
#include <QStringList>

#include <optional>

class Installation;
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
// environment unless --home names another.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

// What --sort, --asc and --desc asked for; what they leave unset comes from
// the settings of the installation, which are never written.
struct SortChoice
{
    std::optional<SortKey> key;
    std::optional<bool> ascending;
};

int folders(const Installation& installation, QTextStream& out, QTextStream& err);
// In the order the main window shows the folder in, unless sort overrides it.
int items(const Installation& installation, const QString& folder, const SortChoice& sort, QTextStream& out,
          QTextStream& err);
// The custom fields of the collection, one a line: title, kind and width.
int fields(const Installation& installation, QTextStream& out, QTextStream& err);
// An empty parent creates a top-level folder.
int makeFolder(const Installation& installation, const QString& name, const QString& parent, QTextStream& out,
               QTextStream& err);
int check(const Installation& installation, QTextStream& out, QTextStream& err);

QString usage();

} // namespace CliCommands
