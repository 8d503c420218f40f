/*
 * Speaker limits per zone by tap, with a tap of 0 resolved from the project's DefTap, and the
 * rounded-up division the counts use.
 */
#include "store/zone_limits.h"

#include "store/store.h"

namespace store {

int16_t EffectiveTap(int16_t tap)
{
    if (tap != 0) return tap;
    if (Prj().DefTap != 0) return Prj().DefTap;
    return 1;
}

int16_t MaxZoneSpkrs(int16_t& tap)
{
    tap = EffectiveTap(tap);
    if (tap <= 0) return 0;
    return static_cast<int16_t>(120 / tap);
}

int16_t MaxSmallZoneSpkrs(int16_t sysType, int16_t subType, int16_t& tap, int16_t zone)
{
    // Any tap other than 1, including a 0 left by DefTap 0, gets the halved limit.
    if (tap == 0) tap = Prj().DefTap;
    if (sysType < 3 || sysType > 5) return 0;
    if (subType < 1 || subType > 7) return 0;
    const bool tap1 = tap == 1;
    if (subType <= 5) return tap1 ? 288 : 144;
    if (sysType == 4 && zone != 1) return tap1 ? 288 : 144;
    return tap1 ? 144 : 72;
}

int16_t CeilDiv(int32_t n, int32_t d)
{
    if (d == 0 || n == 0) return 0;
    if (n < d) return 1;
    // For 250 / 120: 2, plus 1 for the remainder, gives 3.
    const int32_t q = n / d + (n % d != 0 ? 1 : 0);
    return static_cast<int16_t>(q);
}

} // namespace store
