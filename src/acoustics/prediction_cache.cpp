#include "acoustics/prediction_cache.h"

#include "acoustics/masking_zones.h"
#include "acoustics/zone_leakage.h"
#include "store/session.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace acoustics {

namespace {

void Put(std::string& k, const void* p, std::size_t n) { k.append(static_cast<const char*>(p), n); }
void Put(std::string& k, double v) { Put(k, &v, sizeof v); }
void Put(std::string& k, int v) { Put(k, &v, sizeof v); }
void Put(std::string& k, const Spectrum& s) { Put(k, s.data(), sizeof(double) * s.size()); }
void Put(std::string& k, const QString& s)
{
    Put(k, int(s.size()));
    Put(k, s.constData(), std::size_t(s.size()) * sizeof(QChar));
}

std::size_t BytesOf(const ZoneLevels& l)
{
    return sizeof l + l.map.bandEnergy.capacity() * sizeof(float) + l.map.dBA.capacity() * sizeof(float)
           + l.inside.capacity();
}

// The least recently used entries out until the cache is within its bounds.
void Trim(PredictionCache& c)
{
    while (!c.entries.empty() && (c.keptBytes > MaxKeptBytes || c.entries.size() > MaxKeptZones)) {
        auto oldest = std::min_element(c.entries.begin(), c.entries.end(),
                                       [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
        c.keptBytes -= oldest->bytes;
        c.entries.erase(oldest);
    }
}

} // namespace

bool PredictionCache::operator==(const PredictionCache& o) const
{
    if (predictions != o.predictions || entries.size() != o.entries.size()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key != o.entries[i].key) return false;
    return true;
}

PredictionCache& Predictions() { return store::Ses().Part<PredictionCache>(); }

std::uint64_t ZonePredictionsRun() { return Predictions().predictions; }

std::string PredictionKey(const ZoneModel& m, int z)
{
    // every field of the model that the prediction reads (field::Zone,
    // field::Grid, the cells inside the room, the model's error)
    std::string k;
    const field::Zone& zone = m.zone;
    std::size_t speakers = 0;
    for (const field::SpeakerGroup& g : zone.groups) speakers += g.speakers.size();
    k.reserve(512 + zone.groups.size() * 400 + speakers * 3 * sizeof(double) + m.inside.size());
    Put(k, z);
    Put(k, m.error);
    Put(k, int(m.ceilingType));
    Put(k, m.grid.x0Ft);
    Put(k, m.grid.y0Ft);
    Put(k, m.grid.stepFt);
    Put(k, m.grid.nx);
    Put(k, m.grid.ny);
    Put(k, int(m.inside.size()));
    Put(k, m.inside.data(), m.inside.size());
    Put(k, zone.room.lengthFt);
    Put(k, zone.room.widthFt);
    Put(k, zone.room.floorFt2);
    Put(k, zone.room.wallRunFt);
    Put(k, zone.room.ceilingHeightFt);
    Put(k, zone.room.floorAbsorption);
    Put(k, zone.room.wallAbsorption);
    Put(k, zone.ceiling.absorption);
    Put(k, zone.ceiling.transmissionLossDb);
    Put(k, zone.ceiling.offsetDb);
    Put(k, zone.plenum.depthFt);
    Put(k, zone.plenum.deckReflection);
    Put(k, zone.plenum.excessDbPerFt);
    Put(k, zone.furniture.densityPerM);
    Put(k, zone.furniture.absorption);
    Put(k, zone.listenerHeightFt);
    Put(k, int(zone.direct) * 2 + int(zone.reverberant));
    Put(k, int(zone.groups.size()));
    for (const field::SpeakerGroup& g : zone.groups) {
        Put(k, g.powerDb);
        Put(k, g.directivity.coverageDeg);
        Put(k, int(g.mounting) * 2 + int(g.feedsRoom));
        Put(k, g.heightFt);
        Put(k, int(g.speakers.size()));
        for (const field::Speaker& s : g.speakers) {
            Put(k, s.xFt);
            Put(k, s.yFt);
            Put(k, s.gainDb);
        }
    }
    return k;
}

std::shared_ptr<const ZoneLevels> SharedZoneLevels(const store::ProjectRecord& wk, int z, field::TableCache* tables)
{
    if (!CarriesMasking(wk, z)) {
        auto none = std::make_shared<ZoneLevels>();
        NameLevels(wk, z, *none);
        none->error = NoMaskingNote(wk, z);
        return none;
    }
    const ZoneModel model = ModelWithNeighbours(wk, z);
    if (!model.error.isEmpty()) {  // nothing to predict: no need to keep it
        auto failed = std::make_shared<ZoneLevels>();
        failed->error = model.error;
        NameLevels(wk, z, *failed);
        return failed;
    }
    std::string key = PredictionKey(model, z);
    const std::size_t hash = std::hash<std::string_view>{}(key);
    PredictionCache& c = Predictions();
    ++c.clock;
    ZoneLevels named;
    NameLevels(wk, z, named);
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
        PredictionCache::Entry& e = *it;
        if (e.hash != hash || e.key != key) continue;
        if (c.bands && !e.bands) {  // kept without the bands now wanted: predicted again
            c.keptBytes -= e.bytes;
            c.entries.erase(it);
            break;
        }
        e.lastUse = c.clock;
        if (e.levels->name != named.name) {  // renamed since: the same figures under the new name
            auto renamed = std::make_shared<ZoneLevels>(*e.levels);
            renamed->name = named.name;
            e.levels = std::move(renamed);
        }
        return e.levels;
    }
    if (!tables) {
        if (!c.tables || c.tables->entries.size() >= MaxKeptTables) c.tables = std::make_shared<field::TableCache>();
        tables = c.tables.get();
    }
    auto levels = std::make_shared<ZoneLevels>(PredictZoneLevels(model, tables, c.bands));
    ++c.predictions;
    levels->zone = named.zone;
    levels->name = named.name;
    PredictionCache::Entry e;
    e.key = std::move(key);
    e.hash = hash;
    e.levels = levels;
    e.bytes = BytesOf(*levels) + e.key.capacity();
    e.lastUse = c.clock;
    e.bands = c.bands;
    if (e.bytes <= MaxKeptBytes) {
        c.keptBytes += e.bytes;
        c.entries.push_back(std::move(e));
        Trim(c);
    }
    return levels;
}

} // namespace acoustics
