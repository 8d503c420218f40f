#pragma once
// How many speakers a zone may hold, by tap, and the rounded-up division the
// counts use.
#include <cstdint>

namespace store {

// The tap that loads and limits use: the tap itself, DefTap (of the project
// data) when it is 0, and 1 when both are 0.
int16_t EffectiveTap(int16_t tap);

// Most speakers a large-system zone may hold at that tap (120 / tap). A tap
// of 0 takes DefTap and is written back; with DefTap 0 too, the tap is 1.
int16_t MaxZoneSpkrs(int16_t& tap);

// Most speakers a zone of a small system may hold (288, 144, 72 or 0).
int16_t MaxSmallZoneSpkrs(int16_t sysType, int16_t subType, int16_t& tap, int16_t zone);

// n / d rounded up; 0 when d or n is 0.
int16_t CeilDiv(int32_t n, int32_t d);

} // namespace store
