// The plan's scale: two clicks on a known dimension of the generated plans
// give the true scale within 0.5 %, the typed sheet scale gives it exactly,
// both read in words and as feet per inch, and a disagreement is noted; rooms
// taken by their corners give the dimensions the plan was drawn with.
#include <gtest/gtest.h>

#include <cmath>

#include "../arrays/array_fixture.h"
#include "arrays/dimension_rules.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_scale.h"
#include "floorplan/room_capture.h"
#include "plan_fixture.h"
#include "store/codes.h"

using namespace floorplan;

namespace {

// A point clicked on a view at `zoom` pixels a plan unit: the click lands on
// a whole screen pixel, read back in plan units.
QPointF clicked(QPointF planUnits, double zoom)
{
    // Multiply by the zoom, round to a whole pixel, then divide back. For example, 144 units at
    // zoom 0.35 gives 50.4, rounded to 50, read back as 142.86 units: an error of 1.14 units. Low
    // zooms therefore give coarse clicks.
    return QPointF(std::round(planUnits.x() * zoom), std::round(planUnits.y() * zoom)) / zoom;
}

}  // namespace

TEST(PlanScale, TwoClicksOnAKnownLengthGiveTheScaleWithinHalfAPercent)
{
    // The cases cover both resolutions and zooms below, at and above 1, so the rounding error in
    // clicked varies from case to case.
    struct Case {
        double unitsPerInch;  // 72: the PDF, 150: the PNG
        double zoom;          // screen pixels a unit
    } cases[] = {{72, 0.35}, {72, 1}, {72, 3.1}, {150, 0.17}, {150, 0.5}, {150, 1}};
    for (const Case& c : cases) {
        // The true scale comes from the sheet scale divided by the units per inch, as
        // FeetPerUnit(8, 72) equals 8/72 in the typed-scale test.
        const double truth = FeetPerUnit(plan_test::SheetFeetPerInch, c.unitsPerInch);
        // The 100 ft wall of the rectangular room.
        const QPointF a = clicked(QPointF(plan_test::RectTopLeft()) * c.unitsPerInch, c.zoom);
        // b takes the bottom-right corner's x with the top-left corner's y, so a to b runs along
        // the top wall.
        const QPointF b = clicked(QPointF(plan_test::RectBottomRight().x(), plan_test::RectTopLeft().y()) * c.unitsPerInch,
                                  c.zoom);
        // The pixel distance is the plan-unit distance times the zoom, which is what the screen
        // showed between the two clicks; 100 ft and 0 in are typed.
        const CalibrationResult r = CalibrateByPoints(a, b, QLineF(a, b).length() * c.zoom, 100, 0);
        ASSERT_TRUE(r.feetPerUnit) << c.unitsPerInch << " " << c.zoom;
        EXPECT_LT(std::abs(*r.feetPerUnit - truth) / truth, 0.005) << c.unitsPerInch << " " << c.zoom;
        // Multiplied back by the units per inch, the measured scale is in feet per sheet inch, and
        // it must still read as the sheet's scale despite the click rounding.
        EXPECT_EQ(ScaleInWords(*r.feetPerUnit * c.unitsPerInch), QStringLiteral("1/8 in = 1 ft"));
    }
    // Feet and inches typed: 60'-0" as 59 ft 12 in.
    const CalibrationResult r = CalibrateByPoints({0, 0}, {0, 540}, 540, 59, 12);
    ASSERT_TRUE(r.feetPerUnit);
    EXPECT_DOUBLE_EQ(*r.feetPerUnit, 60.0 / 540);
}

TEST(PlanScale, CloseClicksOrAZeroLengthAreRefused)
{
    // The refusal limit is 20 pixels: 19.9 is refused and exactly 20 is accepted at the end of the
    // test. A zero, negative or NaN length, or negative inches, are all refused as "a length of
    // zero".
    struct Case {
        double pixels, feet, inches;
        const char* says;
    } cases[] = {
        {19.9, 100, 0, "less than 20 pixels apart"},
        {0, 100, 0, "less than 20 pixels apart"},
        {300, 0, 0, "a length of zero"},
        {300, -5, 0, "a length of zero"},
        {300, 10, -1, "a length of zero"},
        {300, std::nan(""), 0, "a length of zero"},
    };
    for (const Case& c : cases) {
        const CalibrationResult r = CalibrateByPoints({0, 0}, {100, 0}, c.pixels, c.feet, c.inches);
        EXPECT_FALSE(r.feetPerUnit) << c.says;
        ASSERT_TRUE(r.message);
        EXPECT_TRUE(r.message->text.contains(QString::fromLatin1(c.says))) << r.message->text.toStdString();
    }
    // Two identical points are refused even though the 30 pixels passed would clear the 20-pixel
    // limit.
    EXPECT_FALSE(CalibrateByPoints({5, 5}, {5, 5}, 30, 10, 0).feetPerUnit);  // the same point twice
    EXPECT_TRUE(CalibrateByPoints({0, 0}, {100, 0}, 20, 10, 0).feetPerUnit);
}

