#pragma once
// The six fields of one rectangular sub-array (A to D) of a zone, read from
// and written to a project record as one value.
#include <cstdint>

#include "store/store.h"

namespace arrays {

enum class SubId { A, B, C, D };

struct SubArray {
    int32_t LengCount = 0;
    int32_t LengSpacing = 0;
    float LengEnd = 0;
    int32_t WidthCount = 0;
    int32_t WidthSpacing = 0;
    float WidthEnd = 0;
    bool operator==(const SubArray&) const = default;

    // Exact position of column i and row j, from the area's origin (feet).
    float X(int32_t i) const { return LengEnd + float(i) * float(LengSpacing); }
    float Y(int32_t j) const { return WidthEnd + float(j) * float(WidthSpacing); }
    int32_t LastCol() const { return LengCount - 1; }
    int32_t LastRow() const { return WidthCount - 1; }
    int64_t Speakers() const { return int64_t(LengCount) * int64_t(WidthCount); }
};

SubArray GetSub(const store::ProjectRecord& r, int z, SubId id);
void PutSub(store::ProjectRecord& r, int z, SubId id, const SubArray& s);

} // namespace arrays
