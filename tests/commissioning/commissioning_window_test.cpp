// The Commissioning window driven as a user drives it: a target typed, a
// measurement file imported, a band and a talker edited, a second round
// pasted from a spreadsheet, the report printed on the recording printer and
// as a PDF read back with the poppler tools, Done keeping it all in the
// project; Cancel asks before it drops changes, and faulty input is refused
// with its line and column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "commissioning/commissioning_edit.h"
#include "commissioning/commissioning_report.h"
#include "paper/page_frame.h"
#include "units/units.h"
#include <QFileInfo>
#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/golden.h"
#include "support/pdf_check.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
namespace user = platform::user;

QByteArray CsvRow(const QByteArray& name, double level, double at8k)
{
    QByteArray r = name;
    for (int i = 0; i < acoustics::BandCount - 1; ++i) r += ',' + QByteArray::number(level);
    return r + ',' + QByteArray::number(at8k) + '\n';
}

using testui::Cell;
using testui::EditCell;

class CommissioningWindowTest : public testui::MenuWindowTest {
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
    QString writeCsv(const QByteArray& rows)
    {
        const QString path = dir.filePath("meter.csv");
        EXPECT_TRUE(testfile::WriteBytes(path, acoustics::MeasurementHeader().toUtf8() + '\n' + rows));
        return path;
    }
    // Zone 1's target typed: 40 dB in every band but 8 kHz, 34.5 there.
    void typeTarget()
    {
        EditCell(w->GrdBands, 0, 0, "40");
        EditCell(w->GrdBands, 0, 19, "34.5");
    }
    QTemporaryDir dir;
    platform::RecordingPrinter rec;
    CommissioningWindow* w = nullptr;
};

