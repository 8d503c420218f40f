// The Floor Plan window driven from the designer as a user would: a PDF set
// chosen with its page chooser, the scale from two clicks and a typed length
// or the sheet's printed scale, the room from corner clicks into the
// designer's boxes, the array over the plan where the room is, dragged and
// turned and kept with the project, the plan under the designer's array with
// the deletion by click working, a missing plan located again, and every
// bad file or typed value refused without touching the project.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <cmath>

#include "arrays/designer_fixture.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_view.h"
#include "floorplan/ui/floor_plan_window.h"
#include "plan_fixture.h"
#include "platform/recording_drawing.h"
#include "store/project_extension.h"
#include "store/project_file.h"
#include "support/window_test.h"
#include "arrays/ui/floor_plan_panel.h"

namespace designer_test {
namespace {

using floorplan::FloorPlanWindow;
using floorplan::PlanOf;
using floorplan::PlanRecord;

struct Sheet {
    const char* file;
    double unitsPerInch;  // plan units an inch of paper
};
const Sheet Pdf{"Level 2.pdf", 72};
const Sheet Png{"Level 2.png", plan_test::PngDpi};

class FloorPlanTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        floorplan::RegisterPlanSection();
        QDir().mkpath(path("job/plans"));
        ASSERT_TRUE(plan_test::WritePdf(path("job/plans/Level 2.pdf"), 3));
        ASSERT_TRUE(plan_test::WritePng(path("job/plans/Level 2.png")));
    }
    void TearDown() override
    {
        DesignerTest::TearDown();
        store::ext::UnregisterSection("PLAN");
    }

    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QString planPath(const Sheet& s) const { return path(QStringLiteral("job/plans/") + QString::fromLatin1(s.file)); }

    FloorPlanWindow* openPlanWindow()
    {
        user::Click(d->FloorPlan->CmdPlan);
        user::ProcessEvents();
        return platform::ExistingFormInstance<FloorPlanWindow>();
    }
    // Chooses the sheet in the window; a PDF set shows its pages: the first.
    void choose(FloorPlanWindow* w, const Sheet& s)
    {
        dlg.file(planPath(s));
        user::Click(w->CmdChoose);
        if (w->FramPages->isVisible()) {
            ASSERT_TRUE(user::ClickPictureAt(&w->PicThumb[1], 100, 100));
        }
    }
    // A point of the paper (inches) in the plan's units.
    static QPointF at(const Sheet& s, QPointF inches) { return inches * s.unitsPerInch; }
    void clickPlan(FloorPlanWindow* w, QPointF p) { ASSERT_TRUE(user::ClickPictureAt(w->PicPlan, p.x(), p.y())); }

    // Two clicks on the room's top wall (100 ft) and the length typed.
    void calibrate(FloorPlanWindow* w, const Sheet& s, const QString& feet, const QString& inches = "0")
    {
        user::Click(w->CmdPoints);
        clickPlan(w, at(s, plan_test::RectTopLeft()));
        clickPlan(w, at(s, QPointF(plan_test::RectBottomRight().x(), plan_test::RectTopLeft().y())));
        testui::Replace(w->TxtLenFeet, feet);
        testui::Replace(w->TxtLenInches, inches);
        user::Click(w->CmdSetLength);
    }
    void takeRect(FloorPlanWindow* w, const Sheet& s)
    {
        user::Click(w->CmdTakeRoom);
        clickPlan(w, at(s, plan_test::RectTopLeft()));
        clickPlan(w, at(s, plan_test::RectBottomRight()));
    }
    void closePlanWindow(FloorPlanWindow* w)
    {
        user::Click(w->CmdClose);
        user::ProcessEvents();
    }
    // A zone laid out on the plan's 100 x 60 ft room: chosen, scaled, taken,
    // designed above a suspended ceiling.
    FloorPlanWindow* designOnPlan(const Sheet& s)
    {
        HandOver(3, store::CallerZoning);
        FloorPlanWindow* w = openPlanWindow();
        choose(w, s);
        calibrate(w, s, "100");
        takeRect(w, s);
        closePlanWindow(w);
        user::Click(d->CmdData);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        return openPlanWindow();
    }
    static std::vector<QPointF> circles(const platform::RecordingDrawing& rec)
    {
        std::vector<QPointF> v;
        for (const platform::DrawOp& op : rec.Ops())
            if (op.kind == platform::DrawOp::Circle) v.emplace_back(op.x1, op.y1);
        return v;
    }

    QTemporaryDir dir;
};

