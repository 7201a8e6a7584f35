#include "store/listfile.h"

#include <cstddef>
#include <cstdint>

namespace {

// What gets parsed is what gets saved back: any list the reader hands out
// must survive a save and a reload unchanged.
void checkRoundTrip(const ItemList& list)
{
    const QByteArray saved = ListFile::serialize(list);
    ItemList again;
    if (!ListFile::parse(saved, again, nullptr) || again != list)
        __builtin_trap();
    if (ListFile::serialize(again) != saved)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ItemList list;
    QString reason;
    const bool ok = ListFile::parse(QByteArrayView(data, qsizetype(size)), list, &reason);
    if (!ok && reason.isEmpty())
        __builtin_trap();
    // On a fault the records read before it are kept and may be saved too.
    checkRoundTrip(list);
    return 0;
}
