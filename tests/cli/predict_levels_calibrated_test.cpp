// The predicted levels command on a calibrated project: every zone's
// figures move by exactly the offset its ceiling type was given, the
// spread and the share within 1 dB stay.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include "acoustics/ceiling_offsets.h"
#include "acoustics/masking_zones.h"
#include "acoustics/zone_model.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using acoustics::field::CeilingType;

// zone -> its figures (mean, min, max, spread, within) from the rows file,
// for the zones with figures (an empty note: ...,target,drive_W,note).
QMap<int, QList<double>> Figures(const QByteArray& text)
{
    // Reads a rows file as the program writes it. The first line is the header and is skipped. A
    // line with fewer than ten fields is skipped, and so is a line whose last field, the note, is
    // not empty. This drops the empty piece after the final line break and every zone left without
    // figures.
    QMap<int, QList<double>> out;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(',');
        if (f.size() < 10 || !f.last().isEmpty()) continue;
        QList<double> v;
        // The five figures are taken by counting from the end of the line, so a quoted name that
        // holds commas cannot shift them. For a line of ten fields, k runs from 2 to 6, which
        // gives mean, min, max, spread and within.
        for (int k = f.size() - 8; k < f.size() - 3; ++k) v << f[k].toDouble();
        out[f[0].toInt()] = v;
    }
    return out;
}

TEST(PredictLevelsCalibrated, EveryZoneMovesByItsCeilingTypesOffset)
{
    clitest::ProgramFolder prog;
    ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    QMap<int, CeilingType> typeOf;
    // The expected zones are those with an array that also carry masking. The key comparisons
    // below require that exactly these zones have figures in both runs.
    for (int z = 0; z <= store::MaxZones; ++z)
        if (acoustics::ZoneHasArray(store::Prj(), z) && acoustics::CarriesMasking(store::Prj(), z))
            typeOf[z] = acoustics::ModelOfZone(store::Prj(), z).ceilingType;
    // A different offset is given to each ceiling type, positive and negative. Because of this, a
    // zone shifted by another type's offset fails the check.
    acoustics::CeilingOffsets o;
    o.of(CeilingType::MineralFibreTile) = 3.7;
    o.of(CeilingType::FibreglassTile) = -2.25;
    o.of(CeilingType::Gypsum) = 6.1;
    o.of(CeilingType::Open) = -9.4;
    acoustics::StoreCeilingOffsets(store::Prj(), o);
    QString fileName;
    ASSERT_TRUE(store::SaveProjectFile(prog.file("calibrated.rck"), fileName).ok());
    // The store is cleared so that both runs see only what the files hold.
    store::ResetStore();

    // The plain run reads the unchanged sample. Only the calibrated run reads the saved copy that
    // carries the offsets.
    const clitest::ProgramResult plainRun = prog.run(
        {"--predict-levels", prog.file("plain.csv"), testsupport::SamplePath(testsupport::Sample::LargeDesign)});
    const clitest::ProgramResult calibratedRun =
        prog.run({"--predict-levels", prog.file("calibrated.csv"), prog.file("calibrated.rck")});
    ASSERT_EQ(plainRun.status, 0) << plainRun.err;
    ASSERT_EQ(calibratedRun.status, 0) << calibratedRun.err;
    const QMap<int, QList<double>> plain = Figures(testfile::ReadBytes(prog.file("plain.csv")));
    const QMap<int, QList<double>> calibrated = Figures(testfile::ReadBytes(prog.file("calibrated.csv")));
    ASSERT_EQ(plain.keys(), typeOf.keys());
    ASSERT_EQ(calibrated.keys(), typeOf.keys());
    for (int z : typeOf.keys()) {
        SCOPED_TRACE(z);
        const double offset = o.of(typeOf[z]);
        // Each figure is rounded on its own, so a difference can miss the offset by up to 0.01.
        // The extra 0.0001 absorbs floating-point error in that difference.
        for (int k = 0; k < 3; ++k)  // mean, min, max; each written to 0.01
            EXPECT_NEAR(calibrated[z][k] - plain[z][k], offset, 0.0101) << k;
        // The spread is max minus min, so the same offset added to both cancels out.
        EXPECT_NEAR(calibrated[z][3], plain[z][3], 0.0101) << "the spread stays";
        // This figure is compared exactly, with no tolerance. Its written text must not change at
        // all.
        EXPECT_EQ(calibrated[z][4], plain[z][4]) << "the share within 1 dB stays";
    }
}

} // namespace
