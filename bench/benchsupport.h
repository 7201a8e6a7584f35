#pragma once

// What every benchmark shares: a realistic folder of coins, notes and stamps
// (19 values, about 250 bytes an item) and the timing and memory helpers.

#include "rules/displayrules.h"
#include "store/codec.h"
#include "store/itemrecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace bench {

inline QByteArray cp(const char* utf8)
{
    return Cp1252::encode(QString::fromUtf8(utf8));
}

template <typename T> const T& pick(QRandomGenerator& random, const std::vector<T>& from)
{
    return from[random.bounded(int(from.size()))];
}

inline ItemList makeFolder(int count)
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

inline DisplayRule rule(int condition, int action, const char* value, const char* colour)
{
    DisplayRule r;
    r.name = QStringLiteral("R");
    r.condition = QString::number(condition);
    r.action = QString::number(action);
    r.value = QString::fromUtf8(value);
    r.colour = QString::fromUtf8(colour);
    return r;
}

// Ten rules touching every kind of field; the last one looks for photos on disk or not.
inline QList<DisplayRule> makeRules(bool photos)
{
    return {
        rule(3, 0, "france", "clRed"),  rule(1, 1, "500", "$006FFFFF"),
        rule(0, 2, "1 euro", "clBlue"), rule(4, 0, "fdc", "clGreen"),
        rule(12, 4, "2", "clRed"),      rule(10, 1, "2000", "clSilver"),
        rule(13, 5, "10", "clRed"),     rule(2, 0, "5", "clMaroon"),
        rule(9, 3, "1900", "clRed"),    photos ? rule(6, 2, "", "clRed") : rule(11, 0, "Belgique", "clTeal")};
}

// A value of /proc/self/status in kB, or -1.
inline qint64 statusKb(const char* name)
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
inline long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

inline double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

inline double timeMs(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

// Processor time of the whole process, user and system, in ms: unlike the
// elapsed time it does not grow when other work shares the machine.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The median elapsed ms of runs of step.
inline double medianMs(int runs, const std::function<void()>& step)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run)
        ms.push_back(timeMs(step));
    return median(ms);
}

// The floor of writing a file: as many bytes, ready made, through the same
// kind of file as the program's saves; the median of runs, -1 when it failed.
inline double savedBytesMs(const QString& path, qint64 size, int runs)
{
    const QByteArray bytes(size, 'x');
    bool ok = true;
    const double ms = medianMs(runs, [&] {
        QSaveFile file(path);
        ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == size && file.commit();
    });
    return ok ? ms : -1;
}

inline double cpuTimeMs(const std::function<void()>& step)
{
    const double start = cpuMs();
    step();
    return cpuMs() - start;
}

// The one line per target that make bench gathers: the figure, the floor it
// is held against (measured in the same run, or a fixed limit) and the ratio.
inline void target(const char* what, double figure, const char* floorName, double floor, double goal,
                   const char* unit = "ms")
{
    const double ratio = figure / floor;
    std::printf("target  %-58s %9.1f %s  floor %9.1f %s %-18s ratio %5.2f (goal <= %.1f) %s\n", what, figure,
                unit, floor, unit, floorName, ratio, goal, ratio <= goal ? "ok" : "MISSED");
    std::fflush(stdout);
}

// Median elapsed ms of a program run with its output thrown away; -1 when it failed.
inline double runMs(const QString& program, const QStringList& args,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int runs = 5)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                         p.readAllStandardError().constData());
            return -1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

// The same rows as TSV, one line an item, for sort to read.
inline bool writeTsv(const ItemList& items, const QString& path)
{
    QFile tsv(path);
    if (!tsv.open(QIODevice::WriteOnly))
        return false;
    for (const ItemRecord& r : items) {
        QByteArray line = r.caption().toByteArray();
        for (int v = 0; v < r.valueCount(); ++v)
            line += '\t' + r.value(v).toByteArray().replace('\r', ' ').replace('\n', ' ');
        if (tsv.write(line + '\n') < 0)
            return false;
    }
    return tsv.flush();
}

// LC_ALL=C sort of a TSV file: the floor of reading and ordering the same rows.
inline double sortMs(const QString& tsvPath)
{
    QProcessEnvironment c = QProcessEnvironment::systemEnvironment();
    c.insert("LC_ALL", "C");
    return runMs(QStringLiteral("sort"), {tsvPath}, c);
}

} // namespace bench
