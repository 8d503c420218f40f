/*
 * Predicts speech privacy along a line from a talker: the talker's band power, the path energies a
 * caller's transfer function gives, a screen's diffraction loss on the direct and floor paths, and
 * the SII against the masking bands. Predict first checks the inputs and samples the transfer at
 * 1, 16 and 64 m. It then scans every 0.5 m from 1 m, working out each point's speech at most
 * once, so the 2, 4 and 8 m figures and the 2 to 16 m decay fit reuse scan points. The privacy
 * distance is the first scan step below PrivacySii, narrowed by bisection through SiiAt.
 */
#include "acoustics/privacy_prediction.h"

#include "acoustics/speech_privacy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace acoustics::privacy {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
// Bisection steps after the scan: the 0.5 m bracket to under 1 mm.
constexpr int BisectionSteps = 10;
// With the 1 to 64 m search this gives 127 scan points (63 / 0.5 + 1), and every whole metre falls
// on one of them.
constexpr double ScanStepM = 0.5;

double FourPiRSquared(double rM) { return 4.0 * std::numbers::pi * rM * rM; }

} // namespace

const Spectrum& TalkerPowerDb()
{
    // Built once, on first call; bands outside the SII's range keep -inf, and band i of the SII
    // table lands at index FirstBand + i.
    static const Spectrum power = [] {
        Spectrum p;
        p.fill(-Inf);
        // 10*log10(4 pi), about 10.99 dB: the spreading term of the header's Lw formula.
        const double sphere = 10.0 * std::log10(4.0 * std::numbers::pi);
        for (int i = 0; i < sii::BandCount; ++i)
            p[sii::FirstBand + i] = sii::NormalSpeech[i] + sii::BandWidthDb(i) + sphere;
        return p;
    }();
    return power;
}

Spectrum TalkerPaths::Total() const
{
    Spectrum t;
    // The paths are energies, so they add directly, band by band.
    for (int b = 0; b < BandCount; ++b) t[b] = direct[b] + floor[b] + other[b];
    return t;
}

TalkerTransfer FreeFieldTransfer()
{
    return [](double rM) {
        TalkerPaths t;
        // Every band gets the same energy; at r = 2 m with equal heights, 1 / (4 pi 4), about
        // 0.0199.
        t.direct.fill(1.0 / FourPiRSquared(std::hypot(rM, ListenerHeightM - TalkerHeightM)));
        return t;
    };
}

std::optional<double> ScreenPathDifferenceM(const Screen& s, double rM)
{
    // The !(>) form also gives nullopt for a NaN distance and for a listener exactly at the
    // screen.
    if (!(rM > s.distanceM)) return std::nullopt;
    const double up = s.heightM - TalkerHeightM, down = s.heightM - ListenerHeightM;
    // Example: a screen 1.5 m high at 1 m and r = 2 m give up = down = 0.3, over = 2 * hypot(1,
    // 0.3), about 2.088, straight = 2, so delta is about 0.088 m.
    const double over = std::hypot(s.distanceM, up) + std::hypot(rM - s.distanceM, down);
    const double straight = std::hypot(rM, ListenerHeightM - TalkerHeightM);
    // the straight line's height where it passes the screen
    const double lineAtScreen = TalkerHeightM + (ListenerHeightM - TalkerHeightM) * s.distanceM / rM;
    return s.heightM >= lineAtScreen ? over - straight : -(over - straight);
}

std::optional<double> FloorPathDifferenceM(const Screen& s, double rM)
{
    if (!(rM > s.distanceM)) return std::nullopt;
    // the talker's image at -TalkerHeightM; the screen and its image fill
    // -heightM .. heightM, so the path goes round one of the two edges
    const double beyond = rM - s.distanceM;
    const double overTop = std::hypot(s.distanceM, s.heightM + TalkerHeightM) + std::hypot(beyond, s.heightM - ListenerHeightM);
    const double underImage = std::hypot(s.distanceM, s.heightM - TalkerHeightM) + std::hypot(beyond, s.heightM + ListenerHeightM);
    // The reflected line runs from the image at -1.2 m to the listener at 1.2 m, a vertical span
    // of 2.4 m.
    const double straight = std::hypot(rM, ListenerHeightM + TalkerHeightM);
    // the straight line's height where it passes the screen
    const double lineAtScreen = -TalkerHeightM + (ListenerHeightM + TalkerHeightM) * s.distanceM / rM;
    // The screen and its image block the reflected line when it crosses the screen's plane within
    // -heightM .. heightM, and the shorter of the two edges is taken. Otherwise the line clears
    // the edge on its side and the difference is negated. Example: a screen 1.5 m high at 1 m with
    // r = 2 gives lineAtScreen 0 (blocked), both edges about 3.923 m, straight about 3.124, delta
    // about 0.80 m.
    if (std::fabs(lineAtScreen) <= s.heightM) return std::min(overTop, underImage) - straight;
    return -((lineAtScreen > 0 ? overTop : underImage) - straight);
}

