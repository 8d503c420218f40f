#include "commissioning/commissioning_section.h"

#include "acoustics/ceiling_offsets.h"
#include "acoustics/measurement_csv.h"
#include "acoustics/zone_screens.h"
#include "acoustics/zone_targets.h"
#include "store/project_write.h"
#include "store/store.h"

#include <algorithm>
#include <cmath>

namespace commissioning {

namespace {

using store::ext::Item;
using store::ext::ItemError;

std::vector<double> bandList(const Spectrum& s) { return std::vector<double>(s.begin(), s.end()); }

Spectrum readBands(const Item& it)
{
    const std::vector<double> v = it.numbers("bands", BandCount);
    Spectrum s{};
    for (int i = 0; i < BandCount; ++i) {
        if (v[i] < acoustics::MinBandDb || v[i] > acoustics::MaxBandDb)
            throw ItemError(QStringLiteral("the %1 Hz band of %2 dB is outside 0 to 140 dB")
                                .arg(acoustics::NominalCentres[i])
                                .arg(v[i]),
                            it.line());
        s[i] = v[i];
    }
    return s;
}

double readFinite(const Item& it, const QByteArray& key, double lo, double hi)
{
    const double v = it.number(key);
    if (!(v >= lo && v <= hi))
        throw ItemError(QStringLiteral("%1=%2 is outside %3 to %4").arg(QString::fromLatin1(key)).arg(v).arg(lo).arg(hi),
                        it.line());
    return v;
}

// The targets an older file keeps in the commissioning lines.
std::vector<std::pair<int, Spectrum>> LegacyTargets(const store::ProjectRecord& project)
{
    std::vector<std::pair<int, Spectrum>> out;
    if (const Commissioning* c = project.Extensions.find<Commissioning>(SectionTag))
        for (const Target& t : c->targets) out.emplace_back(t.zone, t.bands);
    return out;
}

} // namespace

void RegisterSection()
{
    store::ext::RegisterSection<Commissioning>(SectionTag, ReadItems, WriteItems);
    // the zones' targets are the ones commissioning holds the measurements to
    acoustics::RegisterTargetsSection();
    acoustics::SetLegacyTargetReader(&LegacyTargets);
    // The prediction's offsets that commissioning fits.
    acoustics::RegisterCeilingOffsetsSection();
    // The zones' screens the speech privacy prediction takes.
    acoustics::RegisterScreensSection();
}

std::vector<Item> WriteItems(const Commissioning& c)
{
    std::vector<Item> items;
    if (c.isEmpty()) return items;
    Item head(SectionTag);
    head.set("tolerance", c.tolerance.bandDb).set("tolerance_dba", c.tolerance.dba).set("eq_step", c.tolerance.eqStepDb);
    // only when chosen: other files are written as before
    if (c.includeUncalibrated) head.set("uncalibrated", QStringLiteral("include"));
    items.push_back(head);
    for (const Target& t : c.targets)
        items.push_back(Item(SectionTag + ".TARGET").set("zone", t.zone).set("bands", bandList(t.bands)));
    for (const Location& l : c.locations) {
        Item loc(SectionTag + ".LOC");
        loc.set("name", l.name).set("zone", l.zone);
        if (l.located) loc.set("x", l.xFt).set("y", l.yFt);
        loc.set("distance", l.talker.distanceM).set("loss", l.talker.speechLossDb);
        items.push_back(loc);
        for (const Reading& r : l.readings) {
            Item read(SectionTag + ".READ");
            read.set("round", r.round).set("bands", bandList(r.bands));
            // only a reading with marks has the key: others are written as before
            if (r.anyNotValid()) {
                std::vector<double> hz;
                for (int b = 0; b < BandCount; ++b)
                    if (r.notValid[b]) hz.push_back(acoustics::NominalCentres[b]);
                read.set("not_valid", hz);
            }
            if (!r.calibrationNote.isEmpty()) read.set("calibration", r.calibrationNote);
            items.push_back(read);
        }
    }
    for (const RoundSetting& r : c.settings)
        items.push_back(Item(SectionTag + ".ROUND")
                            .set("round", r.round)
                            .set("setting", r.text)
                            .set("zones", std::vector<double>(r.zones.begin(), r.zones.end()))
                            .set("drive", r.driveDb));
    return items;
}

Commissioning ReadItems(const std::vector<Item>& items)
{
    Commissioning c;
    bool settingsSeen = false;
    for (const Item& it : items) {
        const QByteArray& tag = it.tag();
        if (tag == SectionTag) {
            if (settingsSeen) throw ItemError(QStringLiteral("a second COMM line"), it.line());
            settingsSeen = true;
            c.tolerance.bandDb = it.number("tolerance");
            c.tolerance.dba = it.number("tolerance_dba");
            c.tolerance.eqStepDb = it.number("eq_step");
            c.includeUncalibrated = it.has("uncalibrated") && it.text("uncalibrated") == QStringLiteral("include");
            if (const QString why = ToleranceError(c.tolerance); !why.isEmpty()) throw ItemError(why, it.line());
        } else if (tag == SectionTag + ".TARGET") {
            Target t;
            t.zone = it.integer("zone", 1, store::MaxZones);
            if (ZoneTarget(c, t.zone)) throw ItemError(QStringLiteral("a second target for zone %1").arg(t.zone), it.line());
            t.bands = readBands(it);
            c.targets.push_back(t);
        } else if (tag == SectionTag + ".LOC") {
            if (int(c.locations.size()) >= MaxLocations)
                throw ItemError(QStringLiteral("more than %1 test locations").arg(MaxLocations), it.line());
            Location l;
            l.name = it.text("name");
            l.zone = it.integer("zone", 1, store::MaxZones);
            l.located = it.has("x") || it.has("y");
            if (l.located) {
                l.xFt = readFinite(it, "x", -1e6, 1e6);
                l.yFt = readFinite(it, "y", -1e6, 1e6);
            }
            l.talker.distanceM = readFinite(it, "distance", 1e-3, 1e4);
            l.talker.speechLossDb = readFinite(it, "loss", -200, 200);
            c.locations.push_back(std::move(l));
        } else if (tag == SectionTag + ".READ") {
            if (c.locations.empty()) throw ItemError(QStringLiteral("a reading before any test location"), it.line());
            Location& l = c.locations.back();
            const int round = it.integer("round", 1, MaxRounds);
            if (l.reading(round)) throw ItemError(QStringLiteral("a second reading of round %1").arg(round), it.line());
            Reading& r = l.readingFor(round);
            r.bands = readBands(it);
            if (it.has("not_valid"))
                for (double hz : it.numbers("not_valid")) {
                    const auto* at = std::find(acoustics::NominalCentres.begin(), acoustics::NominalCentres.end(), hz);
                    if (at == acoustics::NominalCentres.end())
                        throw ItemError(QStringLiteral("not_valid=%1 is not a band's frequency").arg(hz), it.line());
                    r.notValid[size_t(at - acoustics::NominalCentres.begin())] = true;
                }
            if (it.has("calibration")) {
                r.calibrationNote = it.text("calibration");
                if (r.calibrationNote.size() > acoustics::MaxReadingNoteLength)
                    throw ItemError(QStringLiteral("a calibration note longer than %1 characters")
                                        .arg(acoustics::MaxReadingNoteLength),
                                    it.line());
            }
        } else if (tag == SectionTag + ".ROUND") {
            RoundSetting r;
            r.round = it.integer("round", 1, MaxRounds);
            if (c.setting(r.round)) throw ItemError(QStringLiteral("a second setting of round %1").arg(r.round), it.line());
            r.text = it.text("setting");
            const std::vector<double> zones = it.numbers("zones");
            const std::vector<double> drive = it.numbers("drive", zones.size());
            for (std::size_t i = 0; i < zones.size(); ++i) {
                const double z = zones[i];
                if (!(z >= 1 && z <= store::MaxZones) || z != std::floor(z) || r.driveOf(int(z)))
                    throw ItemError(QStringLiteral("round %1: %2 is no zone, or a zone given twice").arg(r.round).arg(z),
                                    it.line());
                if (!(std::fabs(drive[i]) <= 200))
                    throw ItemError(QStringLiteral("round %1: the drive of zone %2 is outside -200 to 200 dB")
                                        .arg(r.round)
                                        .arg(z),
                                    it.line());
                r.zones.push_back(int(z));
                r.driveDb.push_back(drive[i]);
            }
            c.settings.push_back(std::move(r));
        } else {
            throw ItemError(QStringLiteral("unknown line %1").arg(QString::fromLatin1(tag)), it.line());
        }
    }
    return c;
}

Commissioning ProjectCommissioning(const store::ProjectRecord& project)
{
    Commissioning c;
    if (const Commissioning* stored = project.Extensions.find<Commissioning>(SectionTag)) c = *stored;
    // The targets are the zones' own (acoustics/zone_targets.h), older
    // commissioning targets among them.
    c.targets.clear();
    for (const acoustics::ZoneTargetSpec& t : acoustics::ProjectTargets(project).zones)
        c.targets.push_back(Target{t.zone, acoustics::TargetBands(t)});
    return c;
}

Commissioning ProjectCommissioning() { return ProjectCommissioning(store::Prj()); }

void StoreCommissioning(store::ProjectRecord& project, const Commissioning& c)
{
    // The targets go to the zones' targets: one left as it was keeps its
    // level and spectrum, a changed one is the zone's own curve.
    const acoustics::ZoneTargets before = acoustics::ProjectTargets(project);
    acoustics::ZoneTargets targets;
    for (const Target& t : c.targets) {
        const acoustics::ZoneTargetSpec* old = before.find(t.zone);
        targets.put(old && acoustics::TargetBands(*old) == t.bands ? *old : acoustics::TargetFromBands(t.zone, t.bands));
    }
    acoustics::StoreTargets(project, targets);
    Commissioning rest = c;
    rest.targets.clear();
    if (rest.isEmpty()) {
        project.Extensions.erase(SectionTag);
        return;
    }
    project.Extensions.put(SectionTag, rest);
}

void StoreCommissioning(const Commissioning& c)
{
    (void)store::WriteProjectData([&c](store::ProjectRecord& p) { StoreCommissioning(p, c); });
}

} // namespace commissioning
