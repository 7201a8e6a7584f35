#include "app/ui/singleinstance.h"
#include "app/ui/splashwindow.h"
#include "common/ui/translation.h"
#include "common/largebuffers.h"
#include "common/processlocale.h"
#include "common/ui/desktopshell.h"
#include "mainwindow/ui/tform1.h"
#include "store/installation.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[])
{
    returnLargeBuffersToSystem();
    QApplication app(argc, argv);
    ProcessLocale::apply();
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationVersion(QStringLiteral(PELMORA_VERSION));
    // Lets the desktop match the window with the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.example.pelmora.Pelmora"));
    // Installed, the icon theme has ours; from a build tree there is none.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pelmora")));
    installFrenchTranslation(app);
    DesktopShell desktop;
    Shell::setInstance(&desktop);

    const Installation installation = Installation::fromEnvironment();
    QDir().mkpath(installation.dir());
    // A second copy only brings the first to the front, before it shows or writes anything.
    SingleInstance single(installation.lockFile());
    if (!single.acquire()) {
        single.activateRunning();
        return 0;
    }

    SplashWindow splash;
    splash.show();
    app.processEvents();

    Tform1 window(installation);
    QObject::connect(&single, &SingleInstance::activationRequested, &window, &Tform1::bringToFront);
    window.start();
    splash.closeWhenShown(&window);
    return app.exec();
}
