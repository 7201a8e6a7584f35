/*
 * Opens addresses and starts programs through the desktop. When either fails, the collector sees
 * an error box over the active window and false is returned. The failure text tells local files
 * apart from other addresses.
 */
#include "common/ui/desktopshell.h"

#include "common/ui/prompter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool DesktopShell::open(const QUrl& url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    Prompter::instance().error(QApplication::activeWindow(), failureText(url));
    return false;
}

bool DesktopShell::start(const QString& path)
{
    // The program itself, never a command line: its name cannot do more.
    if (QProcess::startDetached(path, {}, QFileInfo(path).absolutePath()))
        return true;
    Prompter::instance().error(
        QApplication::activeWindow(),
        QStringLiteral("Impossible de lancer \"%1\".").arg(QDir::toNativeSeparators(path)));
    return false;
}

QString DesktopShell::failureText(const QUrl& url)
{
    // A file address is shown as a native path; any other address is shown whole.
    if (url.isLocalFile())
        return QStringLiteral(
                   "Impossible d'ouvrir \"%1\" : aucun programme n'est associé à ce type de fichier.")
            .arg(QDir::toNativeSeparators(url.toLocalFile()));
    return QStringLiteral("Impossible d'ouvrir \"%1\" : aucun programme n'est associé à ce type d'adresse.")
        .arg(url.toString());
}
