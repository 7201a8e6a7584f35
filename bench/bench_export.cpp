// Exporting a large folder to each format: the time the collector waits
// between choosing the file and seeing it opened, and the size written.
//
//   make bench && build/bin/bench_export [items]

#include "benchsupport.h"

#include "export/exporters.h"
#include "store/codec.h"
#include "store/shownlist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each format is written this many times and the median is reported.
constexpr int kRuns = 5;

ShownList makeList(int count)
{
    // Eleven column captions, each column taking its position as its value index.
    const QStringList captions = {"Réf.",     "Type",  "Année",     "Etat",    "Pays",  "Cote",
                                  "Quantité", "Photo", "Remarques", "Atelier", "Tirage"};
    QList<ShownList::Column> columns;
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions[c], 80, false});
    ItemList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        QList<QByteArray> values(19);
        // i % 97 makes the type text repeat every 97 items; texts are encoded to Cp1252 bytes
        // before being stored.
        values[0] = Cp1252::encode(QStringLiteral("5 francs Semeuse argent n°%1").arg(i % 97));
        values[1] = QByteArray::number(1900 + i % 120);
        values[2] = "TTB";
        values[3] = Cp1252::encode(QStringLiteral("Côte d'Ivoire"));
        values[4] = Cp1252::encode(QStringLiteral("%1,50 €").arg(i % 1000));
        values[5] = "1";
        // Two photo paths joined by '|' in one value.
        values[6] = "/home/moi/photos/recto.jpg|/home/moi/photos/verso.jpg";
        values[7] = Cp1252::encode(QStringLiteral("Achetée à la bourse de Saint-Étienne"));
        values[8] = "Paris";
        values[9] = QByteArray::number(i * 13);
        // References are padded to six digits: item 0 becomes "000001".
        items.append(ItemRecord(QByteArray::number(i + 1).rightJustified(6, '0'), values));
    }
    return ShownList(columns, std::move(items));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // std::max keeps at least one item, so "0" or an argument that is not a number still gives a
    // list of one.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const ShownList list = makeList(count);
    QTemporaryDir dir;
    WebPageWriter::Page page;
    // Every photo path is reported missing, whatever is on disk.
    page.photoExists = [](const QString&) { return false; };
    Exporters::Job job{list, QStringLiteral("Monnaies")};
    job.page = page;
    std::printf("%d items, median of %d runs, written through a file on disk\n", count, kRuns);
    for (const Exporters::Exporter& format : Exporters::all()) {
        // The spreadsheet has its own benchmark; the package copies the viewer.
        if (format.id == Exporters::Spreadsheet || format.id == Exporters::Package)
            continue;
        // Every format and run writes to the same path, replacing the previous file, so the size
        // read afterwards is that of this format's last write.
        const QString path = dir.filePath("export");
        QString error;
        const double ms = bench::medianMs(kRuns, [&] {
            // A failed write is printed, but its time still counts in the median.
            if (Exporters::write(format, job, path, &error) == Exporters::Result::Failed)
                std::fprintf(stderr, "%s: %s\n", qPrintable(format.filter), qPrintable(error));
        });
        const qint64 size = QFileInfo(path).size();
        // The floor is measured with the byte count this format has just written, so each format
        // is compared with writing its own size.
        const double floor = bench::savedBytesMs(dir.filePath("floor"), size, kRuns);
        std::printf("  %s: %.1f MB\n", qPrintable(format.filter), size / 1e6);
        bench::target(qPrintable(QStringLiteral("export: ") + format.filter), ms,
                      "same bytes written", floor, 3);
    }
    return 0;
}
