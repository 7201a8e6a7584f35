#pragma once

#include "store/itemrecord.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// Reading a CSV file into items: the first field the reference, the others
// its values, no header line.
namespace CsvReader {

// What a file that is not a CSV file gets, before the reason.
inline const QString kNotCsv =
    QStringLiteral("Le fichier source ne semble pas être un fichier de format CSV.");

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

// Makes a CSV file's bytes the Windows-1252 text the collection files hold:
// a BOM or NUL bytes every other byte tell UTF-16, a BOM or valid non-ASCII
// UTF-8 tell UTF-8, anything else is taken as Windows-1252 already. False,
// with a French reason, for NUL bytes or control characters (not text), text
// that breaks its encoding, or a character Windows-1252 cannot store.
bool readableText(QByteArray& bytes, QString* error);

// separator 0 asks for detection, and holds the one detected, if any, on return.
// False with error empty when there is no file at path.
bool read(const QString& path, char& separator, Result& result, QString* error);

} // namespace CsvReader
