/*
 * Keeps each zone's list of deleted speaker points in the edit buffer and applies it to the
 * speaker counts. DeleteSpeakerAt appends one point after a click, ApplyStoredDeletions replays
 * and compacts the list over a fresh layout, and ClearDeletions empties it. The points sit in
 * slots 1 to DelSpkrCount of DelSpkrX and DelSpkrY, and every reader clamps that count through
 * StoredCount. Each accepted deletion lowers both ZoneArraySpkrs and the designer's ArraySpkrCount
 * by one.
 */
#include "arrays/deletion_rules.h"

#include <cmath>
#include <set>

#include "arrays/design_results.h"
#include "platform/numbers.h"
#include "units/quantities.h"

namespace arrays {

using store::ProjectRecord;

namespace {

int16_t StoredCount(const ProjectRecord& wk, int z)
{
    // Clamps the stored count to 0 through MaxDelSpkrs, so the 1-based loops below never run past
    // the slot arrays, whatever the buffer holds.
    const int16_t n = wk.DelSpkrCount[z];
    if (n < 0) return 0;
    return n > store::MaxDelSpkrs ? int16_t(store::MaxDelSpkrs) : n;
}

platform::Message DeletionError(const QString& text, platform::Icon icon)
{
    return {text, QStringLiteral("Deletion Error"), platform::Buttons::Ok, icon};
}

} // namespace

bool IsDeletedSpkr(const ProjectRecord& wk, int z, float x, float y, float scale)
{
    // With a scale of 1.5, a point counts as deleted when it lies under 3 units from a stored
    // point on both axes.
    const float limit = 2.0f * scale;
    const int16_t n = StoredCount(wk, z);
    for (int k = 1; k <= n; ++k) {
        if (std::fabs(wk.DelSpkrX[z][k] - x) < limit && std::fabs(wk.DelSpkrY[z][k] - y) < limit) return true;
    }
    return false;
}

QString DeletionLine5(const ProjectRecord& wk, const store::ProductCatalogue& cat, int z, int count)
{
    QString model;
    if (wk.SystemType == store::SysRaveVezudu2) {
        model = QStringLiteral("The RZ3465-28FW has been chosen. ");
    } else {
        model = ModelSentence(wk, cat, z) + QStringLiteral(" ");
    }
    const units::Formatter say = units::Formatter::Of(wk);
    QString where;
    switch (wk.ZoneSpkrLocation[z]) {
    case store::LocAboveCeiling:
        where = QStringLiteral(" masking speakers. Place them facing up, ")
                + say.range(units::Length::Inches(6), units::Length::Inches(8), QStringLiteral(" to "),
                            units::form::ShortInches)
                + QStringLiteral(" above the suspended ceiling.");
        break;
    case store::LocOpenCeiling:
        where = QStringLiteral(" masking speakers.  Place them facing up, at least ")
                + say.length(units::Length::Feet(10), units::form::ShortFeet)
                + QStringLiteral(" high and painted to match the ceiling. ");
        break;
    case store::LocUnderFloor:
        where = QStringLiteral(" masking speakers. Place them on the structural floor facing up. ");
        break;
    case store::LocInCeiling:
        where = QStringLiteral(" paging speakers in the suspended ceiling.");
        break;
    default:
        break;
    }
    // One speaker left: "There is 1 masking speaker. Place it ..."
    if (count == 1)
        where.replace(QStringLiteral(" speakers"), QStringLiteral(" speaker")).replace(QStringLiteral("Place them"),
                                                                                         QStringLiteral("Place it"));
    // NumText gives the count with its leading blank; for a location outside the four cases, where
    // is empty and the line ends at the count.
    return model + (count == 1 ? QStringLiteral("There is") : QStringLiteral("There are")) + platform::NumText(count)
           + where;
}

DeleteResult DeleteSpeakerAt(ProjectRecord& wk, const store::ProductCatalogue& cat, int z, float x, float y,
                             DesignState& s)
{
    DeleteResult r;
    // The checks run in this order, so a click on an already deleted point is reported as such
    // even when one speaker is left or the list is full.
    if (IsDeletedSpkr(wk, z, x, y, s.SymbolScale)) {
        r.outcome = DeleteOutcome::AlreadyDeleted;
        r.message = DeletionError(QStringLiteral("This speaker has already been deleted."), platform::Icon::Information);
        return r;
    }
    if (wk.ZoneArraySpkrs[z] <= 1) {
        r.outcome = DeleteOutcome::LastSpeaker;
        r.message = DeletionError(QStringLiteral("All speakers cannot be deleted from this array."), platform::Icon::Critical);
        return r;
    }
    if (StoredCount(wk, z) >= store::MaxDelSpkrs) {
        r.outcome = DeleteOutcome::ListFull;
        r.message = DeletionError(QStringLiteral("No more than 120 speakers can be deleted from one array."),
                                  platform::Icon::Information);
        return r;
    }
    // Slots are 1 based: with 3 stored points, the new one goes to slot 4 and the count becomes 4.
    const int16_t k = int16_t(StoredCount(wk, z) + 1);
    s.DelSpkrNr = k;
    wk.DelSpkrCount[z] = k;
    wk.DelSpkrX[z][k] = x;
    wk.DelSpkrY[z][k] = y;
    wk.ZoneArraySpkrs[z] = int16_t(wk.ZoneArraySpkrs[z] - 1);
    s.ArraySpkrCount = int16_t(s.ArraySpkrCount - 1);
    r.line5 = DeletionLine5(wk, cat, z, s.ArraySpkrCount);
    return r;
}

int ApplyStoredDeletions(ProjectRecord& wk, int z, PlanGeometry& plan, DesignState& s)
{
    // Only the points that take a speaker of this layout off stay stored, in
    // their order: a point on no speaker (or on one already taken) would
    // otherwise still block clicks, count toward the limit and be crossed on
    // the printed plan.
    const int16_t n = StoredCount(wk, z);
    std::set<int> taken;
    std::vector<std::pair<float, float>> kept;
    for (int k = 1; k <= n; ++k) {
        const float x = wk.DelSpkrX[z][k], y = wk.DelSpkrY[z][k];
        const int hit = FindSymbolNear(plan, x, y, s.SymbolScale);
        // Points that lie on no symbol, and further points on a symbol already taken, are skipped
        // and so dropped from the list.
        if (hit < 0 || taken.count(hit)) continue;
        // Stopping here drops this point and every later one too.
        if (wk.ZoneArraySpkrs[z] <= 1) break;  // the array keeps one speaker
        taken.insert(hit);
        kept.emplace_back(x, y);
        wk.ZoneArraySpkrs[z] = int16_t(wk.ZoneArraySpkrs[z] - 1);
        s.ArraySpkrCount = int16_t(s.ArraySpkrCount - 1);
    }
    // Kept points are packed into slots 1 onward and the rest of the old range is zeroed: with 5
    // stored and 3 kept, slots 4 and 5 become 0.
    for (int k = 1; k <= n; ++k) {
        const bool keep = k <= int(kept.size());
        wk.DelSpkrX[z][k] = keep ? kept[size_t(k - 1)].first : 0.0f;
        wk.DelSpkrY[z][k] = keep ? kept[size_t(k - 1)].second : 0.0f;
    }
    wk.DelSpkrCount[z] = int16_t(kept.size());
    s.DelSpkrNr = int16_t(kept.size());
    for (const auto& [x, y] : kept) AddDeletionMark(plan, x, y);
    return int(kept.size());
}

void ClearDeletions(ProjectRecord& wk, int z, DesignState& s)
{
    // Clears every slot up to MaxDelSpkrs, not only the stored count.
    for (int k = 1; k <= store::MaxDelSpkrs; ++k) {
        wk.DelSpkrX[z][k] = 0;
        wk.DelSpkrY[z][k] = 0;
    }
    s.DelSpkrNr = 0;
    wk.DelSpkrCount[z] = 0;
}

// Rounds half to even, so 2.5 ft reads 2 and 3.5 ft reads 4.
QString PositionText(float feet) { return platform::NumText(platform::RoundHalfEven(feet)); }

} // namespace arrays