TEST(PlanScale, TheTypedSheetScaleIsExactAndReadInItsUsualForms)
{
    // The PDF's page has a size: the typed scale needs no click and is exact.
    EXPECT_EQ(FeetPerUnit(*ParseSheetScale(QStringLiteral("1/8 in = 1 ft")), 72), 8.0 / 72);
    // The cases cover fractions, mixed numbers, quote marks for inches and feet, and ratios. A
    // ratio divides by 12: 1:96 gives 96/12 = 8 ft per inch, and 1:100 gives 8.33. "1-1/2 in = 1
    // ft" gives 1/1.5 = 2/3.
    struct Case {
        const char* typed;
        double feetPerInch;
        const char* words;
    } cases[] = {
        {"1/8 in = 1 ft", 8, "1/8 in = 1 ft"},
        {"1/8\" = 1'-0\"", 8, "1/8 in = 1 ft"},
        {"1/4\"=1'", 4, "1/4 in = 1 ft"},
        {"3/16 inch = 1 foot", 16.0 / 3, "3/16 in = 1 ft"},
        {"1-1/2\" = 1'-0\"", 2.0 / 3, "1-1/2 in = 1 ft"},
        {"3/32\" = 1'-0\"", 32.0 / 3, "3/32 in = 1 ft"},
        {"1\" = 20'", 20, "1 in = 20 ft"},
        {"1 in = 20 ft", 20, "1 in = 20 ft"},
        {"1:96", 8, "1/8 in = 1 ft"},
        {"1 : 100", 100.0 / 12, "1 in = 8.33 ft"},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<double> fpi = ParseSheetScale(QString::fromUtf8(c.typed), &why);
        ASSERT_TRUE(fpi) << c.typed << ": " << why.toStdString();
        EXPECT_NEAR(*fpi, c.feetPerInch, 1e-12) << c.typed;
        EXPECT_EQ(ScaleInWords(*fpi), QString::fromUtf8(c.words)) << c.typed;
    }
    // Each of these (empty, one side only, a zero, words, an extra = or a stray word) must fail
    // with "not a scale".
    for (const char* bad : {"", "1/8", "1/0 in = 1 ft", "0 in = 1 ft", "one eighth = 1 ft", "1/8 in = 1 ft = 2", "1:0",
                            "1/8 in x = 1 ft"}) {
        QString why;
        EXPECT_FALSE(ParseSheetScale(QString::fromUtf8(bad), &why)) << bad;
        EXPECT_TRUE(why.contains(QLatin1String("not a scale"))) << bad;
    }
    // The ratio form multiplies feet per inch by 12: 8 gives 1 : 96, and 100/12 gives 1 : 100.
    EXPECT_EQ(ScaleInWords(100.0 / 12, true), QStringLiteral("1 : 100"));
    EXPECT_EQ(ScaleInWords(8, true), QStringLiteral("1 : 96"));
    EXPECT_EQ(FeetPerInchText(8), QStringLiteral("8 ft per inch"));
    // Feet per inch that are not whole are shown to three decimals.
    EXPECT_EQ(FeetPerInchText(8.0 / 3), QStringLiteral("2.667 ft per inch"));
}

TEST(PlanScale, ScalesThatDifferByMoreThanTwoPercentAreNoted)
{
    // The limit is 2 %: 8.16 against 8 is exactly 2 % and gives no note, while 8.4 (5 % over) and
    // 7.6 (5 % under) are both noted. A measured scale of 0 gives no note.
    EXPECT_EQ(PlanScaleNote(8.1, 8), QString());       // 1.25 %
    EXPECT_EQ(PlanScaleNote(8.16, 8), QString());      // 2 %
    const QString note = PlanScaleNote(8.4, 8);         // 5 %: printed at another size
    EXPECT_TRUE(note.contains(QLatin1String("differs from the sheet's printed scale (1/8 in = 1 ft) by 5 %"))) << note.toStdString();
    EXPECT_FALSE(PlanScaleNote(7.6, 8).isEmpty());
    EXPECT_EQ(PlanScaleNote(0, 8), QString());
}

