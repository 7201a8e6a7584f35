#include "common/shell.h"

#include <QDesktopServices>

namespace {

class DesktopShell : public Shell
{
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

DesktopShell desktopShell;
Shell* current = &desktopShell;

} // namespace

Shell& Shell::instance()
{
    return *current;
}

void Shell::setInstance(Shell* shell)
{
    current = shell ? shell : &desktopShell;
}
