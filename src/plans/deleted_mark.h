#pragma once
// The cross over a deleted speaker on a printed array plan.
#include <cstdint>
#include <exception>
#include <vector>

#include "arrays/plan_drawing.h"
#include "platform/printer.h"
#include "store/store.h"

namespace plans {

// The deleted positions of one zone on one printed plan, worked out once:
// each position's place on the page in twips, kept in order along x, so the
// cross over a speaker symbol is looked up rather than every deletion worked
// out again for every grid position drawn. Left and Top are the plan's top
// left corner, DrawLeng and DrawWidth the printed length and width of the
// room (all in twips).
class DeletedMarks {
public:
    DeletedMarks(const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top, int32_t drawLeng,
                 int32_t drawWidth);

    // Whether this was made for the same plan frame.
    bool SameFrame(int32_t left, int32_t top, int32_t drawLeng, int32_t drawWidth) const;

    // When a deleted position lies within 100 twips of (x, y) in x and in y,
    // draws one X of line width 8 over the symbol centred there; otherwise
    // draws nothing. The positions are taken in their stored order up to the
    // first that cannot be worked out (a zone outside 0 to 30, a room length
    // or width of 0, an overflow, more deletions than a zone holds): when
    // none before it matches, that error is thrown to the caller's handler.
    void Mark(platform::Printer& prn, int32_t x, int32_t y) const;
    // Whether Mark draws the cross at (x, y); throws what Mark throws.
    bool Marked(int32_t x, int32_t y) const;

private:
    bool Matches(int32_t x, int32_t y) const;

    struct Place {
        int32_t x, y;
    };
    std::vector<Place> byX_;    // the positions worked out, in order along x
    std::exception_ptr error_;  // why the positions after those stop
    int32_t left_, top_, drawLeng_, drawWidth_;
};

// The cross over a deleted speaker on a printed plan for one symbol at
// (X, Y): DeletedMarks of `zone` in the edit buffer, marked once.
void MarkDeletedSpkr(platform::Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng,
                     int32_t drawWidth, int32_t x, int32_t y);
// The same over the deletions and room size of zone `zone` of `wk`.
void MarkDeletedSpkr(platform::Printer& prn, const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top,
                     int32_t drawLeng, int32_t drawWidth, int32_t x, int32_t y);

// A layer over a plan drawn through its transform (the predicted-level
// pages): an X of line width 8 and `halfSize` twips each way over every
// deleted speaker of `zone` (at most store::MaxDelSpkrs), so a deleted
// speaker never looks like a live one.
arrays::PlanLayer DeletedSpeakersLayer(const store::ProjectRecord& wk, int16_t zone, double halfSize = 150);

} // namespace plans
