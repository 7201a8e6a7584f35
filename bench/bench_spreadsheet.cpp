// Exporting a large folder as a spreadsheet: the time from the collector's OK
// to the file on disk, against merely writing a file of the same size. A
// workbook holds at most 65 535 items, the default size here.
//
//   make bench && build/bin/bench_spreadsheet [items]

#include "benchsupport.h"

#include "export/spreadsheetwriter.h"
#include "store/codec.h"
#include "store/shownlist.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;

// Items as the item editor writes them, 19 values each, accents and euro
// signs included, a few remarks over two lines.
ShownList makeFolder(int count)
{
    const QStringList captions{"Réf.",     "Type",  "Année",     "Etat",    "Pays",  "Cote",
                               "Quantité", "Photo", "Remarques", "Atelier", "Tirage"};
    QList<ShownList::Column> columns;
    for (int c = 0; c < captions.size(); ++c)
        columns.append({c, captions[c], 60 + 7 * c, false});

    const QList<QByteArray> types{Cp1252::encode(u"5 francs Semeuse argent"),
                                  Cp1252::encode(u"2 euros commémorative"),
                                  Cp1252::encode(u"Billet 100 francs Delacroix"), "Timbre Marianne"};
    const QList<QByteArray> countries{"France", Cp1252::encode(u"Égypte"), Cp1252::encode(u"Québec"),
                                      "Monaco"};
    const QByteArray remark = Cp1252::encode(u"Rayure au revers\r\nà faire expertiser");
    ItemList items;
    items.reserve(count);
    for (int i = 1; i <= count; ++i) {
        QList<QByteArray> v(19);
        v[0] = types[i % types.size()];
        v[1] = QByteArray::number(1850 + i % 170);
        v[2] = i % 3 ? "TTB" : "SUP";
        v[3] = countries[i % countries.size()];
        v[4] = QByteArray::number(i % 2000) + ',' + QByteArray::number(i % 100) + Cp1252::encode(u" €");
        v[5] = QByteArray::number(1 + i % 12);
        if (i % 5 == 0)
            v[7] = remark;
        if (i % 10 == 0)
            v[8] = "Atelier A";
        items.append(ItemRecord(QByteArray::number(i).rightJustified(3, '0'), v));
    }
    return ShownList(columns, items);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 65535;
    const ShownList list = makeFolder(count);
    // Every column offered, as the dialog ticks them.
    const QList<int> columns = SpreadsheetWriter::offeredColumns(list);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Export.xls"));
    bool exported = true;
    const double exportMs = bench::medianMs(kRuns, [&] {
        QSaveFile file(path);
        QString error;
        if (!file.open(QIODevice::WriteOnly) || !SpreadsheetWriter::write(list, columns, file, &error) ||
            !file.commit()) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
            exported = false;
        }
    });
    const qint64 size = QFileInfo(path).size();
    const double floorMs = bench::savedBytesMs(dir.filePath(QStringLiteral("Floor.bin")), size, kRuns);

    std::printf("%d items, %lld columns: %lld cells, workbook of %lld kB\n", count, qlonglong(columns.size()),
                qlonglong(count + 1) * columns.size(), size / 1024);
    bench::target("export: spreadsheet (.xls)", exportMs, "same bytes written", floorMs, 3);
    return exported ? 0 : 1;
}
