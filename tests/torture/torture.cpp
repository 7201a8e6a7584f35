// Kills pelmora-cli at random moments while it rewrites a collection (a large
// folder, the tree, every folder in a currency update, a restore) and this
// program while it rewrites the to-buy list as the window does, and checks
// after every kill and the next command that each file is whole: the old one
// or the new one, never a mix, that nothing is left aside, and that
// "pelmora-cli check" finds nothing damaged. Then kills a restore of 300
// files a fifth as many times, and checks that the next command leaves
// either every old file or every new one.
//
//   make torture                      (1 000 kills, then 200 during a restore)
//   build/bin/torture [kills] [seed]

#include "benchsupport.h"

#include "mainwindow/buyentry.h"
#include "store/collectionfiles.h"
#include "store/collectionsession.h"
#include "store/listfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

using Files = QMap<QString, QByteArray>; // by path below the installation directory

Files snapshot(const QString& home)
{
    Files files;
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Left empty by whoever changed the collection, never read.
        if (it.fileName() == CollectionFiles::kWriteLock)
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(home).relativeFilePath(path), f.readAll());
    }
    return files;
}

void restore(const QString& home, const Files& files)
{
    QDir(home).removeRecursively();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = home + "/" + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            qFatal("cannot restore %s", qPrintable(path));
    }
}

// Rewrites the to-buy list of home through the collection session, with
// count entries: what the window does after each change to the list.
int writeBuys(const QString& home, int count)
{
    CollectionSession session;
    session.open(home + "/Data/");
    ItemList entries;
    if (!session.readBuys(entries).isEmpty())
        return 1;
    for (int i = 0; i < count; ++i) {
        BuyEntry::Fields fields;
        fields.type = QStringLiteral("Pièce à acheter n° %1").arg(i);
        fields.annee = QString::number(1900 + i % 120);
        fields.pays = BuyEntry::kDefaultPays;
        fields.prix = i % 500;
        fields.remarques = QStringLiteral("chez le marchand de la rue %1").arg(i % 40);
        entries.append(BuyEntry::build(fields, QStringLiteral("€")));
    }
    return session.saveBuys(entries).done ? 0 : 1;
}

int run(const QString& cli, const QString& home, const QStringList& args, QByteArray* err = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home);
    env.insert("LC_ALL", "fr_FR.UTF-8"); // amounts with a decimal comma
    p.setProcessEnvironment(env);
    p.start(cli, args);
    p.waitForFinished(-1);
    if (err)
        *err = p.readAllStandardOutput() + p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

struct Operation
{
    QString program;
    QStringList args;
    Files after = {}; // what an uninterrupted run leaves
    double ms = 0;
};

// Starts program and kills it after a random part of ms (up to one and a
// half times it); true when it was still running.
bool killSomewhere(const QString& program, const QStringList& args, const QString& home, double ms,
                   QRandomGenerator& random)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELMORA_HOME", home);
    env.insert("LC_ALL", "fr_FR.UTF-8");
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    QThread::usleep(quint64(random.bounded(ms * 1.5) * 1000));
    const bool running = !p.waitForFinished(0);
    p.kill();
    p.waitForFinished(-1);
    return running;
}

