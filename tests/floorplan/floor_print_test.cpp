// The floor plan on paper: a zone's printed plan shows the part of the plan
// its room covers, greyed and lightened, exactly inside the plan's frame
// and under everything else, the array where it was; the Default Data option
// off, a changed plan file or no plan give the page as without a plan. The
// floor view prints the part of the plan page with the zones on it at the
// usual scale it states, in landscape for a wide part, inside the page
// frame; the same pages as real PDFs read back with poppler-utils.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "costing/cable_drawing.h"
#include "costing/cable_layout.h"
#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
#include "paper/page_frame.h"
#include "paper/wide_frame.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "plans/array_plans.h"
#include "plans/floor_view_page.h"
#include "support/pdf_check.h"

using namespace floor_test;
using platform::PrintOp;

namespace {

class FloorPrint : public FloorFixture {
protected:
    QString printZone()
    {
        rec.ClearRecord();
        const auto m = plans::PrintZoneArrayPlan(rec, plans::StorePlanData(), Z, store::ShapeRect);
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
        return plans_test::Stable(rec.Transcript());
    }
    QString printWithoutPlan()
    {
        const auto kept = floorplan::PlanOf(store::Wk());
        setPlan(std::nullopt);
        const QString t = printZone();
        setPlan(kept);
        return t;
    }
    std::vector<PrintOp> pictures() const
    {
        std::vector<PrintOp> out;
        for (const PrintOp& op : rec.Pages().at(0))
            if (op.kind == PrintOp::Picture) out.push_back(op);
        return out;
    }
};

TEST_F(FloorPrint, AZonePlanShowsThePlanUnderItsArrayInsideTheFrame)
{
    const QString bare = printWithoutPlan();
    const QString with = printZone();
    const std::vector<PrintOp> pics = pictures();
    ASSERT_EQ(pics.size(), 1u);
    const PrintOp& pic = pics[0];
    // the room's frame: 9000 twips along the 100 ft, 5400 across the 60 ft, from (C - 4500, 5800)
    const double left = double(int(std::lround(rec.ScaleWidth())) / 2 - 4500);
    EXPECT_EQ(pic.x1, left);
    EXPECT_EQ(pic.y1, 5800);
    EXPECT_EQ(pic.x2, 9000);
    EXPECT_EQ(pic.y2, 5400);
    // 150 dots an inch of paper along the 6.25 in of the room's length
    EXPECT_EQ(pic.pictureSize, QSize(938, 563));
    // drawn before the frame and the grid: the first operation after the texts above the plan
    const auto& ops = rec.Pages()[0];
    int picAt = -1, frameAt = -1;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind == PrintOp::Picture) picAt = int(k);
        if (frameAt < 0 && ops[k].kind == PrintOp::Box && ops[k].drawWidth == 3 && ops[k].y1 == 5800) frameAt = int(k);
    }
    EXPECT_EQ(picAt + 1, frameAt);
    // with the picture's line taken out, the page is the page without a plan, line for line
    QStringList lines = with.split('\n');
    lines.removeIf([](const QString& l) { return l.startsWith("picture "); });
    EXPECT_EQ(lines.join('\n'), bare);

    // the picture printed (kept for the session): greyed and lightened,
    // nothing darker than 40 % of black; the room's walls along its edges
    const auto file = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(file);
    const QImage picture = floorplan::ZoneUnderlayImage(*file, chosenPlan(), Z, 100, 60, 938);
    EXPECT_EQ(picture.size(), pic.pictureSize);
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
    EXPECT_GE(Darkest(picture), 150);
    EXPECT_LT(Darkest(picture), 200);
    EXPECT_LT(qGray(picture.pixel(0, 280)), 220);    // the left wall
    EXPECT_LT(qGray(picture.pixel(937, 280)), 220);  // the right wall
    EXPECT_EQ(qGray(picture.pixel(469, 400)), 255);  // the open floor
}

TEST_F(FloorPrint, TheOptionOffAChangedPlanOrAnUnplacedZoneGiveThePageWithoutAPlan)
{
    const QString bare = printWithoutPlan();
    floorplan::SetPrintedUnderlayOn(false);
    EXPECT_EQ(printZone(), bare);
    floorplan::SetPrintedUnderlayOn(true);
    EXPECT_NE(printZone(), bare);

    // the zone not placed on the plan
    floorplan::PlanRecord p = chosenPlan();
    p.zones.clear();
    setPlan(p);
    EXPECT_EQ(printZone(), bare);
    setPlan(chosenPlan());

    // the plan file changed since its scale was set, then missing
    store::ResetSession();
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n% changed\n");
    }
    EXPECT_EQ(printZone(), bare);
    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_EQ(printZone(), bare);
}