TEST_F(CommissioningWindowTest, ImportEditASecondRoundPrintAndDone)
{
    EXPECT_EQ(w->CboZone->count(), 12);
    EXPECT_EQ(w->Round(), 1);
    typeTarget();
    ASSERT_NE(ZoneTarget(w->Data(), 1), nullptr);
    EXPECT_EQ(ZoneTarget(w->Data(), 1)->bands[0], 40.0);
    EXPECT_EQ(ZoneTarget(w->Data(), 1)->bands[19], 34.5);

    // Round 1 from the meter's file: A 3 dB loud, B 1 dB, C on target.
    dlg.file(writeCsv(CsvRow("Desk A", 43, 37.5) + CsvRow("Desk B", 41, 35.5) + CsvRow("Desk C", 40, 34.5)));
    user::Click(w->CmdImport);
    ASSERT_EQ(w->GrdLocations->rowCount(), 3);
    EXPECT_EQ(Cell(w->GrdLocations, 0, 0), "Desk A");
    EXPECT_EQ(Cell(w->GrdLocations, 0, 4), "+3.0");
    EXPECT_TRUE(Cell(w->GrdLocations, 0, 5).startsWith("FAIL")) << Cell(w->GrdLocations, 0, 5).toStdString();
    EXPECT_EQ(Cell(w->GrdLocations, 1, 5), "pass");
    EXPECT_EQ(Cell(w->GrdLocations, 2, 5), "pass");
    // Mean deviation +1.333 in every band: the level -1.5 at the 0.5 dB
    // step, which leaves the equaliser nothing to do.
    EXPECT_TRUE(w->TxtCorrections->toPlainText().section('\n', 0, 0).endsWith("3 locations: level -1.5 dB"))
        << w->TxtCorrections->toPlainText().toStdString();
    EXPECT_FALSE(w->TxtCorrections->toPlainText().contains("EQ")) << w->TxtCorrections->toPlainText().toStdString();
    EXPECT_TRUE(w->TxtCorrections->toPlainText().contains("(channel ")) << w->TxtCorrections->toPlainText().toStdString();

    // The EQ step of 1 dB: -1.
    w->CboEqStep->setCurrentIndex(1);
    EXPECT_TRUE(w->TxtCorrections->toPlainText().section('\n', 0, 0).endsWith("3 locations: level -1.0 dB"))
        << w->TxtCorrections->toPlainText().toStdString();

    // C's 100 Hz band typed 5 dB over the target: C fails on that band
    // alone (its dBA hardly moves); A fails on both counts.
    user::ClickAt(w->GrdLocations->viewport(), w->GrdLocations->visualItemRect(w->GrdLocations->item(2, 3)).center());
    ASSERT_EQ(w->Current(), 2);
    EditCell(w->GrdBands, 1, 0, "45");
    EXPECT_EQ(Cell(w->GrdLocations, 2, 5), "FAIL (1 band)");
    EXPECT_EQ(Cell(w->GrdBands, 2, 0), "+5.0");
    EXPECT_EQ(Cell(w->GrdLocations, 0, 5), "FAIL (dBA, 20 bands)");
    // A's talker two metres away: its privacy goes up.
    const QString piNear = Cell(w->GrdLocations, 0, 8);
    EditCell(w->GrdLocations, 0, 1, "2");
    EXPECT_EQ(w->Data().locations[0].talker.distanceM, 2.0);
    EXPECT_GT(Cell(w->GrdLocations, 0, 8).toDouble(), piNear.toDouble());
    // B placed on the zone's plan.
    EXPECT_FALSE(w->Data().locations[1].located);
    EditCell(w->GrdLocations, 1, 10, "12.5");
    EditCell(w->GrdLocations, 1, 11, "-3");
    EXPECT_TRUE(w->Data().locations[1].located);
    EXPECT_EQ(w->Data().locations[1].xFt, 12.5);
    EXPECT_EQ(w->Data().locations[1].yFt, -3.0);

    // Round 2 after tuning: A pasted from a spreadsheet with the header row
    // (the setting it is taken at not known here).
    dlg.answer(platform::Answer::Cancel, "At what setting of the generator and amplifiers are the readings of round 2");
    user::Click(w->CmdNewRound);
    EXPECT_EQ(w->Round(), 2);
    QString paste = "location";
    for (int hz : acoustics::NominalCentres) paste += "\t" + QString::number(hz);
    paste += "\nDesk A";
    for (int i = 0; i < acoustics::BandCount; ++i) paste += i == 19 ? "\t35" : "\t40.5";
    w->PasteText(paste + "\n");
    EXPECT_EQ(Cell(w->GrdLocations, 0, 5), "pass");
    EXPECT_EQ(Cell(w->GrdLocations, 1, 5), "not measured");
    EXPECT_TRUE(w->Data().locations[0].reading(1)) << "round 1 is kept";
    EXPECT_EQ(w->Data().locations[0].reading(2)->bands[0], 40.5);

    // The report of round 2 on the recording printer.
    user::Click(w->CmdPrint);
    EXPECT_EQ(dlg.shown.size(), 1u) << "the round's setting question alone: " << dlg.texts().join("|").toStdString();
    const QString transcript = rec.Transcript();
    for (const char* s : {"Commissioning Report", "Round 2 of measurement", "Desk A", "not measured in round 2",
                          "Round 1", "Sign-off", "Page 1 of "})
        EXPECT_TRUE(transcript.contains(QString::fromUtf8(s))) << s;

    // Done: in the project, which now has changes to save.
    const Commissioning kept = w->Data();
    store::St().ProjectChanged = false;
    user::Click(w->CmdDone);
    EXPECT_EQ(ProjectCommissioning(), kept);
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_TRUE(dlg.allUsed());
}

