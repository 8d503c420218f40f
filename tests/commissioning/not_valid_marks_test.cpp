// Bands the meter marked as not valid (within 6 dB of its own noise, "28.4*"
// in its file): the mark goes from the file, a paste or a typed cell into the
// round, is kept in the project file, shown in the window's band table and
// printed in the report; a reading without marks is stored and printed as
// before.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "acoustics/privacy_figures.h"
#include "commissioning/cell_edits.h"
#include "commissioning/commissioning_rules.h"
#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_report.h"
#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/golden.h"
#include "support/qstring_print.h"
#include "support/sample_file_fixture.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
namespace user = platform::user;

// A meter's file row: `level` in every band, the bands in `marked` with "*".
QByteArray MarkedRow(const QByteArray& name, double level, std::initializer_list<int> marked)
{
    QByteArray r = name;
    for (int b = 0; b < BandCount; ++b) {
        r += ',' + QByteArray::number(level - 0.5 * b);
        if (std::find(marked.begin(), marked.end(), b) != marked.end()) r += '*';
    }
    return r + '\n';
}

std::array<bool, BandCount> Marks(std::initializer_list<int> bands)
{
    std::array<bool, BandCount> m{};
    for (int b : bands) m[size_t(b)] = true;
    return m;
}

TEST(NotValidMarks, PastedTypedAndImportedMarksReachTheRound)
{
    QLocale::setDefault(QLocale::c());
    Commissioning c;
    int current = -1;
    AddLocation(c, 1, current);
    ASSERT_EQ(current, 0);

    // a pasted row of the location in view and a named one, marks kept
    QStringList unnamed, named{QStringLiteral("Desk 7")};
    for (int b = 0; b < BandCount; ++b) {
        unnamed << (b == 19 ? QStringLiteral("21.5*") : QStringLiteral("40"));
        named << (b >= 17 ? QStringLiteral("25*") : QStringLiteral("41"));
    }
    EXPECT_TRUE(PasteLevels(c, 1, 1, current, unnamed.join('\t')).refresh);
    EXPECT_EQ(c.locations[0].reading(1)->notValid, Marks({19}));
    EXPECT_EQ(c.locations[0].reading(1)->bands[19], 21.5);
    EXPECT_TRUE(PasteLevels(c, 1, 1, current, named.join('\t')).refresh);
    ASSERT_EQ(c.locations.size(), 2u);
    EXPECT_EQ(c.locations[1].reading(1)->notValid, Marks({17, 18, 19}));

    // typed: "*" marks the band, a plain level clears the mark; a target takes no mark
    EXPECT_FALSE(EditBandCell(c, 1, 1, 0, 1, 3, "30.5*").before);
    EXPECT_EQ(c.locations[0].reading(1)->notValid, Marks({3, 19}));
    EXPECT_FALSE(EditBandCell(c, 1, 1, 0, 1, 19, "22").before);
    EXPECT_EQ(c.locations[0].reading(1)->notValid, Marks({3}));
    const EditOutcome target = EditBandCell(c, 1, 1, 0, 0, 3, "30*");
    ASSERT_TRUE(target.before);
    EXPECT_EQ(target.before->text, "200 Hz: \"30*\" is not a number of dB.");
    for (const char* bad : {"*", "**30", "30**"}) {
        const Commissioning kept = c;
        EXPECT_TRUE(EditBandCell(c, 1, 1, 0, 1, 4, bad).before) << bad;
        EXPECT_EQ(c, kept) << bad;
    }

    // a file's row replaces the round's reading, its marks with it
    acoustics::MeasurementRead read = acoustics::ParseMeasurements(acoustics::MeasurementHeader().toUtf8() + '\n' +
                                                                   MarkedRow("Desk 7", 45, {0, 19}));
    ASSERT_TRUE(read.ok()) << read.Why().toStdString();
    EXPECT_TRUE(ImportMeasurements(c, 1, 1, read).refresh);
    EXPECT_EQ(c.locations[1].reading(1)->notValid, Marks({0, 19}));
    EXPECT_EQ(c.locations[1].reading(1)->bands[19], 35.5);
}

