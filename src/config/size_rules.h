#pragma once
// The rules of the small one-channel systems (sizes 3, 4 and 5) and the
// small routines of the System Size window around them, over the record
// passed in (normally the edit buffer store::Wk()) and the product catalogue
// (normally store::Cat()). Nothing here touches a widget or opens a box: the
// window shows the returned texts and messages.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/message.h"
#include "store/codes.h"

namespace store {
struct ProjectRecord;
struct ProductCatalogue;
} // namespace store

namespace config::size {

// The most speakers the multi-zone system carries at one watt, and the
// watts of its one amplifier.
constexpr int32_t MultiZoneMaxWatts = 120;

// What a "Close" of the small-system panels gave.
struct CloseCheck {
    QString Missing;   // the missing-data text, or ""
    QString Limits;    // the limit text, or ""
    // Boxes to show, in order ("Too many speakers", "Too few speakers",
    // "No speakers", "Rack Use").
    std::vector<platform::Message> Boxes;
    // The multi-zone system forced the rack cabinet: the window shows its
    // "Rack Cabinet" option selected (without running its handler) before
    // it shows the boxes.
    bool RackForced = false;
    // The entries were accepted and the equipment derived.
    bool Derived = false;
};

// The "Close" rules: checks the small-system entries and derives amplifiers,
// mounts, zone controls, speaker totals and channel assignments.
CloseCheck CheckTypeData(store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// Resets every size-dependent item of the edit buffer (the window clears
// its own controls around it).
void ClearTypeData(store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// Resets the room and array data of zones 1 to 6.
void ClearZoneArrays(store::ProjectRecord& wk);

// The captions of the seven generator limit labels for the chosen system
// type; nothing for the sizes without generator options (the labels keep
// their text).
std::optional<std::array<QString, 7>> GenLimitTexts(int16_t sysType);

// Name of a system size ("" for anything but 1 to 6).
QString SystemTypeName(int16_t sysType);

// The speaker counts the chosen system needs are entered.
bool ZoneCountsEntered(const store::ProjectRecord& wk);

// Speakers of zones 1 to 6 (not watts), and whether they exceed 120.
struct SpkrTotal {
    int32_t Total = 0;
    bool Over = false;
};
SpkrTotal CheckSpkrTotal(const store::ProjectRecord& wk);

// The second rave-vezudu has its masker, its count and its power supplies.
bool RaveVezuduReady(const store::ProjectRecord& wk);

// The amplifier row of a zone load in watts.
int16_t AmpRowForLoad(int32_t watts);


// The rack components that a small system mounted in a rack cabinet takes,
// derived from its generator option, its amplifiers and its zones as the
// "Close" rules derive them: the full-width and small amplifier mounts, the
// external equalizer and the zone panel. The rack window takes them back
// from here when it puts a rack back without copies of its own.
struct RackComponents {
    int16_t AmpMountQty = 0;
    int16_t SmallAmpMountQty = 0;
    int16_t EqualizerQty = 0;
    int16_t ZonePanelQty = 0;
};
RackComponents DeriveRackComponents(const store::ProjectRecord& w, const store::ProductCatalogue& cat);

} // namespace config::size
