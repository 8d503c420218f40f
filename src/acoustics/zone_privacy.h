#pragma once
// The speech privacy of a designed zone before the sale (the figures and
// their model in privacy_prediction.h): what the Predicted Level window, the
// proposal's level pages and --predict-privacy show.
//
// The masking: the zone's predicted field (leakage of its neighbours
// included), its band levels averaged as energies over the room's points
// (masking_mean.h). When the zone has a target the whole field is moved by
// the drive that brings its mean level (the mean of the points' dBA, as
// every window shows it) to the target; without a target it is the field as predicted,
// every speaker at its tap at full rated output, and the texts say so.
//
// The talker's path: the zone's room as a furnished flat room
// (flat_room.h): its ceiling height, the absorption of its ceiling and
// floor as the level prediction takes them, the furniture of a furnished
// office, open in plan (no walls: the figures rate an open-plan office,
// whatever the zone's outline); talker and listener 1.2 m above the floor. The direct sound and the first
// floor reflection are what a screen stops; the ceiling's and higher
// images, the furniture's scattered field and the walls' term pass over.
// ZoneTalkerTransfer is the one place that chooses the model.
//
// The screens: the zone's SCREEN line (zone_screens.h) when it has one.
#include "acoustics/flat_room.h"
#include "acoustics/masking_mean.h"
#include "acoustics/privacy_prediction.h"
#include "acoustics/zone_model.h"
#include "store/store.h"
#include "units/units.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace acoustics {

struct PrivacyMasking {
    Spectrum bands{};
    bool atTarget = false;  // moved to the zone's target
    double dba = 0;         // the zone's mean level the masking stands for
};
// The masking of zone z from its predicted mean band levels and mean level.
PrivacyMasking MaskingForPrivacy(const store::ProjectRecord& wk, int z, const Spectrum& meanBands, double meanDba);

// The talker's room, and the talker's path in it.
field::FlatRoom TalkerRoom(const ZoneModel& model);
privacy::TalkerTransfer ZoneTalkerTransfer(const ZoneModel& model);

struct ZonePrivacy {
    int zone = 0;
    QString name;
    privacy::Figures figures;
    PrivacyMasking masking;
    std::optional<privacy::Screen> screen;
    QString error;  // why the zone has no figures
    bool ok() const { return error.isEmpty(); }
};

// From a prediction of the zone's masking already made (the window's and
// the page's map).
ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const ZoneLevels& levels);
// The same from its mean band levels and mean level (a map view keeps those).
ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const Spectrum& meanBands, double meanDba);
// The same from what a map view keeps of its masking.
ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z, const MaskingMean& masking);
// Predicting the masking first.
ZonePrivacy PredictZonePrivacy(const store::ProjectRecord& wk, int z);

// The lines the window and the level page show, lengths in the project's
// units:
//   "Speech privacy, normal voice, masking at the 45.0 dBA target:"
//   "SII 0.52 at 2 m, 0.34 at 4 m, 0.18 at 8 m"
//   "D2,S 5.1 dB per doubling; Lp,A,S,4m 48.2 dBA"
//   "Privacy distance (SII below 0.20): 7.3 m"
//   "Screens 5 ft high, 3 ft from the talker"       (when the zone has them)
// or one line "No speech privacy for zone 3: ..." without figures.
QStringList PrivacyLines(const ZonePrivacy& p, units::System s);

// The distance shown for a privacy distance: "7.3 m", "24 ft", "beyond 64 m",
// "within 1 m".
QString PrivacyDistanceText(const privacy::Figures& f, units::System s);

// The --predict-privacy file:
//   zone,name,SII_2m,SII_4m,SII_8m,D2S_dB,LpAS4m_dB,privacy_distance_m
// one line per zone with an array in zone order (SII to 0.01, dB and
// metres to 0.1); a zone without figures keeps its line with the figures
// empty, and so does a privacy distance beyond the search (the reason in
// *notes, one per such zone). Empty with the reason in *why when no zone
// has an array. Lines end with LF.
QByteArray PredictedPrivacyCsv(const store::ProjectRecord& wk, QStringList* notes, QString* why);

} // namespace acoustics