TEST_F(FloorPlanTest, APdfSetShowsItsPagesAndThePageChosenIsKept)
{
    HandOver(3, store::CallerZoning);
    FloorPlanWindow* w = openPlanWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(d->isEnabled());  // the designer waits for the plan window
    dlg.file(planPath(Pdf));
    user::Click(w->CmdChoose);
    ASSERT_TRUE(w->FramPages->isVisible());
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(w->PicThumb[k].isVisible()) << k;
    EXPECT_FALSE(w->PicThumb[4].isVisible());
    EXPECT_EQ(w->LabThumb[2].text(), "Page 2");
    // The thumbnail has the page drawn in it (the sheet's lines are dark),
    // once it lands from the worker thread that draws it.
    int dark = 0;
    plan_test::WaitFor([&] {
        const QImage thumb = w->PicThumb[2].Image();
        dark = 0;
        for (int y = 0; y < thumb.height(); ++y)
            for (int x = 0; x < thumb.width(); ++x) dark += qGray(thumb.pixel(x, y)) < 160;
        return dark > 20;
    });
    EXPECT_GT(dark, 20);
    ASSERT_TRUE(user::ClickPictureAt(&w->PicThumb[2], 100, 100));
    EXPECT_FALSE(w->FramPages->isVisible());
    EXPECT_EQ(w->Page(), 1);
    EXPECT_EQ(w->ComboPage->ListIndex(), 1);
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->page, 1);
    EXPECT_EQ(plan->path, planPath(Pdf));
    EXPECT_EQ(plan->sha256Hex, floorplan::HexOf(floorplan::FileSha256(planPath(Pdf))));
    EXPECT_EQ(w->LabFile->text(), "Level 2.pdf");
    // The project itself has no plan until the designer's Done.
    EXPECT_FALSE(PlanOf(store::Prj()));
    closePlanWindow(w);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->FramFeet->isVisible());  // the zone's entry as it was
}

// Two clicks on the 100 ft wall at several zooms of the PDF and the 150 dpi
// PNG give the true scale within 0.5 %; the sheet's printed scale is exact,
// and a length typed wrong by 10 % is noted against it.
TEST_F(FloorPlanTest, TwoClicksGiveTheScaleWithinHalfAPercentAndTheSheetScaleIsExact)
{
    const struct {
        Sheet sheet;
        double wheel;  // notches toward the room's corner before clicking
    } cases[] = {{Pdf, 0}, {Pdf, 2}, {Png, 0}, {Png, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet.file) + " wheel " + std::to_string(c.wheel));
        HandOver(3, store::CallerZoning);
        FloorPlanWindow* w = openPlanWindow();
        choose(w, c.sheet);
        if (c.wheel != 0) {
            const QPointF corner = at(c.sheet, plan_test::RectTopLeft());
            const double zoom = w->Zoom();
            ASSERT_TRUE(user::WheelAt(w->PicPlan, corner.x(), corner.y(), c.wheel));
            EXPECT_NEAR(w->Zoom() / zoom, std::sqrt(2.0), 1e-9);
        }
        calibrate(w, c.sheet, "100");
        const double trueScale = plan_test::SheetFeetPerInch / c.sheet.unitsPerInch;
        const std::optional<PlanRecord> plan = PlanOf(store::Wk());
        ASSERT_TRUE(plan);
        EXPECT_NEAR(plan->feetPerUnit / trueScale, 1.0, 0.005);
        EXPECT_EQ(plan->measuredFeetPerUnit, plan->feetPerUnit);
        // Within half a percent of 1/8 in: the architect's scale in words,
        // the clicked one in feet per inch.
        EXPECT_EQ(w->LabWords->text(), "Scale: 1/8 in = 1 ft");
        EXPECT_TRUE(w->LabPerInch->text().endsWith(" ft per inch")) << w->LabPerInch->text().toStdString();
        EXPECT_NEAR(w->LabPerInch->text().section(' ', 0, 0).toDouble(), 8, 0.04);
        EXPECT_TRUE(w->LabScaleNote->text().isEmpty());
        // The designer's drawing reference holds the clicked scale.
        const floorplan::DrawingReference clicked{store::Wk().RefInches, store::Wk().RefFraction, store::Wk().RefFeet};
        EXPECT_NEAR(floorplan::FeetPerInchOf(clicked) / (plan->feetPerUnit * c.sheet.unitsPerInch), 1, 2e-4);

        testui::Replace(w->TxtSheet, "1/8\" = 1'-0\"");
        user::Click(w->CmdSheet);
        EXPECT_EQ(PlanOf(store::Wk())->feetPerUnit, floorplan::FeetPerUnit(8, c.sheet.unitsPerInch));
        EXPECT_EQ(PlanOf(store::Wk())->sheetFeetPerInch, 8);
        EXPECT_EQ(w->LabPerInch->text(), "8 ft per inch");
        // The designer's drawing reference is the sheet's: 1/8 in (2/16) = 1 ft.
        EXPECT_EQ(store::Wk().RefInches, 0);
        EXPECT_EQ(store::Wk().RefFraction, 0.125f);
        EXPECT_EQ(store::Wk().RefFeet, 1);

        calibrate(w, c.sheet, "90");  // the plan is not to the printed scale
        EXPECT_TRUE(w->LabScaleNote->text().contains("%")) << w->LabScaleNote->text().toStdString();
        EXPECT_EQ(w->LabNote->text(), "The scale is set; the two scales differ (see the note above).");
        closePlanWindow(w);
        user::Click(d->CmdCancel);
        EXPECT_TRUE(dlg.allUsed());
    }
}

