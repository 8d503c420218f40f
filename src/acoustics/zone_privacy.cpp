#include "acoustics/zone_privacy.h"

#include "acoustics/flat_room.h"
#include "acoustics/privacy_figures.h"
#include "acoustics/prediction_cache.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"
#include "platform/csv_cell.h"
#include "units/quantities.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace acoustics {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

QString ZoneName(const store::ProjectRecord& wk, int z)
{
    if (z < 0 || z > store::MaxZones) return {};
    return wk.ZoneDescriptor[z].isEmpty() ? wk.ZoneFunctionName[z] : wk.ZoneDescriptor[z];
}

// A fixed distance of the figures (metres) in the project's units: "2 m", "6.6 ft".
QString FixedDistanceText(double metres, units::System s)
{
    return units::Formatter(s).rounded(units::Length::Metres(metres), 0, 1);
}

// A distance found (metres) in the project's units: "7.3 m", "24 ft".
QString FoundDistanceText(double metres, units::System s)
{
    return units::Formatter(s).rounded(units::Length::Metres(metres), 1, 0);
}

QByteArray PrivacyNum(double v, int decimals) { return QByteArray::number(v, 'f', decimals); }

} // namespace

PrivacyMasking MaskingForPrivacy(const store::ProjectRecord& wk, int z, const Spectrum& meanBands, double meanDba)
{
    PrivacyMasking m;
    m.bands = meanBands;
    m.dba = meanDba;
    const ZoneTargets targets = ProjectTargets(wk);
    if (const ZoneTargetSpec* t = targets.find(z); t && std::isfinite(meanDba)) {
        // every speaker moved alike moves every point's level alike
        const double shift = t->dba - meanDba;
        for (double& b : m.bands) b += shift;
        m.atTarget = true;
        m.dba = t->dba;
    }
    return m;
}

field::FlatRoom TalkerRoom(const ZoneModel& model)
{
    const field::Zone& zone = model.zone;
    field::FlatRoom room;
    room.heightM = zone.room.ceilingHeightFt * field::MetresPerFoot;
    room.floorAbsorption = zone.room.floorAbsorption;
    room.ceilingAbsorption = zone.ceiling.absorption;
    room.furniture = field::FurnishedOffice();
    // open: the figures rate the office as open plan, without a closed
    // room's reverberant term
    room.wallAbsorption = zone.room.wallAbsorption;
    return room;
}

privacy::TalkerTransfer ZoneTalkerTransfer(const ZoneModel& model)
{
    // the talker's images in the room, prepared once for every distance
    const auto talker = std::make_shared<const field::FlatRoomField>(
        TalkerRoom(model), field::FlatSource::Omni(privacy::TalkerHeightM), privacy::ListenerHeightM);
    return [talker](double rM) {
        field::TransferParts parts;
        talker->Evaluate(rM, parts);
        parts.walls = talker->WallsEnergy();
        privacy::TalkerPaths t;
        t.direct = parts.direct;
        t.floor = parts.floor;
        for (int b = 0; b < BandCount; ++b) t.other[b] = parts.reflected[b] + parts.scattered[b] + parts.walls[b];
        return t;
    };
}

ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const Spectrum& meanBands, double meanDba)
{
    ZonePrivacy p;
    p.zone = z;
    p.name = ZoneName(wk, z);
    const ZoneModel model = ModelOfZone(wk, z);
    if (!model.error.isEmpty()) {
        p.error = model.error;
        return p;
    }
    if (!std::isfinite(meanDba)) {
        p.error = QStringLiteral("the zone has no predicted masking level");
        return p;
    }
    p.masking = MaskingForPrivacy(wk, z, meanBands, meanDba);
    const ZoneScreens screens = ProjectScreens(wk);
    if (const ZoneScreen* s = screens.find(z)) p.screen = s->inMetres();
    privacy::Inputs in;
    in.maskingDb = p.masking.bands;
    in.transfer = ZoneTalkerTransfer(model);
    in.screen = p.screen;
    const privacy::Result r = privacy::Predict(in);
    if (!r) {
        p.error = r.Why();
        return p;
    }
    p.figures = *r;
    return p;
}

ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const ZoneLevels& levels)
{
    if (!levels.ok()) {
        ZonePrivacy p;
        p.zone = z;
        p.name = ZoneName(wk, z);
        p.error = levels.error;
        return p;
    }
    return PredictZonePrivacy(wk, z, MaskingMeanOf(levels));
}

ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const MaskingMean& masking)
{
    if (!masking.ok) {
        ZonePrivacy p;
        p.zone = z;
        p.name = ZoneName(wk, z);
        p.error = QStringLiteral("the zone has no predicted masking level");
        return p;
    }
    return PredictZonePrivacy(wk, z, masking.bands, masking.dba);
}

ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z)
{
    return PredictZonePrivacy(wk, z, *SharedZoneLevels(wk, z));
}

