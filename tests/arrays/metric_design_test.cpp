// A design entered in metres is the design entered in the equivalent feet:
// every room shape, with the metres typed in either decimal sign.
#include <gtest/gtest.h>

#include "array_fixture.h"
#include "arrays/dimension_units.h"

using namespace arrays;
using array_test::Fixture;

namespace {

struct Entered {
    store::ProjectRecord wk;
    LayoutOutcome layout;
    std::vector<QString> boxes;  // what the six boxes show afterwards
};

// The six entries typed into zone 1 in order, "Close", and Create Array's layout.
Entered Design(int16_t shape, const std::vector<QString>& typed, units::System sys, const units::Notation& n)
{
    Fixture f;
    f.Spacing12(1);
    f.state.DimMethod = store::DimInFeet;
    f.state.MinOpenFeet = 8;
    f.wk().RoomShape[1] = shape;
    Entered out;
    for (int k = 1; k <= int(typed.size()); ++k) {
        const EntryResult r = CheckLengthEntry(f.wk(), 1, k, typed[std::size_t(k - 1)], f.state, sys, n);
        EXPECT_FALSE(r.message) << "entry " << k << ": " << r.message->text.toStdString();
        EXPECT_TRUE(r.stored) << "entry " << k;
    }
    const CloseResult c = CloseDimensions(f.wk(), 1, f.state);
    EXPECT_TRUE(c.complete) << (c.message ? c.message->text.toStdString() : "");
    out.layout = f.LayOut(1);
    EXPECT_TRUE(out.layout.laidOut) << (out.layout.refusal ? out.layout.refusal->text.toStdString() : "");
    out.wk = f.wk();
    for (int k = 1; k <= 6; ++k) out.boxes.push_back(DimensionBoxText(f.wk(), 1, k, sys, n));
    return out;
}

} // namespace

TEST(MetricDesign, EveryShapeFromMetresIsTheDesignFromTheEquivalentFeet)
{
    struct Case {
        int16_t shape;
        std::vector<int> feet;
    };
    const Case cases[] = {
        {store::ShapeRect, {60, 40}},
        {store::ShapeRect, {9999, 24}},
        {store::ShapeUpperLeftNotch, {80, 50, 20, 15}},
        {store::ShapeUpperRightNotch, {80, 50, 30, 12}},
        {store::ShapeLowerLeftNotch, {75, 45, 25, 20}},
        {store::ShapeLowerRightNotch, {64, 37, 19, 9}},
        {store::ShapeLeftTriangle, {70, 40}},
        {store::ShapeCore, {90, 70, 30, 20, 25, 22}},
    };
    const units::Notation german{QLatin1Char(','), QLatin1Char('.')};
    const units::Notation english{QLatin1Char('.'), QLatin1Char(',')};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " length " << c.feet[0]);
        std::vector<QString> inFeet, inMetres, inMetresPoint;
        for (int ft : c.feet) {
            inFeet.push_back(QString::number(ft));
            // What a metric drawing says, to the centimetre.
            inMetres.push_back(units::NumberText(ft * 0.3048, 2, german));
            inMetresPoint.push_back(units::NumberText(ft * 0.3048, 2, english));
        }
        const Entered feet = Design(c.shape, inFeet, units::System::Imperial, german);
        ASSERT_GT(feet.layout.plan.speakers, 0);
        for (const auto& [typed, n] : {std::pair{inMetres, german}, std::pair{inMetresPoint, german},
                                       std::pair{inMetresPoint, english}, std::pair{inMetres, english}}) {
            // "18,29" under an English locale is not a group (two digits): the same length.
            const Entered metres = Design(c.shape, typed, units::System::Metric, n);
            EXPECT_TRUE(metres.wk == feet.wk) << "the same counts, spacings, ends, area and dimensions";
            EXPECT_EQ(metres.layout.plan.speakers, feet.layout.plan.speakers);
            EXPECT_TRUE(metres.layout.plan.items == feet.layout.plan.items) << "the same positions";
            for (std::size_t k = 0; k < typed.size(); ++k)
                EXPECT_EQ(metres.boxes[k], units::NumberText(c.feet[k] * 0.3048, 2, n)) << "box " << k + 1;
        }
    }
}

