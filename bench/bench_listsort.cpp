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

namespace {

constexpr int kRuns = 7;

QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

template <typename T> const T& pick(QRandomGenerator& random, const std::vector<T>& from)
{
    return from[random.bounded(int(from.size()))];
}

ItemList makeFolder(int count)
{
    QRandomGenerator random(20240611);
    const std::vector<QByteArray> types{
        cp("5 francs Semeuse argent"),     cp("10 centimes Marianne"),
        cp("1 franc Semeuse nickel"),      cp("2 francs Morlon"),
        cp("20 francs Napoléon III or"),   cp("1 euro"),
        cp("2 euros commémorative"),       cp("50 centimes Cérès"),
        cp("10 francs Hercule"),           cp("Timbre Marianne de Gandon"),
        cp("Billet 100 francs Delacroix"), cp("Médaille Exposition universelle"),
        cp("5 centimes Dupuis"),           cp("25 centimes Lindauer"),
        cp("100 francs Panthéon"),         cp("Jeton de Nécessité"),
        cp("1/2 franc Semeuse"),           cp("Carte postale Tour Eiffel")};
    const std::vector<QByteArray> etats{"B", "TB", "TTB", "SUP", "SPL", "FDC", "Neuf", cp("Oblitéré")};
    const std::vector<QByteArray> countries{
        "France", "Belgique", "Suisse",      cp("Égypte"), cp("Pérou"), cp("Côte d'Ivoire"), "Allemagne",
        "Italie", "Espagne",  "Royaume-Uni", cp("Québec"), "Monaco",    cp("Sénégal"),       "Maroc"};
    const std::vector<QByteArray> remarks{
        cp("Achetée à la bourse de Saint-Étienne"), cp("Héritage de mon grand-père"),
        cp("Rayure au revers\r\nà faire expertiser"), cp("Échangée contre deux 10 francs")};
    const QByteArray euro = cp(" €");

    ItemList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) {
        QList<QByteArray> v(19);
        v[0] = pick(random, types);
        v[1] = random.bounded(20) ? QByteArray::number(1850 + random.bounded(174)) : QByteArray();
        v[2] = pick(random, etats);
        v[3] = pick(random, countries);
        if (random.bounded(10))
            v[4] = QByteArray::number(random.bounded(2000)) + ',' + QByteArray::number(random.bounded(100)) +
                   euro;
        v[5] = QByteArray::number(1 + random.bounded(12));
        if (random.bounded(100) < 30)
            v[6] = cp("C:\\Photos\\pièce") + QByteArray::number(i) + ".jpg|" + cp("C:\\Photos\\pièce") +
                   QByteArray::number(i) + "-revers.jpg";
        if (random.bounded(100) < 20)
            v[7] = pick(random, remarks);
        if (random.bounded(100) < 10) {
            v[8] = "Atelier " + QByteArray(1, char('A' + random.bounded(6)));
            v[9] = QByteArray::number(1 + random.bounded(28)) + "/0" +
                   QByteArray::number(1 + random.bounded(9)) + "/20" +
                   QByteArray::number(10 + random.bounded(14));
            v[10] = QByteArray::number(random.bounded(50)) + euro;
        }
        items.append(
            ItemRecord(i < 1000 ? QByteArray::number(i).rightJustified(3, '0') : QByteArray::number(i), v));
    }
    // The file keeps the order of the last sort; any key but the reference
    // leaves the references shuffled.
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    return items;
}

// A value of /proc/self/status in kB, or -1.
qint64 statusKb(const char* name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Pages the process touched for the first time: each costs a trip to the
// kernel, and in a virtual machine much more than on bare hardware.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double timeMs(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

bool load(ItemList& items, const QString& path)
{
    QString error;
    if (ListFile::LoadFromFile(items, path, &error) == ListFile::LoadStatus::Loaded)
        return true;
    std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
    return false;
}

double medianSort(const ItemList& loaded, SortKey key, bool ascending)
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        ItemList copy = loaded;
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
        QString error;
        if (!ListFile::SaveToFile(makeFolder(args.value(3).toInt()), args.value(2), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    const int count = args.size() > 1 ? args.value(1).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.pmf"));
    QElapsedTimer writing;
    writing.start();
    if (QProcess::execute(app.applicationFilePath(),
                          {QStringLiteral("--write"), path, QString::number(count)}) != 0)
        return 1;
    const double writeMs = writing.elapsed();
    const qint64 fileKb = QFileInfo(path).size() / 1024;

    const qint64 rssBefore = statusKb("VmRSS");
    const long faultsBefore = minorFaults();
    ItemList items;
    const double firstLoadMs = timeMs([&] { load(items, path); });
    const double firstSortMs = timeMs([&] { ItemSorter::sort(items, SortKey::Reference, true); });
    const double firstMs = firstLoadMs + firstSortMs;
    if (items.size() != count)
        return 1;
    const long firstFaults = minorFaults() - faultsBefore;
    const qint64 peak = statusKb("VmHWM");
    const qint64 rssAfter = statusKb("VmRSS");

    std::vector<double> loadMs, openMs;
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
    ItemList loaded;
    load(loaded, path);

    std::printf("Folder: %d items of 19 values, file %lld kB (written in %.0f ms by a second process)\n",
                count, fileKb, writeMs);
    std::printf("Median of %d runs:\n", kRuns);
    std::printf("  load                      %8.1f ms\n", median(loadMs));
    std::printf("  sort by reference         %8.1f ms\n", medianSort(loaded, SortKey::Reference, true));
    std::printf("  sort by Type, ascending   %8.1f ms\n", medianSort(loaded, SortKey::Type, true));
    std::printf("  sort by Type, descending  %8.1f ms\n", medianSort(loaded, SortKey::Type, false));
    std::printf("  load + sort by reference  %8.1f ms (goal < 500 ms)\n", median(openMs));
    std::printf("  first load + sort, in fresh memory: %.1f ms = %.1f + %.1f, %ld page faults\n", firstMs,
                firstLoadMs, firstSortMs, firstFaults);
    std::printf(
        "Memory: VmRSS %lld kB before loading, VmHWM %lld kB and VmRSS %lld kB after the first load + sort\n",
        rssBefore, peak, rssAfter);
    std::printf("  peak added %lld kB = %.2f x the file, held %lld kB = %.2f x the file (goal < 3 x)\n",
                peak - rssBefore, double(peak - rssBefore) / fileKb, rssAfter - rssBefore,
                double(rssAfter - rssBefore) / fileKb);
    return 0;
}
