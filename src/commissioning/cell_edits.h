#pragma once
// What an edit in the Commissioning window does to the data being edited:
// a tolerance, a cell of the locations' grid or of the band grid typed, a
// test location added or removed, levels pasted or a measurement file
// imported. Each rule checks and reads the text, changes the data when it
// is good, and returns what the window shows: a message before it shows the
// data again, whether it does, a status line and a message after.
#include <QString>
#include <optional>
#include <vector>

#include "acoustics/measurement_csv.h"
#include "commissioning/commissioning.h"
#include "platform/message.h"
#include "units/units.h"

namespace commissioning {

struct EditOutcome {
    std::optional<platform::Message> before;  // shown first
    bool refresh = false;                     // everything shown again from the data
    std::optional<QString> status;            // the status line, once refreshed
    std::optional<platform::Message> after;   // shown last
};

// A number typed in the user's locale or in C notation (12,5 or 12.5).
std::optional<double> ReadTypedNumber(const QString& text);

// The tolerances typed (per band, A-weighted); a refused pair leaves the
// data as it was and the boxes go back to the values kept.
EditOutcome EditTolerance(Commissioning& c, const QString& bandText, const QString& dbaText);

// Column `column` of the location data_.locations[index] typed as `text`
// (trimmed): 0 the name, 1 the talker's distance, 2 the speech loss, 10 and
// 11 the position on the zone's plan in the project's units (`other` the
// other position box; both empty: not located).
EditOutcome EditLocationCell(Commissioning& c, int index, int column, const QString& text, const QString& other,
                             units::System system);

// A band level typed in the band grid: row 0 the zone's target (a new one
// starts flat at the first level typed), row 1 the reading of location
// `current` (-1: none) in `round` ("28.4*" marks the band not valid, "28.4"
// clears the mark).
EditOutcome EditBandCell(Commissioning& c, int zone, int round, int current, int row, int column, const QString& text);

// A new test location in the zone, named "Location n", becomes the current
// one; refused past MaxLocations.
EditOutcome AddLocation(Commissioning& c, int zone, int& current);
// The question before the current location goes (nullopt: none current),
// and the removal once it is answered Yes.
std::optional<platform::Message> RemoveLocationQuestion(const Commissioning& c, int current);
EditOutcome RemoveLocation(Commissioning& c, int& current);

// Levels pasted from a spreadsheet into the round (ParsePaste, MergeMeasurements).
EditOutcome PasteLevels(Commissioning& c, int zone, int round, int current, const QString& text);
// A measurement file read into the round.
EditOutcome ImportMeasurements(Commissioning& c, int zone, int round, const acoustics::MeasurementRead& read);

} // namespace commissioning