QString PrivacyDistanceText(const privacy::Figures& f, units::System s)
{
    switch (f.reach) {
    case privacy::Reach::WithinSearch:
        return QStringLiteral("within ") + FixedDistanceText(privacy::SearchFromM, s);
    case privacy::Reach::BeyondSearch:
        return QStringLiteral("beyond ") + FixedDistanceText(privacy::SearchToM, s);
    case privacy::Reach::Found: break;
    }
    return FoundDistanceText(f.privacyDistanceM, s);
}

QStringList PrivacyLines(const ZonePrivacy& p, units::System s)
{
    if (!p.ok()) return {QStringLiteral("No speech privacy for zone %1: %2.").arg(p.zone).arg(p.error)};
    const privacy::Figures& f = p.figures;
    const QString masking =
        p.masking.atTarget
            ? QStringLiteral("masking at the %1 dBA target").arg(LevelText(p.masking.dba))
            : QStringLiteral("masking as predicted at full output (%1 dBA; no target set)").arg(LevelText(p.masking.dba));
    QStringList lines{
        QStringLiteral("Speech privacy, normal voice, %1:").arg(masking),
        QStringLiteral("SII %1 at %2, %3 at %4, %5 at %6")
            .arg(IndexText(f.sii2m), FixedDistanceText(2, s), IndexText(f.sii4m), FixedDistanceText(4, s),
                 IndexText(f.sii8m), FixedDistanceText(8, s)),
        QStringLiteral("D2,S %1 dB per doubling; Lp,A,S,4m %2 dBA").arg(LevelText(f.d2sDb), LevelText(f.lpas4mDb)),
        QStringLiteral("Privacy distance (SII below %1): %2")
            .arg(IndexText(privacy::PrivacySii), PrivacyDistanceText(f, s)),
    };
    if (p.screen)
        lines << QStringLiteral("Screens %1 high, %2 from the talker")
                     .arg(ScreenLengthText(units::MetresToFeet(p.screen->heightM), s),
                          ScreenLengthText(units::MetresToFeet(p.screen->distanceM), s));
    return lines;
}

QByteArray PredictedPrivacyCsv(const store::ProjectRecord& wk, QStringList* notes, QString* why)
{
    QByteArray out = "zone,name,SII_2m,SII_4m,SII_8m,D2S_dB,LpAS4m_dB,privacy_distance_m\n";
    int zones = 0;
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(wk, z)) continue;
        ++zones;
        const ZonePrivacy p = PredictZonePrivacy(wk, z);
        out += QByteArray::number(z) + ',' + platform::CsvTextCell(p.name) + ',';
        if (!p.ok()) {
            out += ",,,,,\n";
            if (notes) notes->append(QStringLiteral("zone %1 has no speech privacy figures (%2)").arg(z).arg(p.error));
            continue;
        }
        const privacy::Figures& f = p.figures;
        const auto hundredths = [](double v) { return std::round(v * 100.0) / 100.0; };
        out += PrivacyNum(hundredths(f.sii2m), 2) + ',' + PrivacyNum(hundredths(f.sii4m), 2) + ',' + PrivacyNum(hundredths(f.sii8m), 2) + ','
               + PrivacyNum(f.d2sDb, 1) + ',' + PrivacyNum(f.lpas4mDb, 1) + ',';
        if (f.reach == privacy::Reach::Found) {
            out += PrivacyNum(f.privacyDistanceM, 1);
        } else if (notes) {
            notes->append(QStringLiteral("zone %1: the SII falls below %2 %3")
                              .arg(z)
                              .arg(IndexText(privacy::PrivacySii),
                                   PrivacyDistanceText(f, units::System::Metric)));
        }
        out += '\n';
    }
    if (zones == 0) {
        if (why) *why = QStringLiteral("the project has no zone with a speaker array");
        return {};
    }
    return out;
}

} // namespace acoustics
