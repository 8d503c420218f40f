#pragma once
// A recording's level against time, split into parts, a test location a
// part: the rules of the level-time view (measure/ui/level_time_window.h).
//
// - The trace is the A-weighted level of each tenth of a second (LAeq over
//   the tenth, in dB SPL at the microphone's sensitivity) and whether any of
//   its samples reached full scale.
// - Cuts are times (s) on the tenths, rising, inside the recording; the parts
//   lie between them (the first from 0, the last to the end). A cut placed
//   on another or outside the recording is refused.
// - A part is a reading of the location named for it; a part without a
//   name is left out (a pause, a walk to the next desk). A named part is
//   refused when it is too short or clipped (MeasurePart's reason), or when
//   another part has the same name.
// - "Split at pauses" cuts at both ends of every stretch inside the
//   recording of at least PauseSeconds more than PauseDropDb below its
//   median level, so each pause is a part of its own, left out; the parts
//   between are named after the zone's test locations in order, then
//   "Location n".
#include <QDate>
#include <QString>
#include <QStringList>

#include "acoustics/measurement_csv.h"
#include "measure/calibration.h"
#include "measure/recording.h"
#include "platform/message.h"
#include "platform/outcome.h"

#include <optional>
#include <vector>

namespace measure {

constexpr double PauseSeconds = 1.0;
constexpr double PauseDropDb = 10.0;

struct TracePoint {
    double laeq = 0;  // dB SPL; -inf in a silent tenth
    bool clipped = false;
};
std::vector<TracePoint> LevelTrace(const AnalysedRecording& rec, double fullScaleDb);

// The level range the view shows: whole tens from 10 dB below the lowest
// finite level to 10 dB above the highest (30 to 90 dB for a silent one).
std::pair<double, double> TraceRange(const std::vector<TracePoint>& trace);

// A time rounded to the tenths the analyser keeps.
double OnTenths(double seconds);

// `cuts` with a cut at t (on the tenths); refused when it falls on the
// start, the end or another cut.
platform::Outcome<std::vector<double>> AddCut(const std::vector<double>& cuts, double t, double seconds);
// The cuts of the pauses (see above).
std::vector<double> CutsAtPauses(const std::vector<TracePoint>& trace);
struct RecordingPart;
// Names for parts: "" for a pause (most of its tenths below the pause
// level), else the next of `known` not yet used, then "Location n".
QStringList SuggestedNames(const std::vector<RecordingPart>& parts, const std::vector<TracePoint>& trace,
                           const QStringList& known);

struct RecordingPart {
    double start = 0, end = 0;
    QString location;  // "" left out
};
// The parts between the cuts, the names kept by their order (new parts unnamed).
std::vector<RecordingPart> PartsOf(const std::vector<double>& cuts, double seconds, const QStringList& names);

// Whether a part holds the steady sound of masking. Masking holds its
// level: a part's tenth-second levels (the trace) lie within a decibel or so
// of each other. A part is not steady when
//  - its LAeq (the energy mean of its tenths) stands more than BurstDb above
//    its median tenth (L50, the level it holds half the time): a burst (a
//    door, a voice, a phone) lifts the reading; or
//  - its tenths spread more than SpreadDb from L90 to L10 (the levels
//    exceeded 90 % and 10 % of the time): the level wanders.
// The first tenth of a part is left out (the sound before the cut still
// rings in it); a part of fewer than MinSteadyTenths tenths with sound is
// taken as steady (too short to judge).
constexpr double BurstDb = 1.0;
constexpr double SpreadDb = 3.0;
constexpr int MinSteadyTenths = 5;
struct Steadiness {
    bool steady = true;
    double laeq = 0, l10 = 0, l50 = 0, l90 = 0;  // dB SPL of the trace's tenths
    QString why;  // "" when steady, else the sentence saying how it is not
};
Steadiness SteadinessOf(const std::vector<TracePoint>& trace, double start, double end);

// A part's state, as the view lists it.
struct PartCheck {
    bool used = false;      // named
    bool ok = false;        // named and measured
    QString why;            // the refusal ("" when ok or left out)
    double laeq = 0;        // dB SPL when measured
    QString unsteady;       // a named part that is not steady: why ("" steady)
};
// `trace`: the recording's LevelTrace at setup's full scale when the caller
// has it (else it is made here).
std::vector<PartCheck> CheckParts(const AnalysedRecording& rec, const std::vector<RecordingPart>& parts,
                                  const ReadingSetup& setup, const QDate& today,
                                  const std::vector<TracePoint>* trace = nullptr);

// The question Take Readings asks before it takes a named part that is not
// steady (none: every named part is steady): Yes takes them all the same.
std::optional<platform::Message> UnsteadyQuestion(const std::vector<RecordingPart>& parts,
                                                  const std::vector<PartCheck>& checks);

// The named parts as readings for the commissioning round: refused when no
// part is named or any named part is refused (the first refusal says which
// part and why: nothing is taken then).
platform::Outcome<std::vector<acoustics::MeasuredLocation>> PartsForRound(const AnalysedRecording& rec,
                                                                         const std::vector<RecordingPart>& parts,
                                                                         const ReadingSetup& setup,
                                                                         const QDate& today);

// The microphone a view measures with (nullptr: none chosen): its
// sensitivity, calibration date, self-noise and response file. Refused when
// its response file cannot be read.
platform::Outcome<ReadingSetup> SetupOf(const Microphone* mic);
// The view's line about it: "Microphone A: 114.0 dB SPL at full scale,
// calibrated 2026-12-15." / "... not calibrated: the levels assume 120 dB
// SPL at full scale."
QString SetupText(const Microphone* mic, const QDate& today);
// A calibrator recording sets microphone `index` (-1: a new one, named
// "Microphone n") to its sensitivity, calibrated today; the index. Refused
// as SensitivityFromCalibrator refuses.
platform::Outcome<int> CalibrateMicrophone(std::vector<Microphone>& mics, int index, const AnalysedRecording& cal,
                                           double calibratorDb, const QDate& today);

// Microphone `index` (-1: a new one, named "Microphone n") keeps `noise`
// as its own noise per band (a band without any noise kept as 0 dB); the
// index.
int KeepOwnNoise(std::vector<Microphone>& mics, int index, const BandValues& noise);

// A reading's program bands as commissioning takes them (levels to a tenth,
// as the readings' file gives them; a band without sound 0 dB and not valid).
acoustics::MeasuredLocation MeasuredOf(const Reading& r);

}  // namespace measure
