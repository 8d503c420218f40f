#pragma once
// Turning a recording's levels (dB re full scale) into sound pressure levels,
// and what a reading says about how it was measured.
//
// - A microphone's sensitivity is the sound pressure level of a full-scale
//   sine (dB SPL). A recording of a sound calibrator (94 or 114 dB at 1 kHz,
//   as entered) gives it: the calibrator's level less the 1 kHz band's level
//   in dB re full scale over the steady stretch of the tone.
// - Without a calibration the levels assume NominalFullScaleDb, and every
//   output says "not calibrated"; a calibration older than
//   CalibrationMaxAgeDays says its date and that it is old.
// - A microphone's response file (the two-column text of calibrated
//   measurement microphones: frequency in Hz, deviation in dB; lines that
//   begin with '*' or '"' and blank lines are comments) corrects each band by
//   its deviation at the band's centre, interpolated on log frequency (held
//   at the first and last values outside the file's range), less the
//   deviation at 1 kHz, where the calibrator already set the level.
// - A microphone's own noise per band (a reading in a quiet box, or its data
//   sheet's values) marks a band as not valid when the reading is less than
//   SelfNoiseMarginDb above it.
// - Microphones are kept in the program's settings ("measure.mic.N.*":
//   name, sensitivity, calibration date, self-noise, response file).
#include <QByteArray>
#include <QDate>
#include <QString>

#include "measure/recording.h"
#include "measure/third_octave.h"
#include "platform/outcome.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace store {
class ProgramSettings;
}

namespace measure {

constexpr double NominalFullScaleDb = 120.0;
constexpr int CalibrationMaxAgeDays = 365;
constexpr double SelfNoiseMarginDb = 6.0;
constexpr double MinCalibratorDb = 90.0;
constexpr double MaxCalibratorDb = 125.0;
// The largest response file read.
constexpr qint64 MaxResponseFileBytes = 1024 * 1024;

using BandValues = std::array<double, AnalysedBands>;

// "" when db is a calibrator level the program takes, else why not.
QString CalibratorLevelProblem(double db);

// The sensitivity (dB SPL of a full-scale sine) from a calibrator recording
// at calibratorDb. Refused when the recording holds no steady 1 kHz tone of
// at least a second, or the tone is clipped.
platform::Outcome<double> SensitivityFromCalibrator(const AnalysedRecording& cal, double calibratorDb);

struct MicResponse {
    std::vector<std::pair<double, double>> points;  // (Hz, dB), rising frequency
};
platform::Outcome<MicResponse> ParseMicResponse(const QByteArray& text);
platform::Outcome<MicResponse> ReadMicResponseFile(const QString& path);
// The deviation at hz, interpolated on log frequency.
double ResponseAt(const MicResponse& r, double hz);
// What each band's level is lowered by: the deviation at its centre less
// that at 1 kHz.
BandValues ResponseCorrection(const MicResponse& r);

// Band self-noise (dB SPL) from the two-column text (frequency, dB at the
// band centres; bands between or outside interpolated as a response is).
platform::Outcome<BandValues> ParseSelfNoise(const QByteArray& text);

enum class CalibrationAge { Current, Old, None };
CalibrationAge AgeOf(const std::optional<QDate>& calibrated, const QDate& today);
// The note every output of a reading carries: "" when calibrated within the
// year, "not calibrated", "calibrated 2024-03-01, over a year ago".
QString CalibrationNote(const std::optional<QDate>& calibrated, const QDate& today);

// How a recording is turned into a reading.
struct ReadingSetup {
    double fullScaleDb = NominalFullScaleDb;
    std::optional<QDate> calibrated;           // none: not calibrated
    std::optional<MicResponse> response;
    std::optional<BandValues> selfNoise;       // dB SPL per band
};

// One reading: a location's band levels in dB SPL.
struct Reading {
    QString location;
    double start = 0, end = 0;                 // seconds into the recording
    BandValues db{};                           // -inf: no energy in the band
    std::array<bool, AnalysedBands> notValid{};  // within 6 dB of the self-noise (or no energy)
    double laeq = 0;  // A-weighted total of the 20 program bands as kept (MakeReading)
    double lzeq = 0;  // Z-weighted total of the 24 bands
    QString note;                              // CalibrationNote
};
Reading MakeReading(const QString& location, double start, double end, const BandLeq& leq, const ReadingSetup& setup,
                    const QDate& today);

// A microphone kept in the settings.
struct Microphone {
    QString name;
    double fullScaleDb = NominalFullScaleDb;
    std::optional<QDate> calibrated;
    std::optional<BandValues> selfNoise;
    QString responseFile;
};
std::vector<Microphone> ReadMicrophones(const store::ProgramSettings& settings);
void WriteMicrophones(store::ProgramSettings& settings, const std::vector<Microphone>& mics);
// The microphone in use when a window opens: the one calibrated last (of
// two calibrated the same day, the later in the list); -1 when none is.
int LatestCalibrated(const std::vector<Microphone>& mics);

}  // namespace measure