TEST_F(FloorPrint, UnderlaysDrawnAheadAreThePicturesDrawnWhenAsked)
{
    // drawn when the page asks for it, in a fresh session
    store::ResetSession();
    const QString onDemand = printZone();
    const auto file = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(file);
    const QImage asked = floorplan::ZoneUnderlayImage(*file, chosenPlan(), Z, 100, 60, 938);
    ASSERT_FALSE(asked.isNull());

    // drawn ahead on the plan's workers (the zone twice, zones without a
    // place or out of range among them), then taken by the page
    store::ResetSession();
    floorplan::PrepareUnderlays(store::Wk(), {Z, Z, Z + 1, 0, -3, store::MaxZones + 1});
    EXPECT_EQ(printZone(), onDemand);
    const auto again = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(again);
    EXPECT_EQ(floorplan::ZoneUnderlayImage(*again, chosenPlan(), Z, 100, 60, 938), asked);
    // asked for again: the kept picture
    EXPECT_EQ(printZone(), onDemand);

    // the option off: nothing drawn ahead, the page without a plan
    const QString bare = printWithoutPlan();
    store::ResetSession();
    floorplan::SetPrintedUnderlayOn(false);
    floorplan::PrepareUnderlays(store::Wk(), {Z});
    EXPECT_EQ(printZone(), bare);
}

TEST_F(FloorPrint, ATurnedRoomHasItsPlanTurnedBackUnderIt)
{
    // the same room placed turned by a quarter: its plan picture still runs along the room's length
    floorplan::PlanRecord p = chosenPlan();
    p.zones[Z] = floorplan::Placement{0, QPointF(1000, 144), 90};
    setPlan(p);
    printZone();
    const std::vector<PrintOp> pics = pictures();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].pictureSize, QSize(938, 563));
    EXPECT_EQ(pics[0].x2, 9000);
    EXPECT_EQ(pics[0].y2, 5400);
}

TEST_F(FloorPrint, TheFloorViewPrintsThePartOfTheSheetWithItsZonesInLandscape)
{
    rec.ClearRecord();
    const auto m = plans::PrintFloorView(rec, plans::FloorViewSource{store::Prj(), paper::StorePageFrame(QDate(2026, 12, 3))}, 0);
    EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
    ASSERT_EQ(rec.Pages().size(), 1u);
    const auto& ops = rec.Pages()[0];
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, PrintOp::Orientation);
    EXPECT_EQ(ops[0].orientation, platform::PrinterOrientation::Landscape);
    EXPECT_EQ(rec.Orientation(), platform::PrinterOrientation::Portrait);  // the next printout as ever

    // the page frame across the landscape page, the picture inside it; the
    // room (100 x 60 ft, its outline in the channel's colour) at the scale
    // the caption states: 1/16 in = 1 ft, the largest usual one it fits at
    const QRectF frame(QPointF(500, 720), QPointF(14600, 11400));
    PrintOp pic;
    QRectF room;
    QString caption;
    int circles = 0;
    for (const PrintOp& op : ops) {
        if (op.kind == PrintOp::Box && op.colour == QColor(Qt::black) && op.y1 == 720) {
            EXPECT_EQ(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)), frame);
        }
        if (op.kind == PrintOp::Box && op.colour == floorplan::ChannelColour(2) && op.drawWidth == 2)
            room = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
        if (op.kind == PrintOp::Text && op.text.startsWith("Level 2.pdf")) caption = op.text;
        if (op.kind == PrintOp::Picture) pic = op;
    }
    EXPECT_EQ(caption, QString::fromUtf8("Level 2.pdf, page 1 \u2013 printed at 1/16 in = 1 ft (sheet 1/8 in = 1 ft)"));
    ASSERT_EQ(pic.kind, PrintOp::Picture);
    const QRectF shown(pic.x1, pic.y1, pic.x2, pic.y2);
    EXPECT_TRUE(frame.contains(shown));
    const double twipsPerFoot = 1440.0 / 16;  // 1/16 in a foot
    EXPECT_NEAR(room.width(), 100 * twipsPerFoot, 1e-6);
    EXPECT_NEAR(room.height(), 60 * twipsPerFoot, 1e-6);
    EXPECT_TRUE(shown.contains(room));
    EXPECT_LT(shown.width(), 24 * 12 * twipsPerFoot) << "the part of the sheet around the room";
    // the picture at the underlays' 150 dots an inch of paper, greyed and lightened
    EXPECT_NEAR(pic.pictureSize.width(), shown.width() / 1440 * floorplan::UnderlayDpi, 1.5);
    const auto file = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(file);
    const QImage picture = floorplan::PageUnderlayImage(*file, 0, int(24 * 12 * twipsPerFoot / 1440 * floorplan::UnderlayDpi));
    EXPECT_GE(Darkest(picture), 150);
    // every speaker of the zone where the plan has its room
    bool firstSpeaker = false;
    for (const PrintOp& op : ops) {
        if (op.kind != PrintOp::Circle) continue;
        ++circles;
        EXPECT_TRUE(room.contains(QPointF(op.x1, op.y1)));
        EXPECT_EQ(op.colour, floorplan::ChannelColour(2));
        const QPointF expect = room.topLeft() + QPointF(5, 5) * twipsPerFoot;
        firstSpeaker = firstSpeaker || (std::abs(op.x1 - expect.x()) < 1e-6 && std::abs(op.y1 - expect.y()) < 1e-6);
    }
    EXPECT_EQ(circles, 60);
    EXPECT_TRUE(firstSpeaker);
    plans_test::ExpectGolden(rec.Transcript(), "floor_view");
}

