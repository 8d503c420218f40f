#pragma once
// Acoustic data of a speaker model: a row of the catalogue's table
// tblSpeakerAcoustics, row n for the speaker model of tblSpeaker row n.
//
//  - Sensitivity per third-octave band, 100 Hz to 8 kHz: the sound pressure
//    level (dB re 20 uPa) on the axis at 1 m with the speaker at its lower
//    tap (the circle on the plans).
//  - Directivity: a named pattern (omni 360, hemisphere 180, wide 120,
//    narrow 60 degrees in every band) or, for "Per band", the coverage angle
//    between the -6 dB points in each band.
//  - Mounting: the model's usual mounting (facing up into a plenum, facing
//    down, under an access floor).
//  - Typical: the values are typical ones for the kind of speaker rather
//    than measured data of the product.
//
// The values the program ships are typical ones (TypicalSpeakerAcoustics);
// a catalogue saved before the table existed is read with them. A catalogue
// whose table holds fewer rows than tblSpeaker leaves the later models
// without data: predictions name the model and give no level for it.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace store {

constexpr int AcousticBandCount = 20;
// Nominal centres of the bands, 100 Hz .. 8 kHz (as acoustics/bands.h).
extern const std::array<int, AcousticBandCount> AcousticBandHz;

// Limits of the values the catalogue takes.
constexpr double MinSensitivityDb = 40;
constexpr double MaxSensitivityDb = 130;
constexpr double MinCoverageDeg = 10;
constexpr double MaxCoverageDeg = 360;

enum class SpeakerMounting : int16_t { FacingUp = 0, FacingDown = 1, UnderFloor = 2 };
enum class CoveragePattern : int16_t { PerBand = 0, Omni = 1, Hemisphere = 2, Wide = 3, Narrow = 4 };

struct SpeakerAcoustics {
    bool typical = true;
    SpeakerMounting mounting = SpeakerMounting::FacingUp;
    CoveragePattern pattern = CoveragePattern::Hemisphere;
    std::array<float, AcousticBandCount> sensitivityDb{};
    std::array<float, AcousticBandCount> coverageDeg{};  // used with PerBand

    bool operator==(const SpeakerAcoustics&) const = default;
};

// The coverage in force in each band: the pattern's angle, or the row's own.
std::array<double, AcousticBandCount> CoverageInForce(const SpeakerAcoustics& a);

// The shipped typical data of the speaker model of tblSpeaker row `code`
// (1 .. 10; any other code gets the standard masking speaker's).
SpeakerAcoustics TypicalSpeakerAcoustics(int code);

// The texts of the choices, as the catalogue's cells hold them.
QString MountingText(SpeakerMounting m);   // "Up into plenum", "Down", "Under floor"
QString PatternText(CoveragePattern p);    // "Per band", "Omni", "Hemisphere", "Wide", "Narrow"
QString TypicalText(bool typical);         // "Yes", "No"
QStringList MountingTexts();
QStringList PatternTexts();
// The choice of a text (any case, blanks around it); false when it is none.
bool MountingOf(const QString& text, SpeakerMounting& out);
bool PatternOf(const QString& text, CoveragePattern& out);
bool TypicalOf(const QString& text, bool& out);

// "" when every value is within its limits, else the first fault
// ("the 1000 Hz sensitivity of 160 dB is outside 40 to 130 dB").
QString AcousticsFault(const SpeakerAcoustics& a);

} // namespace store
