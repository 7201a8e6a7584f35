// The advanced search, the statistics and the scenarios over a large collection, each
// timed against grep -c reading the same folder files: the floor any
// reader of those files pays.
//
//   make bench && build/bin/bench_search [folders] [items]

#include "benchsupport.h"

#include "search/advancedsearch.h"
#include "search/scenarios.h"
#include "stats/collectionstatistics.h"
#include "store/codec.h"
#include "store/collectionsession.h"
#include "store/listfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Each figure is the median of this many runs. With 7 runs, median takes the fourth after sorting.
constexpr int kRuns = 7;

using bench::cp;

// Fills only values 0 to 7 of the 19, leaving the rest empty, so the searches and grep scan the
// same few fields. Years fall in 1850..2023, since bounded(174) gives 0..173.
ItemList makeFolder(QRandomGenerator& random, int count)
{
    const QList<QByteArray> types{cp("5 francs Semeuse argent"),     cp("1 euro"),
                                  cp("20 francs Napoléon III or"),   cp("Timbre Marianne de Gandon"),
                                  cp("Billet 100 francs Delacroix"), cp("Médaille Exposition universelle")};
    const QList<QByteArray> etats{"B", "TB", "TTB", "SUP", "SPL", "FDC"};
    const QList<QByteArray> countries{"France", "Belgique", "Suisse", cp("Égypte"), cp("Québec"), "Monaco"};
    ItemList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) {
        QList<QByteArray> v(19);
        v[0] = types[random.bounded(int(types.size()))];
        v[1] = QByteArray::number(1850 + random.bounded(174));
        v[2] = etats[random.bounded(int(etats.size()))];
        v[3] = countries[random.bounded(int(countries.size()))];
        // Neither part is zero-padded: 12 and 5 give "12,5 €".
        v[4] = QByteArray::number(random.bounded(2000)) + ',' + QByteArray::number(random.bounded(100)) +
               cp(" €");
        v[5] = QByteArray::number(1 + random.bounded(12));
        if (random.bounded(100) < 30)
            v[6] = cp("/home/collection/Photos/pièce") + QByteArray::number(i) + ".jpg|";
        if (random.bounded(100) < 20)
            v[7] = cp("Acquise en brocante, belle patine");
        // rightJustified pads but never truncates: item 7 becomes "007", item 1234 stays "1234".
        items.append(ItemRecord(QByteArray::number(i).rightJustified(3, '0'), v));
    }
    return items;
}

void report(const char* what, double ms, double floor)
{
    bench::target(what, ms, "grep -c", floor, 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The Cote values below are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // atoi returns 0 on a non-numeric argument, and max lifts that to 1.
    const int folderCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int itemCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;

    QTemporaryDir dir;
    const QString data = dir.path() + u'/';
    // A fixed seed builds the same folders on every run, so figures stay comparable.
    QRandomGenerator random(20240611);
    QByteArray tree;
    QStringList files;
    qint64 bytes = 0;
    for (int f = 0; f < folderCount; ++f) {
        const QString name = QStringLiteral("Dossier %1").arg(f, 3, 10, QLatin1Char('0'));
        // Names go into the tree in creation order with CRLF endings, so tree index f is the file
        // "Dossier f".
        tree += Cp1252::encode(name) + "\r\n";
        const QByteArray content = ListFile::serialize(makeFolder(random, itemCount));
        QFile file(data + name + QStringLiteral(".pmf"));
        // A short write counts as a failure, like a failed open.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        bytes += content.size();
        files << file.fileName();
    }
    QFile treeFile(data + QStringLiteral("Dossiers.pmd"));
    if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size())
        return 1;
    treeFile.close();

    CollectionSession session;
    session.open(data, CollectionSession::Damage::LeaveAlone);
    session.readTree();
    // Every tree index, used as the selection for the searches, the statistics and the scenarios.
    QList<int> all;
    for (int i = 0; i < session.tree().count(); ++i)
        all << i;

    // grep reads the files the same way, warm in the page cache after the first run.
    auto grep = [&files](const QString& pattern) {
        // Each run starts grep -c over all folder files and reads its output so the pipe is
        // drained. The pattern goes to grep unchanged and without -i, so every case is held
        // against the same plain match.
        return bench::medianMs(kRuns, [&] {
            QProcess process;
            process.start(QStringLiteral("grep"), QStringList{QStringLiteral("-c"), pattern} + files);
            process.waitForFinished(-1);
            process.readAllStandardOutput();
        });
    };

    std::printf("%d folders of %d items, %.1f MB of folder files; median of %d runs\n", folderCount,
                itemCount, bytes / 1e6, kRuns);
    // Held against grep for a word that appears in no generated value, so grep still reads every
    // byte.
    const double readMs = bench::medianMs(kRuns, [&] {
        for (int index : all)
            session.readFolder(index);
    });
    report("reading the folder files alone", readMs, grep(QStringLiteral("introuvable")));
    qsizetype found = 0;
    struct Case
    {
        const char* title;
        QString expression;
        bool matchCase;
        bool exact;
    };
    const Case cases[] = {
        {"search \"semeuse\" (case ignored)", QStringLiteral("semeuse"), false, false},
        {"search \"Semeuse\" (case respected)", QStringLiteral("Semeuse"), true, false},
        {"search \"introuvable\"", QStringLiteral("introuvable"), false, false},
        {"search \"france\" (exact)", QStringLiteral("france"), false, true},
    };
    for (const Case& c : cases) {
        const AdvancedSearch search(c.expression, c.matchCase, c.exact);
        const double ms = bench::medianMs(kRuns, [&] {
            QList<AdvancedSearch::Row> rows;
            search.run(session, all, rows);
            // rows starts empty in each run, so found is one run's count rather than a sum.
            found = rows.size();
        });
        report(c.title, ms, grep(c.expression));
        std::printf("    %lld rows\n", qlonglong(found));
    }

    QString total;
    const double statsMs = bench::medianMs(kRuns, [&] {
        CollectionStatistics statistics;
        // total is set only when both steps report done; otherwise it prints empty.
        if (statistics.read(session).done && statistics.compute(QStringLiteral("€")).done)
            total = statistics.totalValueText();
    });
    // Every generated Cote holds a comma, so this grep matches the lines holding values.
    report("stats", statsMs, grep(QStringLiteral(",")));
    std::printf("    total value %s\n", qPrintable(total));

    Scenarios::Parameters parameters;
    parameters.fieldName = QStringLiteral("Type");
    parameters.y = QStringLiteral("1 euro");
    parameters.amount = 1500;
    parameters.amountText = Scenarios::amountText(1500, QStringLiteral("€"));
    parameters.from = 1900;
    parameters.to = 1950;
    parameters.currency = QStringLiteral("€");
    // Measured once and shared by every scenario.
    const double floor = grep(QStringLiteral("1 euro"));
    for (int kind = 0; kind < Scenarios::titles().size(); ++kind) {
        QString text;
        const double ms =
            bench::medianMs(kRuns, [&] { Scenarios::run(kind, session, all, parameters, &text); });
        report(qPrintable(QStringLiteral("scenario %1").arg(kind)), ms, floor);
        std::printf("    %s\n", qPrintable(text));
    }
    return 0;
}
