#include "acoustics/channel_drive.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace acoustics {

namespace {

QString ZoneList(const std::vector<ZoneTrim>& zones)
{
    QStringList l;
    for (const ZoneTrim& z : zones) l << QString::number(z.zone);
    return l.join(QStringLiteral(", "));
}

double RoundTo(double v, double step) { return step > 0 ? std::round(v / step) * step : v; }

// Band levels moved so that their A-weighted sum is `dba`.
Spectrum MovedTo(const Spectrum& bands, double dba)
{
    const double shift = dba - AWeightedLevel(bands);
    Spectrum out{};
    for (int b = 0; b < BandCount; ++b) out[b] = bands[b] + (std::isfinite(shift) ? shift : 0.0);
    return out;
}

QString ZoneName(const ZoneTrim& z)
{
    const QString name = z.name.simplified();
    return name.isEmpty() ? QStringLiteral("Zone %1").arg(z.zone) : QStringLiteral("Zone %1 %2").arg(z.zone).arg(name);
}

} // namespace

std::vector<double> SpeakerTapsW() { return {1.0, 2.0}; }

QString ReferenceDriveText()
{
    return QStringLiteral("every speaker at its lower tap (1 W a circle, 2 W a square), the amplifier at its rated "
                          "output");
}

QString PowerText(double watts)
{
    if (!(watts > 0) || !std::isfinite(watts)) return QStringLiteral("0 W");
    if (watts >= 1.0) {
        const bool whole = std::fabs(watts - std::round(watts)) < 0.05 || watts >= 10;
        return QStringLiteral("%1 W").arg(QString::number(watts, 'f', whole ? 0 : 1));
    }
    const double mw = watts * 1000.0;
    if (mw >= 10) return QStringLiteral("%1 mW").arg(QString::number(mw, 'f', 0));
    if (mw >= 1) return QStringLiteral("%1 mW").arg(QString::number(mw, 'f', 1));
    return QStringLiteral("%1 mW").arg(QString::number(mw, 'f', mw >= 0.01 ? 2 : 4));
}

QString DbChangeText(double db)
{
    const double r = std::round(db * 10.0) / 10.0;
    const QString n = QString::number(std::fabs(r), 'f', 1);
    if (r > 0) return QStringLiteral("+%1 dB").arg(n);
    if (r < 0) return QStringLiteral("\u2212%1 dB").arg(n);
    return QStringLiteral("0.0 dB");
}

DriveEquipment EquipmentOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat)
{
    DriveEquipment e;
    if (wk.SystemType == store::SysLarge) e.zoneTrim = wk.SmallAmps ? TrimBy::OwnAmplifier
                                                       : wk.ZoneCtrlCount > 0 ? TrimBy::LevelControl
                                                                              : TrimBy::Tap;
    if (wk.AmpRow >= 1 && wk.AmpRow <= cat.AmpRows) {
        const store::AmplifierItem& a = cat.AmpTable[wk.AmpRow];
        if (a.Power > 0) e.ratedW = double(a.Power) / double(std::max<int16_t>(1, a.Channels));
        e.ampModel = a.model.trimmed();
    }
    return e;
}

bool ChannelDrive::allMeet() const
{
    for (const ZoneTrim& z : zones)
        if (z.by == TrimBy::Cannot) return false;
    return true;
}

