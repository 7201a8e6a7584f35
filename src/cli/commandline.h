#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// pelmora-cli, kept apart from the process so that tests can drive it with
// string streams.
namespace CliCommands {

enum ExitCode
{
    Success = 0,
    Failure = 1,
    UsageError = 2,
};

// arguments come without the program name. The installation is the one of the
// environment unless --home names another; the collection is the start-up
// one unless --collection names another. Returns the exit code.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

QString usage();

// Whether the command line may name a command that lays out text on pages,
// which needs the fonts of a GUI application.
bool paints(const QStringList& arguments);

} // namespace CliCommands
