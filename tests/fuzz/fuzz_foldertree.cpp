#include "store/foldertree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FolderTree tree;
    QString error;
    const bool ok = tree.parse(QByteArrayView(data, qsizetype(size)), &error);
    if (!ok && error.isEmpty())
        __builtin_trap();
    // A failed read keeps the folders before the bad line, and the next
    // folder command writes them: they must read back as they are.
    FolderTree again;
    if (!again.parse(tree.toFileBytes(), nullptr) || again.folders() != tree.folders())
        __builtin_trap();
    return 0;
}