// Once the rack has its place, the floor view draws the cable runs over the
// zones: the chain as thin solid lines (10 x 6 speakers in a serpentine: 59
// links, each one straight leg), the home run dashed and 2 pixels wide;
// in the plenum colour once the zone is marked as in an air-handling plenum.
TEST_F(FloorPrint, TheFloorViewDrawsTheCableRunsOnceTheRackHasItsPlace)
{
    auto runLines = [&](const QColor& colour, int width) {
        int n = 0;
        for (const PrintOp& op : rec.Pages().at(0))
            if (op.kind == PrintOp::Line && op.colour == colour && op.drawWidth == width) ++n;
        return n;
    };
    auto print = [&] {
        rec.ClearRecord();
        const auto m = plans::PrintFloorView(rec, plans::StoreFloorViewSource(), 0);
        EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
    };
    print();
    EXPECT_EQ(runLines(costing::StandardRunColour(), 1), 0) << "no rack, no runs";

    floorplan::PlanRecord p = chosenPlan();
    p.rack = floorplan::Placement{0, p.zones[Z].origin - QPointF(30, -20), 0};
    setPlan(p);
    print();
    EXPECT_EQ(runLines(costing::StandardRunColour(), 1), 59);
    const int home = runLines(costing::StandardRunColour(), 2);
    EXPECT_GE(home, 1);
    EXPECT_LE(home, 2);
    for (const PrintOp& op : rec.Pages().at(0))
        if (op.kind == PrintOp::Line && op.colour == costing::StandardRunColour() && op.drawWidth == 2)
            EXPECT_EQ(op.drawStyle, platform::DrawStyle::Dash);

    costing::CableSettings s;
    s.plenumZones = {Z};
    costing::SetCableSettings(store::Prj(), s);
    print();
    EXPECT_EQ(runLines(costing::StandardRunColour(), 1) + runLines(costing::StandardRunColour(), 2), 0);
    EXPECT_EQ(runLines(costing::PlenumRunColour(), 1), 59);
    EXPECT_EQ(runLines(costing::PlenumRunColour(), 2), home);
}

TEST_F(FloorPrint, TheWideFrameReachesAcrossALandscapePageOnly)
{
    struct Case {
        QSizeF printable;
        QRectF frame;
    } cases[] = {
        {{15120, 11520}, QRectF(QPointF(500, 720), QPointF(14600, 11400))},   // Letter across
        {{16120, 11180}, QRectF(QPointF(500, 720), QPointF(14600, 11060))},   // A4 across
        {{11520, 15120}, QRectF(QPointF(500, 720), QPointF(11000, 15000))},   // Letter upright: as ever
        {{11180, 16120}, QRectF(QPointF(500, 720), QPointF(10660, 16000))},   // A4 upright
        {{400, 300}, QRectF(QPointF(500, 720), QPointF(500, 720))},           // too small: empty, not turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printable.width());
        EXPECT_EQ(paper::WideFrameBox(c.printable.width(), c.printable.height()), c.frame);
    }
    // only while asked for: every other printout keeps its portrait columns
    rec.SetOrientation(platform::PrinterOrientation::Landscape);
    EXPECT_EQ(paper::FrameBox(rec).right(), 11000);
    {
        const paper::WideFrame wide;
        EXPECT_EQ(paper::FrameBox(rec).right(), 14600);
    }
    EXPECT_EQ(paper::FrameBox(rec).right(), 11000);
    rec.SetOrientation(platform::PrinterOrientation::Portrait);
}

