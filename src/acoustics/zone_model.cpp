#include "acoustics/zone_model.h"

#include "acoustics/ceiling_offsets.h"
#include "acoustics/room_bounds.h"

#include "arrays/deletion_rules.h"
#include "arrays/plan_geometry.h"
#include "store/room_outline.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace acoustics {

using namespace field;

namespace {

constexpr double HigherTapDb = 3.0103;     // 2 W against 1 W
constexpr double FloorPanelLossDb = 6.0;   // perforated access-floor panel, typical
constexpr double OverTwentyFt = 22.0;
constexpr float ModelDeletionReachFt = 1.0f;
// The reach the project file's check uses too (room_bounds.h).
constexpr double OutsideToleranceFt = SpeakerEdgeToleranceFt;

double CeilingHeightFt(int16_t code)
{
    return code == store::Ceil12OrHigher ? 12.0 : 9.0;
}

double PlenumDepthFt(int16_t code)
{
    switch (code) {
    case store::PlenumHalfToOne: return 0.75;
    case store::PlenumOneToThree: return 2.0;
    case store::PlenumThreeToSix: return 4.5;
    case store::PlenumOverSix: return 7.0;
    default: return 2.0;
    }
}

CeilingType CeilingOf(int16_t material)
{
    switch (material) {
    case store::MaterialFiberglass:
    case store::MaterialFiberglassFoil: return CeilingType::FibreglassTile;
    case store::MaterialGypsum: return CeilingType::Gypsum;
    default: return CeilingType::MineralFibreTile;
    }
}

// Whether grid point (x, y) lies inside the room's outline (a polygon
// room's when `outline` is given).
bool InsideRoom(int16_t shape, const arrays::PlanValues& pv, const store::RoomOutline* outline, double x, double y)
{
    if (outline) return store::InsideOutline(*outline, x, y);
    const double L = pv.RoomLeng, W = pv.RoomWidth;
    auto inBox = [&](double x1, double y1, double x2, double y2) { return x > x1 && x < x2 && y > y1 && y < y2; };
    switch (shape) {
    case store::ShapeUpperLeftNotch: return !inBox(0, 0, pv.ExclLeng, pv.ExclWidth);
    case store::ShapeUpperRightNotch: return !inBox(L - pv.ExclLeng, 0, L, pv.ExclWidth);
    case store::ShapeLowerLeftNotch: return !inBox(0, W - pv.ExclWidth, pv.ExclLeng, W);
    case store::ShapeLowerRightNotch: return !inBox(L - pv.ExclLeng, W - pv.ExclWidth, L, W);
    case store::ShapeCore:
        return !inBox(pv.CoreLengPos, pv.CoreWidthPos, pv.CoreLengPos + pv.ExclLeng, pv.CoreWidthPos + pv.ExclWidth);
    case store::ShapeLeftTriangle: return W > 0 && x < y * L / W;
    default: return true;
    }
}

} // namespace

SpeakerData SpeakerDataOf(const store::SpeakerAcoustics& a)
{
    static_assert(store::AcousticBandCount == BandCount);
    SpeakerData d;
    const auto coverage = store::CoverageInForce(a);
    for (int b = 0; b < BandCount; ++b) {
        const double cov = coverage[std::size_t(b)];
        d.directivity.coverageDeg[b] = cov;
        d.powerDb[b] = double(a.sensitivityDb[std::size_t(b)]) + 10.0 * std::log10(4.0 * std::numbers::pi / AxialQ(cov));
    }
    d.typical = a.typical;
    return d;
}

SpeakerData TypicalSpeakerData(int16_t model) { return SpeakerDataOf(store::TypicalSpeakerAcoustics(model)); }

bool CatalogueSpeakerData(const store::ProductCatalogue& cat, int model, SpeakerData& out, QString* why)
{
    const bool known = model >= 1 && model <= cat.SpkrRows;
    const QString name = known ? cat.SpkrTable[model].model.trimmed() : QString();
    const QString label = name.isEmpty() ? QStringLiteral("of row %1").arg(model) : name;
    if (!known || model > cat.AcousticRows) {
        if (why) *why = QStringLiteral("no acoustic data for speaker model %1").arg(label);
        return false;
    }
    const store::SpeakerAcoustics& a = cat.AcousticTable[model];
    if (const QString fault = store::AcousticsFault(a); !fault.isEmpty()) {
        if (why) *why = QStringLiteral("the acoustic data of speaker model %1 are out of range: %2").arg(label, fault);
        return false;
    }
    out = SpeakerDataOf(a);
    return true;
}

