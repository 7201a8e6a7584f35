// The main window over a very large folder shown with ten display rules: what
// the collector waits for when he opens it, sorts it, scrolls through it,
// selects everything, opens the menus and deletes scattered items, and the
// memory it takes above the empty program all along.
//
//   make bench && build/bin/bench_bigfolder [items]

#include "benchsupport.h"

#include "common/largebuffers.h"
#include "common/ui/prompter.h"
#include "mainwindow/itemlistmodel.h"
#include "mainwindow/ui/tform1.h"
#include "rules/displayrules.h"
#include "store/installation.h"
#include "store/itemvalues.h"
#include "store/listfile.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench;

constexpr double kLimitMs = 200;
constexpr double kFrameMs = 16;

// Processor time against a fixed limit: unlike the elapsed time it does not
// grow when other work shares the machine.
void limit(const char* what, double ms, double limitMs = kLimitMs)
{
    target(what, ms, "(limit)", limitMs, 1);
}

// Forgets the peak so far: from here VmHWM is the peak of what follows.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Deletes without asking: the confirmation would wait for the collector.
class YesPrompter : public QtPrompter
{
public:
    Answer message(QWidget*, Kind, const QString&, Buttons) override { return Answer::Yes; }
};

// The floor of a re-sort, in the same program: the same items' keys, as
// byte strings of their own beside their row, put in order by
// std::stable_sort.
double keySortMs(const ItemList& items, int value)
{
    std::vector<std::pair<std::string, int>> keys;
    keys.reserve(items.size());
    for (const ItemRecord& item : items) {
        const QByteArrayView key = value < 0 ? item.caption() : item.value(value);
        keys.emplace_back(std::string(key.data(), key.size()), int(keys.size()));
    }
    return timeMs([&] {
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The folder and its TSV are written by a second process, so that the
    // memory they took does not count in the window's figures.
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        QCoreApplication app(argc, argv);
        const ItemList items = makeFolder(std::atoi(argv[3]));
        const QString data = QString::fromLocal8Bit(argv[2]);
        QString error;
        if (!ListFile::SaveToFile(items, data + "/Data/Grande.pmf", &error) ||
            !writeTsv(items, data + "/rows.tsv")) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    returnLargeBuffersToSystem(); // as the program's main does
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
        if (!tree.open(QIODevice::WriteOnly) || tree.write("Vide\r\nGrande\r\n") < 0)
            return 1;
    }
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--write"), home.path(), QString::number(count)}) != 0)
        return 1;
    QString error;
    DisplayRules rules;
    for (const DisplayRule& r : makeRules(true))
        rules.append(r);
    if (!rules.save(data, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double fileKb = QFileInfo(data + "Grande.pmf").size() / 1024.0;
    const double sortFloorMs = sortMs(home.path() + "/rows.tsv");
    Settings settings(installation.settingsFile());
    settings.setText(Keys::Tips, QStringLiteral("0"));
    // The list the whole height of a large screen, as a collector scrolls it.
    settings.setFlag(Keys::Photos, false);
    settings.sync(nullptr);

    YesPrompter prompter;
    Prompter::setInstance(&prompter);
    // The empty program: the window open on a folder without items.
    Tform1 window(installation);
    window.start();
    window.resize(1280, 1000);
    window.show();
    QCoreApplication::processEvents();
    malloc_trim(0);
    const qint64 emptyKb = statusKb("VmRSS");
    resetPeak();
    const double opened = timeMs([&] {
        window.selectFolder(1);
        QCoreApplication::processEvents();
    });
    std::printf("%d items, %.0f MB folder file, ten display rules\n", window.itemModel()->rowCount(),
                fileKb / 1024);
    target("open: read, sort and first paint", opened, "LC_ALL=C sort", sortFloorMs, 3);
    target("memory while opening, above the empty program", statusKb("VmHWM") - emptyKb, "the file", fileKb,
           1.5, "kB");
    std::printf("  held after opening: %lld kB\n", statusKb("VmRSS") - emptyKb);
    resetPeak();
    const std::pair<const char*, int> sorts[] = {
        {"Type1", ItemValue::Type},  {"Cte1", ItemValue::Cote},         {"Pays1", ItemValue::Pays},
        {"Anne1", ItemValue::Annee}, {"Quantit1", ItemValue::Quantite}, {"rfrence1", -1}};
    for (const auto& [key, value] : sorts) {
        QAction* sort = window.findChild<QAction*>(QString::fromLatin1(key));
        const double ms = timeMs([&] {
            sort->trigger();
            QCoreApplication::processEvents();
        });
        target(qPrintable(QStringLiteral("re-sort (%1)").arg(sort->text().remove(u'&'))), ms,
               "stable_sort of keys", keySortMs(window.itemModel()->items(), value), 3);
    }
    target("memory while sorting, above the empty program", statusKb("VmHWM") - emptyKb, "the file", fileKb,
           1.5, "kB");

    // Every frame asks the rules for each visible cell, the photo rule the disk.
    QTableView* view = window.listView();
    view->setFocus();
    QScrollBar* bar = view->verticalScrollBar();
    std::vector<double> frames;
    constexpr int kFrames = 2000;
    for (int i = 0; i <= kFrames; ++i) {
        frames.push_back(cpuTimeMs([&] {
            bar->setValue(int(qint64(bar->maximum()) * i / kFrames));
            view->viewport()->repaint();
        }));
    }
    std::printf("  scrolling: %d frames from top to bottom, median %.2f ms\n", kFrames + 1, median(frames));
    limit("slowest frame scrolling with ten rules", *std::max_element(frames.begin(), frames.end()),
          kFrameMs);

    // A key typed in the list with no item starting with it looks through every row.
    QApplication::setKeyboardInputInterval(0);
    view->setCurrentIndex(window.itemModel()->index(0, 1));
    std::vector<double> keys;
    for (int i = 0; i < 5; ++i)
        keys.push_back(cpuTimeMs([&] { view->keyboardSearch(QStringLiteral("#")); }));
    limit("a key typed in the list, no item starting with it", median(keys), kFrameMs);
    const QModelIndex top = window.itemModel()->index(0, 1);
    std::printf("  (the model's search alone: %.1f ms)\n",
                cpuTimeMs([&] { window.itemModel()->match(top, Qt::DisplayRole, "#"); }));
    std::printf("  (the same search over the decoded rows: %.1f ms)\n", cpuTimeMs([&] {
                    window.itemModel()->QAbstractTableModel::match(top, Qt::DisplayRole, "#");
                }));

    for (int i = qEnvironmentVariableIntValue("BENCH_SELECT_REPEAT"); i > 0; --i) {
        window.findChild<QAction*>(QStringLiteral("Slctionnertout1"))->trigger();
        QCoreApplication::processEvents();
        view->clearSelection();
        QCoreApplication::processEvents();
    }
    limit("select all", cpuTimeMs([&] {
              window.findChild<QAction*>(QStringLiteral("Slctionnertout1"))->trigger();
              QCoreApplication::processEvents();
          }));
    // Every menu of the bar, its sub-menus and the list's pop-up, as the
    // collector opens them.
    QList<QMenu*> menus;
    for (QAction* action : window.menuBar()->actions())
        if (action->menu())
            menus << action->menu() << action->menu()->findChildren<QMenu*>();
    if (QMenu* popup = window.findChild<QMenu*>(QStringLiteral("Lstpopmn")))
        menus << popup;
    // Each timed until it is painted, then closed.
    for (QMenu* m : std::as_const(menus)) {
        const double ms = cpuTimeMs([&] {
            m->popup(window.geometry().center());
            m->repaint();
            QCoreApplication::processEvents();
        });
        m->hide();
        QCoreApplication::processEvents();
        limit(qPrintable(
                  QStringLiteral("open the menu %1, everything selected")
                      .arg(m->title().remove(u'&').isEmpty() ? m->objectName() : m->title().remove(u'&'))),
              ms);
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
    resetPeak();
    // The command writes the folder after removing: time that write alone too.
    const double deleteMs = cpuTimeMs([&] {
        window.findChild<QAction*>(QStringLiteral("supprimer"))->trigger();
        QCoreApplication::processEvents();
    });
    target("memory while deleting and saving, above the empty program", statusKb("VmHWM") - emptyKb,
           "the file", fileKb, 1.5, "kB");
    // Written twice so that the timed write also replaces a large file, as the command's does.
    const auto save = [&] {
        QString ignored;
        ListFile::SaveToFile(window.itemModel()->items(), home.path() + "/copy.pmf", &ignored);
    };
    save();
    const double saveMs = cpuTimeMs(save);
    limit("delete 10 000 scattered items, without the save", deleteMs - saveMs);
    std::printf("  (the command %.0f ms, of which writing the %d items left %.0f ms)\n", deleteMs,
                window.itemModel()->rowCount(), saveMs);
    return window.itemModel()->rowCount() == before - 10000 ? 0 : 1;
}
