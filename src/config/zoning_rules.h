#pragma once
// Rules of the large system's zoning: generator option and channel count,
// audio functions and the zone defaults they give, zone channel, tap and
// speaker count entries, deleting a zone, the incomplete-zone list and the
// change test of the window's Done. Everything here works on an edit buffer
// passed in (normally store::Wk()) and returns the messages to show; the
// zoning window asks the questions and shows the boxes.
//
// Numbers joined into texts are written with platform::NumText (a leading
// blank), so "Zone" + NumText(5) reads "Zone 5".
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/message.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace config::zoning {

constexpr int16_t MaxCount16 = 32767;    // largest speaker count or total a 16-bit item holds

// What the window remembers per zone (0 to 30) besides the edit buffer: the
// count last accepted by the count box, the model remembered for the LP box
// and the tap before the present tap entry.
struct ZoneMemory {
    platform::VArr<int16_t, 0, 30> EnteredSpkrs;
    platform::VArr<int16_t, 0, 30> PrevSpkrModel;
    platform::VArr<int16_t, 0, 30> PrevZoneTap;
};

// ---- taps -----------------------------------------------------------------

// The tap given to a zone that has none: DefTap, or 1 when that is 0 too.
int16_t DefaultTap();
// Watts of the zone (effective tap x speaker count), in 32 bits.
int32_t ZoneLoad(const store::ProjectRecord& wk, int z);
// Most speakers zone z may hold at its effective tap; the zone's tap is left alone.
int16_t ZoneMaxSpkrs(const store::ProjectRecord& wk, int z);

// ---- generator option and channel count ------------------------------------

// Generator row for option 1 to 3 (2, 2, 3).
int16_t GenRowForOption(int16_t option);

// The generator option click: option and generator row in the buffer (the
// quantities follow the next accepted channel count); the export is allowed
// again.
void ChooseGenOption(store::ProjectRecord& wk, int16_t option);

enum class ChanCountEntry { Missing, TooMany, Accepted };
// Judges the typed channel count (rounded half to even into n).
ChanCountEntry CheckChanCount(double typed, int16_t& n);
QString ChanCountNote(ChanCountEntry e);  // the note for Missing and TooMany

// Takes the channel off every zone 1 to ZoneCount whose channel lies above n
// and not above prevCount; returns those zones.
QList<int> DropZonesAboveChannel(store::ProjectRecord& wk, int16_t n, int16_t prevCount);
platform::Message ZoneErrorMessage();

// Stores an accepted count with the generator and scheduler quantities of
// the generator option that holds now.
void AcceptChanCount(store::ProjectRecord& wk, int16_t n);

// A change of the system size clears the generator row and quantities but
// keeps the large design's option and channels: for such a design the
// generator and schedulers are put back from the option and channel count
// (a design with its generator in place is left alone).
void RestoreGenEquipment(store::ProjectRecord& wk);

// Channels 1 to GenChanCt without a function, each as NumText joined by ",";
// empty when every channel has one.
QString MissingFunctionList(const store::ProjectRecord& wk);
platform::Message MissingFunctionMessage(const QString& list);

// Restart of the channel set-up in the edit buffer: the functions of channels
// 1 to GenChanCt cleared, and, when the zone grid was open, every zone's
// channel, tap (to the default tap) and function name; then no count.
void RestartChannels(store::ProjectRecord& wk, bool zoneGridOpen);

// The window opens: a design with small amplifiers keeps its amplifier row,
// any other takes the large amplifier's.
void OpenAmpRow(store::ProjectRecord& wk);
// Channel c (1 to MaxGenChans) given audio function f (0: none chosen yet).
void SetChanFunction(store::ProjectRecord& wk, int c, int16_t f);
// Channel c counted as used: one marked not used goes back to no function.
void MarkChanUsed(store::ProjectRecord& wk, int c);
// Zone i's descriptor typed in the names panel.
void SetZoneDescriptor(store::ProjectRecord& wk, int i, const QString& text);

// ---- zone channel ----------------------------------------------------------

// Function of channel c of the buffer (0 outside 1 to 8).
int16_t ChannelFunction(const store::ProjectRecord& wk, int c);
// Name a zone on a channel of that function stores ("" for 0 or out of range).
QString FunctionName(int16_t function);

struct ZoneDefaults {
    int16_t tap = 0;
    int16_t model = 0;
};
// Tap and speaker model a zone takes when put on a channel of this function.
std::optional<ZoneDefaults> ChannelDefaults(int16_t function);

enum class ChannelEntry { Empty, Accepted, OutOfRange, NotActivated };
// A typed channel, rounded half to even into a: Empty for 0, OutOfRange
// outside 1 to GenChanCt, NotActivated for a channel whose function is not
// 1 to 5.
ChannelEntry CheckChannelEntry(const store::ProjectRecord& wk, double typed, int16_t& a);
// The note of a refused channel entry.
QString ChannelRefusedNote(const store::ProjectRecord& wk, ChannelEntry e, int16_t a);

// Puts zone z on channel a (already accepted): function name, channel and,
// when the function has them, the defaults (remembered in memory's
// PrevSpkrModel). Returns the defaults applied. A zone already on channel a
// with that channel's function, a tap and a model keeps its tap and model
// (nothing applied), so passing through the box loses no choice.
std::optional<ZoneDefaults> AssignZoneChannel(store::ProjectRecord& wk, ZoneMemory& memory, int z, int16_t a);

// ---- zone tap --------------------------------------------------------------

// A typed tap, rounded half to even into a: Empty for 0; the tap box accepts
// 1 and 2, and the tap the zone already has (10 comes only from a horn
// channel or the horn list).
enum class TapEntry { Empty, Accepted, Refused };
TapEntry CheckTapEntry(double typed, int16_t currentTap, int16_t& a);
QString TapRefusedNote(int z);

struct TapResult {
    bool countChanged = false;
    std::optional<platform::Message> message;  // "Speaker Count Change"
};
// Stores tap a (1 or 2) for zone z: a higher tap cuts the count to its
// maximum, a lower tap gives back the count last entered; the remembered
// tap becomes a.
TapResult ApplyZoneTap(store::ProjectRecord& wk, ZoneMemory& memory, int z, int16_t a);

// ---- zone count ------------------------------------------------------------

enum class CountEntry { Zero, Accepted, TooLarge };
// A typed count, rounded; TooLarge when it or the design's total speakers
// would leave the 16-bit range.
CountEntry CheckCountEntry(const store::ProjectRecord& wk, int z, double typed, int16_t& b);
QString CountRefusedNote(int z);

platform::Message OverMaxQuestion(int z, int16_t max);
platform::Message RemoveZoneQuestion(int z);

// Stores count b for zone z (the array count too while that is 0) and
// remembers it as entered.
void StoreZoneCount(store::ProjectRecord& wk, ZoneMemory& memory, int z, int16_t b);

// A zone with a non-zero speaker model, count, channel and tap.
bool ZoneRowComplete(const store::ProjectRecord& wk, int z);

// Cuts every zone 1 to ZoneCount above the limit of its tap to that limit;
// returns the zones cut.
QList<int> LimitZoneCounts(store::ProjectRecord& wk);
platform::Message SpeakerLimitsMessage();

// The taps a window opening (not a resume) starts from: each zone's saved tap,
// a tap of 0 taking the default tap; the remembered taps equal them.
void SettleZoneTaps(store::ProjectRecord& wk, ZoneMemory& memory);

// ---- arrays ----------------------------------------------------------------

// Drops the zone's designed array (room length and width, sub-arrays A and B).
void ClearZoneArray(store::ProjectRecord& wk, int z);
// True when a zone from..to has a designed array (RoomLeng above 0).
bool AnyArrayDesigned(const store::ProjectRecord& wk, int from, int to);

// ---- deleting a zone -------------------------------------------------------

// Deletes zone z (1 to ZoneCount): every per-zone item of the zones below
// moves up one row with its zone, the last row in use is cleared (tap to the
// default tap), ZoneCount drops by one. The window state moves alike.
void DeleteZone(store::ProjectRecord& wk, ZoneMemory& memory, int z);

// ---- Done ------------------------------------------------------------------

struct IncompleteZones {
    bool missing = false;
    QString list;  // " 2, 5"
};
// Zones 1 to ZoneCount whose tap, channel or count is 0.
IncompleteZones ListIncompleteZones(const store::ProjectRecord& wk);
platform::Message MissingDataMessage(const QString& list);

// True when the zoning data of the buffer differ from the project data
// (the taps are compared with the window's remembered taps).
bool ZoningDataChanged(const store::ProjectRecord& wk, const store::ProjectRecord& prj, const ZoneMemory& memory);

// The buffer part of a reset to a fresh design (fresh design and Start Over).
void ClearFunctionData(store::ProjectRecord& wk, ZoneMemory& memory);

// The edit buffer of a fresh design as the window's opening leaves it:
// option 1, no channel count, one generator and amplifier, amplifier row 6,
// two spare channels; the speaker counts per channel of the project data
// prj are cleared.
void SetUpFreshDesign(store::ProjectRecord& wk, store::ProjectRecord& prj, ZoneMemory& memory);

// The exit question of the closing window (the save question is store::SaveQuestion).
platform::Message ExitQuestion();

} // namespace config::zoning
