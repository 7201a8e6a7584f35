#pragma once

#include "cli/commandline.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// pelmora-cli run in the test process, its two streams kept as text.
struct CliResult
{
    int code = -1;
    QString out;
    QString err;
};

inline CliResult runCli(const QStringList& args)
{
    CliResult r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = CliCommands::run(args, out, err);
    out.flush();
    err.flush();
    return r;
}
