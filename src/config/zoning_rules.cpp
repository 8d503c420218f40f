/*
 * Keeps the zoning rules for an edit buffer (a ProjectRecord passed by reference) and a ZoneMemory
 * of per-zone window state: the last entered counts, the remembered models and the previous taps.
 * Each entry check rounds the typed double half to even, judges it and writes the accepted value
 * to an out parameter, which stays 0 on any refusal. A separate Assign, Apply or Store call then
 * changes the buffer, and the Message builders hand the boxes back for the caller to show. Loops
 * over the zones in use stop at the smaller of ZoneCount and store::MaxZones. DeleteZone moves the
 * buffer's per-zone arrays and ZoneMemory together so a zone's data stay on one row.
 */
#include "config/zoning_rules.h"

#include <algorithm>
#include <type_traits>

#include "platform/numbers.h"
#include "store/room_outline.h"
#include "store/shared.h"

namespace config::zoning {

using platform::Buttons;
using platform::Icon;
using platform::Message;
using platform::NumText;
using store::ProjectRecord;

namespace {

// Zone rows are numbered from 1; the loops here never read or write row 0 of a zone array.
constexpr int FirstZone = 1;

// Calls f on every per-zone array of the record (everything a zone owns:
// room, sub-arrays A to D, conditions, deleted speakers, speakers, channel,
// tap, model, descriptor ...). Channel-indexed arrays are not among them.
template <class F>
void ForEachZoneArray(ProjectRecord& r, F&& f)
{
    // The lambda is generic, so each call is made for that array's own element type. DeleteZone
    // moves and clears exactly these arrays, so an array left out here would keep its old row when
    // a zone above it is deleted.
    f(r.RoomShape); f(r.RoomLeng); f(r.RoomWidth); f(r.ExclLeng); f(r.ExclWidth);
    f(r.CoreLengPos); f(r.CoreWidthPos); f(r.ZoneArea);
    f(r.ZoneSpkrCount); f(r.ZoneArraySpkrs); f(r.ZoneSpkrModel); f(r.ZoneLowProfile);
    f(r.ZoneTap); f(r.ZoneChan); f(r.ZoneAmpChan); f(r.ZoneFunctionName); f(r.ZoneDescriptor);
    f(r.ZoneHangHeight); f(r.ZoneSpkrLocation); f(r.ZoneSpareFlag);

    f(r.SubALengCount); f(r.SubALengSpacing); f(r.SubALengEnd);
    f(r.SubAWidthCount); f(r.SubAWidthSpacing); f(r.SubAWidthEnd);
    f(r.SubBLengCount); f(r.SubBLengSpacing); f(r.SubBLengEnd);
    f(r.SubBWidthCount); f(r.SubBWidthSpacing); f(r.SubBWidthEnd);
    f(r.SubCLengCount); f(r.SubCLengSpacing); f(r.SubCLengEnd);
    f(r.SubCWidthCount); f(r.SubCWidthSpacing); f(r.SubCWidthEnd);
    f(r.SubDLengCount); f(r.SubDLengSpacing); f(r.SubDLengEnd);
    f(r.SubDWidthCount); f(r.SubDWidthSpacing); f(r.SubDWidthEnd);

    f(r.ZonePlenumDepth); f(r.ZoneCeilMaterial); f(r.ZoneCeilHeight); f(r.ZoneBatts);
    f(r.ZoneStructHeight); f(r.ZoneStructHtIndex); f(r.ZoneCavity); f(r.ZoneAddedSpkrs);

    f(r.DelSpkrCount); f(r.DelSpkrX); f(r.DelSpkrY);
}

// A typed number rounded half to even, kept as a double so that a huge entry
// can be judged before it is stored anywhere.
double Rounded(double typed) { return platform::RoundHalfEven(typed); }

} // namespace

// ---- taps -----------------------------------------------------------------

int16_t DefaultTap() { return store::EffectiveTap(0); }

// The product is formed in 32 bits so that a large load does not wrap; for example, a tap of 10
// times 32767 speakers gives 327670. A tap of 0 counts as whatever store::EffectiveTap gives for
// it.
int32_t ZoneLoad(const ProjectRecord& wk, int z)
{
    return static_cast<int32_t>(store::EffectiveTap(wk.ZoneTap[z])) * wk.ZoneSpkrCount[z];
}

int16_t ZoneMaxSpkrs(const ProjectRecord& wk, int z)
{
    // The tap is copied into a local first, so whatever MaxZoneSpkrs does with its argument never
    // reaches wk.ZoneTap.
    int16_t tap = wk.ZoneTap[z];
    return store::MaxZoneSpkrs(tap);
}

// ---- generator option and channel count ------------------------------------

int16_t GenRowForOption(int16_t option) { return option == 3 ? 3 : 2; }

// The generator and scheduler quantities are left as they are until AcceptChanCount runs.
// ExportAllowed is shared state in store::St(), outside the buffer.
void ChooseGenOption(ProjectRecord& wk, int16_t option)
{
    wk.GenOption = option;
    wk.GenRow = GenRowForOption(option);
    store::St().ExportAllowed = true;
}

// Zero or negative is tested before the upper limit, so 0.4, which rounds to 0, gives Missing. n
// stays 0 unless the result is Accepted.
ChanCountEntry CheckChanCount(double typed, int16_t& n)
{
    const double r = Rounded(typed);
    n = 0;
    if (r <= 0) return ChanCountEntry::Missing;
    if (r > store::MaxGenChans) return ChanCountEntry::TooMany;
    n = static_cast<int16_t>(r);
    return ChanCountEntry::Accepted;
}

QString ChanCountNote(ChanCountEntry e)
{
    switch (e) {
    // The leading blank lets the note follow other text directly.
    case ChanCountEntry::Missing: return QStringLiteral(" Enter the number of generator channels needed.");
    case ChanCountEntry::TooMany:
        return QStringLiteral("The maximum number of generator channels is") + NumText(store::MaxGenChans) + ".";
    case ChanCountEntry::Accepted: break;
    }
    return QString();
}

// Only channels above the new count that were within the old count are dropped. With n 3 and
// prevCount 6, zones on channels 4 to 6 lose their channel, while a zone on 7 or on 0 is left
// alone.
QList<int> DropZonesAboveChannel(ProjectRecord& wk, int16_t n, int16_t prevCount)
{
    QList<int> dropped;
    for (int z = FirstZone; z <= std::min<int>(wk.ZoneCount, store::MaxZones); ++z) {
        const int c = wk.ZoneChan[z];
        if (c > n && c <= prevCount) {
            wk.ZoneChan[z] = 0;
            dropped.append(z);
        }
    }
    return dropped;
}

Message ZoneErrorMessage()
{
    return Message{QStringLiteral("Some previously assigned channels for zones have been deleted.  Reassign the zones."),
                   QStringLiteral("Zone Error"), Buttons::Ok, Icon::Critical};
}

void AcceptChanCount(ProjectRecord& wk, int16_t n)
{
    wk.GenChanCt = n;
    // Gives one generator per four channels, rounded up, so 5 channels give 2. Schedulers are
    // bought only under option 2, one per generator; any other option sets them to 0.
    wk.GenQty = store::CeilDiv(n, 4);
    wk.SchedulerQty = wk.GenOption == 2 ? wk.GenQty : int16_t(0);
}

void RestoreGenEquipment(ProjectRecord& wk)
{
    // Only options 1 to 3 are restored, and the function acts only when the row or the quantity
    // has been cleared to 0.
    if (wk.GenOption < 1 || wk.GenOption > 3) return;
    if (wk.GenRow != 0 && wk.GenQty != 0) return;
    wk.GenRow = GenRowForOption(wk.GenOption);
    // A channel count outside 1 to MaxGenChans gives one generator and leaves SchedulerQty as it
    // was.
    if (wk.GenChanCt >= 1 && wk.GenChanCt <= store::MaxGenChans) AcceptChanCount(wk, wk.GenChanCt);
    else wk.GenQty = 1;
}

// NumText adds a leading blank, so channels 1 and 3 without a function give " 1, 3".
QString MissingFunctionList(const ProjectRecord& wk)
{
    QStringList parts;
    for (int c = 1; c <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++c)
        if (wk.ChanFunction[c] == store::FuncNone) parts.append(NumText(c));
    return parts.join(',');
}

Message MissingFunctionMessage(const QString& list)
{
    return Message{QStringLiteral("Choose an audio function for generator channels ") + list + " or Cancel.",
                   QStringLiteral("Missing Function"), Buttons::Ok, Icon::Information};
}

void RestartChannels(ProjectRecord& wk, bool zoneGridOpen)
{
    // Only functions above 0 are reset. GenChanCt must be cleared last, after this loop, because
    // the loop bound reads it.
    for (int c = 1; c <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++c)
        if (wk.ChanFunction[c] > 0) wk.ChanFunction[c] = store::FuncNone;
    if (zoneGridOpen) {
        for (int z = FirstZone; z <= std::min<int>(wk.ZoneCount, store::MaxZones); ++z) {
            wk.ZoneTap[z] = DefaultTap();
            wk.ZoneFunctionName[z].clear();
            wk.ZoneChan[z] = 0;
        }
    }
    wk.GenChanCt = 0;
}

// ---- zone channel ----------------------------------------------------------

int16_t ChannelFunction(const ProjectRecord& wk, int c)
{
    // Keeps a 0 or stray channel from indexing outside ChanFunction; such a channel reads as
    // FuncNone.
    if (c < 1 || c > store::MaxGenChans) return store::FuncNone;
    return wk.ChanFunction[c];
}

QString FunctionName(int16_t function)
{
    const auto& names = store::St().Names.AudioFunctionNames;
    // Functions from FuncMaskingOnly through FuncNotUsed index the shared name list in
    // store::St(); any other function gets an empty name.
    if (function < store::FuncMaskingOnly || function > store::FuncNotUsed) return QString();
    return names[function];
}

std::optional<ZoneDefaults> ChannelDefaults(int16_t function)
{
    // Every masking or plenum function gives tap 1 and the masking model, a ceiling page gives tap
    // 1 and the ceiling model, and a horn page gives tap 10 and the horn model. Any other function
    // gives nothing, so the zone keeps its tap and model.
    switch (function) {
    case store::FuncMaskingOnly:
    case store::FuncMaskingPage:
    case store::FuncPlenumPage: return ZoneDefaults{1, store::ModelMasking};
    case store::FuncCeilingPage: return ZoneDefaults{1, store::ModelCeiling};
    case store::FuncHornPage: return ZoneDefaults{10, store::ModelHorn};
    default: return std::nullopt;
    }
}

ChannelEntry CheckChannelEntry(const ProjectRecord& wk, double typed, int16_t& a)
{
    const double r = Rounded(typed);
    a = 0;
    if (r == 0) return ChannelEntry::Empty;
    // The range is checked before ChanFunction is indexed. With GenChanCt 4, typing 4.5 rounds to
    // 4 and is checked further, while 5.5 rounds to 6 and is OutOfRange.
    if (r < 1 || r > wk.GenChanCt || r > store::MaxGenChans) return ChannelEntry::OutOfRange;
    a = static_cast<int16_t>(r);
    const int16_t f = wk.ChanFunction[a];
    // A channel marked not used, or one without a function, is refused as NotActivated.
    if (f < store::FuncMaskingOnly || f > store::FuncHornPage) return ChannelEntry::NotActivated;
    return ChannelEntry::Accepted;
}

QString ChannelRefusedNote(const ProjectRecord& wk, ChannelEntry e, int16_t a)
{
    if (e == ChannelEntry::NotActivated)
        return QStringLiteral("Generator channel") + NumText(a) + " is not activated.";
    if (e == ChannelEntry::OutOfRange) {
        if (wk.GenChanCt == 1) return QStringLiteral("Only Channel 1 is available.");
        return QStringLiteral("Enter a channel number between 1 and") + NumText(wk.GenChanCt) + ".";
    }
    // Empty and Accepted have no note.
    return QString();
}

std::optional<ZoneDefaults> AssignZoneChannel(ProjectRecord& wk, ZoneMemory& memory, int z, int16_t a)
{
    const int16_t f = ChannelFunction(wk, a);
    // Leaving the box with the zone's own channel (and function) keeps the
    // tap and speaker model the user chose for it.
    const bool sameAssignment = wk.ZoneChan[z] == a && wk.ZoneFunctionName[z] == FunctionName(f) &&
                                wk.ZoneTap[z] != 0 && wk.ZoneSpkrModel[z] != 0;
    // sameAssignment must be read before these writes, since after them the channel and name would
    // always match.
    wk.ZoneFunctionName[z] = FunctionName(f);
    wk.ZoneChan[z] = a;
    if (sameAssignment) return std::nullopt;
    const auto d = ChannelDefaults(f);
    if (d) {
        wk.ZoneTap[z] = d->tap;
        wk.ZoneSpkrModel[z] = d->model;
        memory.PrevSpkrModel[z] = d->model;
    }
    // nullopt comes back both for a kept assignment and for a function without defaults.
    return d;
}

// ---- zone tap --------------------------------------------------------------

TapEntry CheckTapEntry(double typed, int16_t currentTap, int16_t& a)
{
    const double r = Rounded(typed);
    a = 0;
    if (r == 0) return TapEntry::Empty;
    // Besides 1 and 2, only the zone's present positive tap is accepted. A zone at tap 10 may
    // retype 10, but typing 10 on a zone at tap 2 is refused. Typing 1.5 or 2.5 both round to 2.
    if (r != 1 && r != 2 && !(currentTap > 0 && r == currentTap)) return TapEntry::Refused;
    a = static_cast<int16_t>(r);
    return TapEntry::Accepted;
}

QString TapRefusedNote(int z)
{
    return QStringLiteral("The tap setting of Zone") + NumText(z) + " must be 1 or 2 Watts.";
}

TapResult ApplyZoneTap(ProjectRecord& wk, ZoneMemory& memory, int z, int16_t a)
{
    TapResult result;
    wk.ZoneTap[z] = a;
    // The comparison is made against the remembered tap, not the buffer's, because wk.ZoneTap was
    // overwritten just above.
    const int16_t p = memory.PrevZoneTap[z];
    const int16_t count = wk.ZoneSpkrCount[z];
    if (a > p) {
        int16_t tap = a;
        const int16_t max = store::MaxZoneSpkrs(tap);
        // A count already within the new tap's maximum is kept.
        if (max < count) {
            wk.ZoneSpkrCount[z] = max;
            result.countChanged = true;
            result.message = Message{QStringLiteral("The number of speakers in Zone") + NumText(z) +
                                         " were reduced due to a tap setting increase.",
                                     QStringLiteral("Speaker Count Change"), Buttons::Ok, Icon::Information};
        }
    } else if (a < p) {
        const int16_t entered = memory.EnteredSpkrs[z];
        // The entered count comes back only when one was entered and it is above the present
        // count; an equal tap changes nothing.
        if (entered >= 1 && count < entered) {
            wk.ZoneSpkrCount[z] = entered;
            result.countChanged = true;
            result.message = Message{QStringLiteral("The number of speakers in Zone") + NumText(z) +
                                         " have reverted to previous values, verify correctness.",
                                     QStringLiteral("Speaker Count Change"), Buttons::Ok, Icon::Information};
        }
    }
    // Runs on every path, so the next tap entry is compared with this one.
    memory.PrevZoneTap[z] = a;
    return result;
}

// ---- zone count ------------------------------------------------------------

CountEntry CheckCountEntry(const ProjectRecord& wk, int z, double typed, int16_t& b)
{
    const double r = Rounded(typed);
    b = 0;
    if (r <= 0) return CountEntry::Zero;
    if (r > MaxCount16) return CountEntry::TooLarge;
    // The design's total speakers must stay a 16-bit count as well.
    int32_t others = 0;
    // The zone being entered is included even when it lies beyond ZoneCount, as a zone being added
    // does. Negative counts add nothing.
    const int last = std::max<int>(std::min<int>(wk.ZoneCount, store::MaxZones), z);
    for (int i = FirstZone; i <= last; ++i)
        if (i != z) others += std::max<int16_t>(wk.ZoneSpkrCount[i], 0);
    // The other zones are summed in 32 bits. With 32000 speakers elsewhere, typing 800 gives
    // 32800, which is above 32767, so the entry is TooLarge.
    if (others + r > MaxCount16) return CountEntry::TooLarge;
    b = static_cast<int16_t>(r);
    return CountEntry::Accepted;
}

QString CountRefusedNote(int z)
{
    return QStringLiteral("The number of speakers in Zone") + NumText(z) +
           " is too large for the program.  Enter a smaller number.";
}

Message OverMaxQuestion(int z, int16_t max)
{
    return Message{QStringLiteral("The number of speakers in zone ") + NumText(z) +
                       " is over the recommended maximum of " + NumText(max) + "\n" +
                       ".  Press Yes to allow, No to set at maximum and add another zone.",
                   QStringLiteral("Maximum Speakers Per Zone"), Buttons::YesNo, Icon::None};
}

Message RemoveZoneQuestion(int z)
{
    return Message{QStringLiteral("Do you wish to remove zone") + NumText(z) + "?", QStringLiteral("Zone Reducton"),
                   Buttons::YesNo, Icon::None};
}

void StoreZoneCount(ProjectRecord& wk, ZoneMemory& memory, int z, int16_t b)
{
    wk.ZoneSpkrCount[z] = b;
    // An array count already set is kept; only an empty one is seeded. EnteredSpkrs is the count
    // ApplyZoneTap gives back after a tap is lowered.
    if (wk.ZoneArraySpkrs[z] == 0) wk.ZoneArraySpkrs[z] = b;
    memory.EnteredSpkrs[z] = b;
}

bool ZoneRowComplete(const ProjectRecord& wk, int z)
{
    // Unlike ListIncompleteZones, this test includes the speaker model.
    return wk.ZoneSpkrModel[z] != 0 && wk.ZoneSpkrCount[z] != 0 && wk.ZoneChan[z] != 0 && wk.ZoneTap[z] != 0;
}

QList<int> LimitZoneCounts(ProjectRecord& wk)
{
    QList<int> cut;
    for (int z = FirstZone; z <= std::min<int>(wk.ZoneCount, store::MaxZones); ++z) {
        const int16_t limit = ZoneMaxSpkrs(wk, z);
        if (wk.ZoneSpkrCount[z] > limit) {
            // EnteredSpkrs is left alone, so a later lower tap can give the entered count back
            // through ApplyZoneTap.
            wk.ZoneSpkrCount[z] = limit;
            cut.append(z);
        }
    }
    return cut;
}

Message SpeakerLimitsMessage()
{
    return Message{QStringLiteral("The tap setting has reduced the number of speakers in some zones. Make new zones "
                                  "if needed or press START OVER."),
                   QStringLiteral("Speaker Limits"), Buttons::Ok, Icon::Information};
}

void SettleZoneTaps(ProjectRecord& wk, ZoneMemory& memory)
{
    // Every row up to MaxZones is settled, not just the zones in use. Setting the remembered tap
    // equal to the tap makes ZoningDataChanged see no tap change at the start.
    for (int z = FirstZone; z <= store::MaxZones; ++z) {
        if (wk.ZoneTap[z] <= 0) wk.ZoneTap[z] = DefaultTap();
        memory.PrevZoneTap[z] = wk.ZoneTap[z];
    }
}

// ---- arrays ----------------------------------------------------------------

void ClearZoneArray(ProjectRecord& wk, int z)
{
    // Only the room size and sub-arrays A and B are cleared; the shape, the exclusion, sub-arrays
    // C and D and the rest stay. AnyArrayDesigned reads RoomLeng, so the zone no longer counts as
    // designed.
    wk.RoomLeng[z] = 0;
    wk.RoomWidth[z] = 0;
    wk.SubALengCount[z] = 0;
    wk.SubALengSpacing[z] = 0;
    wk.SubALengEnd[z] = 0;
    wk.SubAWidthCount[z] = 0;
    wk.SubAWidthSpacing[z] = 0;
    wk.SubAWidthEnd[z] = 0;
    wk.SubBLengCount[z] = 0;
    wk.SubBLengSpacing[z] = 0;
    wk.SubBLengEnd[z] = 0;
    wk.SubBWidthCount[z] = 0;
    wk.SubBWidthSpacing[z] = 0;
    wk.SubBWidthEnd[z] = 0;
}

bool AnyArrayDesigned(const ProjectRecord& wk, int from, int to)
{
    // The range is clipped to 1 to MaxZones, and an empty range gives false.
    for (int z = std::max(from, FirstZone); z <= std::min<int>(to, store::MaxZones); ++z)
        if (wk.RoomLeng[z] > 0) return true;
    return false;
}

// ---- deleting a zone -------------------------------------------------------

void DeleteZone(ProjectRecord& wk, ZoneMemory& memory, int z)
{
    const int n = std::min<int>(wk.ZoneCount, store::MaxZones);
    // An out-of-range z changes nothing.
    if (z < FirstZone || z > n) return;

    // a room of any outline keeps its outline with its zone's new number
    store::DeleteZoneOutline(wk, z, n);
    // The copy runs upward, so each row is read before it is overwritten. With n 5 and z 2, rows 3
    // to 5 move to 2 to 4, row 5 is cleared and ZoneCount becomes 4.
    for (int i = z + 1; i <= n; ++i) {
        ForEachZoneArray(wk, [i](auto& arr) { arr[i - 1] = arr[i]; });
        memory.EnteredSpkrs[i - 1] = memory.EnteredSpkrs[i];
        memory.PrevSpkrModel[i - 1] = memory.PrevSpkrModel[i];
        memory.PrevZoneTap[i - 1] = memory.PrevZoneTap[i];
    }

    // The last row in use is now free: nothing of the zone that stood there stays.
    ForEachZoneArray(wk, [n](auto& arr) { arr[n] = std::remove_reference_t<decltype(arr[n])>{}; });
    // The clearing above set the tap to 0. The freed row takes the default tap, and its remembered
    // tap matches it, so ZoningDataChanged sees no difference there.
    wk.ZoneTap[n] = DefaultTap();
    memory.EnteredSpkrs[n] = 0;
    memory.PrevSpkrModel[n] = 0;
    memory.PrevZoneTap[n] = wk.ZoneTap[n];

    wk.ZoneCount = static_cast<int16_t>(n - 1);
}

// ---- Done ------------------------------------------------------------------

IncompleteZones ListIncompleteZones(const ProjectRecord& wk)
{
    IncompleteZones r;
    for (int i = FirstZone; i <= std::min<int>(wk.ZoneCount, store::MaxZones); ++i) {
        if (wk.ZoneTap[i] == 0 || wk.ZoneChan[i] == 0 || wk.ZoneSpkrCount[i] == 0) {
            // NumText's blank after the comma gives lists such as " 2, 5". A missing model does
            // not list a zone here.
            if (r.missing) r.list += ",";
            r.list += NumText(i);
            r.missing = true;
        }
    }
    return r;
}

Message MissingDataMessage(const QString& list)
{
    return Message{QStringLiteral("The following zones have incomplete data: ") + list + "." + "\n" +
                       "Complete data entry, delete zone(s).Start over, or Cancel.",
                   QStringLiteral("Missing Data"), Buttons::Ok, Icon::Critical};
}

bool ZoningDataChanged(const ProjectRecord& wk, const ProjectRecord& prj, const ZoneMemory& memory)
{
    if (wk.GenOption != prj.GenOption) return true;
    if (wk.AmpRow != prj.AmpRow) return true;
    // Channel functions are compared only up to the buffer's channel count.
    for (int ch = 1; ch <= std::min<int>(wk.GenChanCt, store::MaxGenChans); ++ch)
        if (wk.ChanFunction[ch] != prj.ChanFunction[ch]) return true;
    if (wk.ZoneCount != prj.ZoneCount) return true;
    int32_t wkSum = 0;
    int32_t prjSum = 0;
    for (int z = FirstZone; z <= store::MaxZones; ++z) {
        if (wk.ZoneSpkrModel[z] != prj.ZoneSpkrModel[z]) return true;
        if (wk.ZoneFunctionName[z] != prj.ZoneFunctionName[z]) return true;
        if (wk.ZoneDescriptor[z] != prj.ZoneDescriptor[z]) return true;
        if (wk.RoomLeng[z] != prj.RoomLeng[z]) return true;
        // The tap is compared with the tap the window remembers, not with the project's tap.
        if (wk.ZoneTap[z] != memory.PrevZoneTap[z]) return true;
        if (wk.AmpChanSpkrCount[z] != prj.AmpChanSpkrCount[z]) return true;
        wkSum += wk.ZoneSpkrCount[z];
        prjSum += prj.ZoneSpkrCount[z];
    }
    // Speaker counts are compared only as totals. Moving speakers between zones, for example from
    // 10 and 20 to 20 and 10, is not a change by this test.
    return wkSum != prjSum;
}

void ClearFunctionData(ProjectRecord& wk, ZoneMemory& memory)
{
    // Resets to option 1 on generator row 2, with one generator, one amplifier on the large row
    // and no zones or channels, across every channel and every row up to MaxZones.
    wk.GenRow = 2;
    wk.GenOption = 1;
    wk.GenQty = 1;
    wk.AmpQty = 1;
    wk.AmpRow = store::AmpRowLarge;
    wk.ZoneCtrlCount = 0;
    wk.ZonePanelQty = 0;
    wk.ZoneCount = 0;
    wk.TotalSpkrs = 0;
    wk.GenChanCt = 0;
    wk.SpareChanCt = 0;
    for (int c = 1; c <= store::MaxGenChans; ++c) wk.ChanFunction[c] = store::FuncNone;
    for (int z = FirstZone; z <= store::MaxZones; ++z) {
        memory.EnteredSpkrs[z] = 0;
        memory.PrevSpkrModel[z] = 0;
        memory.PrevZoneTap[z] = 0;
        ClearZoneArray(wk, z);
        wk.ZoneFunctionName[z].clear();
        wk.ZoneSpkrModel[z] = 0;
        wk.ZoneDescriptor[z].clear();
        wk.ZoneSpkrCount[z] = 0;
        wk.ZoneChan[z] = 0;
        wk.ChanSpkrCount[z] = 0;
        wk.AmpChanSpkrCount[z] = 0;
        wk.AmpChanGenChan[z] = 0;
        wk.ZoneAmpChan[z] = 0;
        wk.ZoneTap[z] = DefaultTap();
    }
}

void SetUpFreshDesign(ProjectRecord& wk, ProjectRecord& prj, ZoneMemory& memory)
{
    // ChooseGenOption also sets ExportAllowed in store::St(). The counts per channel are cleared
    // in the project data prj, not in the buffer.
    ClearFunctionData(wk, memory);
    ChooseGenOption(wk, 1);
    wk.GenChanCt = 0;
    for (int c = 1; c <= store::MaxGenChans; ++c) prj.ChanSpkrCount[c] = 0;
    wk.GenQty = 1;
    wk.AmpRow = store::AmpRowLarge;
    wk.AmpQty = 1;
    // Unlike ClearFunctionData, which leaves 0 spare channels, a fresh design starts with 2.
    wk.SpareChanCt = 2;
}

Message ExitQuestion()
{
    return Message{QStringLiteral("Ok to exit without saving changes?"), QStringLiteral("Exit Zoning Form"),
                   Buttons::OkCancel, Icon::None};
}


void OpenAmpRow(ProjectRecord& wk)
{
    // A design with small amplifiers keeps its row.
    if (!wk.SmallAmps) wk.AmpRow = store::AmpRowLarge;
}

void SetChanFunction(ProjectRecord& wk, int c, int16_t f)
{
    // An out-of-range channel is ignored.
    if (c >= 1 && c <= store::MaxGenChans) wk.ChanFunction[c] = f;
}

void MarkChanUsed(ProjectRecord& wk, int c)
{
    // Only a channel marked not used changes; a channel with a function keeps it.
    if (c >= 1 && c <= store::MaxGenChans && wk.ChanFunction[c] == store::FuncNotUsed)
        wk.ChanFunction[c] = store::FuncNone;
}

void SetZoneDescriptor(ProjectRecord& wk, int i, const QString& text)
{
    // An index outside the descriptor array's range is ignored.
    if (wk.ZoneDescriptor.inRange(i)) wk.ZoneDescriptor[i] = text;
}

} // namespace config::zoning
