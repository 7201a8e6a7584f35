#pragma once

#include <QUrl>

// The desktop's "open" action for files, web addresses and mail addresses.
// Nothing is ever run through a command line built from a text.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool open(const QUrl& url) = 0;

    static Shell& instance();
    // Does not take ownership; nullptr restores the desktop's own.
    static void setInstance(Shell* shell);
};
