#include "platform/vector_state.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SOUNDMASK_VZEROUPPER 1
#endif

namespace platform {

#ifdef SOUNDMASK_VZEROUPPER
namespace {

__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx()
{
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

} // namespace

void ClearWideVectorUpperHalves()
{
    if (HasAvx()) ZeroUpper();
}
#else
void ClearWideVectorUpperHalves() {}
#endif

} // namespace platform