bool ZoneHasArray(const store::ProjectRecord& wk, int z)
{
    return z >= 0 && z <= store::MaxZones && wk.RoomShape[z] > 0 && wk.ZoneArraySpkrs[z] > 0
           && wk.RoomLeng[z] > 0 && wk.RoomWidth[z] > 0;
}

namespace {

// The room of a zone's model: its size, and a polygon room's exact size,
// floor and walls.
void SizeZoneRoom(const store::ProjectRecord& wk, int z, const store::RoomOutline* outline, Zone& zone)
{
    zone.room.lengthFt = wk.RoomLeng[z];
    zone.room.widthFt = wk.RoomWidth[z];
    if (outline) {
        const QRectF box = store::OutlineBounds(*outline);
        zone.room.lengthFt = box.width();
        zone.room.widthFt = box.height();
        zone.room.floorFt2 = store::OutlineArea(*outline);
        for (const auto& [a, b] : store::OutlineWalls(*outline)) zone.room.wallRunFt += QLineF(a, b).length();
    }
}

// How the zone's speakers are mounted, by where they are: their height,
// facing and (an open ceiling) the ceiling and plenum they hang in.
void MountZoneSpeakers(const store::ProjectRecord& wk, int z, Zone& zone, CeilingType& ceilingType, SpeakerGroup& g)
{
    const int16_t location = wk.ZoneSpkrLocation[z];
    switch (location) {
    case store::LocAboveCeiling: {
        g.mounting = Mounting::FacingUpPlenum;
        const bool onFrame = wk.ZonePlenumDepth[z] == store::PlenumHalfToOne;
        g.heightFt = zone.room.ceilingHeightFt + (onFrame ? 0.25 : 0.5);
        break;
    }
    case store::LocOpenCeiling: {
        const double deck = wk.ZoneStructHeight[z] > 0 ? double(wk.ZoneStructHeight[z]) : OverTwentyFt;
        double hang = wk.ZoneHangHeight[z];
        if (!(hang > zone.listenerHeightFt) || hang >= deck)
            hang = deck - 2.0;
        zone.room.ceilingHeightFt = hang;
        ceilingType = CeilingType::Open;
        zone.ceiling = CeilingPreset(ceilingType);
        zone.plenum = TypicalPlenum(deck - hang);
        g.mounting = Mounting::FacingUpPlenum;
        g.heightFt = hang;
        break;
    }
    case store::LocUnderFloor: {
        const double cavity = wk.ZoneCavity[z] == store::Cavity12OrMore ? 1.5 : 0.75;
        g.mounting = Mounting::FacingDown;
        g.heightFt = 2.0 * zone.listenerHeightFt + cavity;
        for (double& p : g.powerDb)
            p -= FloorPanelLossDb;
        break;
    }
    default:  // in the ceiling, facing down
        g.mounting = Mounting::FacingDown;
        g.heightFt = zone.room.ceilingHeightFt;
        break;
    }
}

// The speakers of the zone's plan that are not deleted, or why the model
// cannot be made (one lies outside the room).
QString PlaceZoneSpeakers(const store::ProjectRecord& wk, int z, const arrays::PlanValues& pv,
                          const store::RoomOutline* outline, const Zone& zone, SpeakerGroup& g)
{
    const arrays::PlanGeometry plan = arrays::ZonePlan(wk, z, pv, 0);
    for (std::size_t k = 0; k < plan.items.size(); ++k) {
        if (!plan.isSymbol(k))
            continue;
        const arrays::PlanItem& it = plan.items[k];
        if (arrays::IsDeletedSpkr(wk, z, it.x1, it.y1, ModelDeletionReachFt / 2.0f))
            continue;
        const bool outsideWalls = outline && !store::InsideOutline(*outline, it.x1, it.y1)
                                  && store::DistanceToWalls(*outline, it.x1, it.y1) > OutsideToleranceFt;
        if (outsideWalls || !(it.x1 >= -OutsideToleranceFt && it.x1 <= zone.room.lengthFt + OutsideToleranceFt
              && it.y1 >= -OutsideToleranceFt && it.y1 <= zone.room.widthFt + OutsideToleranceFt)) {
            return QStringLiteral("a speaker at (%1, %2) ft lies outside the room of %3 x %4 ft")
                .arg(double(it.x1), 0, 'f', 1)
                .arg(double(it.y1), 0, 'f', 1)
                .arg(wk.RoomLeng[z])
                .arg(wk.RoomWidth[z]);
        }
        g.speakers.push_back({it.x1, it.y1, it.kind == arrays::PlanItemKind::Square ? HigherTapDb : 0.0});
    }
    return {};
}

} // namespace

