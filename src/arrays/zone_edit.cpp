/*
 * Supplies the rules behind Edit Zone and Duplicate Zone as functions of the edit-buffer record.
 * They read or write only the zone fields they are given and hold no state of their own, except
 * the list of copied zones kept in the session. A duplicate is expected to pass DuplicateRefusal,
 * then ReplaceQuestion when the target is designed, before DuplicateZone writes it.
 */
#include "arrays/zone_edit.h"

#include <algorithm>

#include "arrays/spacing_rules.h"
#include "platform/numbers.h"
#include "store/codes.h"
#include "store/session.h"
#include "store/zone_fields.h"

namespace arrays {

using store::ProjectRecord;

namespace {

// Only zones 1 to MaxZones qualify; zone 0 is never a source or target of a copy.
bool ZoneNumber(int z) { return z >= 1 && z <= store::MaxZones; }

bool Paging(const ProjectRecord& wk, int z) { return ZoneFunction(wk, z) == store::FuncCeilingPage; }

QString Feet(double v)
{
    // Zero, negative and NaN values all fail v > 0 and give an empty entry; other values show up
    // to 7 significant digits, so 12.5 shows as "12.5".
    if (!(v > 0)) return QString();
    return QString::number(v, 'g', 7);
}

} // namespace

QString EditEntryText(const ProjectRecord& wk, int z, int k)
{
    if (z < 0 || z > store::MaxZones) return QString();
    switch (k) {
    case 1: return Feet(wk.RoomLeng[z]);
    case 2: return Feet(wk.RoomWidth[z]);
    case 3: return Feet(wk.ExclLeng[z]);
    case 4: return Feet(wk.ExclWidth[z]);
    case 5: return Feet(wk.CoreLengPos[z]);
    case 6: return Feet(wk.CoreWidthPos[z]);
    default: return QString();
    }
}

std::optional<platform::Message> DroppedDeletionsNote(int before, int kept)
{
    // For example, before 5 and kept 3 gives 2 dropped, and the note ends " 3 deletions are
    // kept."; when kept equals before there is no note.
    const int dropped = before - kept;
    if (dropped <= 0) return std::nullopt;
    const QString text = dropped == 1
        ? QStringLiteral("1 deleted speaker no longer falls on a speaker of the new array; its deletion was dropped.")
        : platform::NumText(dropped).trimmed() +
              QStringLiteral(" deleted speakers no longer fall on a speaker of the new array; their deletions were dropped.");
    const QString keptText = kept == 1 ? QStringLiteral(" 1 deletion is kept.") : QStringLiteral(" %1 deletions are kept.").arg(kept);
    return platform::Message{text + keptText, QStringLiteral("Edit Zone"),
                             platform::Buttons::Ok, platform::Icon::Information};
}

std::vector<int> DuplicateTargets(const ProjectRecord& wk, int from, int16_t callerCode)
{
    std::vector<int> v;
    // Only the zoning window's caller gets targets, so other callers can never duplicate.
    if (callerCode != store::CallerZoning) return v;
    // ZoneCount is clamped to 0..MaxZones before the loop; ZoneCount 4 and from 2 give {1, 3, 4}.
    const int n = std::clamp<int>(wk.ZoneCount, 0, store::MaxZones);
    for (int z = 1; z <= n; ++z)
        if (z != from) v.push_back(z);
    return v;
}

std::optional<platform::Message> DuplicateRefusal(const ProjectRecord& wk, int from, int to, int16_t callerCode)
{
    const std::vector<int> targets = DuplicateTargets(wk, from, callerCode);
    // An invalid source, or a target missing from DuplicateTargets, is refused; that also covers
    // every caller other than zoning.
    if (!ZoneNumber(from) || std::find(targets.begin(), targets.end(), to) == targets.end())
        return platform::Message{QStringLiteral("Zone") + platform::NumText(to) + QStringLiteral(" is not a zone of this design."),
                                 QStringLiteral("Duplicate Zone"), platform::Buttons::Ok, platform::Icon::Critical};
    // The paging and masking check applies only when the target has a channel (ZoneChan above 0).
    if (wk.ZoneChan[to] > 0 && Paging(wk, from) != Paging(wk, to))
        return platform::Message{
            QStringLiteral("Zone") + platform::NumText(to) +
                (Paging(wk, to) ? QStringLiteral(" is a paging zone; zone") : QStringLiteral(" is a masking zone; zone")) +
                platform::NumText(from) + QStringLiteral(" cannot be copied onto it."),
            QStringLiteral("Duplicate Zone"), platform::Buttons::Ok, platform::Icon::Critical};
    return std::nullopt;
}

std::optional<platform::Message> ReplaceQuestion(const ProjectRecord& wk, int from, int to)
{
    // Only a target with a speaker location above 0 counts as designed and needs the question.
    if (!ZoneNumber(to) || wk.ZoneSpkrLocation[to] <= 0) return std::nullopt;
    return platform::Message{QStringLiteral("Zone") + platform::NumText(to) +
                                 QStringLiteral(" is designed already. Replace its design with a copy of zone") +
                                 platform::NumText(from) + QStringLiteral("?"),
                             QStringLiteral("Duplicate Zone"), platform::Buttons::YesNo, platform::Icon::Question};
}

void DuplicateZone(ProjectRecord& wk, int from, int to, int16_t addedSpkrCount)
{
    if (!ZoneNumber(from) || !ZoneNumber(to) || from == to) return;
    store::WriteZone(wk, to, store::ReadZone(wk, from), false);
    // A negative added count counts as 0. The sum is clamped to the 16-bit range, so 30 array
    // speakers plus 4 added store 34.
    const int total = int(wk.ZoneArraySpkrs[from]) + std::max<int>(0, addedSpkrCount);
    wk.ZoneSpkrCount[to] = int16_t(std::clamp(total, 0, 32767));
}

// The list lives in the session, so it outlasts the designer window until it is emptied.
CopiedZones& DesignerCopies() { return store::Ses().Part<CopiedZones>(); }

} // namespace arrays
