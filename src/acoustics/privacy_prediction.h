#pragma once
// Speech privacy predicted before a system is installed: a talker of normal
// vocal effort, the path of the talker's speech through the room to a seated
// listener, an optional screen between them, and the masking sound as the
// background the speech is heard against. The figures are those of ISO
// 3382-3's open-plan rating, with the Speech Intelligibility Index of
// speech_privacy.h (the one SII procedure of the program) in place of the
// speech transmission index:
//
//  - SII at 2, 4 and 8 m from the talker;
//  - D2,S, the rate of spatial decay of A-weighted speech per doubling of
//    distance, and Lp,A,S,4m, the A-weighted speech level at 4 m, both from
//    the linear regression of the speech level against log2(distance) over
//    a line of listeners 1 m apart from 2 to 16 m (FitFromM .. FitToM);
//  - the privacy distance r_P, the nearest distance at which the SII falls
//    below 0.20 (PrivacySii), searched from 1 to 64 m.
//
// The talker: the standard speech spectrum of ANSI S3.5 at normal vocal
// effort (spectrum levels at 1 m in front of the talker, 160 Hz .. 8 kHz),
// radiated by an omnidirectional source, so that its sound power per band is
//   Lw = U + 10*log10(band width) + 10*log10(4*pi)          (dB re 1 pW);
// in a free field it gives the standard's spectrum at 1 m in every
// direction. It has no sound in the 100 and 125 Hz bands (the standard's
// spectrum starts at 160 Hz): the A-weighted speech levels sum 160 Hz ..
// 8 kHz. Talker and listener are 1.2 m above the floor.
//
// The path is a function of distance (TalkerTransfer) giving the energies
// at the listener relative to the talker's power (Lp = Lw + 10*log10(E)),
// split into what a screen can stop (the direct sound and the first floor
// reflection) and the rest, so any room model can serve.
//
// A screen (its height above the floor and its distance from the talker)
// stops the direct sound of a listener beyond it, and the floor's
// reflection, by Maekawa's diffraction over its top edge: with the path
// difference delta over the edge and the Fresnel number N = 2 * delta * f / c
// (c = 343 m/s), the insertion loss in the Kurze-Anderson form of Maekawa's
// chart is
//   IL = 5 + 20*log10(sqrt(2 pi N) / tanh(sqrt(2 pi N)))   N > 0,
//   IL = 5 + 20*log10(sqrt(2 pi |N|) / tan(sqrt(2 pi |N|))) -0.2 < N < 0
//        (the listener just sees the talker over the edge), 0 below,
// at most 20 dB (a screen of finite width in a room). The floor reflection
// comes from the talker's image under the floor; the screen standing on the
// floor has its image too, so that path goes over the screen's top (or
// under its image's bottom, whichever is shorter). Whatever the ceiling and
// the furniture send on passes over the screen. One screen is modelled,
// the one nearest the talker.
#include "acoustics/bands.h"
#include "platform/outcome.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace acoustics::privacy {

constexpr double TalkerHeightM = 1.2;
constexpr double ListenerHeightM = 1.2;
constexpr double PrivacySii = 0.20;
constexpr double SpeedOfSoundMps = 343.0;
constexpr double FitFromM = 2.0, FitToM = 16.0, FitStepM = 1.0;
constexpr double SearchFromM = 1.0, SearchToM = 64.0;
constexpr double MaxScreenLossDb = 20.0;

// The talker's sound power per band, dB re 1 pW (-inf at 100 and 125 Hz).
const Spectrum& TalkerPowerDb();

// The talker's sound at a listener r metres (horizontally) away, as
// energies per band relative to its power (1/m^2): by what a screen does
// to them.
struct TalkerPaths {
    Spectrum direct{};  // stopped by a screen
    Spectrum floor{};   // the first floor reflection, stopped by a screen
    Spectrum other{};   // over any screen: the ceiling, furniture, walls
    Spectrum Total() const;
};
using TalkerTransfer = std::function<TalkerPaths(double rM)>;
// A free field: the direct sound 1 / (4 pi r^2) alone.
TalkerTransfer FreeFieldTransfer();

struct Screen {
    double heightM = 0;    // of its top edge above the floor
    double distanceM = 0;  // from the talker, along the line to the listener
    bool operator==(const Screen&) const = default;
};

// Over the edge less the straight line (m), for a listener r m from the
// talker beyond the screen; negative when the line passes above the edge.
// nullopt when the listener is not beyond the screen.
std::optional<double> ScreenPathDifferenceM(const Screen& s, double rM);
// The same for the floor reflection (the talker's and the screen's images
// under the floor).
std::optional<double> FloorPathDifferenceM(const Screen& s, double rM);
// Maekawa's insertion loss (dB) for a path difference at a frequency.
double MaekawaLossDb(double pathDifferenceM, double hz);
// The screen's loss of the direct sound (of the floor reflection) per band
// at r (0 where it is not between talker and listener).
Spectrum ScreenLossDb(const Screen& s, double rM);
Spectrum FloorScreenLossDb(const Screen& s, double rM);
// Why a screen cannot be used (not finite, height not above 0, distance
// not above 0), or "".
QString ScreenError(const Screen& s);

struct Inputs {
    Spectrum maskingDb{};  // band levels of the background at the listener
    TalkerTransfer transfer;
    std::optional<Screen> screen;
};

// The talker's band levels at a listener r m away, and the SII there.
Spectrum SpeechAt(const Inputs& in, double rM);
double SiiAt(const Inputs& in, double rM);

// Level against log2(distance) by least squares: the fall per doubling
// (positive when the level falls) and the line's level at 4 m. Needs two
// distinct distances.
struct DecayFit {
    double perDoublingDb = 0;
    double at4mDb = 0;
};
DecayFit FitDecay(const std::vector<std::array<double, 2>>& distanceAndLevel);

enum class Reach { Found, WithinSearch, BeyondSearch };

struct Figures {
    double sii2m = 0, sii4m = 0, sii8m = 0;
    double d2sDb = 0;
    double lpas4mDb = 0;
    double privacyDistanceM = 0;   // when reach is Found
    Reach reach = Reach::Found;    // WithinSearch: below 0.20 already at 1 m; BeyondSearch: not by 64 m
};

// The figures, or why there are none (a masking band or a screen unusable,
// no path).
using Result = platform::Outcome<Figures>;

Result Predict(const Inputs& in);

} // namespace acoustics::privacy