TEST_F(FloorPrint, AFloorViewWithoutAReadablePlanSaysWhyAndPrintsNothing)
{
    ASSERT_TRUE(QFile::remove(pdf));
    const auto m = plans::PrintFloorView(rec, plans::StoreFloorViewSource(), 0);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].text.contains("Level 2.pdf")) << m[0].text.toStdString();
    EXPECT_TRUE(rec.Pages().empty());
    setPlan(std::nullopt);
    EXPECT_EQ(plans::PrintFloorView(rec, plans::StoreFloorViewSource(), 0).at(0).text, "The project has no floor plan.");
}

// The page as a grey picture by pdftoppm at 100 dpi (null without poppler-utils).
QImage Rasterised(const QString& pdfFile, const QString& prefix)
{
    const QString exe = QStandardPaths::findExecutable("pdftoppm");
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, {"-r", "100", "-gray", "-singlefile", pdfFile, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(prefix + ".pgm");
}

TEST_F(FloorPrint, TheRealPdfCarriesThePlanUnderTheArray)
{
    platform::SetPdfFolder(dir.path());
    struct Run {
        bool underlay;
        QImage page;
    } runs[] = {{true, {}}, {false, {}}};
    for (Run& r : runs) {
        floorplan::SetPrintedUnderlayOn(r.underlay);
        auto pdfPrinter = platform::QtPrinter::Pdf();
        ASSERT_TRUE(plans::PrintZoneArrayPlan(*pdfPrinter, plans::StorePlanData(), Z, store::ShapeRect).empty());
        const QString file = platform::LastPdfFile();
        ASSERT_TRUE(testsupport::HasPdfHeader(file));
        const QString info = testsupport::PopplerOutput("pdfinfo", file);
        if (info.isNull()) GTEST_SKIP() << "poppler-utils are not installed";
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n")));
        EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792")));
        r.page = Rasterised(file, dir.path() + (r.underlay ? "/with" : "/without"));
        ASSERT_FALSE(r.page.isNull());
    }
    platform::SetPdfFolder(QString());
    // the sheet's text "OPEN OFFICE ..." lies 8 ft into the room at the top:
    // the box 9 to 14 ft along, 6.6 to 7.9 ft across, clear of the grid and the speakers
    const double inch = 100, margin = 0.25 * inch;
    auto px = [&](double twips) { return int(std::lround(margin + twips / 1440.0 * inch)); };
    const double left = 5760 - 4500;
    const QRect box(QPoint(px(left + 9 * 90), px(5800 + 6.6 * 90)), QPoint(px(left + 14 * 90), px(5800 + 7.9 * 90)));
    auto darkestIn = [&](const QImage& img) {
        int v = 255;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) v = std::min(v, qGray(img.pixel(x, y)));
        return v;
    };
    EXPECT_LT(darkestIn(runs[0].page), 235);   // the plan's letters, in grey
    EXPECT_GE(darkestIn(runs[0].page), 130);   // lightened, never black
    EXPECT_GE(darkestIn(runs[1].page), 250);   // nothing there without the plan
    // outside the frame both pages are the same: the plan stays inside it
    const QRect above(QPoint(px(left), px(5800) - 60), QPoint(px(left + 9000), px(5800) - 40));
    for (int y = above.top(); y <= above.bottom(); ++y)
        for (int x = above.left(); x <= above.right(); ++x)
            ASSERT_EQ(runs[0].page.pixel(x, y), runs[1].page.pixel(x, y)) << x << "," << y;
}

TEST_F(FloorPrint, TheFloorViewAsARealPdfIsALandscapePageWithThePlan)
{
    platform::SetPdfFolder(dir.path());
    auto pdfPrinter = platform::QtPrinter::Pdf();
    const auto m = plans::PrintFloorView(*pdfPrinter, plans::StoreFloorViewSource(), 0);
    EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0].text.toStdString());
    const QString file = platform::LastPdfFile();
    platform::SetPdfFolder(QString());
    ASSERT_TRUE(testsupport::HasPdfHeader(file));
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (info.isNull()) GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+792 x 612"))) << info.toStdString();
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    EXPECT_TRUE(text.contains("FLOOR PLAN"));
    EXPECT_TRUE(text.contains("Level 2.pdf, page 1"));
    EXPECT_TRUE(text.contains("printed at 1/16 in = 1 ft")) << text.toStdString();
    EXPECT_TRUE(text.contains("3 OPEN OFFICE"));
    EXPECT_TRUE(text.contains("Channel 2"));
    const QImage page = Rasterised(file, dir.path() + "/floor");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(1100, 850));
    // the zone's speakers in their channel's colour, printed grey: darker than the lightened plan
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 120;
    EXPECT_GT(dark, 500);
}

}  // namespace
