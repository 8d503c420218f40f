// One open plan serves every window and printout: the designer's underlay,
// the Floor Plan window, the floor view and the printed plans take the same
// file object and the same room pictures; a file changed on disk is noticed
// at once, and a plan that cannot be opened is named the way the designer's
// note names it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "floor_view_fixture.h"
#include "floorplan/open_plan.h"
#include "floorplan/plan_underlay.h"
#include "floorplan/plan_view.h"
#include "floorplan/room_capture.h"

namespace floor_test {
namespace {

class OpenPlanTest : public FloorFixture {
protected:
    QByteArray bytes() const
    {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool write(const QByteArray& b) const
    {
        QFile f(pdf);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
    }
};

TEST_F(OpenPlanTest, TheWindowsAndThePrintoutsShareOneOpenPlan)
{
    const auto first = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(first);
    EXPECT_TRUE(floorplan::PrintedUnderlay(store::Wk(), Z));
    EXPECT_TRUE(floorplan::UnderLayer(store::Wk(), Z, QSize(500, 300)));
    EXPECT_EQ(floorplan::OpenedPlan(chosenPlan()), first);
    // a file chosen in the Floor Plan window is the open plan from then on
    const auto chosen = floorplan::OpenPlanFile(pdf, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(floorplan::OpenedPlan(chosenPlan()), chosen);
}

// The designer's room picture and the printed one are one routine: the size
// asked for whatever the room's turn, greyed and lightened by the same rule
// (nothing darker than 40 % of black, 8-bit grey).
TEST_F(OpenPlanTest, TheRoomPictureIsTheSizeAskedForAtEveryTurnAndLightened)
{
    const auto file = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(file);
    const double fpu = chosenPlan().feetPerUnit;
    floorplan::Placement place = chosenPlan().zones.at(Z);
    for (int turn : {0, 90, 180, 270}) {
        SCOPED_TRACE(turn);
        ASSERT_EQ(place.turn, turn);
        const QImage picture = floorplan::RoomUnderlay(*file, place, fpu, 100, 60, QSize(500, 300));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(500, 300));
        EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
        EXPECT_GE(Darkest(picture), 153);
        EXPECT_LT(Darkest(picture), 230);  // the plan's walls are there
        place = floorplan::TurnedBy90(place, fpu, 100, 60);
    }
}

// The printed pages' room pictures are drawn for paper (hard-edged lines),
// the designer's for the screen: the pictures kept for one are never given
// to the other, whichever was asked for first.
TEST_F(OpenPlanTest, TheScreensAndThePapersRoomPicturesAreKeptApart)
{
    // the sheet with a diagonal across the room: its edges are where screen and paper differ
    {
        QPdfWriter w(pdf);
        w.setPageSize(QPageSize(QSizeF(24, 18), QPageSize::Inch));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(72);
        QPainter p(&w);
        plan_test::DrawSheet(p, 72);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(plan_test::RectTopLeft() * 72, plan_test::RectBottomRight() * 72);
        ASSERT_TRUE(p.end());
    }
    setPlan(chosenPlan());
    const auto file = floorplan::OpenedPlan(chosenPlan());
    ASSERT_TRUE(file);
    const double fpu = chosenPlan().feetPerUnit;
    const floorplan::Placement place = chosenPlan().zones.at(Z);
    using floorplan::UnderlayForPaper;
    using floorplan::UnderlayForScreen;
    for (const bool paperFirst : {false, true}) {
        SCOPED_TRACE(paperFirst);
        const QSize pixels = paperFirst ? QSize(600, 360) : QSize(500, 300);
        const QImage screen = floorplan::RoomUnderlay(*file, place, fpu, 100, 60, pixels, UnderlayForScreen);
        const QImage paper = floorplan::RoomUnderlay(*file, place, fpu, 100, 60, pixels, UnderlayForPaper);
        ASSERT_FALSE(screen.isNull());
        ASSERT_FALSE(paper.isNull());
        ASSERT_NE(screen, paper);  // the two drawings differ at the walls' edges
        const auto kept = [&](floorplan::UnderlayFor medium) {
            return floorplan::KeptRoomUnderlay(*file, place, fpu, 100, 60, pixels, medium);
        };
        if (paperFirst) {
            EXPECT_EQ(kept(UnderlayForPaper), paper);
            EXPECT_EQ(kept(UnderlayForScreen), screen);
        } else {
            EXPECT_EQ(kept(UnderlayForScreen), screen);
            EXPECT_EQ(kept(UnderlayForPaper), paper);
        }
        // and again, from what was kept
        EXPECT_EQ(kept(UnderlayForScreen), screen);
        EXPECT_EQ(kept(UnderlayForPaper), paper);
    }
    // the printed zone plan's picture is the paper's
    EXPECT_EQ(floorplan::ZoneUnderlayImage(*file, chosenPlan(), Z, 100, 60, 500),
              floorplan::RoomUnderlay(*file, place, fpu, 100, 60, QSize(500, 300), UnderlayForPaper));
}

TEST_F(OpenPlanTest, AFileChangedOnDiskIsNoticedAtOnceAndTakenAgainWhenItIsBack)
{
    const floorplan::PlanRecord plan = chosenPlan();
    const QByteArray original = bytes();
    ASSERT_TRUE(floorplan::OpenedPlan(plan));
    ASSERT_TRUE(floorplan::UnderLayer(store::Wk(), Z, QSize(500, 300)));

    // changed in the same session: refused everywhere, with the designer's note
    ASSERT_TRUE(write(original + "\n% changed\n"));
    QString why;
    EXPECT_FALSE(floorplan::OpenedPlan(plan, &why));
    EXPECT_EQ(why, floorplan::PlanChangedNote(plan));
    EXPECT_TRUE(why.contains("\"Level 2.pdf\" has changed")) << why.toStdString();
    EXPECT_FALSE(floorplan::UnderLayer(store::Wk(), Z, QSize(500, 300)));
    EXPECT_FALSE(floorplan::PrintedUnderlay(store::Wk(), Z));

    // the original back: shown and printed again
    ASSERT_TRUE(write(original));
    EXPECT_TRUE(floorplan::OpenedPlan(plan));
    EXPECT_TRUE(floorplan::UnderLayer(store::Wk(), Z, QSize(500, 300)));
    EXPECT_TRUE(floorplan::PrintedUnderlay(store::Wk(), Z));
}

TEST_F(OpenPlanTest, APlanThatCannotBeOpenedIsNamedAsTheDesignerNamesIt)
{
    const QByteArray original = bytes();
    const floorplan::PlanRecord plan = chosenPlan();
    QString why;

    // missing, or a folder in its place: the designer's note, which offers Locate…
    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_FALSE(floorplan::OpenedPlan(plan, &why));
    EXPECT_EQ(why, floorplan::CheckPlanLink(plan).note);
    EXPECT_TRUE(why.contains("\"Level 2.pdf\"") && why.contains("is missing")) << why.toStdString();
    ASSERT_TRUE(QDir().mkdir(pdf));
    EXPECT_FALSE(floorplan::OpenedPlan(plan, &why));
    EXPECT_EQ(floorplan::CheckPlanLink(plan).link, floorplan::PlanLink::NotAFile);
    EXPECT_EQ(why, floorplan::CheckPlanLink(plan).note);
    ASSERT_TRUE(QDir().rmdir(pdf));

    // the record's own file, damaged: why it cannot be read
    ASSERT_TRUE(write("%PDF-1.4\nnot a plan\n"));
    floorplan::PlanRecord damaged = plan;
    damaged.sha256Hex = floorplan::HexOf(floorplan::FileSha256(pdf));
    QString direct;
    ASSERT_FALSE(floorplan::PlanFile::Open(pdf, &direct));
    EXPECT_FALSE(floorplan::OpenedPlan(damaged, &why));
    EXPECT_EQ(why, direct);

    // no file at all
    EXPECT_FALSE(floorplan::OpenedPlan(floorplan::PlanRecord{}, &why));
    EXPECT_EQ(why, "The project has no floor plan file.");

    // the plan back: opened
    ASSERT_TRUE(write(original));
    EXPECT_TRUE(floorplan::OpenedPlan(plan, &why));
}

}  // namespace
}  // namespace floor_test