TEST_F(CommissioningWindowTest, ReadingsNotCalibratedAreLeftOutUntilIncluded)
{
    typeTarget();
    std::vector<acoustics::MeasuredLocation> taken(3);
    const char* names[3] = {"Desk A", "Desk B", "Desk C"};
    const double levels[3] = {43, 43, 30};
    for (int i = 0; i < 3; ++i) {
        taken[size_t(i)].name = QString::fromLatin1(names[i]);
        taken[size_t(i)].bands.fill(levels[i]);
        taken[size_t(i)].bands[19] = levels[i] - 5.5;
    }
    taken[2].note = QStringLiteral("not calibrated");
    w->TakeReadings(taken);
    ASSERT_EQ(w->GrdLocations->rowCount(), 3);
    EXPECT_FALSE(w->ChkUncalibrated->isChecked());
    EXPECT_EQ(Cell(w->GrdLocations, 2, 5), "FAIL (dBA, 20 bands), not calibrated (left out of the corrections)");
    EXPECT_TRUE(w->TxtCorrections->toPlainText().contains("2 locations: level -3.0 dB (1 reading not calibrated left out)"))
        << w->TxtCorrections->toPlainText().toStdString();
    // the report says so too
    user::Click(w->CmdPrint);
    EXPECT_TRUE(rec.Transcript().contains("Readings not calibrated are left out of the corrections."));

    user::Click(w->ChkUncalibrated);
    EXPECT_TRUE(w->Data().includeUncalibrated);
    EXPECT_EQ(Cell(w->GrdLocations, 2, 5), "FAIL (dBA, 20 bands), not calibrated");
    // the mean of +3, +3 and -10
    EXPECT_TRUE(w->TxtCorrections->toPlainText().section('\n', 0, 0).endsWith("3 locations: level +1.5 dB"))
        << w->TxtCorrections->toPlainText().toStdString();
    EXPECT_FALSE(w->TxtCorrections->toPlainText().contains("left out"));
}

TEST_F(CommissioningWindowTest, FaultyInputIsRefusedAndCancelAsksFirst)
{
    typeTarget();
    // A band out of range typed: refused, the target as it was.
    dlg.answer(platform::Answer::Ok, "outside 0 to 140 dB");
    EditCell(w->GrdBands, 0, 3, "150");
    EXPECT_EQ(ZoneTarget(w->Data(), 1)->bands[3], 40.0);
    EXPECT_EQ(Cell(w->GrdBands, 0, 3), "40");

    // A file with a word for a level: one box naming the row and column, nothing imported.
    dlg.answer(platform::Answer::Ok, "Row 3, column 4 (160 Hz): \"loud\" is not a number.");
    dlg.file(writeCsv(CsvRow("A", 40, 40) + CsvRow("B", 40, 40).replace(",40,40,40,", ",40,40,loud,")));
    user::Click(w->CmdImport);
    EXPECT_TRUE(w->Data().locations.empty());

    // A pasted line short of bands.
    dlg.answer(platform::Answer::Ok, "Line 1, column 1: 19 cells");
    w->PasteText("Desk\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\n");
    EXPECT_TRUE(w->Data().locations.empty());

    // Cancel with changes: asked; Cancel keeps the window, Ok drops them.
    dlg.answer(platform::Answer::Cancel, "without keeping the changes");
    user::Click(w->CmdCancel);
    EXPECT_TRUE(w->IsLoaded());
    dlg.answer(platform::Answer::Ok, "without keeping the changes");
    user::Click(w->CmdCancel);
    EXPECT_TRUE(ProjectCommissioning().isEmpty());
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_FALSE(dlg.unexpected());
}