TEST(NotValidMarks, TheTablesText)
{
    EXPECT_EQ(MeasuredLevelText(28.4, true), "28.4*");
    EXPECT_EQ(MeasuredLevelText(40, false), "40");
    double v = 0;
    bool marked = false;
    EXPECT_TRUE(ReadMeasuredLevel(" 28.4* ", v, marked).isEmpty());
    EXPECT_TRUE(marked);
    EXPECT_EQ(v, 28.4);
    EXPECT_TRUE(ReadMeasuredLevel("28.4", v, marked).isEmpty());
    EXPECT_FALSE(marked);
    EXPECT_EQ(ReadMeasuredLevel("141*", v, marked), "141 dB is outside 0 to 140 dB.");
}

// A band not valid reads the room's sound plus the meter's hiss: below the
// target it fails (the room is quieter still); within or above the target
// it is not judged and asks no correction.
TEST(NotValidMarks, ABandNotValidFailsOnlyBelowTheTargetAndAsksNoCut)
{
    const Tolerance tol{2.0, 1.0, 0.5};
    Spectrum target;
    target.fill(40);
    struct Case {
        double measured;
        bool marked;
        bool pass;
        bool unjudged;
        double correction;
    };
    const Case cases[] = {
        {40.0, true, true, true, 0.0},     // within
        {46.0, true, true, true, 0.0},     // above: it may all be hiss
        {38.0, true, true, true, 0.0},     // at the lower edge
        {37.0, true, false, false, 3.0},   // below: a fail that stands
        {46.0, false, false, false, -6.0}, // a valid band, judged as ever
        {37.0, false, false, false, 3.0},
    };
    for (const Case& c : cases) {
        Spectrum m = target;
        m[19] = c.measured;
        const Check k = CheckReading(m, target, tol, Marks(c.marked ? std::initializer_list<int>{19} : std::initializer_list<int>{}));
        const std::string what = std::to_string(c.measured) + (c.marked ? " marked" : "");
        EXPECT_EQ(k.bandPass[19], c.pass) << what;
        EXPECT_EQ(k.unjudged[19], c.unjudged) << what;
        EXPECT_EQ(k.bandsFailed, c.pass ? 0 : 1) << what;
        EXPECT_EQ(CorrectionOf({k}, tol.eqStepDb).bandDb[19], c.correction) << what;
    }

    // Beside a valid reading, the one not judged leaves the correction to it.
    Spectrum hiss = target, loud = target;
    hiss[19] = 50;
    loud[19] = 42;
    const Correction both = CorrectionOf({CheckReading(hiss, target, tol, Marks({19})), CheckReading(loud, target, tol)},
                                         tol.eqStepDb);
    EXPECT_EQ(both.bandDb[19], -2.0);
    EXPECT_EQ(both.bandDb[18], 0.0);
}

class NotValidFile : public testsupport::SampleFileTest {
protected:
    void SetUp() override
    {
        RegisterSection();
        SampleFileTest::SetUp();
    }
};

