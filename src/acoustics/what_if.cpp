#include "acoustics/what_if.h"

#include "acoustics/zone_leakage.h"

#include "store/codes.h"

#include <cmath>

namespace acoustics {

namespace {

QString LocationName(int16_t loc)
{
    switch (loc) {
    case store::LocAboveCeiling: return QStringLiteral("speakers above the suspended ceiling");
    case store::LocInCeiling: return QStringLiteral("speakers in the suspended ceiling");
    case store::LocOpenCeiling: return QStringLiteral("speakers in the open ceiling space");
    case store::LocUnderFloor: return QStringLiteral("speakers under the access floor");
    default: return QStringLiteral("no location chosen");
    }
}

QString MaterialName(int16_t m)
{
    switch (m) {
    case store::MaterialFiberglass:
    case store::MaterialFiberglassFoil: return QStringLiteral("fibreglass tile");
    case store::MaterialGypsum: return QStringLiteral("gypsum board");
    default: return QStringLiteral("mineral-fibre tile");
    }
}

bool SuspendedCeiling(int16_t loc) { return loc == store::LocAboveCeiling || loc == store::LocInCeiling; }

QString Describe(const store::ProjectRecord& wk, int z)
{
    const int16_t loc = wk.ZoneSpkrLocation[z];
    QString t = LocationName(loc);
    if (SuspendedCeiling(loc)) t += QStringLiteral(", ") + MaterialName(wk.ZoneCeilMaterial[z]);
    return t;
}

QString SignedTenths(double v)
{
    const double r = std::round(v * 10.0) / 10.0;
    return (r > 0 ? QStringLiteral("+") : QString()) + LevelText(r == 0 ? 0.0 : r);
}

QStringList Figures(const ZoneLevels& l)
{
    return l.ok() ? LevelFigureLines(l.stats) : QStringList{QStringLiteral("No prediction: ") + l.error};
}

} // namespace

std::vector<WhatIfChoice> WhatIfChoices(const store::ProjectRecord& wk, int z)
{
    std::vector<WhatIfChoice> out;
    if (z < 0 || z > store::MaxZones) return out;
    const int16_t loc = wk.ZoneSpkrLocation[z];
    for (int16_t l : {store::LocAboveCeiling, store::LocInCeiling})
        if (l != loc) {
            QString text = LocationName(l);
            text[0] = text[0].toUpper();
            out.push_back({WhatIfChoice::Location, l, text});
        }
    if (SuspendedCeiling(loc)) {
        const QString own = MaterialName(wk.ZoneCeilMaterial[z]);
        for (int16_t m : {store::MaterialMineralTile, store::MaterialFiberglass, store::MaterialGypsum})
            if (MaterialName(m) != own)
                out.push_back({WhatIfChoice::Ceiling, m, QStringLiteral("Ceiling of ") + MaterialName(m)});
    }
    return out;
}

store::ProjectRecord WithChoice(const store::ProjectRecord& wk, int z, const WhatIfChoice& c)
{
    store::ProjectRecord other = wk;
    if (z < 0 || z > store::MaxZones) return other;
    if (c.kind == WhatIfChoice::Location) {
        other.ZoneSpkrLocation[z] = c.code;
        // a zone designed elsewhere has no suspended ceiling of its own yet:
        // the model's assumptions for an unchosen height and material apply
    } else {
        other.ZoneCeilMaterial[z] = c.code;
    }
    return other;
}

WhatIfView CompareWhatIf(const store::ProjectRecord& wk, int z, const WhatIfChoice& c)
{
    return CompareWhatIf(wk, z, c, PredictZoneLevelsWithLeakage(wk, z));
}

WhatIfView CompareWhatIf(const store::ProjectRecord& wk, int z, const WhatIfChoice& c, const ZoneLevels& a)
{
    WhatIfView v;
    const store::ProjectRecord other = WithChoice(wk, z, c);
    const ZoneLevels b = PredictZoneLevelsWithLeakage(other, z);
    v.designTitle = QStringLiteral("This design: ") + Describe(wk, z);
    v.otherTitle = QStringLiteral("What if: ") + Describe(other, z);
    v.designFigures = Figures(a);
    v.otherFigures = Figures(b);
    if (a.ok() && b.ok())
        v.difference = QStringLiteral("Mean %1 dB, spread %2 dB")
                           .arg(SignedTenths(b.stats.mean - a.stats.mean))
                           .arg(SignedTenths(ShownSpread(b.stats) - ShownSpread(a.stats)));
    return v;
}

} // namespace acoustics
