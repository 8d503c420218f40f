#include "plans/deleted_mark.h"

#include <stdexcept>

#include "platform/numbers.h"
#include "store/store.h"

namespace plans {

using platform::Printer;

namespace {

int32_t CheckedLong(int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX) throw platform::OverflowError();
    return static_cast<int32_t>(v);
}

// (pos x drawn length, rounded) \ room length, plus the plan's edge.
int32_t PlanPosition(float pos, int32_t drawn, int32_t room, int32_t edge)
{
    const int32_t scaled = platform::CLng(static_cast<double>(pos) * static_cast<double>(drawn));
    if (room == 0) throw std::domain_error("Division by zero");
    // in 64 bits: the lowest 32-bit value divided by -1 does not fit
    return CheckedLong(static_cast<int64_t>(scaled) / room + edge);
}

} // namespace

void MarkDeletedSpkr(Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng, int32_t drawWidth,
                     int32_t x, int32_t y)
{
    MarkDeletedSpkr(prn, store::Wk(), zone, left, top, drawLeng, drawWidth, x, y);
}

void MarkDeletedSpkr(Printer& prn, const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top,
                     int32_t drawLeng, int32_t drawWidth, int32_t x, int32_t y)
{
    const int16_t n = wk.DelSpkrCount[zone];
    bool found = false;
    for (int k = 1; k <= n && !found; ++k) {
        const int32_t px = PlanPosition(wk.DelSpkrX[zone][k], drawLeng, wk.RoomLeng[zone], left);
        const int32_t py = PlanPosition(wk.DelSpkrY[zone][k], drawWidth, wk.RoomWidth[zone], top);
        const int64_t X = x;
        const int64_t Y = y;
        found = X - 100 <= px && px <= X + 100 && Y - 100 <= py && py <= Y + 100;
    }
    if (!found) return;
    const double X = x;
    const double Y = y;
    prn.SetDrawWidth(8);
    prn.Line(X - 200, Y - 200, X + 200, Y + 200, QColor(Qt::black));
    prn.Line(X - 200, Y + 200, X + 200, Y - 200, QColor(Qt::black));
    prn.SetDrawWidth(1);
}

} // namespace plans