TEST_F(NotValidFile, MarksAreKeptAndAReadingWithoutThemIsWrittenAsBefore)
{
    Commissioning c;
    Location l;
    l.name = QStringLiteral("Desk 1");
    l.readingFor(1).bands.fill(40);
    l.readingFor(2).bands.fill(30);
    l.readingFor(2).notValid = Marks({0, 18, 19});
    c.locations.push_back(l);
    StoreCommissioning(c);
    const QByteArray bytes = save("a.rck");
    const QList<QByteArray> lines = bytes.split('\n');
    QList<QByteArray> reads;
    for (const QByteArray& line : lines)
        if (line.startsWith("COMM.READ")) reads << line.trimmed();
    ASSERT_EQ(reads.size(), 2);
    EXPECT_FALSE(reads[0].contains("not_valid")) << reads[0].toStdString();
    EXPECT_TRUE(reads[1].endsWith(" not_valid=100,6300,8000")) << reads[1].toStdString();

    ASSERT_TRUE(load("a.rck").ok());
    EXPECT_EQ(ProjectCommissioning(), c);
    EXPECT_EQ(save("b.rck"), bytes);

    // a frequency that is no band's is refused with its line
    QByteArray bands = "bands=40";
    for (int i = 1; i < BandCount; ++i) bands += ",40";
    ASSERT_TRUE(testfile::WriteBytes(dir.filePath("c.rck"),
                                     sample + "[EXTENSIONS 1]\r\nCOMM.LOC name=\"A\" zone=1 distance=1 loss=0\r\nCOMM.READ round=1 " +
                                         bands + " not_valid=7000\r\n[END]\r\n"));
    const store::ProjectFileResult r = load("c.rck");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.contains("not_valid=7000 is not a band's frequency")) << r->warning.text.toStdString();
}

// A reading made with an old or no calibration: the note goes from the
// readings' file into the round, the project file, the speech privacy file
// and the report; readings without one are written as before.
TEST_F(NotValidFile, ACalibrationNoteTravelsWithTheReadingToEveryOutput)
{
    QByteArray file = "location,start_s,end_s,LAeq";
    for (int hz : acoustics::NominalCentres) file += ',' + QByteArray::number(hz);
    file += ",note\n";
    auto row = [](const QByteArray& name, const QByteArray& note) {
        QByteArray r = name + ",0.0,60.0,45.0";
        for (int b = 0; b < BandCount; ++b) r += ',' + QByteArray::number(44 - b);
        return r + ',' + note + '\n';
    };
    acoustics::MeasurementRead read =
        acoustics::ParseMeasurements(file + row("Desk 1", "not calibrated") + row("Desk 2", ""));
    ASSERT_TRUE(read.ok()) << read.Why().toStdString();
    EXPECT_EQ((*read)[0].note, "not calibrated");
    EXPECT_EQ((*read)[1].note, "");

    const QByteArray privacy = acoustics::SpeechPrivacyCsv(*read, acoustics::Talker{});
    const QList<QByteArray> lines = privacy.split('\n');
    EXPECT_EQ(lines[0], "location,LA,SII,AI,PI,class,note");
    EXPECT_TRUE(lines[1].endsWith(",not calibrated")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(",")) << lines[2].toStdString();

    Commissioning c;
    EXPECT_TRUE(ImportMeasurements(c, 1, 1, read).refresh);
    ASSERT_EQ(c.locations.size(), 2u);
    EXPECT_EQ(c.locations[0].reading(1)->calibrationNote, "not calibrated");
    StoreCommissioning(c);
    const QByteArray bytes = save("a.rck");
    QList<QByteArray> reads;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith("COMM.READ")) reads << line.trimmed();
    ASSERT_EQ(reads.size(), 2);
    EXPECT_TRUE(reads[0].endsWith(" calibration=\"not calibrated\"")) << reads[0].toStdString();
    EXPECT_FALSE(reads[1].contains("calibration")) << reads[1].toStdString();
    ASSERT_TRUE(load("a.rck").ok());
    EXPECT_EQ(ProjectCommissioning(), c);
    EXPECT_EQ(save("b.rck"), bytes);

    platform::RecordingPrinter rec;
    ASSERT_TRUE(PrintCommissioningReport(rec, c, store::Prj(), "a.rck", 1, QDate(2026, 12, 15)).empty());
    EXPECT_TRUE(rec.Transcript().contains("Desk 1 - measured not calibrated"));
    EXPECT_FALSE(rec.Transcript().contains("Desk 2 - measured"));

    // a note past its length is refused with its row and column
    const acoustics::MeasurementRead longNote = acoustics::ParseMeasurements(file + row("Desk 3", QByteArray(201, 'x')));
    EXPECT_EQ(longNote.Why(), "Row 2, column 25: the note is longer than 200 characters.");
}

