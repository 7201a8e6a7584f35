#include "common/shell.h"

namespace {

// Without the windows there is no desktop to ask, and no one to tell.
class NoShell : public Shell
{
public:
    bool open(const QUrl&) override { return false; }
    bool start(const QString&) override { return false; }
};

NoShell noShell;
Shell* current = &noShell;

} // namespace

Shell& Shell::instance()
{
    return *current;
}

void Shell::setInstance(Shell* shell)
{
    current = shell ? shell : &noShell;
}