// The corners clicked fill the designer's boxes and pass its checks: the
// 100 x 60 ft room, and the notched room's 40 x 30 ft with its 10 x 12 ft notch.
TEST_F(FloorPlanTest, CornerClicksFillTheDesignersBoxes)
{
    for (const Sheet& s : {Pdf, Png}) {
        SCOPED_TRACE(s.file);
        HandOver(3, store::CallerZoning);
        FloorPlanWindow* w = openPlanWindow();
        choose(w, s);
        testui::Replace(w->TxtSheet, "1/8 in = 1 ft");
        if (w->CmdSheet->isEnabled()) user::Click(w->CmdSheet);
        else calibrate(w, s, "100");
        takeRect(w, s);
        EXPECT_EQ(d->DatFeet[1].text(), "100");
        EXPECT_EQ(d->DatFeet[2].text(), "60");
        EXPECT_EQ(store::Wk().RoomLeng[3], 100);
        EXPECT_EQ(store::Wk().RoomWidth[3], 60);
        const floorplan::Placement place = PlanOf(store::Wk())->zones.at(3);
        EXPECT_NEAR(place.origin.x(), 2 * s.unitsPerInch, 2 / w->Zoom());
        EXPECT_NEAR(place.origin.y(), 2 * s.unitsPerInch, 2 / w->Zoom());
        EXPECT_EQ(place.turn, 0);
        EXPECT_EQ(place.page, 0);
        closePlanWindow(w);

        // The notched room: the shape chosen in the designer, its six corners.
        user::Click(&d->OptRM[store::ShapeUpperRightNotch]);
        w = openPlanWindow();
        user::Click(w->CmdTakeRoom);
        for (const QPointF& p : plan_test::NotchOutline()) clickPlan(w, at(s, p));
        EXPECT_EQ(store::Wk().RoomShape[3], store::ShapeUpperRightNotch);
        EXPECT_EQ(d->DatFeet[1].text(), "40");
        EXPECT_EQ(d->DatFeet[2].text(), "30");
        EXPECT_EQ(d->DatFeet[3].text(), "10");
        EXPECT_EQ(d->DatFeet[4].text(), "12");
        closePlanWindow(w);
        user::Click(d->CmdCancel);
    }
}

