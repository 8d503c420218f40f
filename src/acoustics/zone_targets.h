#pragma once
// The target of each zone: the masking level it is tuned to (dBA) and the
// spectrum (a preset curve, or the user's own), kept in the project file's
// extension block:
//
//   TARGET zone=4 dba=45 spectrum="Open office" bands=52,51.5,...   20 bands
//
// `bands` is the curve's shape in dB per band (100 Hz .. 8 kHz); the
// target's band levels are the shape moved so that its A-weighted sum is
// the target level (TargetBands). A project without targets writes no line.
//
// This is the one store of a zone's target: commissioning holds its
// measurements to TargetBands (commissioning::ProjectCommissioning), the
// zoning window edits them and --predict-levels writes the level.
// Commissioning data of files written before these targets existed
// (COMM.TARGET) are read as Custom targets of their zones until the next
// save moves them here (SetLegacyTargetReader).
//
// Presets (typical masking spectra, falling about 4-6 dB an octave above
// 1 kHz, relative to 1 kHz):
//   open office   45 dBA   125 Hz +6, 250 +5, 500 +3, 1k 0, 2k -4, 4k -9, 8k -15
//   closed office 40 dBA   +4, +3, +2, 0, -5, -10, -16
//   corridor      47 dBA   +6, +5, +3, 0, -3, -7, -12
#include "acoustics/bands.h"
#include "store/project_extension.h"
#include "store/store.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace acoustics {

inline const QByteArray TargetsTag = QByteArrayLiteral("TARGET");

constexpr double MinTargetDba = 20.0;
constexpr double MaxTargetDba = 80.0;

enum class TargetPreset { OpenOffice = 0, ClosedOffice = 1, Corridor = 2, Custom = 3 };

struct ZoneTargetSpec {
    int zone = 1;  // 1 .. store::MaxZones
    double dba = 45;
    TargetPreset preset = TargetPreset::OpenOffice;
    Spectrum curve{};  // the shape, dB per band
    bool operator==(const ZoneTargetSpec&) const = default;
};

struct ZoneTargets {
    std::vector<ZoneTargetSpec> zones;  // in zone order, each zone at most once
    bool operator==(const ZoneTargets&) const = default;
    bool isEmpty() const { return zones.empty(); }
    const ZoneTargetSpec* find(int zone) const;
    ZoneTargetSpec* find(int zone);
    void put(const ZoneTargetSpec& t);  // adds or replaces, kept in zone order
    void erase(int zone);
};

QStringList PresetTexts();  // "Open office", "Closed office", "Corridor", "Custom"
QString PresetText(TargetPreset p);
bool PresetOf(const QString& text, TargetPreset& out);  // any case, blanks around it
Spectrum PresetCurve(TargetPreset p);  // Custom: the open office's
double PresetLevel(TargetPreset p);    // the preset's usual level, dBA

// A zone's target from a preset at the preset's level.
ZoneTargetSpec PresetTarget(int zone, TargetPreset p);
// The target's band levels: the curve moved to the target level.
Spectrum TargetBands(const ZoneTargetSpec& t);
// A Custom target with these band levels (its level is their A-weighted sum).
ZoneTargetSpec TargetFromBands(int zone, const Spectrum& bands);

// Why a target cannot be kept ("the target level of 95 dBA is outside 20
// to 80 dBA"), "" when it can: the level within its limits, every band
// level of TargetBands within 0 .. 140 dB.
QString TargetError(const ZoneTargetSpec& t);

// The section of the extension block.
void RegisterTargetsSection();
std::vector<store::ext::Item> WriteTargetItems(const ZoneTargets& t);
// Throws store::ext::ItemError for an item it refuses.
ZoneTargets ReadTargetItems(const std::vector<store::ext::Item>& items);

// The targets of a project (with the older commissioning ones of zones
// without a target), and storing them (none removes the section).
ZoneTargets ProjectTargets(const store::ProjectRecord& project);
void StoreTargets(store::ProjectRecord& project, const ZoneTargets& t);

// Band levels per zone kept by an older part of the file (commissioning).
using LegacyTargetReader = std::vector<std::pair<int, Spectrum>> (*)(const store::ProjectRecord&);
void SetLegacyTargetReader(LegacyTargetReader reader);

// Edits of a zone's target as the zoning window makes them. Each returns ""
// when taken, else why not (the target stays as it was). An empty level
// removes the zone's target; a preset puts its curve; a band's level makes
// the target Custom with its level the new curve's A-weighted sum.
QString SetTargetLevel(ZoneTargets& t, int zone, const QString& text);
QString SetTargetPreset(ZoneTargets& t, int zone, const QString& text);
QString SetTargetBand(ZoneTargets& t, int zone, int band, const QString& text);

} // namespace acoustics