double MaekawaLossDb(double pathDifferenceM, double hz)
{
    // Example: delta 0.088 m at 1 kHz gives N about 0.513, x about 1.796, tanh x about 0.946, IL
    // about 5 + 20*log10(1.898), roughly 10.6 dB.
    const double n = 2.0 * pathDifferenceM * hz / SpeedOfSoundMps;
    double il = 0.0;
    if (n > 0.0) {
        const double x = std::sqrt(2.0 * std::numbers::pi * n);
        il = 5.0 + 20.0 * std::log10(x / std::tanh(x));
    } else if (n == 0.0) {
        il = 5.0;
    } else if (n > -0.2) {
        const double x = std::sqrt(2.0 * std::numbers::pi * -n);
        il = 5.0 + 20.0 * std::log10(x / std::tan(x));
    }
    return std::clamp(il, 0.0, MaxScreenLossDb);
}

Spectrum ScreenLossDb(const Screen& s, double rM)
{
    Spectrum loss{};
    const std::optional<double> delta = ScreenPathDifferenceM(s, rM);
    // No screen between talker and listener: zero loss in every band.
    if (!delta) return loss;
    for (int b = 0; b < BandCount; ++b) loss[b] = MaekawaLossDb(*delta, ExactCentre(b));
    return loss;
}

Spectrum FloorScreenLossDb(const Screen& s, double rM)
{
    Spectrum loss{};
    const std::optional<double> delta = FloorPathDifferenceM(s, rM);
    if (!delta) return loss;
    for (int b = 0; b < BandCount; ++b) loss[b] = MaekawaLossDb(*delta, ExactCentre(b));
    return loss;
}

QString ScreenError(const Screen& s)
{
    // The !(> 0) form also turns away NaN, and isfinite turns away infinity.
    if (!std::isfinite(s.heightM) || !(s.heightM > 0.0))
        return QStringLiteral("the screen's height must be above 0");
    if (!std::isfinite(s.distanceM) || !(s.distanceM > 0.0))
        return QStringLiteral("the screen's distance from the talker must be above 0");
    return {};
}

Spectrum SpeechAt(const Inputs& in, double rM)
{
    const TalkerPaths paths = in.transfer(rM);
    const Spectrum& power = TalkerPowerDb();
    Spectrum speech;
    // Without a screen the three paths are summed as energies before the level is taken.
    if (!in.screen) {
        const Spectrum total = paths.Total();
        for (int b = 0; b < BandCount; ++b) speech[b] = power[b] + EnergyToLevel(total[b]);
        return speech;
    }
    // the screen stops the direct sound and the floor's reflection; what the
    // ceiling and the furniture send passes over it
    const Spectrum directLoss = ScreenLossDb(*in.screen, rM), floorLoss = FloorScreenLossDb(*in.screen, rM);
    for (int b = 0; b < BandCount; ++b)
        speech[b] = power[b] + EnergyToLevel(paths.direct[b] * LevelToEnergy(-directLoss[b])
                                             + paths.floor[b] * LevelToEnergy(-floorLoss[b]) + paths.other[b]);
    return speech;
}

double SiiAt(const Inputs& in, double rM)
{
    const Spectrum speech = SpeechAt(in, rM);
    // Works the speech out afresh on each call; the bisection uses it for distances between scan
    // points.
    return sii::Index(sii::SpectrumLevels(speech), sii::SpectrumLevels(in.maskingDb)).index;
}

DecayFit FitDecay(const std::vector<std::array<double, 2>>& points)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = double(points.size());
    for (const auto& [r, level] : points) {
        const double x = std::log2(r);
        sx += x;
        sy += level;
        sxx += x * x;
        sxy += x * level;
    }
    DecayFit fit;
    const double denominator = n * sxx - sx * sx;
    // With fewer than two points, or all at one distance, the denominator is 0 and the zero fit is
    // returned. Example: (2 m, 60 dB) and (4 m, 54 dB) give slope -6, intercept 66, so 6 dB per
    // doubling and 54 dB at 4 m.
    if (points.size() < 2 || !(std::fabs(denominator) > 1e-12)) return fit;
    const double slope = (n * sxy - sx * sy) / denominator;
    const double intercept = (sy - slope * sx) / n;
    fit.perDoublingDb = -slope;
    fit.at4mDb = intercept + slope * 2.0;  // log2(4 m)
    return fit;
}