// The array drawn over the plan lands on the room; dragged and turned, it
// is kept with the zone, saved and read back; under the designer's array
// the plan is drawn greyed, and a click on a speaker still deletes it.
TEST_F(FloorPlanTest, TheArrayLandsOnTheRoomIsDraggedTurnedAndKept)
{
    FloorPlanWindow* w = designOnPlan(Pdf);
    ASSERT_NE(w, nullptr);
    ASSERT_GT(d->Plan.speakers, 0);
    const QRectF room(at(Pdf, plan_test::RectTopLeft()), at(Pdf, plan_test::RectBottomRight()));
    platform::RecordingDrawing rec;
    const QRectF vis = w->Visible();
    rec.Scale(vis.left(), vis.top(), vis.right(), vis.bottom());
    w->DrawOverlay(rec);
    std::vector<QPointF> spk = circles(rec);
    ASSERT_EQ(int(spk.size()), d->Plan.speakers);
    for (const QPointF& p : spk) EXPECT_TRUE(room.contains(p)) << p.x() << "," << p.y();
    // Each symbol is where the designer put it, in the plan's units.
    const double fpu = PlanOf(store::Wk())->feetPerUnit;
    const floorplan::Placement place = PlanOf(store::Wk())->zones.at(3);
    std::size_t n = 0;
    for (std::size_t k = 0; k < d->Plan.items.size(); ++k) {
        if (d->Plan.items[k].kind != arrays::PlanItemKind::Circle) continue;
        ASSERT_LT(n, spk.size());
        EXPECT_NEAR(spk[n].x(), place.origin.x() + d->Plan.items[k].x1 / fpu, 1e-6);
        EXPECT_NEAR(spk[n].y(), place.origin.y() + d->Plan.items[k].y1 / fpu, 1e-6);
        ++n;
    }

    // Dragged 10 ft right and 5 ft down, then turned by 90 degrees.
    const QPointF grab = room.center();
    ASSERT_TRUE(user::MouseDownAt(w->PicPlan, grab.x(), grab.y()));
    ASSERT_TRUE(user::MouseMoveAt(w->PicPlan, grab.x() + 90, grab.y() + 45, Qt::LeftButton));
    ASSERT_TRUE(user::MouseUpAt(w->PicPlan, grab.x() + 90, grab.y() + 45));
    floorplan::Placement moved = PlanOf(store::Wk())->zones.at(3);
    EXPECT_NEAR(moved.origin.x() - place.origin.x(), 90, 4);
    EXPECT_NEAR(moved.origin.y() - place.origin.y(), 45, 4);
    user::Click(w->CmdTurn);
    const floorplan::Placement turned = PlanOf(store::Wk())->zones.at(3);
    EXPECT_EQ(turned.turn, 90);
    // Turned about its centre: the room now runs down the page.
    const QRectF before = floorplan::RoomOnPlan(moved, fpu, 100, 60);
    const QRectF after = floorplan::RoomOnPlan(turned, fpu, 100, 60);
    EXPECT_NEAR(after.width(), 60 / fpu, 1e-6);
    EXPECT_NEAR(after.height(), 100 / fpu, 1e-6);
    EXPECT_NEAR(after.center().x(), before.center().x(), 1e-6);
    EXPECT_NEAR(after.center().y(), before.center().y(), 1e-6);
    closePlanWindow(w);

    // Under the designer's array: the plan's room, greyed; no black in it.
    platform::RecordingDrawing under;
    const arrays::PlanLayer layer = floorplan::UnderLayer(store::Wk(), 3, d->PicRoom->Image().size());
    ASSERT_TRUE(layer);
    layer(under, arrays::PlanTransform{});
    ASSERT_EQ(under.Ops().size(), 1u);
    EXPECT_EQ(under.Ops()[0].kind, platform::DrawOp::Picture);
    EXPECT_EQ(under.Ops()[0].x2, 100);
    EXPECT_EQ(under.Ops()[0].y2, 60);
    // The designer's picture shows it: grey pixels (the sheet's text and
    // walls) that only the plan draws, once drawn off the window's thread.
    int grey = 0;
    plan_test::WaitFor([&] {
        const QImage shown = d->PicRoom->Image();
        grey = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                grey += c.red() == c.green() && c.green() == c.blue() && c.red() > 120 && c.red() < 250;
            }
        return grey > 50;
    });
    EXPECT_GT(grey, 50);
    // A click on a speaker still deletes it over the plan.
    const std::vector<QPointF> symbols = Symbols();
    ASSERT_FALSE(symbols.empty());
    ASSERT_TRUE(user::ClickPictureAt(d->PicRoom, symbols[0].x(), symbols[0].y()));
    EXPECT_EQ(store::Wk().DelSpkrCount[3], 1);

    user::Click(d->CmdDone);
    const std::optional<PlanRecord> kept = PlanOf(store::Prj());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->zones.at(3), turned);
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(path("job/office.rck"), name).ok());
    // The project and its plan moved together: everything back.
    ASSERT_TRUE(QDir().rename(path("job"), path("moved")));
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(path("moved/office.rck"), name).ok());
    const std::optional<PlanRecord> back = PlanOf(store::Prj());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, path("moved/plans/Level 2.pdf"));
    EXPECT_EQ(back->zones.at(3), turned);
    EXPECT_EQ(back->feetPerUnit, kept->feetPerUnit);
    EXPECT_EQ(floorplan::CheckPlanLink(*back).link, floorplan::PlanLink::Found);
}

