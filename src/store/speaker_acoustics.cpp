#include "store/speaker_acoustics.h"

#include <cmath>

#include "store/codes.h"

namespace store {

const std::array<int, AcousticBandCount> AcousticBandHz = {100,  125,  160,  200,  250,  315,  400,
                                                           500,  630,  800,  1000, 1250, 1600, 2000,
                                                           2500, 3150, 4000, 5000, 6300, 8000};

namespace {

using Octaves = std::array<double, 7>;  // 125, 250, 500, 1k, 2k, 4k, 8k Hz

// The octave values spread over the twenty bands, linear between the
// octave centres, 100 Hz taken as 125 Hz.
std::array<float, AcousticBandCount> Bands(const Octaves& o)
{
    std::array<float, AcousticBandCount> s{};
    for (int b = 0; b < AcousticBandCount; ++b) {
        if (b <= 1) {
            s[std::size_t(b)] = float(o[0]);
            continue;
        }
        const std::size_t k = std::size_t((b - 1) / 3);
        const int r = (b - 1) % 3;
        s[std::size_t(b)] = float(r == 0 ? o[k] : o[k] + (o[k + 1] - o[k]) * r / 3.0);
        s[std::size_t(b)] = float(std::round(double(s[std::size_t(b)]) * 10.0) / 10.0);
    }
    return s;
}

double PatternAngle(CoveragePattern p)
{
    switch (p) {
    case CoveragePattern::Omni: return 360;
    case CoveragePattern::Hemisphere: return 180;
    case CoveragePattern::Wide: return 120;
    case CoveragePattern::Narrow: return 60;
    case CoveragePattern::PerBand: break;
    }
    return 180;
}

SpeakerAcoustics Make(SpeakerMounting m, CoveragePattern p, const Octaves& sens, const Octaves& cov)
{
    SpeakerAcoustics a;
    a.typical = true;
    a.mounting = m;
    a.pattern = p;
    a.sensitivityDb = Bands(sens);
    a.coverageDeg = Bands(cov);
    return a;
}

bool Choice(const QString& text, const QStringList& choices, int& index)
{
    const QString t = text.trimmed();
    for (int i = 0; i < choices.size(); ++i)
        if (t.compare(choices[i], Qt::CaseInsensitive) == 0) {
            index = i;
            return true;
        }
    return false;
}

} // namespace

std::array<double, AcousticBandCount> CoverageInForce(const SpeakerAcoustics& a)
{
    std::array<double, AcousticBandCount> c{};
    for (int b = 0; b < AcousticBandCount; ++b)
        c[std::size_t(b)] = a.pattern == CoveragePattern::PerBand ? double(a.coverageDeg[std::size_t(b)]) : PatternAngle(a.pattern);
    return c;
}

SpeakerAcoustics TypicalSpeakerAcoustics(int code)
{
    // Sensitivities at 1 m on the axis, lower tap; typical of the kind of
    // speaker, not of a product.
    const Octaves maskingSens = {74, 76, 78, 76, 74, 70, 65};
    const Octaves maskingCov = {180, 180, 170, 150, 120, 100, 90};
    const Octaves tileSens = {70, 72, 72, 69, 65, 60, 54};
    const Octaves hornSens = {88, 90, 91, 90, 87, 82, 76};
    const Octaves ceilingSens = {72, 75, 79, 78, 77, 75, 71};
    const Octaves ceilingCov = {180, 180, 160, 130, 100, 80, 70};
    const Octaves flat180 = {180, 180, 180, 180, 180, 180, 180};
    const Octaves flat60 = {60, 60, 60, 60, 60, 60, 60};
    switch (code) {
    case ModelOnTiles:
    case ModelLowProfile:
        return Make(SpeakerMounting::FacingUp, CoveragePattern::Hemisphere, tileSens, flat180);
    case ModelHorn:
    case ModelHorn2:
        return Make(SpeakerMounting::FacingDown, CoveragePattern::Narrow, hornSens, flat60);
    case ModelCeiling:
    case 8:
    case 10:
        return Make(SpeakerMounting::FacingDown, CoveragePattern::PerBand, ceilingSens, ceilingCov);
    case 4:
        return Make(SpeakerMounting::UnderFloor, CoveragePattern::PerBand, maskingSens, maskingCov);
    default:  // the masking speakers
        return Make(SpeakerMounting::FacingUp, CoveragePattern::PerBand, maskingSens, maskingCov);
    }
}

QStringList MountingTexts()
{
    return {QStringLiteral("Up into plenum"), QStringLiteral("Down"), QStringLiteral("Under floor")};
}

QStringList PatternTexts()
{
    return {QStringLiteral("Per band"), QStringLiteral("Omni"), QStringLiteral("Hemisphere"), QStringLiteral("Wide"),
            QStringLiteral("Narrow")};
}

QString MountingText(SpeakerMounting m) { return MountingTexts().value(int(m)); }
QString PatternText(CoveragePattern p) { return PatternTexts().value(int(p)); }
QString TypicalText(bool typical) { return typical ? QStringLiteral("Yes") : QStringLiteral("No"); }

bool MountingOf(const QString& text, SpeakerMounting& out)
{
    int i = 0;
    if (!Choice(text, MountingTexts(), i)) return false;
    out = SpeakerMounting(i);
    return true;
}

bool PatternOf(const QString& text, CoveragePattern& out)
{
    int i = 0;
    if (!Choice(text, PatternTexts(), i)) return false;
    out = CoveragePattern(i);
    return true;
}

bool TypicalOf(const QString& text, bool& out)
{
    int i = 0;
    if (!Choice(text, {QStringLiteral("No"), QStringLiteral("Yes")}, i)) return false;
    out = i == 1;
    return true;
}

QString AcousticsFault(const SpeakerAcoustics& a)
{
    if (int(a.mounting) < 0 || int(a.mounting) > 2) return QStringLiteral("the mounting is none of the choices");
    if (int(a.pattern) < 0 || int(a.pattern) > 4) return QStringLiteral("the pattern is none of the choices");
    for (int b = 0; b < AcousticBandCount; ++b) {
        const double s = a.sensitivityDb[std::size_t(b)];
        if (!(s >= MinSensitivityDb && s <= MaxSensitivityDb))
            return QStringLiteral("the %1 Hz sensitivity of %2 dB is outside %3 to %4 dB")
                .arg(AcousticBandHz[std::size_t(b)])
                .arg(s)
                .arg(MinSensitivityDb)
                .arg(MaxSensitivityDb);
        const double c = a.coverageDeg[std::size_t(b)];
        if (!(c >= MinCoverageDeg && c <= MaxCoverageDeg))
            return QStringLiteral("the %1 Hz coverage of %2 degrees is outside %3 to %4 degrees")
                .arg(AcousticBandHz[std::size_t(b)])
                .arg(c)
                .arg(MinCoverageDeg)
                .arg(MaxCoverageDeg);
    }
    return QString();
}

} // namespace store
