#pragma once
// Sample projects for the golden tests, built in code with the real rules
// over the real product catalogue (the database the build makes), and kept
// as saved project files under tests/data/samples/.
//
//   LargeDesign  a large system (type 6) with 12 zones on four generator
//                channels of four audio functions, arrays laid out in rooms
//                of every shape with a few speakers deleted, amplifier
//                channels allocated by the zoning rules, a rack with door,
//                monitor panel and blank panels chosen by the rack rules,
//                service costs and markups, client and owner data.
//   SmallRack    a one-zone small system (type 3) mounted in a rack cabinet,
//                with its rack and door.
//
// Golden tests of an output of a sample use one table mechanism: a
// GoldenCase names the sample and the output kind ("reseller_list",
// "equipment_print", ...), and ExpectSampleGolden loads the sample file into
// the store and compares the output with tests/data/golden/<sample>/<kind>.txt
// (written instead when UPDATE_GOLDEN is set):
//
//   const testsupport::GoldenCase cases[] = {{Sample::LargeDesign, "customer_list"},
//                                            {Sample::SmallRack, "customer_list"}};
//   for (const auto& c : cases) {
//       ASSERT_TRUE(testsupport::LoadSample(c.sample));
//       testsupport::ExpectSampleGolden(c, TranscriptOfTheList());
//   }
#include <QString>

namespace testsupport {

enum class Sample { LargeDesign, SmallRack };

// "large_design", "small_rack": the folder of the sample's golden files.
QString SampleName(Sample s);
// The saved project file of the sample under tests/data/samples/.
QString SamplePath(Sample s);
// The real product catalogue read into the store (from the build's program folder).
bool LoadRealCatalogue();
// A fresh store with the catalogue and the sample built in the project data.
void BuildSample(Sample s);
// A fresh store with the catalogue and, in the project data, a large system
// of all 30 zones (open offices of a few sizes, each laid out by the array
// rules) spread over `channels` masking generator channels in turn, with
// amplifier channels allocated; no rack. Not saved as a sample.
void BuildThirtyZones(int channels);
// A fresh store with the catalogue and the sample's file loaded; false when
// the file could not be read.
bool LoadSample(Sample s);

struct GoldenCase {
    Sample sample;
    QString kind;
};
// "golden/<sample>/<kind>.txt" under tests/data/.
QString GoldenFile(const GoldenCase& c);
// Compares an output of the case's sample with its reference transcript.
void ExpectSampleGolden(const GoldenCase& c, const QString& output);

} // namespace testsupport