// A plan file gone: the designer's note names it and "Locate…" finds it
// again; the scale and the zone's place are kept.
TEST_F(FloorPlanTest, AMissingPlanIsNotedAndLocatedAgain)
{
    PlanRecord plan;
    plan.path = planPath(Pdf);
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(plan.path));
    plan.feetPerUnit = 8.0 / 72;
    plan.zones[3] = floorplan::Placement{1, QPointF(144, 144), 0};
    floorplan::SetPlan(store::Prj(), plan);
    ASSERT_TRUE(QDir().rename(path("job/plans"), path("job/old plans")));
    HandOver(3, store::CallerZoning);
    EXPECT_EQ(d->LabNote->text(), QString::fromUtf8("The floor plan \"Level 2.pdf\" is missing; use Locate… to find it."));
    EXPECT_TRUE(d->FloorPlan->CmdLocate->toolTip().contains("job/plans/Level 2.pdf")) << d->FloorPlan->CmdLocate->toolTip().toStdString();
    ASSERT_TRUE(d->FloorPlan->CmdLocate->isVisible());
    // The Floor Plan window says so too and offers Locate… as well.
    FloorPlanWindow* w = openPlanWindow();
    EXPECT_EQ(w->LabFile->text(), "Level 2.pdf (not found)");
    EXPECT_TRUE(w->CmdLocate->isVisible());
    closePlanWindow(w);

    // Another file is taken only when the user says so.
    dlg.file(path("job/old plans/Level 2.png"));
    dlg.answer(platform::Answer::No, "is not the same file");
    user::Click(d->FloorPlan->CmdLocate);
    EXPECT_EQ(*PlanOf(store::Wk()), plan);
    EXPECT_TRUE(d->FloorPlan->CmdLocate->isVisible());

    dlg.file(path("job/old plans/Level 2.pdf"));
    user::Click(d->FloorPlan->CmdLocate);
    EXPECT_FALSE(d->FloorPlan->CmdLocate->isVisible());
    EXPECT_EQ(d->LabNote->text(), "The floor plan is found again.");
    const std::optional<PlanRecord> found = PlanOf(store::Wk());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, path("job/old plans/Level 2.pdf"));
    EXPECT_EQ(found->zones, plan.zones);
    EXPECT_EQ(found->feetPerUnit, plan.feetPerUnit);

    EXPECT_TRUE(dlg.allUsed());
}

// The project's own plan chosen again asks nothing and keeps its scale and
// the zones' places; the same name with other bytes is another plan, asked
// about as before.
TEST_F(FloorPlanTest, ChoosingTheSamePlanAgainKeepsItWithoutAQuestion)
{
    PlanRecord plan;
    plan.path = planPath(Pdf);
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(plan.path));
    plan.feetPerUnit = 8.0 / 72;
    plan.zones[3] = floorplan::Placement{1, QPointF(144, 144), 0};
    floorplan::SetPlan(store::Prj(), plan);
    HandOver(3, store::CallerZoning);
    FloorPlanWindow* w = openPlanWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LabFile->text(), "Level 2.pdf");

    dlg.file(planPath(Pdf));
    user::Click(w->CmdChoose);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(*PlanOf(store::Wk()), plan);
    EXPECT_FALSE(w->FramPages->isVisible());
    EXPECT_EQ(w->LabNote->text(),
              "\"Level 2.pdf\" is the project's plan already: its scale and the places of the zones on it stay.");

    // Written over since: another plan under the same name.
    ASSERT_TRUE(plan_test::WritePdf(planPath(Pdf), 2));
    dlg.file(planPath(Pdf));
    dlg.answer(platform::Answer::No, "The project's plan is \"Level 2.pdf\". Take \"Level 2.pdf\" in its place?");
    user::Click(w->CmdChoose);
    user::ProcessEvents();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(*PlanOf(store::Wk()), plan);
    closePlanWindow(w);
}