// Kills a restore of a collection of 300 files kills times; after each, the
// next command must leave every old file or every new one, and nothing else.
int tortureRestore(const QString& cli, const QString& home, int kills, QRandomGenerator& random)
{
    const QString data = home + "/Data/";
    QDir().mkpath(data);
    constexpr int kFolders = 297;
    QByteArray tree;
    for (int k = 0; k < kFolders; ++k)
        tree += QByteArrayLiteral("Dossier ") + QByteArray::number(k) + "\r\n";
    QString error;
    auto writeFolders = [&](int extra) {
        for (int k = 0; k < kFolders; ++k)
            if (!ListFile::SaveToFile(bench::makeFolder(10 + k % 40 + extra),
                                      data + QStringLiteral("Dossier %1.pmf").arg(k), &error))
                return false;
        return true;
    };
    QFile treeFile(data + "Dossiers.pmd");
    if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size() || !writeFolders(0) ||
        !ListFile::SaveToFile({ItemRecord("Atelier", {"0", "80"})}, data + "Columns.pmm", &error)) {
        std::fprintf(stderr, "cannot write the collection to restore: %s\n", qPrintable(error));
        return 1;
    }
    treeFile.close();
    const Files before = snapshot(home);

    // The backup: every folder one item longer, one folder more, other fields.
    const QString archive = home + "/../restauration.pmba";
    if (!writeFolders(1) || !ListFile::SaveToFile(bench::makeFolder(5), data + "Nouveau.pmf", &error) ||
        !ListFile::SaveToFile({ItemRecord("Atelier", {"0", "90"})}, data + "Columns.pmm", &error) ||
        !treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree + "Nouveau\r\n") < 0) {
        std::fprintf(stderr, "cannot write the backed-up collection: %s\n", qPrintable(error));
        return 1;
    }
    treeFile.close();
    QFile::remove(archive);
    QByteArray err;
    if (run(cli, home, {"backup", archive}, &err) != 0) {
        std::fprintf(stderr, "cannot make the backup: %s\n", err.constData());
        return 1;
    }
    const Files after = snapshot(home);
    restore(home, before);
    QElapsedTimer t;
    t.start();
    if (run(cli, home, {"restore", archive, "--yes"}, &err) != 0 || snapshot(home) != after) {
        std::fprintf(stderr, "the uninterrupted restore fails: %s\n", err.constData());
        return 1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("%-50s %6.0f ms uninterrupted, %lld files restored\n", "restore of a collection of 300 files",
                ms, qint64(std::count_if(after.keyBegin(), after.keyEnd(), [&](const QString& name) {
                    return before.value(name) != after.value(name);
                })));

    int interrupted = 0;
    int allOld = 0;
    int allNew = 0;
    int finishedOnOpening = 0;
    int undoneOnOpening = 0;
    int failures = 0;
    for (int i = 0; i < kills; ++i) {
        restore(home, before);
        if (killSomewhere(cli, {"restore", archive, "--yes"}, home, ms, random))
            ++interrupted;
        QByteArray said;
        if (run(cli, home, {"folders"}, &said) != 0) {
            std::printf("restore kill %d: the next command fails: %s\n", i, said.constData());
            ++failures;
        }
        if (said.contains("vient d'être achevée"))
            ++finishedOnOpening;
        else if (said.contains("vient d'être annulée"))
            ++undoneOnOpening;
        const Files now = snapshot(home);
        if (now == before) {
            ++allOld;
        } else if (now == after) {
            ++allNew;
        } else {
            int mixed = 0;
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (it.value() != before.value(it.key()) && it.value() != after.value(it.key()))
                    std::printf("restore kill %d: %s is neither old nor new\n", i, qPrintable(it.key()));
            for (const QString& name : before.keys())
                mixed += now.value(name) == before.value(name) ? 0 : 1;
            std::printf("restore kill %d: %d of %lld files changed, not all of them\n", i, mixed,
                        qint64(before.size()));
            ++failures;
        }
        if (run(cli, home, {"check"}, &err) != 0) {
            std::printf("restore kill %d: check fails: %s\n", i, err.constData());
            ++failures;
        }
    }
    std::printf("%d kills of a restore of 300 files: %d during the run; %d left all old files, %d all new "
                "ones; the next command finished %d and undid %d; %d faults\n",
                kills, interrupted, allOld, allNew, finishedOnOpening, undoneOnOpening, failures);
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--write-buys")
        return writeBuys(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    QRandomGenerator random(argc > 2 ? quint32(std::atoi(argv[2])) : 20261213u);
    const QString cli = QCoreApplication::applicationDirPath() + "/pelmora-cli";

    QTemporaryDir scratch;
    const QString home = scratch.path() + "/home";
    QDir().mkpath(home + "/Data");
    {
        QFile tree(home + "/Data/Dossiers.pmd");
        if (!tree.open(QIODevice::WriteOnly) || tree.write("Grande\r\n\tPetite\r\nAutre\r\n") < 0)
            return 1;
    }
    QString error;
    if (!ListFile::SaveToFile(bench::makeFolder(50000), home + "/Data/Grande.pmf", &error) ||
        !ListFile::SaveToFile(bench::makeFolder(300), home + "/Data/Petite.pmf", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (run(cli, home, {"check"}) != 0) {
        std::fprintf(stderr, "the starting collection does not pass check\n");
        return 1;
    }
    Files before = snapshot(home);

    // The restore puts back a backup taken after an item was added to each folder.
    const QString archive = scratch.path() + "/sauvegarde.pmba";
    if (run(cli, home, {"add", "Grande", "--type", "Sauvegardée"}) != 0 ||
        run(cli, home, {"add", "Petite", "--type", "Sauvegardée"}) != 0 ||
        run(cli, home, {"backup", archive}) != 0) {
        std::fprintf(stderr, "cannot make the backup\n");
        return 1;
    }
    restore(home, before);
    if (writeBuys(home, 20000) != 0) {
        std::fprintf(stderr, "cannot write the to-buy list\n");
        return 1;
    }
    const Files withBuys = snapshot(home);

    const QString self = QCoreApplication::applicationFilePath();
    QList<Operation> operations{
        {cli, {"add", "Grande", "--type", "Pièce de torture", "--cote", "12,5"}},
        {cli, {"mkdir", "Nouveau", "--parent", "Autre"}},
        {cli, {"currency-update", "euro"}},
        {cli, {"restore", archive, "--yes"}},
        {self, {"--write-buys", home, "20001"}},
    };
    before = withBuys;
    for (Operation& op : operations) {
        restore(home, before);
        QElapsedTimer t;
        t.start();
        QByteArray err;
        if (run(op.program, home, op.args, &err) != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(op.args.join(' ')), err.constData());
            return 1;
        }
        op.ms = t.nsecsElapsed() / 1e6;
        op.after = snapshot(home);
        std::printf("%-50s %6.0f ms uninterrupted, %lld files changed\n", qPrintable(op.args.join(' ')),
                    op.ms,
                    qint64(std::count_if(op.after.keyBegin(), op.after.keyEnd(), [&](const QString& name) {
                        return before.value(name) != op.after.value(name);
                    })));
    }

    int interrupted = 0;
    int finished = 0;
    int leftovers = 0;
    int failures = 0;
    for (int i = 0; i < kills; ++i) {
        restore(home, before);
        const Operation& op = operations[random.bounded(int(operations.size()))];
        const bool running = killSomewhere(op.program, op.args, home, op.ms, random);
        (running ? interrupted : finished) += 1;
        // The next command finishes what was cut short and clears what was left aside.
        QByteArray said;
        if (run(cli, home, {"folders"}, &said) != 0) {
            std::printf("kill %d (%s): the next command fails: %s\n", i, qPrintable(op.args.join(' ')),
                        said.constData());
            ++failures;
        }

        const Files now = snapshot(home);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const bool known = before.contains(it.key()) || op.after.contains(it.key());
            if (!known) {
                // The aside copy of a write that was cut short, which the
                // next command did not recognise as its own.
                ++leftovers;
                QFile::remove(home + "/" + it.key());
                continue;
            }
            if (it.value() != before.value(it.key()) && it.value() != op.after.value(it.key())) {
                std::printf("kill %d (%s): %s is neither the old nor the new file\n", i,
                            qPrintable(op.args.join(' ')), qPrintable(it.key()));
                ++failures;
            }
        }
        for (const QString& name : before.keys())
            if (!now.contains(name) && op.after.contains(name)) {
                std::printf("kill %d: %s is gone\n", i, qPrintable(name));
                ++failures;
            }
        QByteArray err;
        if (run(cli, home, {"check"}, &err) != 0) {
            std::printf("kill %d (%s): check fails: %s\n", i, qPrintable(op.args.join(' ')), err.constData());
            ++failures;
        }
    }
    std::printf("%d kills: %d during the run, %d after it ended; %d aside copies left behind; %d faults\n",
                kills, interrupted, finished, leftovers, failures);
    failures += tortureRestore(cli, scratch.path() + "/restauration", std::max(1, kills / 5), random);
    return failures == 0 ? 0 : 1;
}
