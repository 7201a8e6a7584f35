#pragma once

// What every benchmark shares: a realistic folder of coins, notes and stamps
// (19 values, about 250 bytes an item) and the timing and memory helpers.

#include "store/codec.h"
#include "store/itemrecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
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

inline double cpuTimeMs(const std::function<void()>& step)
{
    const double start = cpuMs();
    step();
    return cpuMs() - start;
}

} // namespace bench
