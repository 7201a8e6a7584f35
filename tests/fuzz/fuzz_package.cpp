#include "viewer/packagereader.h"

#include <cstddef>
#include <cstdint>

// The viewer reads its own file, which anyone may have cut or altered: a
// package either reads whole or is refused with a reason, and what reads
// writes back to a stream that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PackageReader::Package package;
    QString error;
    const PackageReader::Result result =
        PackageReader::readBytes(QByteArrayView(data, qsizetype(size)), package, &error);
    if (result == PackageReader::Result::Damaged && error.isEmpty())
        __builtin_trap();
    if (result != PackageReader::Result::Read)
        return 0;
    QByteArray stream;
    if (!package.list.write(stream, &error))
        return 0; // a text the list cannot hold again is refused in words
    PackageList again;
    if (!PackageList::read(stream, again, &error) || !(again == package.list))
        __builtin_trap();
    return 0;
}