Result Predict(const Inputs& in)
{
    // Each check below fails before any speech is worked out.
    if (!in.transfer) return Result::Failed(QStringLiteral("the talker's path is unknown"));
    // Only bands from sii::FirstBand are checked; NaN and +inf are refused, while -inf passes.
    for (int b = sii::FirstBand; b < BandCount; ++b)
        if (std::isnan(in.maskingDb[b]) || in.maskingDb[b] == Inf)
            return Result::Failed(
                QStringLiteral("the masking level of the %1 Hz band is not a number").arg(NominalCentres[b]));
    if (in.screen)
        if (const QString why = ScreenError(*in.screen); !why.isEmpty()) return Result::Failed(why);
    // Every path must give finite, non-negative energies in the SII bands and a positive total in
    // the 1 kHz band, at the scan's start, the fit's end and the scan's end.
    for (double r : {SearchFromM, FitToM, SearchToM}) {
        const TalkerPaths t = in.transfer(r);
        for (const Spectrum* part : {&t.direct, &t.floor, &t.other})
            for (int b = sii::FirstBand; b < BandCount; ++b)
                if (!std::isfinite((*part)[b]) || (*part)[b] < 0.0)
                    return Result::Failed(QStringLiteral("the talker's path gives no level at %1 m").arg(r));
        if (!(t.Total()[sii::FirstBand + 8] > 0.0))  // 1 kHz
            return Result::Failed(QStringLiteral("the talker's path gives no level at %1 m").arg(r));
    }

    // The speech at the points of the scan (every ScanStepM from 1 m), each
    // worked out once: the figures at 2, 4 and 8 m and the line from 2 to
    // 16 m are points of it.
    const int points = int(std::lround((SearchToM - SearchFromM) / ScanStepM)) + 1;
    std::vector<std::optional<Spectrum>> speech(static_cast<std::size_t>(points));
    // Fills speech[k] on first use, so each scan point's spectrum is worked out once, whichever of
    // the figures, the fit or the scan asks first.
    const auto speechAtPoint = [&](int k) -> const Spectrum& {
        std::optional<Spectrum>& s = speech[std::size_t(k)];
        if (!s) s = SpeechAt(in, SearchFromM + ScanStepM * k);
        return *s;
    };
    // Maps a distance to its scan index: pointOf(2.0) = 2, pointOf(16.0) = 30.
    const auto pointOf = [](double r) { return int(std::lround((r - SearchFromM) / ScanStepM)); };
    // The masking bands are converted once for all scan points.
    const sii::Bands masking = sii::SpectrumLevels(in.maskingDb);
    const auto siiAtPoint = [&](int k) { return sii::Index(sii::SpectrumLevels(speechAtPoint(k)), masking).index; };

    Figures f;
    f.sii2m = siiAtPoint(pointOf(2.0));
    f.sii4m = siiAtPoint(pointOf(4.0));
    f.sii8m = siiAtPoint(pointOf(8.0));

    std::vector<std::array<double, 2>> line;
    // The 1e-9 slack keeps 16 m in the loop, so the fit uses fifteen points: 2, 3, ..., 16 m.
    for (double r = FitFromM; r <= FitToM + 1e-9; r += FitStepM)
        line.push_back({r, AWeightedLevel(speechAtPoint(pointOf(r)))});
    const DecayFit fit = FitDecay(line);
    f.d2sDb = fit.perDoublingDb;
    f.lpas4mDb = fit.at4mDb;

    // the nearest distance where the index falls below the threshold: the
    // scan, then bisection within the step where it first does
    if (siiAtPoint(0) < PrivacySii) {
        // Already below the threshold at 1 m: WithinSearch, with the distance set to SearchFromM.
        f.reach = Reach::WithinSearch;
        f.privacyDistanceM = SearchFromM;
        return f;
    }
    int below = 0;
    // Stops at the first index below the threshold; below stays 0 only if no point from 1.5 to 64
    // m is below.
    for (int k = 1; k < points && below == 0; ++k)
        if (siiAtPoint(k) < PrivacySii) below = k;
    if (below == 0) {
        f.reach = Reach::BeyondSearch;
        f.privacyDistanceM = SearchToM;
        return f;
    }
    // lo is the last scan point at or above the threshold and hi the first below it; below = 5
    // gives 3.0 .. 3.5 m.
    double lo = SearchFromM + ScanStepM * (below - 1), hi = SearchFromM + ScanStepM * below;
    // Each step halves the bracket and keeps SII at lo at or above the threshold and at hi below
    // it.
    for (int i = 0; i < BisectionSteps; ++i) {
        const double mid = (lo + hi) / 2.0;
        (SiiAt(in, mid) < PrivacySii ? hi : lo) = mid;
    }
    f.reach = Reach::Found;
    f.privacyDistanceM = (lo + hi) / 2.0;
    return f;
}

} // namespace acoustics::privacy