TEST(MetricDesign, TheBoxShowsTheDesignedLengthAndMessagesSpeakMetres)
{
    const units::Notation german{QLatin1Char(','), QLatin1Char('.')};
    Fixture f;
    f.state.DimMethod = store::DimInFeet;
    f.state.MinOpenFeet = 8;
    f.wk().RoomShape[1] = store::ShapeUpperLeftNotch;
    auto entry = [&](int k, const char* text) {
        return CheckLengthEntry(f.wk(), 1, k, QString::fromUtf8(text), f.state, units::System::Metric, german);
    };
    // 12 m is 39.37 ft: the design holds 39 ft, and the box says so.
    EntryResult r = entry(1, "12");
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(f.wk().RoomLeng[1], 39);
    EXPECT_EQ(r.entryBox, QStringLiteral("11,89"));
    // A width above the length switches them, both boxes in metres.
    r = entry(2, "15,5");
    EXPECT_EQ(f.wk().RoomLeng[1], 51);
    EXPECT_EQ(f.wk().RoomWidth[1], 39);
    EXPECT_EQ(r.lengthBox, QStringLiteral("15,54"));
    EXPECT_EQ(r.widthBox, QStringLiteral("11,89"));
    // A notch leaving less than 8 ft: the limits in metres, nothing in feet.
    r = entry(3, "14");
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.message->text, QStringLiteral("There must be at least 2,44 m open area.  The exclusion length must be "
                                              "less than 13,41 m. Please correct."));
    r = entry(3, "4000");
    EXPECT_EQ(r.message->text, QStringLiteral("A dimension cannot be more than 3.047,70 m. Please correct."));
    // Junk: refused with the reason, nothing stored, the stored length kept.
    r = entry(1, "12,5,3");
    EXPECT_TRUE(r.emptyBox);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.message->title, QStringLiteral("Data Error"));
    EXPECT_TRUE(r.message->text.contains(QStringLiteral("is not a length in metres")));
    EXPECT_EQ(f.wk().RoomLeng[1], 51);
    EXPECT_EQ(LengthEntryPrompt(1, store::ShapeRect, units::System::Metric),
              QStringLiteral("Enter the room length in metres"));
}

#include "arrays/metric_scale_rules.h"

TEST(MetricScale, DrawingMillimetresAndRoomMetresBothWays)
{
    const units::Notation german{QLatin1Char(','), QLatin1Char('.')};
    const units::Notation english{QLatin1Char('.'), QLatin1Char(',')};
    EXPECT_EQ(metricscale::RatioNames(), (QStringList{"1:50", "1:100", "1:200"}));
    struct Case {
        const char* typed;
        int ratio;
        const char* toActual;   // German notation
        const char* toDrawing;
    };
    const Case cases[] = {
        {"250", 50, "12,50 m", "5.000,0 mm"},
        {"125,5", 100, "12,55 m", "1.255,0 mm"},
        {"125.5", 100, "12,55 m", "1.255,0 mm"},
        {"12,5", 200, "2,50 m", "62,5 mm"},
        {"0", 50, "0,00 m", "0,0 mm"},
        {"3", 200, "0,60 m", "15,0 mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(metricscale::DrawingToActual(QString::fromUtf8(c.typed), c.ratio, german).text, QString::fromUtf8(c.toActual));
        EXPECT_EQ(metricscale::ActualToDrawing(QString::fromUtf8(c.typed), c.ratio, german).text, QString::fromUtf8(c.toDrawing));
    }
    EXPECT_EQ(metricscale::DrawingToActual("250", 50, english).text, "12.50 m");
    for (const char* junk : {"abc", "-5", "1,2,3", "1e5"}) {
        const metricscale::Conversion c = metricscale::DrawingToActual(QString::fromUtf8(junk), 100, german);
        EXPECT_FALSE(c.ok) << junk;
        EXPECT_EQ(c.message, "Enter a length of 0 or more, for example 12,5.") << junk;
    }
    const metricscale::Conversion big = metricscale::ActualToDrawing("100001", 100, german);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.message, "Enter a length of at most 100.000.");
}
