#include "store/listfile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

// Loading a file reads it in pieces; the answer must be the one the parser
// gives over the whole file in memory, records and reason alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryFile file(QFile::exists("/dev/shm") ? QStringLiteral("/dev/shm/fuzz_listfile-XXXXXX")
                                                         : QStringLiteral("fuzz_listfile-XXXXXX"));
    if (!file.isOpen() && !file.open())
        __builtin_trap();
    const QByteArrayView bytes(data, qsizetype(size));
    if (!file.resize(0) || !file.seek(0) || file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.flush())
        __builtin_trap();

    ItemList whole;
    QString reason;
    const bool parsed = ListFile::parse(bytes, whole, &reason);
    ItemList read;
    QString error;
    const ListFile::LoadStatus status = ListFile::LoadFromFile(read, file.fileName(), &error);
    if ((status == ListFile::LoadStatus::Loaded) != parsed || read != whole)
        __builtin_trap();
    if (!parsed && !error.endsWith(reason))
        __builtin_trap();
    return 0;
}
