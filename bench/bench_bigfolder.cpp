// The main window over a very large folder: what the collector waits for when
// he selects everything, opens the menus and deletes scattered items.
//
//   make bench && build/bin/bench_bigfolder [items]

#include "benchsupport.h"

#include "common/ui/prompter.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/tform1.h"
#include "store/installation.h"
#include "store/listfile.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace bench;

constexpr double kTargetMs = 200;

void report(const char* what, double ms)
{
    std::printf("%-48s %9.1f ms   target %6.0f ms   ratio %5.2f   (processor time)\n", what, ms, kTargetMs,
                ms / kTargetMs);
    std::fflush(stdout);
}

// Deletes without asking: the confirmation would wait for the collector.
class YesPrompter : public QtPrompter
{
public:
    Answer message(QWidget*, Kind, const QString&, Buttons) override { return Answer::Yes; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;

    // In memory when the machine allows it: the disk's write-back lands on
    // whichever step runs when it starts, which would blur every figure.
    QTemporaryDir home(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/bench_bigfolder-XXXXXX")
                                                 : QDir::tempPath() + "/bench_bigfolder-XXXXXX");
    const Installation installation(home.path());
    QDir().mkpath(installation.dataRoot());
    const QString data = installation.dataRoot() + "/";
    {
        QFile tree(data + "Dossiers.pmd");
        if (!tree.open(QIODevice::WriteOnly) || tree.write("Grande\r\n") < 0)
            return 1;
    }
    QString error;
    if (!ListFile::SaveToFile(makeFolder(count), data + "Grande.pmf", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Settings settings(installation.settingsFile());
    settings.setText(Keys::Tips, QStringLiteral("0"));
    settings.sync(nullptr);

    YesPrompter prompter;
    Prompter::setInstance(&prompter);
    Tform1 window(installation);
    const double opened = cpuTimeMs([&] {
        window.start();
        window.show();
        QCoreApplication::processEvents();
    });
    std::printf("%d items, opening and first paint %.0f ms (not a target here)\n",
                window.itemModel()->rowCount(), opened);

    QTableView* view = window.listView();
    view->setFocus();
    for (int i = qEnvironmentVariableIntValue("BENCH_SELECT_REPEAT"); i > 0; --i) {
        window.findChild<QAction*>(QStringLiteral("Slctionnertout1"))->trigger();
        QCoreApplication::processEvents();
        view->clearSelection();
        QCoreApplication::processEvents();
    }
    report("select all", cpuTimeMs([&] {
               window.findChild<QAction*>(QStringLiteral("Slctionnertout1"))->trigger();
               QCoreApplication::processEvents();
           }));
    for (const char* menu : {"El", "Lstpopmn", "Fichier", "Affichage"}) {
        QMenu* m = window.findChild<QMenu*>(QString::fromLatin1(menu));
        if (!m)
            continue;
        report(qPrintable(QStringLiteral("open the menu %1, everything selected").arg(menu)),
               cpuTimeMs([&] { emit m->aboutToShow(); }));
    }

    // Ten thousand scattered items, as Ctrl+clicks leave them: one range each.
    view->clearSelection();
    QItemSelection scattered;
    for (int row = 50; row < window.itemModel()->rowCount() && scattered.size() < 10000; row += 97)
        scattered.select(window.itemModel()->index(row, 0),
                         window.itemModel()->index(row, window.itemModel()->columnCount() - 1));
    view->selectionModel()->select(scattered, QItemSelectionModel::Select);
    QCoreApplication::processEvents();
    const int before = window.itemModel()->rowCount();
    // The command writes the folder after removing: time that write alone too.
    const double deleteMs = cpuTimeMs([&] {
        window.findChild<QAction*>(QStringLiteral("supprimer"))->trigger();
        QCoreApplication::processEvents();
    });
    // Written twice so that the timed write also replaces a large file, as the command's does.
    const auto save = [&] {
        QString ignored;
        ListFile::SaveToFile(window.itemModel()->items(), home.path() + "/copy.pmf", &ignored);
    };
    save();
    const double saveMs = cpuTimeMs(save);
    report("delete 10 000 scattered items, without the save", deleteMs - saveMs);
    std::printf("  (the command %.0f ms, of which writing the %d items left %.0f ms)\n", deleteMs,
                window.itemModel()->rowCount(), saveMs);
    return window.itemModel()->rowCount() == before - 10000 ? 0 : 1;
}
