#pragma once

#include <QString>

// The files the program reads at run time but never writes: the viewer stub
// and the help pages. They sit beside the program in a build tree; once
// installed, the stub is in lib/pelmora and the help in share/pelmora.
class ProgramFiles
{
public:
    // name beside the program in programDir, else in ../lib/pelmora, else in
    // ../share/pelmora; the path beside the program when none exists, for the
    // message.
    static QString locate(const QString& programDir, const QString& name);
    // The same for the running program.
    static QString locate(const QString& name);
};
