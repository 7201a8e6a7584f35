// pelmora-cli on a very large folder, against the system's own tools on the
// same data, in the same run:
//   items                      against LC_ALL=C sort of the same rows as TSV
//   chart valeur               against grep -c reading the folder file
//   saving after one edit      against writing and syncing as many bytes
//   add                        against cp and sync of the folder file
// The last two on the disk (the others in memory where the machine allows):
// a save is only done once its bytes are on the disk.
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
#include <unistd.h>

namespace {

using namespace bench;

constexpr int kRuns = 5;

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
    if (!writeTsv(items, home.path() + "/rows.tsv"))
        return 1;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home.path());

    std::printf("%d items, %.0f MB folder file, median of %d runs\n", count,
                QFileInfo(data + "Grande.pmf").size() / 1e6, kRuns);
    target("pelmora-cli items", runMs(cli, {"items", "Grande"}, env), "LC_ALL=C sort",
           sortMs(home.path() + "/rows.tsv"), 2);

    // The value chart reads every Cote of the folder once.
    // Its output read: grep writing to /dev/null stops at the first match.
    const double grepMs = medianMs(kRuns, [&] {
        QProcess grep;
        grep.start("grep", {"-c", "francs", data + "Grande.pmf"});
        grep.waitForFinished(-1);
        grep.readAllStandardOutput();
    });
    target("pelmora-cli chart valeur",
           runMs(cli, {"chart", "valeur", "--png", home.path() + "/chart.png", "--force"}, env), "grep -c", grepMs,
           2);

    // On the disk from here on, with a second copy of the installation.
    QTemporaryDir disk(QDir::tempPath() + "/bench_cli-XXXXXX");
    const QString diskData = disk.path() + "/Data/";
    QDir().mkpath(diskData);
    if (!QFile::copy(data + "Dossiers.pmd", diskData + "Dossiers.pmd") ||
        !QFile::copy(data + "Grande.pmf", diskData + "Grande.pmf"))
        return 1;
    ItemList edited = items;
    const QString folder = diskData + "Grande.pmf";
    std::vector<double> saves, writes;
    for (int run = 0; run < kRuns; ++run) {
        QList<QByteArray> values = edited[run].values();
        values[0] = "Edited " + QByteArray::number(run);
        edited[run] = ItemRecord(edited[run].caption().toByteArray(), values);
        // Each from a clean page cache: no write-back of an earlier step is paid here.
        ::sync();
        saves.push_back(timeMs([&] { ListFile::SaveToFile(edited, folder, &error); }));
        const QByteArray bytes(QFileInfo(folder).size(), 'x');
        ::sync();
        writes.push_back(timeMs([&] {
            QFile f(disk.path() + "/plain.bin");
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() &&
                f.flush())
                ::fdatasync(f.handle());
        }));
    }
    target("saving after one edit", median(saves), "write + fdatasync", median(writes), 1.5);

    QProcessEnvironment diskEnv = env;
    diskEnv.insert("PELMORA_HOME", disk.path());
    const QString copy = disk.path() + "/copy.pmf";
    // Both through a shell that first syncs, so that neither pays the other's write-back.
    const double cpSync = runMs("sh", {"-c", "sync; cp \"$0\" \"$1\" && sync \"$1\"", folder, copy}, env);
    const double add = runMs("sh", {"-c", "sync; \"$0\" add Grande --type Bench", cli}, diskEnv);
    target("pelmora-cli add", add, "cp + sync", cpSync, 2);
    return 0;
}
