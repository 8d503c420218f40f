#include "platform/heap.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>  // _Exit

namespace platform {

void TuneHeap()
{
    // Setting either threshold also stops the allocator from moving them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define SOUNDMASK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOUNDMASK_SANITIZED 1
#endif

void EndProcessNow([[maybe_unused]] int status)
{
#ifndef SOUNDMASK_SANITIZED
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
#endif
}

} // namespace platform
