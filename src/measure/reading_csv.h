#pragma once
// The readings of a recording as the commissioning measurement file
// (acoustics/measurement_csv.h reads it back):
//
//   location,start_s,end_s,LAeq,100,125,...,6300,8000,note
//   Office 1,0.0,60.0,46.2,52.1,51.0,...,28.4*,not calibrated
//
// Times in seconds, levels in dB SPL to a tenth. A band level followed by
// "*" is not valid: within 6 dB of the microphone's own noise, or no sound
// in the band at all (written 0.0*). The note says when the reading was made
// without a calibration or with one over a year old; it is empty otherwise.
//
// The whole job of the --analyse-recording command is here too: the
// recording read and split, the calibration, response and self-noise
// applied, the file's text made. Nothing is written.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "measure/calibration.h"

#include <optional>
#include <vector>

namespace measure {

QString ReadingsHeader();

// A microphone's own noise per band (dB SPL) from a file: a recording of it
// in a quiet box, measured as a reading is with `setup` (its own self-noise
// left out), or a two-column text of its data sheet's values.
platform::Outcome<BandValues> SelfNoiseFromFile(const QString& path, const ReadingSetup& setup, const QDate& today);
QByteArray ReadingsCsv(const std::vector<Reading>& readings);

struct RecordingJob {
    QString recording;
    int channel = 1;
    QString calibration;          // "" none
    double calibratorDb = 94.0;
    QString response;             // "" none
    QString selfNoise;            // "" none: a quiet-box recording or a two-column file of band levels
    std::vector<double> splits;   // times (s) the recording is cut at, rising
    QStringList locations;        // one name a part ("" each: "Part N")
    QDate today;
};

struct RecordingJobResult {
    QByteArray csv;               // empty on a failure
    QString failedFile;           // the file a failure is about
    QString why;
    QStringList warnings;         // the run goes on (the calibration's note)
    std::vector<Reading> readings;
    bool ok() const { return why.isEmpty(); }
};
RecordingJobResult RunRecordingJob(const RecordingJob& job);

}  // namespace measure