ZoneModel ModelOfZone(const store::ProjectRecord& wk, int z)
{
    ZoneModel m;
    if (!ZoneHasArray(wk, z)) {
        m.error = QStringLiteral("the zone has no array");
        return m;
    }
    // the size first: a room beyond the prediction's points is refused
    // before anything of its size is made
    const double points = double(wk.RoomLeng[z]) * double(wk.RoomWidth[z]);
    if (points > double(field::MaxGridPoints)) {
        m.error = QStringLiteral("the room of %1 x %2 ft is larger than the %3 square feet a prediction covers")
                      .arg(wk.RoomLeng[z])
                      .arg(wk.RoomWidth[z])
                      .arg(field::MaxGridPoints);
        return m;
    }
    Zone& zone = m.zone;
    const store::RoomOutline* outline =
        wk.RoomShape[z] == store::ShapePolygon ? store::ZoneOutline(wk, z) : nullptr;
    SizeZoneRoom(wk, z, outline, zone);
    zone.room.floorAbsorption = FloorAbsorption(FloorType::Carpet);
    zone.room.wallAbsorption = TypicalWallAbsorption();
    zone.room.ceilingHeightFt = CeilingHeightFt(wk.ZoneCeilHeight[z]);
    m.ceilingType = CeilingOf(wk.ZoneCeilMaterial[z]);
    zone.ceiling = CeilingPreset(m.ceilingType);
    zone.plenum = TypicalPlenum(PlenumDepthFt(wk.ZonePlenumDepth[z]));

    SpeakerData data;
    if (!CatalogueSpeakerData(store::Cat(), wk.ZoneSpkrModel[z], data, &m.error))
        return m;
    SpeakerGroup g;
    g.powerDb = data.powerDb;
    g.directivity = data.directivity;
    MountZoneSpeakers(wk, z, zone, m.ceilingType, g);
    const arrays::PlanValues pv = arrays::PlanValuesOf(wk, z);
    m.error = PlaceZoneSpeakers(wk, z, pv, outline, zone, g);
    if (!m.error.isEmpty())
        return m;
    if (g.speakers.empty()) {
        m.error = QStringLiteral("the zone has no speaker placed");
        return m;
    }
    zone.groups.push_back(std::move(g));
    zone.ceiling.offsetDb = ProjectCeilingOffsets(wk).of(m.ceilingType);

    m.grid = {0.5, 0.5, 1.0, int(wk.RoomLeng[z]), int(wk.RoomWidth[z])};
    const int16_t shape = wk.RoomShape[z];
    m.inside.reserve(std::size_t(m.grid.nx) * std::size_t(m.grid.ny));
    for (int iy = 0; iy < m.grid.ny; ++iy)
        for (int ix = 0; ix < m.grid.nx; ++ix)
            m.inside.push_back(InsideRoom(shape, pv, outline, m.grid.x0Ft + ix, m.grid.y0Ft + iy) ? 1 : 0);
    m.error = ZoneError(zone);
    return m;
}

ZoneLevels PredictZoneLevels(const ZoneModel& model, TableCache* cache, bool bands)
{
    ZoneLevels out;
    if (!model.error.isEmpty()) {
        out.error = model.error;
        return out;
    }
    BandSums sums;
    Prediction p = PredictGrid(model.zone, model.grid, cache, bands, &model.inside, &sums);
    if (!p) {
        out.error = p.Why();
        return out;
    }
    for (int b = 0; b < BandCount; ++b)
        out.meanBands[b] = sums.points ? EnergyToLevel(sums.energy[size_t(b)] / double(sums.points)) : 0.0;
    out.meanPoints = sums.points;
    out.meanPointDba = sums.points ? sums.dBA / double(sums.points) : 0.0;
    out.map = std::move(*p);
    out.inside = model.inside;
    std::vector<float> levels;
    for (std::size_t k = 0; k < out.map.dBA.size(); ++k)
        if (out.inside[k])
            levels.push_back(out.map.dBA[k]);
    if (levels.empty()) {
        out.error = QStringLiteral("the room has no area to predict");
        return out;
    }
    out.stats = Statistics(levels);
    return out;
}

ZoneLevels PredictZoneLevels(const store::ProjectRecord& wk, int z, TableCache* cache)
{
    ZoneLevels out = PredictZoneLevels(ModelOfZone(wk, z), cache);
    NameLevels(wk, z, out);
    return out;
}

void NameLevels(const store::ProjectRecord& wk, int z, ZoneLevels& levels)
{
    levels.zone = z;
    if (z >= 0 && z <= store::MaxZones)
        levels.name = wk.ZoneDescriptor[z].isEmpty() ? wk.ZoneFunctionName[z] : wk.ZoneDescriptor[z];
}

} // namespace acoustics
