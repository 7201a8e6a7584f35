#pragma once

#include "store/itemrecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// Reading a CSV file into items: the first field the reference, the others
// its values, no header line.
namespace CsvReader {

// In the order a tie is settled.
inline constexpr char kCandidates[] = {',', ';', '#', '\t', '|'};

// The candidate found the same number of times, alone, in both lines, the
// most often; 0 when none is.
char detectSeparator(QByteArrayView first, QByteArrayView second);
// The same over the first two lines of a file as each candidate cuts them,
// not counting what its quoted fields hold; failing that, over its first two
// lines as they stand.
char detectSeparator(QByteArrayView bytes);

// Lines end with CR LF, LF or CR; a last line break ends no empty line. With
// quoted, a line break within a field quoted with separator around it belongs
// to the field, when a quote closes it. At most `most` lines, all when negative.
QList<QByteArrayView> splitLines(QByteArrayView bytes, char separator, qsizetype most = -1,
                                 bool quoted = true);

// A field between double quotes reads a doubled quote as one.
ItemRecord parseLine(QByteArrayView line, char separator);

struct Result
{
    ItemList items;
    // The most fields a line had, the reference included.
    int widestLine = 0;
};

// separator 0 asks for detection, and holds the one detected, if any, on return.
bool read(const QString& path, char& separator, Result& result, QString* error);

} // namespace CsvReader
