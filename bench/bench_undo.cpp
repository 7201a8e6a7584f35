// Undoing the deletion of 10 000 scattered items of a 1 000 000-item folder,
// against the deletion itself, and the memory the history keeps for it
// against the folder file's size.
//
//   make bench && build/bin/bench_undo [items]

#include "benchsupport.h"

#include "store/collectionsession.h"
#include "store/listfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    // One item in a hundred, capped at 10 000: 1 000 000 items give 10 000 rows, and 50 000 items
    // give 500.
    const int deleted = std::min(10000, count / 100);

    QTemporaryDir dir;
    const QString data = dir.path() + u'/';
    QString error;
    if (!ListFile::SaveToFile(bench::makeFolder(count), data + "Grand.pmf", &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QFile tree(data + "Dossiers.pmd");
    // The tree names the single folder Grand: five letters plus CRLF make 7 bytes, and it becomes
    // index 0.
    if (!tree.open(QIODevice::WriteOnly) || tree.write("Grand\r\n") != 7)
        return 1;
    tree.close();
    const qint64 fileSize = QFileInfo(data + "Grand.pmf").size();

    QRandomGenerator random(42);
    QList<int> rows;
    // A repeated draw is skipped, so exactly deleted distinct rows are removed.
    while (rows.size() < deleted) {
        const int row = random.bounded(count);
        if (!rows.contains(row))
            rows << row;
    }

    constexpr int kRuns = 5;
    std::vector<double> deletes;
    std::vector<double> undos;
    qint64 history = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Each run opens a fresh session from the unchanged files on disk, so every deletion and
        // undo starts from the same state.
        CollectionSession session;
        session.open(data);
        session.readTree();
        session.readFolderToEdit(0);
        // As the window shows it: sorted by Type, the file in another order.
        session.sortEdited(SortKey::Type, true);
        CollectionSession::Outcome outcome;
        deletes.push_back(bench::timeMs([&] { outcome = session.removeItems(rows); }));
        if (!outcome.done) {
            std::fprintf(stderr, "delete: %s\n", qPrintable(outcome.text));
            return 1;
        }
        // Sampled after the deletion and before the undo, while the history holds the removed
        // items.
        history = session.historyBytes();
        undos.push_back(bench::timeMs([&] { outcome = session.undo(); }));
        if (!outcome.done) {
            std::fprintf(stderr, "undo: %s\n", qPrintable(outcome.text));
            return 1;
        }
    }
    std::printf("%d items, %d deleted, folder file %.1f MB, history %.1f MB\n", count, deleted, fileSize / 1e6,
                history / 1e6);
    // The undo may take at most twice the deletion's time.
    bench::target("undo of a 10 000-item deletion (1 000 000 items)", bench::median(undos), "the deletion",
                  bench::median(deletes), 2.0);
    // The history may use at most a tenth of the folder file's size, compared in MB.
    bench::target("history kept for that deletion", history / 1e6, "folder file", fileSize / 1e6, 0.1, "MB");
    return 0;
}
