#include "plans/deleted_mark.h"

#include <algorithm>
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

// The half size of the square around a symbol's centre that a deletion marks.
constexpr int64_t Reach = 100;

} // namespace

DeletedMarks::DeletedMarks(const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top, int32_t drawLeng,
                           int32_t drawWidth)
    : left_(left), top_(top), drawLeng_(drawLeng), drawWidth_(drawWidth)
{
    try {
        const int16_t n = wk.DelSpkrCount[zone];
        byX_.reserve(std::max<int16_t>(n, 0));
        for (int k = 1; k <= n; ++k) {
            const int32_t px = PlanPosition(wk.DelSpkrX[zone][k], drawLeng, wk.RoomLeng[zone], left);
            const int32_t py = PlanPosition(wk.DelSpkrY[zone][k], drawWidth, wk.RoomWidth[zone], top);
            byX_.push_back({px, py});
        }
    } catch (...) {
        error_ = std::current_exception();
    }
    std::sort(byX_.begin(), byX_.end(), [](const Place& a, const Place& b) { return a.x < b.x; });
}

bool DeletedMarks::SameFrame(int32_t left, int32_t top, int32_t drawLeng, int32_t drawWidth) const
{
    return left == left_ && top == top_ && drawLeng == drawLeng_ && drawWidth == drawWidth_;
}

bool DeletedMarks::Matches(int32_t x, int32_t y) const
{
    const int64_t X = x;
    const int64_t Y = y;
    auto it = std::lower_bound(byX_.begin(), byX_.end(), X - Reach,
                               [](const Place& p, int64_t v) { return int64_t(p.x) < v; });
    for (; it != byX_.end() && it->x <= X + Reach; ++it)
        if (Y - Reach <= it->y && it->y <= Y + Reach) return true;
    return false;
}

bool DeletedMarks::Marked(int32_t x, int32_t y) const
{
    if (Matches(x, y)) return true;
    if (error_) std::rethrow_exception(error_);
    return false;
}

void DeletedMarks::Mark(Printer& prn, int32_t x, int32_t y) const
{
    if (!Marked(x, y)) return;
    const double X = x;
    const double Y = y;
    prn.SetDrawWidth(8);
    prn.Line(X - 200, Y - 200, X + 200, Y + 200, QColor(Qt::black));
    prn.Line(X - 200, Y + 200, X + 200, Y - 200, QColor(Qt::black));
    prn.SetDrawWidth(1);
}

void MarkDeletedSpkr(Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng, int32_t drawWidth,
                     int32_t x, int32_t y)
{
    MarkDeletedSpkr(prn, store::Wk(), zone, left, top, drawLeng, drawWidth, x, y);
}

void MarkDeletedSpkr(Printer& prn, const store::ProjectRecord& wk, int16_t zone, int32_t left, int32_t top,
                     int32_t drawLeng, int32_t drawWidth, int32_t x, int32_t y)
{
    DeletedMarks(wk, zone, left, top, drawLeng, drawWidth).Mark(prn, x, y);
}

arrays::PlanLayer DeletedSpeakersLayer(const store::ProjectRecord& wk, int16_t zone, double halfSize)
{
    std::vector<std::pair<double, double>> at;  // the deleted positions in feet
    if (zone >= 1 && zone <= store::MaxZones) {
        const int n = std::clamp<int>(wk.DelSpkrCount[zone], 0, store::MaxDelSpkrs);
        for (int k = 1; k <= n; ++k) at.emplace_back(wk.DelSpkrX[zone][k], wk.DelSpkrY[zone][k]);
    }
    return [at, halfSize](platform::Drawing& d, const arrays::PlanTransform& t) {
        if (at.empty()) return;
        d.SetDrawWidth(8);
        d.SetDrawStyle(platform::DrawStyle::Solid);
        for (const auto& [fx, fy] : at) {
            const double X = t.X(fx), Y = t.Y(fy);
            d.Line(X - halfSize, Y - halfSize, X + halfSize, Y + halfSize, QColor(Qt::black));
            d.Line(X - halfSize, Y + halfSize, X + halfSize, Y - halfSize, QColor(Qt::black));
        }
        d.SetDrawWidth(1);
    };
}

} // namespace plans
