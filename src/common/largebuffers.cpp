#include "common/largebuffers.h"

#include <malloc.h>

void returnLargeBuffersToSystem()
{
    // A fixed threshold: without it each freed large block raises the
    // threshold to its own size and the next ones stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}
