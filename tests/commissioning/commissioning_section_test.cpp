// The commissioning data in the project file: a project without them is
// written byte for byte as before; with them, they follow the fixed lines
// and read back the same; a damaged line is refused with its line number and
// the rest of the project kept.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "commissioning/commissioning_section.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_file_fixture.h"
#include "support/sample_projects.h"

namespace {

using namespace commissioning;
using namespace testfile;

constexpr int FixedLines = 3837;

Commissioning Sample()
{
    Commissioning c;
    c.tolerance = {1.5, 1.0, 1.0};
    Target t;
    t.zone = 3;
    for (int i = 0; i < BandCount; ++i) t.bands[i] = 45.0 - 0.5 * i;
    c.targets.push_back(t);
    Location a;
    a.name = QString::fromUtf8("Open plan \"north\", desk 4 — é");
    a.zone = 3;
    a.located = true;
    a.xFt = 12.5;
    a.yFt = -0.25;
    a.talker = {2.0, 6.5};
    a.readingFor(2).bands = t.bands;
    a.readingFor(1).bands.fill(38.1);
    Location b;
    b.name = QStringLiteral("Room 101");
    b.zone = 12;
    c.locations = {a, b};
    return c;
}

class CommissioningFile : public testsupport::SampleFileTest {
protected:
    void SetUp() override
    {
        RegisterSection();
        SampleFileTest::SetUp();
    }
};

TEST_F(CommissioningFile, AProjectWithoutItIsWrittenAsBefore)
{
    EXPECT_TRUE(ProjectCommissioning().isEmpty());
    EXPECT_EQ(save("a.rck"), sample);
    StoreCommissioning(Sample());
    StoreCommissioning(Commissioning{});
    EXPECT_EQ(save("a.rck"), sample);
}

TEST_F(CommissioningFile, RoundTripsAfterTheFixedLines)
{
    StoreCommissioning(Sample());
    const QByteArray bytes = save("a.rck");
    const QList<QByteArray> lines = Lines(bytes);
    EXPECT_EQ(lines.mid(0, FixedLines), Lines(sample));
    const QList<QByteArray> block = lines.mid(FixedLines);
    ASSERT_EQ(block.size(), 8) << bytes.mid(sample.size()).toStdString();
    EXPECT_EQ(block[1], "COMM tolerance=1.5 tolerance_dba=1 eq_step=1");
    EXPECT_EQ(block[2], R"(COMM.LOC name="Open plan \"north\", desk 4 \u2014 \u00E9" zone=3 x=12.5 y=-0.25 distance=2 loss=6.5)");
    EXPECT_TRUE(block[3].startsWith("COMM.READ round=1 bands=38.1,38.1,")) << block[3].toStdString();
    EXPECT_TRUE(block[4].startsWith("COMM.READ round=2 bands=45,44.5,")) << block[4].toStdString();
    EXPECT_EQ(block[5], "COMM.LOC name=\"Room 101\" zone=12 distance=1 loss=0");
    // the target is the zone's own target, the one the zoning window shows
    EXPECT_TRUE(block[6].startsWith("TARGET zone=3 dba=")) << block[6].toStdString();
    EXPECT_TRUE(block[6].endsWith(" spectrum=\"Custom\" bands=45,44.5,44,43.5,43,42.5,42,41.5,41,40.5,40,39.5,39,38.5,38,"
                                  "37.5,37,36.5,36,35.5"))
        << block[6].toStdString();

    const store::ProjectFileResult r = load("a.rck");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_EQ(ProjectCommissioning(), Sample());
    EXPECT_EQ(save("b.rck"), bytes);
}

TEST_F(CommissioningFile, ADamagedLineIsRefusedWithItsLine)
{
    struct Case {
        const char* what;
        QByteArray line;
        const char* reason;
    };
    QByteArray bands = "bands=40";
    for (int i = 1; i < BandCount; ++i) bands += ",40";
    const Case cases[] = {
        {"reading first", "COMM.READ round=1 " + bands, "a reading before any test location"},
        {"zone 31", "COMM.TARGET zone=31 " + bands, "\"zone\" is not a whole number from 1 to 30"},
        {"19 bands", "COMM.TARGET zone=3 bands=1,2,3", "\"bands\" has 3 numbers, not 20"},
        {"band too loud", "COMM.TARGET zone=3 " + QByteArray(bands).replace("bands=40,", "bands=141,"), "outside 0 to 140 dB"},
        {"no distance", "COMM.LOC name=\"A\" zone=1 loss=0", "without \"distance\""},
        {"zero distance", "COMM.LOC name=\"A\" zone=1 distance=0 loss=0", "distance=0 is outside"},
        {"step", "COMM tolerance=2 tolerance_dba=1 eq_step=0.25", "0.5 or 1 dB"},
        {"a round twice",
         "COMM.LOC name=\"A\" zone=1 distance=1 loss=0\r\nCOMM.READ round=1 " + bands + "\r\nCOMM.READ round=1 " + bands,
         "a second reading of round 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(dir.filePath("b.rck"), sample + "[EXTENSIONS 1]\r\n" + c.line + "\r\n[END]\r\n"));
        const store::ProjectFileResult r = load("b.rck");
        EXPECT_TRUE(r.ok()) << "the fixed part loads";
        EXPECT_TRUE(r->warning.text.contains(QString::fromUtf8(c.reason))) << r->warning.text.toStdString();
        EXPECT_TRUE(r->warning.text.startsWith("Line 38")) << r->warning.text.toStdString();
        EXPECT_TRUE(ProjectCommissioning().isEmpty());
    }
}

} // namespace
