#pragma once
// Recordings read with libsndfile (WAV, FLAC, AIFF, Ogg and every other
// format it reads; 16- and 24-bit integer or float samples), one channel
// analysed, the whole file streamed through the third-octave analyser so a
// recording of any length needs memory only for its tenths of a second.
//
// A part of a recording (a reading) is refused when it is shorter than
// MinPartSeconds or when more than MaxClippedSamples of its samples reach
// full scale; the refusal says which part and why.
#include <QString>

#include "measure/third_octave.h"
#include "platform/outcome.h"

#include <vector>

namespace measure {

constexpr double MinPartSeconds = 1.0;
constexpr uint32_t MaxClippedSamples = 10;
// The longest recording read (its tenths of a second are kept in memory).
constexpr double MaxRecordingSeconds = 12 * 3600.0;

struct AnalysedRecording {
    QString name;      // the file's name, for messages
    double rate = 0;
    int channel = 1;   // the channel analysed, from 1
    int channels = 1;  // the file's channels
    double seconds = 0;
    std::vector<Interval> intervals;
};

// Reads and analyses channel `channel` (from 1) of the recording at path.
// Refused: not a regular file, a format libsndfile does not read, a
// channel the file does not have, a sample rate outside 44.1 to 192 kHz, no
// samples, longer than MaxRecordingSeconds.
platform::Outcome<AnalysedRecording> AnalyseRecordingFile(const QString& path, int channel = 1);

// The same from samples in memory (a live reading, tests).
AnalysedRecording AnalyseSamples(const std::vector<float>& samples, double rate, const QString& name = {});

// The levels of the part from start to end seconds (end < 0: the end of
// the recording), rounded to the tenths of a second kept; refused when it is
// outside the recording, shorter than MinPartSeconds or clipped.
platform::Outcome<BandLeq> MeasurePart(const AnalysedRecording& rec, double start, double end);

// "12.3 s" as the messages and the file show times.
QString SecondsText(double s);

}  // namespace measure