// A metric project: the plan positions typed, shown and named in metres; the
// zones named by their rooms; the report offered under a name of its own on
// the PDF printer, as the proposal is.
TEST_F(CommissioningWindowTest, AMetricProjectPlacesInMetresAndTheReportIsNamed)
{
    units::SetProjectSystem(store::Wk(), units::System::Metric);
    dlg.file(writeCsv(CsvRow("Desk A", 43, 37.5)));
    user::Click(w->CmdImport);
    ASSERT_EQ(w->GrdLocations->rowCount(), 1);
    EditCell(w->GrdLocations, 0, 10, "3.81");
    EditCell(w->GrdLocations, 0, 11, "1.5");
    EXPECT_NEAR(w->Data().locations[0].xFt, 12.5, 1e-9);
    EXPECT_NEAR(w->Data().locations[0].yFt, 1.5 / 0.3048, 1e-9);
    EXPECT_EQ(w->GrdLocations->horizontalHeaderItem(10)->text(), "x m");
    EXPECT_EQ(w->GrdLocations->horizontalHeaderItem(11)->text(), "y m");
    EXPECT_EQ(Cell(w->GrdLocations, 0, 10), "3.81");
    EXPECT_EQ(Cell(w->GrdLocations, 0, 11), "1.50");
    dlg.answer(platform::Answer::Ok, "number of metres");
    EditCell(w->GrdLocations, 0, 10, "east");
    EXPECT_TRUE(dlg.allUsed());

    QTemporaryDir out;
    auto pdf = platform::QtPrinter::Pdf(platform::PaperSize::A4);
    platform::SetPrinter(pdf.get());
    dlg.file(out.filePath("Round one"));
    user::Click(w->CmdPrint);
    platform::SetPrinter(&rec);
    ASSERT_EQ(dlg.saveRequests.size(), 1u) << "the name is asked for";
    EXPECT_EQ(dlg.saveRequests[0].title, "Save Commissioning Report As");
    EXPECT_EQ(dlg.saveRequests[0].fileName, ReportPdfName(store::Wk(), 1));
    EXPECT_TRUE(QFileInfo::exists(out.filePath("Round one.pdf")));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
}

TEST(CommissioningTexts, PositionsNamesAndTheReportsFileName)
{
    EXPECT_EQ(PositionText(3, 18.1, units::System::Imperial), "3, 18.1 ft");
    EXPECT_EQ(PositionText(3, 18.1, units::System::Metric), "0.91, 5.52 m");
    EXPECT_EQ(PositionHeader("x", units::System::Imperial), "x ft");
    EXPECT_NEAR(PositionTypedInFeet(3.048, units::System::Metric), 10.0, 1e-12);
    store::ProjectRecord p;
    p.ZoneFunctionName[1] = "Masking Only";
    EXPECT_EQ(ZoneCaption(p, 1), "Zone 1 Masking Only");
    p.ZoneDescriptor[1] = " Open  Office North ";
    EXPECT_EQ(ZoneCaption(p, 1), "Zone 1 Open Office North") << "the room's name";
    p.ClientData[1] = "Harbor: Offices";
    p.ClientData[8] = "Level 2/3";
    EXPECT_EQ(ReportPdfName(p, 2), "Harbor Offices – Level 2 3 – Commissioning Round 2.pdf");
    p.ClientData[8] = "UNK";
    EXPECT_EQ(ReportPdfName(p, 1), "Harbor Offices – Commissioning Round 1.pdf");
    EXPECT_EQ(ReportPdfTarget("x", "/tmp/f"), "/tmp/f/x.pdf");
    EXPECT_EQ(ReportPdfTarget("  ", "/tmp/f"), "");
}

Commissioning ReportSample();

// On A4 the report's band columns end inside the page frame.
TEST(CommissioningReport, TheBandColumnsStayInsideTheFrameOnA4)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const Commissioning c = ReportSample();
    for (const platform::PaperSize paper : {platform::PaperSize::Letter, platform::PaperSize::A4}) {
        platform::RecordingPrinter rec;
        rec.SetPaper(paper);
        ASSERT_TRUE(PrintCommissioningReport(rec, c, store::Prj(), "Harbor.RCK", 2, QDate(2026, 12, 14)).empty());
        const double frameRight = paper::FrameBox(rec).right();
        int eightK = 0;
        for (const auto& page : rec.Pages())
            for (const platform::PrintOp& op : page) {
                if (op.kind == platform::PrintOp::Text && op.text == "8k") {
                    ++eightK;
                    EXPECT_LE(op.x1 + op.text.size() * op.fontSize * 10, frameRight - 100) << int(paper);
                }
                if (op.kind == platform::PrintOp::Line) EXPECT_LE(std::max(op.x1, op.x2), frameRight) << int(paper);
            }
        EXPECT_GT(eightK, 0);
    }
}