TEST(PlanScale, TheDesignersDrawingReferenceHoldsThePlansScale)
{
    // 8 ft per inch is held as 0.125 in = 1 ft, and 20 ft per inch as 1 in = 20 ft.
    const DrawingReference eighth = DrawingReferenceFor(8);
    EXPECT_EQ(eighth, (DrawingReference{0, 0.125f, 1}));
    EXPECT_EQ(DrawingReferenceFor(20), (DrawingReference{1, 0, 20}));
    // Scales that are not plain fractions must still convert back within 0.02 %, with the fraction
    // kept in [0, 1).
    for (double fpi : {8.03, 7.77, 2.0 / 3, 33.3, 100.0 / 12}) {
        const DrawingReference r = DrawingReferenceFor(fpi);
        EXPECT_LT(std::abs(FeetPerInchOf(r) - fpi) / fpi, 2e-4) << fpi;
        EXPECT_GE(r.fraction, 0);
        EXPECT_LT(r.fraction, 1);
    }
    // The designer's converter reads the reference as the same scale.
    array_test::Fixture f;
    const DrawingReference r = DrawingReferenceFor(8);
    f.wk().RefInches = r.inches;
    f.wk().RefFraction = r.fraction;
    f.wk().RefFeet = r.feet;
    // The reference total is recomputed from the three fields first, then applied; the designer's
    // converter must arrive at exactly 8 ft per inch.
    arrays::UpdateReferenceTotal(f.wk(), f.state);
    ASSERT_TRUE(arrays::ApplyDrawingScale(f.wk(), f.state));
    EXPECT_EQ(f.state.FeetPerInch, 8.0f);
}

TEST(RoomFromPlan, CornerClicksGiveTheRoomsTheSheetWasDrawnWith)
{
    for (double unitsPerInch : {72.0, 150.0}) {
        const double fpu = FeetPerUnit(plan_test::SheetFeetPerInch, unitsPerInch);
        const double zoom = 0.6;
        // The corners are given bottom-right first, so the order of the two clicks must not
        // matter; click rounding at zoom 0.6 must still give whole feet.
        const RoomCapture rect = RoomFromClicks(
            store::ShapeRect,
            {clicked(plan_test::RectBottomRight() * unitsPerInch, zoom), clicked(plan_test::RectTopLeft() * unitsPerInch, zoom)},
            fpu);
        ASSERT_TRUE(rect.ok()) << rect.Why().toStdString();
        EXPECT_EQ(FeetBoxTexts(*rect), (QStringList{"100", "60", "", "", "", ""}));
        EXPECT_EQ(rect->place.turn, 0);
        // The origin lies 2 sheet inches in, checked to within one screen pixel in plan units
        // (1/zoom).
        EXPECT_NEAR(rect->place.origin.x(), 2 * unitsPerInch, 1 / zoom);

        std::vector<QPointF> outline;
        for (const QPointF& p : plan_test::Scaled(plan_test::NotchOutline(), unitsPerInch)) outline.push_back(clicked(p, zoom));
        const RoomCapture notch = RoomFromClicks(store::ShapeLowerLeftNotch, outline, fpu);
        ASSERT_TRUE(notch.ok()) << notch.Why().toStdString();
        // The shape asked for was a lower-left notch, but the clicked outline decides the corner.
        EXPECT_EQ(notch->shape, store::ShapeUpperRightNotch);  // the outline decides the corner
        EXPECT_EQ(FeetBoxTexts(*notch), (QStringList{"40", "30", "10", "12", "", ""}));
    }
}

