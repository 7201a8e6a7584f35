/*
 * Keeps the list of Types in memory and mirrors it to the collection's history file. load replaces
 * the list from the file, while contains and add compare case-folded. complete offers prefix
 * completion from the list, and record adds one type and writes the file only when the type was
 * new. parse and serialize convert between the list and the file's Windows-1252 lines.
 */
#include "itemdialogs/typehistory.h"

#include "itemdialogs/prefixcompletion.h"
#include "store/codec.h"
#include "store/collectionfiles.h"
#include "store/installation.h"
#include "store/safefile.h"
#include "store/textfold.h"

#include <QDir>
#include <QFile>

bool TypeHistory::load(const QString& dataPath, QString* error)
{
    QByteArray bytes;
    // A missing file is no error and leaves the entries as they were.
    switch (SafeFile::readWhole(CollectionFiles::historyFile(dataPath), bytes, error)) {
    case SafeFile::ReadResult::Missing:
        return true;
    case SafeFile::ReadResult::Failed:
        return false;
    case SafeFile::ReadResult::Read:
        break;
    }
    // Entries are replaced only once the file has been read.
    m_entries = parse(bytes);
    return true;
}

bool TypeHistory::save(const QString& dataPath, QString* error) const
{
    return SafeFile::writeWhole(CollectionFiles::historyFile(dataPath), serialize(m_entries), error);
}

bool TypeHistory::contains(const QString& type) const
{
    for (const QString& entry : m_entries)
        if (TextFold::equalsFolded(entry, type))
            return true;
    return false;
}

bool TypeHistory::add(const QString& type)
{
    if (contains(type))
        return false;
    m_entries.append(type);
    return true;
}

std::optional<QString> TypeHistory::complete(const QString& typed) const
{
    return PrefixCompletion::complete(typed, m_entries);
}

QStringList TypeHistory::parse(const QByteArray& bytes)
{
    // Lines end with CR LF; a lone LF or CR ends one too, as text editors may leave them.
    QStringList entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        // Each line is decoded on its own; an empty line gives an empty entry, e.g. "a\r\n\r\nb"
        // gives "a", "" and "b".
        entries.append(Cp1252::decode(QByteArrayView(bytes).sliced(start, i - start)));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line break is kept too.
    if (start < bytes.size())
        entries.append(Cp1252::decode(QByteArrayView(bytes).sliced(start)));
    return entries;
}

QByteArray TypeHistory::serialize(const QStringList& entries)
{
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += Cp1252::encode(entry) + "\r\n";
    return bytes;
}

bool TypeHistory::record(const QString& type, const QString& dataPath, QString* error)
{
    // A type already known returns true without writing; a new one is kept in memory even when
    // saving fails.
    return !add(type) || save(dataPath, error);
}
