#include "platform/heap.h"

#include <malloc.h>

namespace platform {

void TuneHeap()
{
    // Setting either threshold also stops the allocator from moving them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

} // namespace platform
