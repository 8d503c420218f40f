#pragma once
// The cross over a deleted speaker on a printed array plan.
#include <cstdint>

#include "platform/printer.h"
#include "store/store.h"

namespace plans {

// The cross over a deleted speaker on a printed plan. Left and Top are the
// plan's top left corner, DrawLeng and DrawWidth the printed length and width
// of the room, (X, Y) the centre of the speaker symbol just drawn (all in
// twips). When a deleted position of `zone` in the edit buffer lies within
// 100 twips of (X, Y) in x and in y, draws one X of line width 8 over the
// symbol; otherwise draws nothing. Errors (a zone outside 0 to 30, a room
// length or width of 0, an overflow) throw to the caller's handler.
void MarkDeletedSpkr(platform::Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng,
                     int32_t drawWidth, int32_t x, int32_t y);
// The same over the deletions and room size of zone `zone` of `wk`.
void MarkDeletedSpkr(platform::Printer& prn, const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top,
                     int32_t drawLeng, int32_t drawWidth, int32_t x, int32_t y);

} // namespace plans
