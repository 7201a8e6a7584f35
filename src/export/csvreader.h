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

// Lines end with CR LF, LF or CR; a last line break ends no empty line.
QList<QByteArrayView> splitLines(QByteArrayView bytes);

// A field between double quotes keeps a doubled quote as two quote characters.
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
