// Loading and sorting a large folder: the time the collector waits when he
// opens it, and what it costs in memory against the size of its file.
//
//   make bench && build/bin/bench_listsort [items]

#include "store/codec.h"
#include "store/itemsorter.h"
#include "store/listfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchsupport.h"

namespace {

using namespace bench;

// Seven runs per figure, and the median is kept.
constexpr int kRuns = 7;

// Only the Loaded status counts as success; any other status prints the error and returns false.
bool load(ItemList& items, const QString& path)
{
    QString error;
    if (ListFile::LoadFromFile(items, path, &error) == ListFile::LoadStatus::Loaded)
        return true;
    std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
    return false;
}

// Each run sorts a fresh copy of the loaded list, so every sort starts from the file's order
// rather than from the previous run's result.
double medianSort(const ItemList& loaded, SortKey key, bool ascending)
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        ItemList copy = loaded;
        // Under Qt's copy-on-write the copy still shares its data; detaching here keeps that copy
        // out of the timed sort.
        copy.detach();
        ms.push_back(timeMs([&] { ItemSorter::sort(copy, key, ascending); }));
    }
    return median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    // The folder is written by a second process, so that the memory it took
    // does not count in the figures of the load.
    if (args.value(1) == QLatin1String("--write")) {
        // The child's branch: argument 2 is the path to write and argument 3 the item count.
        QString error;
        if (!ListFile::SaveToFile(makeFolder(args.value(3).toInt()), args.value(2), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    // With no argument, 100000 items are used; an argument that is not a number gives 0.
    const int count = args.size() > 1 ? args.value(1).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.pmf"));
    QElapsedTimer writing;
    writing.start();
    // execute runs this same program with --write and waits for it; a failure to start, a crash or
    // a nonzero exit all return nonzero here.
    if (QProcess::execute(app.applicationFilePath(),
                          {QStringLiteral("--write"), path, QString::number(count)}) != 0)
        return 1;
    // This time includes starting the second process, not only the write.
    const double writeMs = writing.elapsed();
    const qint64 fileKb = QFileInfo(path).size() / 1024;

    // Taken before the first load, so the memory held and the peak are measured against what the
    // process had before the list existed.
    const qint64 rssBefore = statusKb("VmRSS");
    const long faultsBefore = minorFaults();
    ItemList items;
    // The first load and sort are timed on their own: they fill memory the process has not touched
    // yet, so they pay the page faults counted below.
    const double firstLoadMs = timeMs([&] { load(items, path); });
    const double firstSortMs = timeMs([&] { ItemSorter::sort(items, SortKey::Reference, true); });
    const double firstMs = firstLoadMs + firstSortMs;
    // A list of the wrong size ends the benchmark with 1 before any figure is printed.
    if (items.size() != count)
        return 1;
    const long firstFaults = minorFaults() - faultsBefore;
    // VmHWM is the process's peak resident size so far, which here is reached during the first
    // load and sort.
    const qint64 peak = statusKb("VmHWM");
    const qint64 rssAfter = statusKb("VmRSS");

    std::vector<double> loadMs, openMs;
    // Each run loads into a new list that is freed at the end of its iteration, so the runs do not
    // pile up memory.
    for (int run = 0; run < kRuns; ++run) {
        ItemList again;
        loadMs.push_back(timeMs([&] { load(again, path); }));
    }
    for (int run = 0; run < kRuns; ++run) {
        ItemList again;
        openMs.push_back(timeMs([&] {
            load(again, path);
            ItemSorter::sort(again, SortKey::Reference, true);
        }));
    }
    // A single loaded list is kept as the starting point for every sort timed by medianSort.
    ItemList loaded;
    load(loaded, path);

    std::printf("Folder: %d items of 19 values, file %lld kB (written in %.0f ms by a second process)\n",
                count, fileKb, writeMs);
    std::printf("Median of %d runs:\n", kRuns);
    std::printf("  load                      %8.1f ms\n", median(loadMs));
    std::printf("  sort by reference         %8.1f ms\n", medianSort(loaded, SortKey::Reference, true));
    std::printf("  sort by Type, ascending   %8.1f ms\n", medianSort(loaded, SortKey::Type, true));
    std::printf("  sort by Type, descending  %8.1f ms\n", medianSort(loaded, SortKey::Type, false));
    std::printf("  load + sort by reference  %8.1f ms\n", median(openMs));
    std::printf("  first load + sort, in fresh memory: %.1f ms = %.1f + %.1f, %ld page faults\n", firstMs,
                firstLoadMs, firstSortMs, firstFaults);
    std::printf(
        "Memory: VmRSS %lld kB before loading, VmHWM %lld kB and VmRSS %lld kB after the first load + sort\n",
        rssBefore, peak, rssAfter);
    // For example, 30000 kB held against a 20000 kB file prints 1.50 times the file.
    std::printf("  held %lld kB = %.2f x the file\n", rssAfter - rssBefore,
                double(rssAfter - rssBefore) / fileKb);
    target("memory loading and sorting the list alone", double(peak - rssBefore), "the file", double(fileKb),
           1.5, "kB");
    return 0;
}