TEST(RoomFromPlan, TurnedRoomsTrianglesCoresAndBadClicks)
{
    // Clicks from (100, 50) to (400, 1050) span 300 by 1000 units, that is 30 by 100 ft. The
    // longer side becomes the length, so the room is turned 90.
    const double fpu = 0.1;  // 10 units a foot
    // A room drawn taller than wide lies turned: its length runs down the plan.
    const RoomCapture tall = RoomFromClicks(store::ShapeRect, {{100, 50}, {400, 1050}}, fpu);
    EXPECT_EQ(FeetBoxTexts(*tall).mid(0, 2), (QStringList{"100", "30"}));
    EXPECT_EQ(tall->place.turn, 90);
    const QTransform t = RoomToPlan(tall->place, fpu);
    // The room's origin (0, 0) lands on the box's top-right corner, and its far corner (100, 30)
    // lands on the bottom-left.
    EXPECT_EQ(t.map(QPointF(0, 0)).toPoint(), QPoint(400, 50));
    EXPECT_EQ(t.map(QPointF(100, 30)).toPoint(), QPoint(100, 1050));
    // A quarter turn keeps the room's centre where it is.
    const Placement turned = TurnedBy90(tall->place, fpu, 100, 30);
    // The room's centre (50, 15) ft stays at (250, 550), the middle of the box, while the turn
    // goes from 90 to 180.
    EXPECT_EQ(RoomToPlan(turned, fpu).map(QPointF(50, 15)).toPoint(), QPoint(250, 550));
    EXPECT_EQ(turned.turn, 180);

    // With the right angle at the bottom-left, the result is a left triangle whatever shape was
    // asked for. A right angle at the top is refused.
    const RoomCapture left = RoomFromClicks(store::ShapeRightTriangle, {{0, 0}, {0, 300}, {500, 300}}, fpu);
    EXPECT_EQ(left->shape, store::ShapeLeftTriangle);
    EXPECT_EQ(FeetBoxTexts(*left).mid(0, 2), (QStringList{"50", "30"}));
    const RoomCapture right = RoomFromClicks(store::ShapeLeftTriangle, {{500, 0}, {0, 300}, {500, 300}}, fpu);
    EXPECT_EQ(right->shape, store::ShapeRightTriangle);
    EXPECT_FALSE(RoomFromClicks(store::ShapeLeftTriangle, {{0, 0}, {500, 0}, {500, 300}}, fpu).Why().isEmpty());

    // The outer corners give 100 by 60 ft. The core runs from (300, 200) to (500, 400): 20 by 20
    // ft, placed 30 ft in and 20 ft down. A core reaching past the room's edge (1100 > 1000) is
    // refused.
    const RoomCapture core = RoomFromClicks(store::ShapeCore, {{0, 0}, {1000, 600}, {300, 200}, {500, 400}}, fpu);
    ASSERT_TRUE(core.ok()) << core.Why().toStdString();
    EXPECT_EQ(FeetBoxTexts(*core), (QStringList{"100", "60", "20", "20", "30", "20"}));
    EXPECT_FALSE(RoomFromClicks(store::ShapeCore, {{0, 0}, {1000, 600}, {900, 200}, {1100, 400}}, fpu).Why().isEmpty());

    // Refused, each with a reason: one click, the same point twice, a scale of zero, or no shape.
    EXPECT_FALSE(RoomFromClicks(store::ShapeRect, {{0, 0}}, fpu).Why().isEmpty());
    EXPECT_FALSE(RoomFromClicks(store::ShapeRect, {{0, 0}, {0, 0}}, fpu).Why().isEmpty());
    EXPECT_FALSE(RoomFromClicks(store::ShapeRect, {{0, 0}, {10, 10}}, 0).Why().isEmpty());
    EXPECT_FALSE(RoomFromClicks(store::ShapeNone, {{0, 0}, {10, 10}}, fpu).Why().isEmpty());
    // Six clicks on a plain rectangle make no notch.
    EXPECT_FALSE(RoomFromClicks(store::ShapeUpperLeftNotch, {{0, 0}, {500, 0}, {1000, 0}, {1000, 600}, {500, 600}, {0, 600}}, fpu)
                     .Why().isEmpty());
}

TEST(RoomFromPlan, TheDimensionsPassTheChecksOfTypedOnes)
{
    array_test::Fixture f;
    // Dimensions are in feet, and the minimum open width is 8 ft.
    f.state.DimMethod = store::DimInFeet;
    f.state.MinOpenFeet = 8;
    const double fpu = 0.1;
    const RoomCapture notch =
        RoomFromClicks(store::ShapeUpperLeftNotch, {{0, 0}, {300, 0}, {300, 250}, {400, 250}, {400, 300}, {0, 300}}, fpu);
    ASSERT_TRUE(notch.ok()) << notch.Why().toStdString();
    EXPECT_EQ(notch->shape, store::ShapeUpperRightNotch);
    // A notch leaving less than 8 ft open is refused as if typed.
    const ApplyRoomResult tooDeep = ApplyCapturedRoom(f.wk(), 1, notch, f.state);
    EXPECT_FALSE(tooDeep.complete);
    EXPECT_EQ(tooDeep.failedEntry, 4);
    ASSERT_TRUE(tooDeep.message);
    EXPECT_EQ(tooDeep.message->title, QStringLiteral(" Notch Width Error"));

    const RoomCapture rect = RoomFromClicks(store::ShapeRect, {{0, 0}, {1000, 600}}, fpu);
    // An accepted capture writes the shape, length and width into room 1.
    const ApplyRoomResult ok = ApplyCapturedRoom(f.wk(), 1, rect, f.state);
    EXPECT_TRUE(ok.complete);
    EXPECT_EQ(f.wk().RoomShape[1], store::ShapeRect);
    EXPECT_EQ(f.wk().RoomLeng[1], 100);
    EXPECT_EQ(f.wk().RoomWidth[1], 60);
    // A failed capture passed in is refused with the title "Room from Plan".
    EXPECT_EQ(ApplyCapturedRoom(f.wk(), 1, RoomFromClicks(store::ShapeRect, {{0, 0}}, fpu), f.state).message->title,
              QStringLiteral("Room from Plan"));
}
