/*
 * Keeps each zone's masking target, a level in dBA plus a curve shape per band, and turns it into
 * absolute band levels by shifting the curve until its A-weighted sum equals the level.
 * ZoneTargets holds at most one spec per zone, sorted by zone. Presets provide a curve and a usual
 * level. TargetError is the single validity check used by the reader and by each editing call.
 * ProjectTargets merges the stored section with the registered legacy reader, StoreTargets writes
 * it back, and the Set* functions change a copy and store it only once TargetError accepts it.
 */
#include "acoustics/zone_targets.h"
#include "units/quantities.h"

#include "acoustics/sound_field.h"

#include <algorithm>
#include <cmath>

namespace acoustics {

namespace {

using store::ext::Item;
using store::ext::ItemError;

// Null until SetLegacyTargetReader is called; while it is null, ProjectTargets returns only the
// stored section.
LegacyTargetReader legacyReader = nullptr;

// Within 0 .. 140 dB, as measurements are.
constexpr double MinBand = 0.0;
// Every absolute band level that TargetBands produces must lie within this range. The range bounds
// band levels, not the curve shape.
constexpr double MaxBand = 140.0;
// A curve's shape may lie anywhere within this.
constexpr double MaxCurveDb = 200.0;

// Trims blanks and rejects text that is not a number, as well as infinities and NaN; out is left
// unchanged on failure.
bool ParseNumber(const QString& text, double& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

QString TargetLevelText(double v) { return units::Formatter::Levels().level(units::Level::Decibels(v), 1, QString()); }

} // namespace

const ZoneTargetSpec* ZoneTargets::find(int zone) const
{
    for (const ZoneTargetSpec& t : zones)
        if (t.zone == zone) return &t;
    return nullptr;
}

ZoneTargetSpec* ZoneTargets::find(int zone)
{
    for (ZoneTargetSpec& t : zones)
        if (t.zone == zone) return &t;
    return nullptr;
}

void ZoneTargets::put(const ZoneTargetSpec& t)
{
    // An existing spec for the zone is overwritten in place, which keeps each zone at most once.
    if (ZoneTargetSpec* old = find(t.zone)) {
        *old = t;
        return;
    }
    // Inserts before the first spec with a larger zone, so the vector stays in ascending zone
    // order; for example, zones 2 and 7 with 4 put give 2, 4, 7.
    const auto at = std::find_if(zones.begin(), zones.end(), [&](const ZoneTargetSpec& x) { return x.zone > t.zone; });
    zones.insert(at, t);
}

void ZoneTargets::erase(int zone)
{
    // Removes every spec with this zone; an absent zone leaves the vector unchanged.
    zones.erase(std::remove_if(zones.begin(), zones.end(), [&](const ZoneTargetSpec& x) { return x.zone == zone; }),
                zones.end());
}

QStringList PresetTexts()
{
    return {QStringLiteral("Open office"), QStringLiteral("Closed office"), QStringLiteral("Corridor"),
            QStringLiteral("Custom")};
}

// The list order matches the enum values 0 to 3; value() gives an empty string for an index
// outside the list.
QString PresetText(TargetPreset p) { return PresetTexts().value(int(p)); }

bool PresetOf(const QString& text, TargetPreset& out)
{
    const QStringList all = PresetTexts();
    // The index of the matching text is the enum value, so this list and TargetPreset must keep
    // the same order.
    for (int i = 0; i < all.size(); ++i)
        if (text.trimmed().compare(all[i], Qt::CaseInsensitive) == 0) {
            out = TargetPreset(i);
            return true;
        }
    return false;
}

Spectrum PresetCurve(TargetPreset p)
{
    switch (p) {
    case TargetPreset::ClosedOffice: return field::FromOctaves({4, 3, 2, 0, -5, -10, -16});
    case TargetPreset::Corridor: return field::FromOctaves({6, 5, 3, 0, -3, -7, -12});
    // Custom has no curve of its own and falls through to the open office curve.
    case TargetPreset::OpenOffice:
    case TargetPreset::Custom: break;
    }
    return field::FromOctaves({6, 5, 3, 0, -4, -9, -15});
}

double PresetLevel(TargetPreset p)
{
    switch (p) {
    case TargetPreset::ClosedOffice: return 40;
    case TargetPreset::Corridor: return 47;
    case TargetPreset::OpenOffice:
    case TargetPreset::Custom: break;
    }
    return 45;
}

ZoneTargetSpec PresetTarget(int zone, TargetPreset p)
{
    ZoneTargetSpec t;
    t.zone = zone;
    t.preset = p;
    t.dba = PresetLevel(p);
    t.curve = PresetCurve(p);
    return t;
}

Spectrum TargetBands(const ZoneTargetSpec& t)
{
    // For example, a curve whose A-weighted sum is 40 dB with dba 45 gives shift +5, and every
    // band is raised by 5 dB.
    const double shift = t.dba - AWeightedLevel(t.curve);
    Spectrum s{};
    for (int b = 0; b < BandCount; ++b) s[b] = t.curve[b] + shift;
    return s;
}

ZoneTargetSpec TargetFromBands(int zone, const Spectrum& bands)
{
    ZoneTargetSpec t;
    t.zone = zone;
    t.preset = TargetPreset::Custom;
    t.curve = bands;
    // The curve here is the absolute band levels, so TargetBands of this spec has shift 0 and
    // returns the bands unchanged.
    t.dba = AWeightedLevel(bands);
    return t;
}

QString TargetError(const ZoneTargetSpec& t)
{
    if (t.zone < 1 || t.zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(t.zone);
    // The negated comparisons also reject NaN, which fails every comparison.
    if (!(t.dba >= MinTargetDba && t.dba <= MaxTargetDba))
        return QStringLiteral("the target level of %1 dBA is outside %2 to %3 dBA").arg(t.dba).arg(MinTargetDba).arg(MaxTargetDba);
    // The curve shape is bounded first, so TargetBands below works only on finite, bounded values.
    for (int b = 0; b < BandCount; ++b)
        if (!(std::fabs(t.curve[b]) <= MaxCurveDb))
            return QStringLiteral("the %1 Hz band of the curve is out of range").arg(NominalCentres[b]);
    // A level and curve can each be valid yet shift some band outside 0 to 140 dB; for example, a
    // -15 dB band at a 20 dBA level can fall below 0.
    const Spectrum s = TargetBands(t);
    for (int b = 0; b < BandCount; ++b)
        if (!(s[b] >= MinBand && s[b] <= MaxBand))
            return QStringLiteral("the %1 Hz band would be %2 dB, outside %3 to %4 dB")
                .arg(NominalCentres[b])
                .arg(TargetLevelText(s[b]))
                .arg(MinBand)
                .arg(MaxBand);
    return QString();
}

void RegisterTargetsSection() { store::ext::RegisterSection<ZoneTargets>(TargetsTag, ReadTargetItems, WriteTargetItems); }

std::vector<Item> WriteTargetItems(const ZoneTargets& t)
{
    std::vector<Item> items;
    for (const ZoneTargetSpec& z : t.zones)
        items.push_back(Item(TargetsTag)
                            .set("zone", z.zone)
                            .set("dba", z.dba)
                            .set("spectrum", PresetText(z.preset))
                            .set("bands", std::vector<double>(z.curve.begin(), z.curve.end())));
    return items;
}

ZoneTargets ReadTargetItems(const std::vector<Item>& items)
{
    ZoneTargets out;
    for (const Item& it : items) {
        if (it.tag() != TargetsTag)
            throw ItemError(QStringLiteral("unknown line %1").arg(QString::fromLatin1(it.tag())), it.line());
        ZoneTargetSpec t;
        t.zone = it.integer("zone", 1, store::MaxZones);
        // Duplicate zones are refused here, because put below would otherwise silently replace the
        // first one.
        if (out.find(t.zone)) throw ItemError(QStringLiteral("a second target for zone %1").arg(t.zone), it.line());
        t.dba = it.number("dba");
        if (!PresetOf(it.text("spectrum"), t.preset))
            throw ItemError(QStringLiteral("the spectrum \"%1\" is none of %2")
                                .arg(it.text("spectrum").left(40), PresetTexts().join(QStringLiteral(", "))),
                            it.line());
        // The bands are copied in as the curve shape and are not shifted; TargetError then checks
        // the resulting target as a whole.
        const std::vector<double> v = it.numbers("bands", BandCount);
        std::copy(v.begin(), v.end(), t.curve.begin());
        if (const QString why = TargetError(t); !why.isEmpty())
            throw ItemError(QStringLiteral("zone %1: %2").arg(t.zone).arg(why), it.line());
        out.put(t);
    }
    return out;
}

void SetLegacyTargetReader(LegacyTargetReader reader) { legacyReader = reader; }

ZoneTargets ProjectTargets(const store::ProjectRecord& project)
{
    ZoneTargets out;
    if (const ZoneTargets* t = project.Extensions.find<ZoneTargets>(TargetsTag)) out = *t;
    // Legacy targets only fill zones that are in range and have no stored target, so a stored
    // target always wins.
    if (legacyReader)
        for (const auto& [zone, bands] : legacyReader(project))
            if (zone >= 1 && zone <= store::MaxZones && !out.find(zone)) out.put(TargetFromBands(zone, bands));
    return out;
}

void StoreTargets(store::ProjectRecord& project, const ZoneTargets& t)
{
    // An empty set removes the section, so a project without targets writes no line.
    if (t.isEmpty()) {
        project.Extensions.erase(TargetsTag);
        return;
    }
    project.Extensions.put(TargetsTag, t);
}

QString SetTargetLevel(ZoneTargets& t, int zone, const QString& text)
{
    if (zone < 1 || zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(zone);
    // Blank text removes the zone's target and is not treated as a parse error.
    if (text.trimmed().isEmpty()) {
        t.erase(zone);
        return QString();
    }
    double v = 0;
    if (!ParseNumber(text, v)) return QStringLiteral("the target level is a number of dBA");
    // A zone with no target starts from the open office preset, and only its level is replaced.
    ZoneTargetSpec next = t.find(zone) ? *t.find(zone) : PresetTarget(zone, TargetPreset::OpenOffice);
    next.dba = v;
    // The set is changed only after this check passes, so a refused edit leaves t as it was.
    if (const QString why = TargetError(next); !why.isEmpty()) return why;
    t.put(next);
    return QString();
}

QString SetTargetPreset(ZoneTargets& t, int zone, const QString& text)
{
    if (zone < 1 || zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(zone);
    TargetPreset p{};
    if (!PresetOf(text, p)) return QStringLiteral("the spectrum is one of %1").arg(PresetTexts().join(QStringLiteral(", ")));
    const ZoneTargetSpec* old = t.find(zone);
    // Choosing Custom keeps the current curve and level and only relabels the preset.
    if (p == TargetPreset::Custom) {
        // the curve in force becomes the user's own
        ZoneTargetSpec next = old ? *old : PresetTarget(zone, TargetPreset::OpenOffice);
        next.preset = TargetPreset::Custom;
        t.put(next);
        return QString();
    }
    ZoneTargetSpec next = PresetTarget(zone, p);
    // A named preset replaces the curve but keeps a level the zone already has; this can move
    // bands out of range, which TargetError then reports.
    if (old) next.dba = old->dba;  // a level already chosen stays
    if (const QString why = TargetError(next); !why.isEmpty()) return why;
    t.put(next);
    return QString();
}

QString SetTargetBand(ZoneTargets& t, int zone, int band, const QString& text)
{
    if (zone < 1 || zone > store::MaxZones) return QStringLiteral("zone %1 is no zone").arg(zone);
    if (band < 0 || band >= BandCount) return QStringLiteral("there is no such band");
    double v = 0;
    if (!ParseNumber(text, v)) return QStringLiteral("a band level is a number of dB");
    // Works in absolute band levels: one band is replaced and the target is rebuilt as Custom, so
    // its dba becomes the A-weighted sum of the edited bands.
    const ZoneTargetSpec base = t.find(zone) ? *t.find(zone) : PresetTarget(zone, TargetPreset::OpenOffice);
    Spectrum bands = TargetBands(base);
    bands[band] = v;
    const ZoneTargetSpec next = TargetFromBands(zone, bands);
    if (!(v >= MinBand && v <= MaxBand))
        return QStringLiteral("a band level is from %1 to %2 dB").arg(MinBand).arg(MaxBand);
    if (const QString why = TargetError(next); !why.isEmpty()) return why;
    t.put(next);
    return QString();
}

} // namespace acoustics
