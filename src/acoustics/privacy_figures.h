// The figures of one measured location as the commissioning window, its
// report and the speech privacy command show them: the A-weighted level,
// the Speech Intelligibility Index, the Articulation Index and the Privacy
// Index with its class, each rounded as it is shown.
#pragma once

#include "acoustics/measurement_csv.h"
#include "acoustics/speech_privacy.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace acoustics {

struct PrivacyFigures {
    double la = 0;   // dBA, to 0.1
    double sii = 0;  // to 0.01
    double ai = 0;   // to 0.01
    double pi = 0;   // to 0.1 (from the unrounded AI)
    // Of the Privacy Index as shown, so that a shown 95.0 is never "normal".
    PrivacyClass privacyClass = PrivacyClass::Poor;
};

// nullopt when the talker cannot be used (TalkerError).
std::optional<PrivacyFigures> FiguresOf(const Spectrum& bands, const Talker& talker);

// The texts shown: "45.3", "0.27", "0.31", "69.2" (the level in the
// locale's notation, "45,3" under a German one).
QString LevelText(double dba);
QString IndexText(double index);
QString PrivacyIndexText(double pi);

// The speech privacy file: the header "location,LA,SII,AI,PI,class" and one
// line per location, in their order; the name is a CSV text cell
// (platform/csv_cell.h: quoted as needed, guarded against formulas). Lines end with LF. Empty when the talker cannot be used.
// When a reading carries a calibration's note ("not calibrated"), a column
// "note" after "class" says it for each location.
QByteArray SpeechPrivacyCsv(const std::vector<MeasuredLocation>& locations, const Talker& talker);

} // namespace acoustics
