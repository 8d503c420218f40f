// What the Commissioning window does to the data, as plain rules: band
// levels typed or pasted from a spreadsheet, a measurement file merged into
// a round, and the texts of the corrections and of the zones.
#pragma once

#include "acoustics/measurement_csv.h"
#include "commissioning/commissioning_rules.h"
#include "platform/outcome.h"
#include "store/store.h"
#include "units/units.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace commissioning {

// A band level typed in a box: a number from 0 to 140 dB (C notation or the
// user's locale). Empty text on success, else the message.
QString ReadBandLevel(const QString& text, double& out);
// The same for a measured level, which may end in "*" (the meter's mark of a
// band not valid, as the measurement file writes it): `notValid` says so.
QString ReadMeasuredLevel(const QString& text, double& out, bool& notValid);
// A measured level as the tables show it: "28.4", "28.4*" when not valid.
QString MeasuredLevelText(double db, bool notValid);
// What a mark means, as the window's tip and the report say it.
QString NotValidText();

// Cells pasted from a spreadsheet: lines of tab-separated fields (a
// trailing line break and empty lines are ignored). Each line is either the
// twenty band levels of the location in view, or a location's name followed
// by its twenty levels; a first line whose band fields are the band
// frequencies (a copied header) is skipped. A level may end in "*" (not
// valid). The first fault names its line and column; so does a paste with
// no levels at all.
struct Paste {
    std::vector<acoustics::MeasuredLocation> named;  // lines with a name
    std::optional<Spectrum> unnamed;  // one line without a name (at most one)
    std::array<bool, BandCount> unnamedNotValid{};
};
platform::Outcome<Paste> ParsePaste(const QString& text);

// Measured locations put into round `round`: a location of that name in the
// zone takes the levels and their marks (its earlier reading of the round is replaced);
// others are added to the zone. Returns how many were added. A name given
// twice in `measured` takes its last reading, and `note` says so. Fails,
// merging nothing, when the project would keep too many locations.
struct Merged {
    int added = 0;
    int updated = 0;
    // A location given twice in `measured` (its last reading is taken): a
    // line each, naming the rows ("" when none was).
    QString note;
};
using MergeResult = platform::Outcome<Merged>;
MergeResult MergeMeasurements(Commissioning& c, int zone, int round,
                              const std::vector<acoustics::MeasuredLocation>& measured);

// The generator channel of each zone of a project (index = zone, 0..MaxZones).
std::vector<int> ChannelsOfZones(const store::ProjectRecord& project);
// "Zone 3 Open office": the zone's room name from the zone rows, else its
// function name ("Zone 3 Masking Only").
QString ZoneCaption(const store::ProjectRecord& project, int zone);
// A test location's position on the zone's plan, held in feet, in the
// project's units: the grid's column heads ("x ft", "x m"), a cell's text
// (feet as they are, "18.1"; metres with centimetres, "5.52"), a typed
// number in feet, and the position in a sentence ("3, 18.1 ft", "0.91, 5.52 m").
QString PositionHeader(const QString& axis, units::System s);
QString PositionBoxText(double feet, units::System s);
double PositionTypedInFeet(double typed, units::System s);
QString PositionText(double xFt, double yFt, units::System s);

// The zones a project has (1..ZoneCount; zone 1 for a one-zone system).
int ZoneCountOf(const store::ProjectRecord& project);

// "+1.5", "-2.0", "0.0": a signed change in dB to 0.1.
QString SignedDb(double v);
// The corrections of a zone or channel, one line: "4 locations: level -1.0 dB;
// then EQ 100 Hz +0.5, 125 Hz -1.0, ..." (the equaliser after the level
// change; bands with no change left out; "no change" when nothing moves),
// and "(2 readings not calibrated left out)" when some were; "no
// correction: 2 readings not calibrated left out" when all were.
QString CorrectionText(const Correction& c);

} // namespace commissioning