// The window: a meter's file with marks imported, the band table shows them
// greyed with "*" and the tip, Done keeps them.
class NotValidWindow : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        platform::SetPrinter(&rec);
        w = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        platform::SetPrinter(nullptr);
        MenuWindowTest::TearDown();
    }
    QTemporaryDir dir;
    platform::RecordingPrinter rec;
    CommissioningWindow* w = nullptr;
};

TEST_F(NotValidWindow, TheBandTableMarksThemAndDoneKeepsThem)
{
    const QString path = dir.filePath("meter.csv");
    ASSERT_TRUE(testfile::WriteBytes(path, acoustics::MeasurementHeader().toUtf8() + '\n' +
                                               MarkedRow("Desk A", 45, {18, 19}) + MarkedRow("Desk B", 44, {})));
    dlg.file(path);
    user::Click(w->CmdImport);
    ASSERT_EQ(w->GrdLocations->rowCount(), 2);
    ASSERT_EQ(w->Current(), 0);
    EXPECT_EQ(testui::Cell(w->GrdBands, 1, 18), "36*");
    EXPECT_EQ(testui::Cell(w->GrdBands, 1, 19), "35.5*");
    EXPECT_EQ(testui::Cell(w->GrdBands, 1, 17), "36.5");
    EXPECT_EQ(w->GrdBands->item(1, 19)->toolTip(), NotValidText());
    EXPECT_TRUE(w->GrdBands->item(1, 17)->toolTip().isEmpty());

    // the band typed again without the mark: it is a valid level now
    testui::EditCell(w->GrdBands, 1, 18, "36");
    EXPECT_EQ(testui::Cell(w->GrdBands, 1, 18), "36");
    EXPECT_EQ(w->Data().locations[0].reading(1)->notValid, Marks({19}));

    const Commissioning kept = w->Data();
    user::Click(w->CmdDone);
    EXPECT_EQ(ProjectCommissioning(), kept);
    EXPECT_EQ(ProjectCommissioning().locations[0].reading(1)->notValid, Marks({19}));
    EXPECT_TRUE(dlg.allUsed());
}

// The report: a level not valid in brackets, the location's line and the
// sign-off say what the brackets mean.
TEST(NotValidReport, BracketsAndTheirMeaning)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    Commissioning c;
    Target t{1, {}};
    for (int i = 0; i < BandCount; ++i) t.bands[i] = 44.0 - i;
    c.targets = {t};
    Location quiet;
    quiet.name = QStringLiteral("Quiet room");
    quiet.readingFor(1).bands = t.bands;
    quiet.readingFor(1).bands[19] = 27.0;
    quiet.readingFor(1).notValid = Marks({18, 19});
    Location open;
    open.name = QStringLiteral("Open plan");
    open.readingFor(1).bands = t.bands;
    c.locations = {quiet, open};

    platform::RecordingPrinter rec;
    ASSERT_TRUE(PrintCommissioningReport(rec, c, store::Prj(), "Harbor.RCK", 1, QDate(2026, 12, 15)).empty());
    const QString transcript = rec.Transcript();
    testsupport::ExpectGoldenText(transcript, "golden/commissioning/report_not_valid.txt");
    EXPECT_TRUE(transcript.contains("(27.0)"));
    EXPECT_TRUE(transcript.contains("(26.0)"));
    EXPECT_FALSE(transcript.contains("(44.0)"));
    EXPECT_TRUE(transcript.contains("Quiet room - levels in brackets not valid (the meter's own noise)"));
    EXPECT_FALSE(transcript.contains("Open plan - levels"));
    EXPECT_TRUE(transcript.contains("A level in brackets is not valid: within 6 dB of the meter's own noise"));

    // without a mark the report says nothing of them
    c.locations[0].readings[0].notValid = {};
    platform::RecordingPrinter plain;
    ASSERT_TRUE(PrintCommissioningReport(plain, c, store::Prj(), "Harbor.RCK", 1, QDate(2026, 12, 15)).empty());
    EXPECT_FALSE(plain.Transcript().contains("brackets"));
}

} // namespace
