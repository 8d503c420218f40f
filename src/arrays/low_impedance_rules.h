#pragma once
// The low-impedance wiring calculator's rules: the load impedance of a
// rectangular array of speakers wired with its columns in parallel (each
// column a series string of the rows) and with its columns in series (each
// row a series string of the columns), and which of the two the amplifier's
// minimum load accepts. Plain code: no widgets, no dialogs.
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/message.h"

namespace arrays::lowimp {

// The keys the four boxes accept.
inline const QString AllowedChars = QStringLiteral("1234567890.");

// At most this many columns and rows: the wirings are worked out for up to
// 50 parallel branches.
constexpr int32_t MaxLines = 50;
// The largest impedance (ohms) a box takes.
constexpr float MaxOhms = 99999.0f;

// The whole number a box's text stands for (its leading number rounded half
// to even), kept in 32 bits whatever was typed: a count above MaxLines
// stays above it, and an impedance above MaxOhms stays above that.
int32_t WholeValue(const QString& text);

// A number as the window writes it: one leading blank, no trailing zeros,
// no zero before the point of a value below 1.
QString Spaced(double v);

// The speakers in the zone: columns x rows, or "" while either count is not
// above 0 or above MaxLines.
QString SpeakerTotalText(int32_t cols, int32_t rows);

// Messages for a box left with 0 (or nothing) in it.
platform::Message NoSpeakerOhms();
platform::Message NoAmpMinimum();
platform::Message NoColumns();
platform::Message NoRows();
// Messages for values out of range.
platform::Message TooManyColumns();
platform::Message TooManyRows();
platform::Message TooManyOhms();

// Notes.
inline const QString SpeakerNote = QStringLiteral("Add the loudspeaker impedance.");
inline const QString AmpNote = QStringLiteral("Add the minimum acceptable impedance for the amplifier.");
inline const QString ColumnNote = QStringLiteral("Add the number of speaker columns.");
inline const QString RowNote = QStringLiteral("Add the number of rows in the speaker array.");
inline const QString ReadyNote = QStringLiteral("Press CALCULATE.");

struct Inputs {
    float SpkrOhms = 0;    // Z
    float AmpMinOhms = 0;  // M
    int32_t ColCount = 0;  // C
    int32_t RowCount = 0;  // R
};

// All four non-zero and every value inside its range: Calculate may run.
bool ReadyToCalculate(const Inputs& in);

struct Wiring {
    float ParallelOhms = 0;  // columns in parallel: R x Z / C
    float SeriesOhms = 0;    // columns in series:   C x Z / R
    QString LabC;            // the result lines
    QString LabR;
    QString Verdict;         // the note
};

// The two wirings and the verdict (a wiring is acceptable when its
// impedance is at least M); a message instead when a count is not 1 to
// MaxLines or an impedance is out of range.
std::variant<Wiring, platform::Message> Calculate(const Inputs& in);

// Help panels: 1 impedance, 2 the array.
struct HelpTopic {
    QString caption;
    QString text;
    int lines = 3;
};
HelpTopic Help(int topic);

// Picture captions.
inline const QString ParallelPicture = QStringLiteral("Parallel Columns, Series Rows");
inline const QString SeriesPicture = QStringLiteral("Series Columns, Parallel Rows");

} // namespace arrays::lowimp

namespace platform {
class Drawing;
}

namespace arrays::lowimp {

// The two fixed pictures of a 2 by 2 array, in a 0 to 100 scale on both
// axes (the caller sets the scale): the four speakers as black squares,
// the wires as lines, the junctions as filled circles, and the amplifier the
// two leads run to as a box marked "AMP" at the right, the whole drawing
// inside the 0 to 100 square. Each clears the surface first.
void DrawParallelWiring(platform::Drawing& d);
void DrawSeriesWiring(platform::Drawing& d);

} // namespace arrays::lowimp