namespace {

// The channel's equaliser (each band's mean correction of its zones,
// rounded to the equaliser's step and kept within its range) into d; what
// it makes of the power, as a share of the flat power.
double EqualiseChannel(ChannelDrive& d, const std::vector<const ZoneDriveInput*>& list, double eqStepDb)
{
    Spectrum eqSum{}, weights{};
    for (const ZoneDriveInput* z : list) {
        const double need = z->targetDba - z->meanDba;
        const Spectrum p = MovedTo(z->bands, z->meanDba);
        double total = 0;
        for (int b = 0; b < BandCount; ++b) total += LevelToEnergy(p[b]);
        for (int b = 0; b < BandCount; ++b) {
            eqSum[b] += z->targetBands[b] - p[b] - need;
            weights[b] += total > 0 ? LevelToEnergy(p[b]) / total / double(list.size()) : 1.0 / BandCount / double(list.size());
        }
    }
    double share = 0;
    for (int b = 0; b < BandCount; ++b) {
        double e = RoundTo(eqSum[b] / double(list.size()), eqStepDb);
        if (e > EqRangeDb || e < -EqRangeDb) {
            d.eqClipped << QStringLiteral("%1 Hz").arg(NominalCentres[b]);
            e = std::clamp(e, -EqRangeDb, EqRangeDb);
        }
        d.eqDb[b] = e + 0.0;  // no "-0"
        share += weights[b] * LevelToEnergy(e);
    }
    return share;
}

// A zone's trim on its channel: its own control, another tap, or what is
// left when neither reaches the zone's need.
ZoneTrim ZoneTrimOf(const ZoneDriveInput& z, const ChannelDrive& d, bool ownControl, TrimBy zoneTrim,
                    const std::vector<double>& taps)
{
    ZoneTrim t;
    t.zone = z.zone;
    t.name = z.name;
    t.needDb = z.targetDba - z.meanDba;
    t.tapW = d.tapW;
    const double r = t.needDb - d.settingDb;
    if (ownControl) {
        t.trimDb = r;
        t.by = std::fabs(r) < 0.05 ? TrimBy::None : zoneTrim;
    } else if (std::fabs(r) <= TrimToleranceDb) {
        t.residualDb = -r;
    } else {
        // the next tap up or down, where the speaker offers it
        t.by = TrimBy::Cannot;
        t.residualDb = -r;
        for (double other : taps) {
            if (other == d.tapW) continue;
            const double step = EnergyToLevel(other / d.tapW);
            if (std::fabs(r - step) <= TrimToleranceDb) {
                t.by = TrimBy::Tap;
                t.tapW = other;
                t.trimDb = step;
                t.residualDb = -(r - step);
                break;
            }
        }
    }
    t.driveDb = t.needDb + t.residualDb;
    return t;
}

} // namespace

std::vector<ChannelDrive> ChannelDrives(const std::vector<ZoneDriveInput>& zones, const DriveEquipment& eq,
                                        double eqStepDb)
{
    std::map<int, std::vector<const ZoneDriveInput*>> byChannel;
    for (const ZoneDriveInput& z : zones) byChannel[z.channel].push_back(&z);
    const std::vector<double> taps = SpeakerTapsW();
    const bool ownControl = eq.zoneTrim == TrimBy::LevelControl || eq.zoneTrim == TrimBy::OwnAmplifier;
    std::vector<ChannelDrive> out;
    for (const auto& [channel, list] : byChannel) {
        ChannelDrive d;
        d.channel = channel;
        d.ratedW = eq.ratedW;
        d.ampModel = eq.ampModel;
        // the setting: the loudest need with controls to turn the others down, else the mean
        double most = -1e300, sum = 0;
        for (const ZoneDriveInput* z : list) {
            const double need = z->targetDba - z->meanDba;
            most = std::max(most, need);
            sum += need;
        }
        d.settingDb = ownControl ? most : sum / double(list.size());

        // the equaliser and the shares of the power over the bands
        const double share = EqualiseChannel(d, list, eqStepDb);
        d.wattsPerSpeaker = ReferenceTapW * LevelToEnergy(d.settingDb) * share;

        // the lowest tap that leaves the headroom
        d.tapW = taps.back();
        d.headroom = false;
        for (double t : taps)
            if (d.wattsPerSpeaker <= t * LevelToEnergy(-AmpHeadroomDb) * (1 + 1e-12)) {
                d.tapW = t;
                d.headroom = true;
                break;
            }
        d.outputDb = EnergyToLevel(d.wattsPerSpeaker / d.tapW);

        // the zones: their trims, and the load of the busiest amplifier channel
        std::map<int, int> perAmp;
        int unallocated = 0;
        for (const ZoneDriveInput* z : list) {
            const ZoneTrim t = ZoneTrimOf(*z, d, ownControl, eq.zoneTrim, taps);
            const int load = z->speakers * int(std::lround(t.tapW / d.tapW));
            if (z->ampChannel > 0) perAmp[z->ampChannel] += load;
            else unallocated += load;
            d.zones.push_back(t);
        }
        int busiest = unallocated;
        for (const auto& [amp, n] : perAmp) busiest = std::max(busiest, n);
        d.loadW = d.tapW * double(busiest);
        out.push_back(std::move(d));
    }
    return out;
}

