// Writing the backup of a collection of 200 folders, against the zip tool
// doing the same work at the same level: the floor the wizard can hope for.
//
//   make bench && build/bin/bench_backup [folders]

#include "benchsupport.h"

#include "backup/backuparchive.h"
#include "common/largebuffers.h"
#include "store/listfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each side is timed this many times and the median is kept, so one run slowed by other work on
// the machine does not set the figure.
constexpr int kRuns = 5;

// A folder of a few hundred items of mixed values, as a collector's are.
QByteArray folderFile(QRandomGenerator& random)
{
    // The pools are static, so they are built once and shared by every folder written; each item
    // picks one entry from each at random.
    static const QList<QByteArray> types{"5 francs Semeuse",  "10 centimes Marianne", "1 euro",
                                         "Billet 100 francs", "Timbre Marianne",      "2 euros commemorative",
                                         "Medaille"};
    static const QList<QByteArray> etats{"B", "TB", "TTB", "SUP", "SPL", "FDC"};
    static const QList<QByteArray> countries{"France", "Belgique", "Suisse", "Italie", "Espagne", "Monaco"};
    ItemList items;
    // bounded(600) returns 0 to 599, so a folder holds between 50 and 649 items.
    const int count = 50 + random.bounded(600);
    for (int i = 1; i <= count; ++i) {
        // Each item gets nineteen values, of which only the first seven are ever filled; the rest
        // stay empty.
        QList<QByteArray> v(19);
        v[0] = types[random.bounded(types.size())];
        // bounded(174) gives 0 to 173, so years run from 1850 to 2023.
        v[1] = QByteArray::number(1850 + random.bounded(174));
        v[2] = etats[random.bounded(etats.size())];
        v[3] = countries[random.bounded(countries.size())];
        // The hundredths are not zero-padded: 1234 and 5 give "1234,5" followed by the fixed
        // suffix.
        v[4] = QByteArray::number(random.bounded(2000)) + ',' + QByteArray::number(random.bounded(100)) +
               " \x80";
        v[5] = QByteArray::number(1 + random.bounded(12));
        // About three items in ten get a photo path, with a random number so that the paths
        // differ.
        if (random.bounded(100) < 30)
            v[6] = "C:\\Photos\\piece" + QByteArray::number(random.generate()) + ".jpg";
        // The reference is the item number padded to at least three digits: 7 becomes "007", while
        // 1234 stays "1234".
        items.append(ItemRecord(QByteArray::number(i).rightJustified(3, '0'), v));
    }
    return ListFile::serialize(items);
}

// The vector is taken by value, so sorting leaves the caller's figures in their order; with five
// runs this picks the third of the sorted five.
double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    returnLargeBuffersToSystem(); // as the programs' main does
    QCoreApplication app(argc, argv);
    // toInt gives 0 for an argument that is not a number, so no folders are written.
    const int folders = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        std::fprintf(stderr, "the zip tool is needed for the floor\n");
        return 1;
    }

    // The directory and everything written into it are removed when it goes out of scope at the
    // end of main.
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Data")) + u'/';
    QDir().mkpath(data);
    // The fixed seed makes every run write the same collection, so figures can be compared from
    // one run to the next.
    QRandomGenerator random(20261213);
    qint64 bytes = 0;
    QStringList files;
    for (int k = 0; k < folders; ++k) {
        // Names are padded to three digits: folder 7 is written as "Dossier 007.pmf".
        const QString name = QStringLiteral("Dossier %1.pmf").arg(k, 3, 10, QLatin1Char('0'));
        QFile f(data + name);
        const QByteArray content = folderFile(random);
        // A short write is treated like a failed open, and the benchmark stops.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return 1;
        bytes += content.size();
        files << name;
    }

    std::vector<double> ours, tool;
    const QString archive = dir.filePath(QStringLiteral("s.pmba"));
    const QString reference = dir.filePath(QStringLiteral("s.zip"));
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(archive);
        QElapsedTimer t;
        t.start();
        QString error;
        if (!BackupArchive::write(archive, data, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // nsecsElapsed divided by 1e6 keeps fractions of a millisecond, which elapsed() would
        // drop.
        ours.push_back(t.nsecsElapsed() / 1e6);

        // zip adds to an archive that already exists, so each run removes the previous one to do
        // the whole work again.
        QFile::remove(reference);
        QProcess process;
        // Run from the data folder with bare file names, so zip stores the names without the
        // temporary path.
        process.setWorkingDirectory(data);
        t.restart();
        // -q silences zip's listing and -6 sets its compression level.
        process.start(zip, QStringList{QStringLiteral("-q"), QStringLiteral("-6"), reference} + files);
        // waitForFinished(-1) waits with no timeout; a failed start or a nonzero exit code ends
        // the benchmark with 1.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            return 1;
        tool.push_back(t.nsecsElapsed() / 1e6);
    }

    const double figure = median(ours);
    const double floor = median(tool);
    std::printf("Collection: %d folder files, %lld kB\n", folders, bytes / 1024);
    std::printf("  archives: ours %lld kB, zip's %lld kB\n", QFileInfo(archive).size() / 1024,
                QFileInfo(reference).size() / 1024);
    bench::target("backup of the folder files", figure, "zip -q -6", floor, 1.2);
    return 0;
}