// A report of two zones, three locations and two rounds.
Commissioning ReportSample()
{
    Commissioning c;
    Target t1{1, {}}, t2{2, {}};
    for (int i = 0; i < acoustics::BandCount; ++i) {
        t1.bands[i] = 44.0 - 0.5 * i;
        t2.bands[i] = 42.0 - 0.5 * i;
    }
    c.targets = {t1, t2};
    const auto loc = [&](const char* name, int zone, double offset1, std::optional<double> offset2) {
        Location l;
        l.name = QString::fromUtf8(name);
        l.zone = zone;
        const Spectrum& t = zone == 1 ? t1.bands : t2.bands;
        for (int i = 0; i < acoustics::BandCount; ++i) l.readingFor(1).bands[i] = t[i] + offset1 + (i % 3) * 0.4;
        if (offset2)
            for (int i = 0; i < acoustics::BandCount; ++i) l.readingFor(2).bands[i] = t[i] + *offset2;
        return l;
    };
    c.locations = {loc("Open plan NE", 1, 3.0, 0.5), loc("Open plan SW", 1, -1.0, -0.5), loc("Room 204", 2, 2.5, 1.5)};
    c.locations[2].talker = {1.0, 15.0};
    return c;
}

TEST(CommissioningReport, RecordingGoldenAndAPdfWithPagesAndBookmarks)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const Commissioning c = ReportSample();
    platform::RecordingPrinter rec;
    const auto msgs = PrintCommissioningReport(rec, c, store::Prj(), "Harbor.RCK", 2, QDate(2026, 12, 14));
    EXPECT_TRUE(msgs.empty());
    testsupport::ExpectGoldenText(rec.Transcript(), "golden/commissioning/report.txt");

    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    {
        auto pdf = platform::QtPrinter::Pdf();
        EXPECT_TRUE(PrintCommissioningReport(*pdf, c, store::Prj(), "Harbor.RCK", 2, QDate(2026, 12, 14)).empty());
    }
    const QString file = platform::LastPdfFile();
    platform::SetPdfFolder(QString());
    ASSERT_TRUE(testsupport::HasPdfHeader(file)) << file.toStdString();
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (info.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Commissioning Report\\n"))) << info.toStdString();
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    for (const char* s : {"Commissioning Report", "Round 2 of measurement", "Open plan NE", "Room 204", "PASS",
                          "Zone 1", "Zone 2", "Sign-off", "Commissioned by", "Page 1 of 2", "Page 2 of 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    const QStringList outline = testsupport::PdfOutline(file);
    ASSERT_GE(outline.size(), 6) << outline.join("\n").toStdString();
    EXPECT_EQ(outline[0], "0 Summary p1");
    EXPECT_TRUE(outline[1].startsWith("0 Zone 1")) << outline[1].toStdString();
    EXPECT_EQ(outline[2], "1 Open plan NE p1");
    EXPECT_TRUE(outline.last().startsWith("0 Sign-off p2")) << outline.last().toStdString();
}

// A printer that fails gives one message, the job still ended once: a page
// frame that cannot be printed says it as the page frame does (not "error
// occurred." twice), a failure in the middle of the report as any printout.
TEST(CommissioningReport, AFailingPrinterGivesOneMessageAndEndsTheJob)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    const Commissioning c = ReportSample();
    struct Case {
        int failAt;
        const char* text;
        const char* title;
    } cases[] = {{1, "Disk full error occurred.", "Printer Error"}, {40, "Disk full error occurred.", "Print Error"}};
    for (const Case& k : cases) {
        platform::RecordingPrinter rec;
        rec.FailAtOperation(k.failAt, "Disk full");
        const auto msgs = PrintCommissioningReport(rec, c, store::Prj(), "Harbor.RCK", 2, QDate(2026, 12, 14));
        ASSERT_EQ(msgs.size(), 1u) << k.failAt;
        EXPECT_EQ(msgs[0].text, k.text) << k.failAt;
        EXPECT_EQ(msgs[0].title, k.title) << k.failAt;
        EXPECT_EQ(rec.EndDocCount(), 1) << k.failAt;
    }
}

} // namespace
