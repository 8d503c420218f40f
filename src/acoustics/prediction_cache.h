#pragma once
// One prediction per zone and design state. The level pages, the summary,
// the workbook's levels sheet, the Targets panel, the designer and the
// commands all ask for a zone's levels through PredictZoneLevelsWithLeakage
// (zone_leakage.h); the levels it predicts are kept in the session
// (store/session.h) and handed out again while nothing they are made of has
// changed.
//
// The key is what the prediction reads: the zone's model with its
// neighbours' leaking speakers (zone_leakage.h), i.e. the stored design
// (room, shape, speakers and their taps, deletions), the conditions
// (ceiling, plenum, mounting, heights), the speaker model's acoustic data
// from the catalogue, the calibration offset of the ceiling type and the
// grid with its cells inside the room; and the zone's number. Any change to
// any of them gives another key, so the old levels are never handed out for
// a new state (they age out of the cache). The zone's shown name is not
// part of it: a renamed zone keeps its figures under its new name.
//
// The kept levels are bounded (MaxKeptBytes, MaxKeptZones); the least
// recently used go first. The field's tables of a miss are shared by every
// prediction of the session (zones of one room height and speaker model sum
// over one table); a caller may bring tables of its own instead. Window
// thread only, as the session is.
#include "acoustics/zone_model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace acoustics {

// The session's part: the kept levels and how many predictions it ran.
struct PredictionCache {
    struct Entry {
        std::string key;
        std::size_t hash = 0;
        std::shared_ptr<const ZoneLevels> levels;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        bool bands = false;  // its map keeps its band energies
    };
    std::vector<Entry> entries;
    std::uint64_t clock = 0;
    std::uint64_t predictions = 0;  // grids predicted through the cache
    std::size_t keptBytes = 0;
    // The field's tables kept for the next misses (made by the first; not
    // part of the state compared: they only spare building a table again).
    std::shared_ptr<field::TableCache> tables;
    // Whether the maps predicted keep their band energies (20 floats a
    // point). Nothing the program shows or prints takes them: the levels'
    // figures, the zones' mean bands and the masking mean are all worked
    // out as a map is predicted (ZoneLevels). A caller that wants them
    // turns it on; levels kept without them are then predicted again.
    bool bands = false;
    bool operator==(const PredictionCache& o) const;
};

constexpr std::size_t MaxKeptBytes = std::size_t(128) << 20;
constexpr std::size_t MaxKeptZones = 128;
// Most field tables the session keeps (80 KB each); a full set is dropped
// and made again by the next misses.
constexpr std::size_t MaxKeptTables = 48;

// The session's prediction cache.
PredictionCache& Predictions();

// How many zone grids have been predicted through the cache since the
// session was made or reset (the counting tests' measure).
std::uint64_t ZonePredictionsRun();

// The key of a zone's model (what its prediction reads), zone number included.
std::string PredictionKey(const ZoneModel& model, int z);

// Zone z's levels with its neighbours' leakage (PredictZoneLevelsWithLeakage),
// kept and shared: the same state of the zone gives the same object back.
// `tables` shares the field's tables with other zones on a miss; without
// it, the session's own tables are used.
std::shared_ptr<const ZoneLevels> SharedZoneLevels(const store::ProjectRecord& wk, int z,
                                                   field::TableCache* tables = nullptr);

} // namespace acoustics