// Bad files and bad typed values: their message, and the plan of the edit
// buffer and the project as they were.
TEST_F(FloorPlanTest, BadInputsShowTheirMessageAndLeaveTheProjectUntouched)
{
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QFile good(planPath(Pdf));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray pdf = good.readAll();
    write("garbage.pdf", "%PDF-1.7\nthis is no PDF at all\n");
    write("empty.pdf", "");
    write("nopages.pdf", plan_test::pdfWithoutPages());
    write("huge.png", plan_test::pngHeader(30000, 30000));
    write("text.png", "not an image");
    QDir().mkpath(path("folder.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.pdf")).constData(), 0600), 0);

    HandOver(3, store::CallerZoning);
    FloorPlanWindow* w = openPlanWindow();
    const struct {
        const char* name;
        const char* says;
    } files[] = {{"missing.pdf", "cannot be found"},  {"folder.pdf", "is a folder"},
                 {"pipe.pdf", "not an ordinary file"}, {"empty.pdf", "is empty"},
                 {"garbage.pdf", "damaged PDF"},      {"nopages.pdf", "without any page"},
                 {"huge.png", "too large to open: images up to 256 MB"},
                 {"text.png", "neither a PDF file nor an image"}};
    for (const auto& f : files) {
        dlg.file(path(f.name));
        dlg.answer(platform::Answer::Ok, f.says);
        user::Click(w->CmdChoose);
        EXPECT_FALSE(PlanOf(store::Wk())) << f.name;
        EXPECT_EQ(w->LabFile->text(), "No plan chosen") << f.name;
    }
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("\n").toStdString();

    // A good plan, then bad values typed: each refused, the record unchanged.
    choose(w, Pdf);
    const PlanRecord before = *PlanOf(store::Wk());
    const struct {
        const char* feet;
        const char* inches;
        const char* says;
    } lengths[] = {{"0", "0", "length of zero"}, {"abc", "0", "feet and inches"}, {"10", "13", "less than 12"},
                   {"-5", "0", "feet and inches"}};
    for (const auto& l : lengths) {
        dlg.answer(platform::Answer::Ok, l.says);
        calibrate(w, Pdf, l.feet, l.inches);
        EXPECT_EQ(*PlanOf(store::Wk()), before) << l.feet;
    }
    // Two points a few pixels apart.
    user::Click(w->CmdPoints);
    clickPlan(w, QPointF(300, 300));
    clickPlan(w, QPointF(300 + 5 / w->Zoom(), 300));
    testui::Replace(w->TxtLenFeet, "10");
    dlg.answer(platform::Answer::Ok, "less than 20 pixels apart");
    user::Click(w->CmdSetLength);
    dlg.answer(platform::Answer::Ok, "not a scale this program reads");
    testui::Replace(w->TxtSheet, "eighth inch");
    user::Click(w->CmdSheet);
    EXPECT_EQ(*PlanOf(store::Wk()), before);
    // The room cannot be taken before the scale is known.
    EXPECT_FALSE(w->CmdTakeRoom->isEnabled());
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("\n").toStdString();
    closePlanWindow(w);
    user::Click(d->CmdCancel);
    EXPECT_FALSE(PlanOf(store::Prj()));
}

// The view sharpens off the window's thread, mended a part at a time as the
// blocks of tiles land; at the end it is the picture a whole redraw makes
// from the same tiles, the zone's array over the plan included.
TEST_F(FloorPlanTest, TheViewMendedAsTilesLandIsTheWholeRedraw)
{
    FloorPlanWindow* w = designOnPlan(Pdf);
    ASSERT_NE(w, nullptr);
    // every drawing landed and its parts mended (a frame at a time)
    auto settle = [] {
        QElapsedTimer t;
        t.start();
        while (floorplan::PlanTiles().Pending() > 0 && t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        EXPECT_EQ(floorplan::PlanTiles().Pending(), 0);
        t.restart();
        while (t.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    settle();
    const QPointF corner = at(Pdf, plan_test::RectTopLeft());
    ASSERT_TRUE(user::WheelAt(w->PicPlan, corner.x(), corner.y(), 3));
    const QImage fromOverview = w->PicPlan->Image().copy();
    settle();
    const QImage mended = w->PicPlan->Image().copy();
    EXPECT_NE(mended, fromOverview);  // sharper than the overview's enlargement
    // out and in again about the same point: drawn whole from the cache
    ASSERT_TRUE(user::WheelAt(w->PicPlan, corner.x(), corner.y(), -1));
    ASSERT_TRUE(user::WheelAt(w->PicPlan, corner.x(), corner.y(), 1));
    settle();
    const QImage whole = w->PicPlan->Image();
    ASSERT_EQ(whole.size(), mended.size());
    int differ = 0, red = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            differ += whole.pixel(x, y) != mended.pixel(x, y);
            red += QColor(mended.pixel(x, y)) == floorplan::ZoneColour(store::Wk(), 3);
        }
    EXPECT_LE(differ, whole.width() * whole.height() / 1000) << differ << " pixels differ";
    EXPECT_GT(red, 0) << "the zone's array is drawn over the mended plan";
    closePlanWindow(w);
}

}  // namespace
}  // namespace designer_test
