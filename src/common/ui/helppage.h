#pragma once

#include "common/programfiles.h"
#include "common/shell.h"
#include "common/ui/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Shows the help page name ("help/index.html") in the desktop's browser; a
// page that is not where the program looks for it is named in a message.
inline void openHelpPage(QWidget* parent, const QString& name)
{
    const QString page = ProgramFiles::locate(name);
    // The shell says itself when no program shows the page.
    if (QFileInfo::exists(page))
        Shell::instance().open(QUrl::fromLocalFile(page));
    else
        Prompter::instance().error(
            parent,
            QStringLiteral("Impossible d'ouvrir la page d'aide \"%1\".").arg(QDir::toNativeSeparators(page)));
}