QStringList ChannelDriveLines(const ChannelDrive& d)
{
    QStringList lines;
    QString load;
    if (d.ratedW > 0)
        load = QStringLiteral("; load %1 of %2%3 W%4")
                   .arg(PowerText(d.loadW))
                   .arg(d.ampModel.isEmpty() ? QStringLiteral("a ") : QStringLiteral("the %1's ").arg(d.ampModel))
                   .arg(QString::number(d.ratedW, 'f', 0))
                   .arg(d.loadOk() ? QString() : QStringLiteral(", over its rating: use fewer speakers a channel"));
    else
        load = QStringLiteral("; load %1 (no amplifier chosen yet)").arg(PowerText(d.loadW));
    lines << QStringLiteral("Channel %1 (zone%2 %3): amplifier at %4 re rated output, %5 a speaker on the %6 tap%7.")
                 .arg(d.channel)
                 .arg(d.zones.size() == 1 ? QString() : QStringLiteral("s"))
                 .arg(ZoneList(d.zones))
                 .arg(DbChangeText(d.outputDb))
                 .arg(PowerText(d.wattsPerSpeaker))
                 .arg(PowerText(d.tapW))
                 .arg(load);
    if (!d.headroom)
        lines << QStringLiteral("  Even the %1 tap leaves the amplifier less than %2 dB below its rating: the zones "
                                "need louder speakers or more of them.")
                     .arg(PowerText(d.tapW))
                     .arg(AmpHeadroomDb, 0, 'f', 0);
    QStringList bands;
    for (int b = 0; b < BandCount; ++b)
        bands << QStringLiteral("%1 %2").arg(NominalCentres[b]).arg(DbChangeText(d.eqDb[b]).chopped(3));
    lines << QStringLiteral("  Equaliser (Hz dB): ") + bands.join(QStringLiteral(", ")) +
                 (d.eqClipped.isEmpty() ? QString()
                                        : QStringLiteral(" (held at \u00b1%1 dB: %2)")
                                              .arg(EqRangeDb, 0, 'f', 0)
                                              .arg(d.eqClipped.join(QStringLiteral(", "))));
    for (const ZoneTrim& z : d.zones) {
        switch (z.by) {
        case TrimBy::None: break;
        case TrimBy::LevelControl:
            lines << QStringLiteral("  %1: trim %2 at its zone level control.").arg(ZoneName(z)).arg(DbChangeText(z.trimDb));
            break;
        case TrimBy::OwnAmplifier:
            lines << QStringLiteral("  %1: trim %2 at its own amplifier.").arg(ZoneName(z)).arg(DbChangeText(z.trimDb));
            break;
        case TrimBy::Tap:
            lines << QStringLiteral("  %1: the %2 tap (%3), %4 from its target.")
                         .arg(ZoneName(z))
                         .arg(PowerText(z.tapW))
                         .arg(DbChangeText(z.trimDb))
                         .arg(DbChangeText(z.residualDb));
            break;
        case TrimBy::Cannot:
            lines << QStringLiteral("  %1 cannot meet its target: the channel's setting leaves it %2 from it, and it "
                                    "has no level control of its own.")
                         .arg(ZoneName(z))
                         .arg(DbChangeText(z.residualDb));
            break;
        }
    }
    return lines;
}

QString ChannelSettingText(const ChannelDrive& d)
{
    return QStringLiteral("Channel %1 at %2 re rated output on the %3 tap (%4 a speaker) with the advised equaliser")
        .arg(d.channel)
        .arg(DbChangeText(d.outputDb))
        .arg(PowerText(d.tapW))
        .arg(PowerText(d.wattsPerSpeaker));
}

std::vector<int> ZonesThatCannotMeet(const std::vector<ChannelDrive>& drives)
{
    std::vector<int> out;
    for (const ChannelDrive& d : drives)
        for (const ZoneTrim& z : d.zones)
            if (z.by == TrimBy::Cannot) out.push_back(z.zone);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace acoustics
