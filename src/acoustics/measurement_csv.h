// The commissioning measurement file: a header row
//   location,100,125,160,200,250,315,400,500,630,800,1000,1250,1600,2000,2500,3150,4000,5000,6300,8000
// then one row per test location with its twenty band levels in dB.
// The readings of a recording (measure/reading_csv.h) add the columns
// start_s, end_s and LAeq between the name and the bands (read past) and
// the calibration's note after them (kept with the reading). A band level followed by "*" ("28.4*") is one
// the meter marked as not valid (within 6 dB of its own noise): its value is
// read and the mark kept.
// Read strictly: the first fault stops the reading with one message that
// names the row (the file's line number, the header being row 1) and the
// column.
#pragma once

#include "acoustics/bands.h"
#include "platform/outcome.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace acoustics {

struct MeasuredLocation {
    QString name;
    Spectrum bands{};
    std::array<bool, BandCount> notValid{};  // the band was marked "*"
    QString note;  // the calibration's note ("not calibrated", ...); "" none
    int row = 0;  // its row in the file or the pasted cells (0: not read from one)
};

// The locations of a whole file read, or why it was not read.
using MeasurementRead = platform::Outcome<std::vector<MeasuredLocation>>;

constexpr double MinBandDb = 0.0;
// Longest note kept with a reading.
constexpr int MaxReadingNoteLength = 200;
constexpr double MaxBandDb = 140.0;
// Largest measurement file read (a meter's export of thousands of
// locations is far below it).
constexpr qint64 MaxMeasurementFileBytes = 16 * 1024 * 1024;

// The header row, as it is written.
QString MeasurementHeader();

// Reads the text of a measurement file (UTF-8, with or without a byte-order
// mark; line ends LF, CRLF or CR). A location's name written guarded against
// a spreadsheet's formulas (platform/csv_cell.h: "'=A1") reads as the name.
MeasurementRead ParseMeasurements(const QByteArray& content);

// Reads a measurement file from disk: a regular file of at most
// MaxMeasurementFileBytes (a pipe or a device is refused at once).
MeasurementRead ReadMeasurementFile(const QString& path);

} // namespace acoustics
