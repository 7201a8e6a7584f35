#pragma once

#include "common/shell.h"

// The program's shell: the desktop's "open" action. When the desktop has no
// program for a file or an address, the collector is told so here, whoever
// asked for it.
class DesktopShell : public Shell
{
public:
    bool open(const QUrl& url) override;
    bool start(const QString& path) override;

    // The message shown when nothing could open url.
    static QString failureText(const QUrl& url);
};
