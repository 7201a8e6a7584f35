// pelmora-cli on a very large folder, against the system's own tools on the
// same data, in the same run:
//   items                      against LC_ALL=C sort of the same rows as TSV
//
//   make bench && build/bin/bench_cli [items]

#include "benchsupport.h"

#include "store/listfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace bench;

constexpr int kRuns = 5;

// Elapsed ms of a program run with its output thrown away; -1 when it failed.
double runMs(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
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
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(runs);
}

void report(const char* what, double ms, const char* floorName, double floorMs, double goal)
{
    std::printf("%-34s %8.0f ms   %-22s %8.0f ms   ratio %5.2f (goal %.1f)\n", what, ms, floorName, floorMs,
                ms / floorMs, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const QString cli = QCoreApplication::applicationDirPath() + "/pelmora-cli";

    QTemporaryDir home(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/bench_cli-XXXXXX")
                                                 : QDir::tempPath() + "/bench_cli-XXXXXX");
    const QString data = home.path() + "/Data/";
    QDir().mkpath(data);
    const ItemList items = makeFolder(count);
    QString error;
    QFile tree(data + "Dossiers.pmd");
    if (!tree.open(QIODevice::WriteOnly) || tree.write("Grande\r\n") < 0 || !tree.flush() ||
        !ListFile::SaveToFile(items, data + "Grande.pmf", &error)) {
        std::fprintf(stderr, "cannot write the folder: %s\n", qPrintable(error));
        return 1;
    }
    // The same rows as TSV, for sort to read.
    QFile tsv(home.path() + "/rows.tsv");
    if (!tsv.open(QIODevice::WriteOnly))
        return 1;
    for (const ItemRecord& r : items) {
        QByteArray line = r.caption().toByteArray();
        for (int v = 0; v < r.valueCount(); ++v)
            line += '\t' + r.value(v).toByteArray().replace('\r', ' ').replace('\n', ' ');
        tsv.write(line + '\n');
    }
    tsv.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home.path());
    QProcessEnvironment c = env;
    c.insert("LC_ALL", "C");

    std::printf("%d items, %.0f MB folder file, median of %d runs\n", count,
                QFileInfo(data + "Grande.pmf").size() / 1e6, kRuns);
    const double sortMs = runMs("sort", {tsv.fileName()}, c);
    report("pelmora-cli items", runMs(cli, {"items", "Grande"}, env), "LC_ALL=C sort", sortMs, 2);
    return 0;
}
