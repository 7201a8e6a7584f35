#pragma once

#include <QUrl>

// The desktop's "open" action for files, web addresses and mail addresses.
// Nothing is ever run through a command line built from a text.
class Shell
{
public:
    virtual ~Shell() = default;
    // False when nothing could open url.
    virtual bool open(const QUrl& url) = 0;
    // Runs the program at path, with no arguments; false when it could not start.
    virtual bool start(const QString& path) = 0;

    static Shell& instance();
    // Does not take ownership. The program sets the desktop's shell at start;
    // nullptr restores the default, which opens nothing.
    static void setInstance(Shell* shell);
};
