// Kills pelmora-cli at random moments while it rewrites a collection (a large
// folder, the tree, every folder in a currency update, a restore) and this
// program while it rewrites the to-buy list as the window does, and checks
// after every kill that each file is whole: the old one or the new one, never
// a mix, and that "pelmora-cli check" finds nothing damaged.
//
//   make torture                      (1 000 kills)
//   build/bin/torture [kills] [seed]

#include "benchsupport.h"

#include "mainwindow/buyentry.h"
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
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PELMORA_HOME", home);
        env.insert("LC_ALL", "fr_FR.UTF-8");
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(op.program, op.args);
        if (!p.waitForStarted())
            return 1;
        QThread::usleep(quint64(random.bounded(op.ms * 1.5) * 1000));
        const bool running = !p.waitForFinished(0);
        p.kill();
        p.waitForFinished(-1);
        (running ? interrupted : finished) += 1;

        const Files now = snapshot(home);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const bool known = before.contains(it.key()) || op.after.contains(it.key());
            if (!known) {
                // The aside copy of a write that was cut short: never read.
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
    return failures == 0 ? 0 : 1;
}
