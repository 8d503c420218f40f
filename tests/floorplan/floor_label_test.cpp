// A zone's label on the floor view stays off its speakers: in the middle of
// a room with room there, else along a wall inside, else outside the room;
// a small room's speakers all stay in sight under the label's text.
#include <gtest/gtest.h>

#include "floor_view_fixture.h"
#include "floorplan/floor_view.h"
#include "platform/recording_drawing.h"

using namespace floorplan;
using namespace floor_test;
using platform::DrawOp;

namespace {

class FloorLabel : public FloorFixture {};

QRectF Box(QPointF at, QSizeF size) { return QRectF(at, size); }

} // namespace

TEST_F(FloorLabel, TheLabelTakesTheFirstPlaceClearOfTheSpeakers)
{
    const QRectF room(100, 100, 200, 100);
    const QSizeF label(60, 10);
    const double gap = 5;
    struct Case {
        const char* what;
        std::vector<QRectF> symbols;
        QPointF expected;
    } cases[] = {
        {"nothing in the middle", {QRectF(110, 110, 4, 4)}, {170, 145}},
        {"a speaker in the middle", {QRectF(195, 145, 10, 10)}, {170, 105}},
        {"speakers in the middle and at the top", {QRectF(195, 145, 10, 10), QRectF(195, 104, 4, 4)}, {170, 185}},
        {"a row through the room's top, middle and bottom",
         {QRectF(195, 102, 10, 10), QRectF(195, 145, 10, 10), QRectF(195, 188, 10, 10)},
         {170, 85}},
        {"speakers everywhere: above the room",
         {QRectF(0, 0, 400, 400)},
         {170, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF at = LabelPlace(room, label, c.symbols, gap);
        EXPECT_EQ(at, c.expected);
    }
    // a label wider than the room goes outside it, never across its walls
    const QPointF wide = LabelPlace(QRectF(100, 100, 40, 40), QSizeF(60, 10), {QRectF(115, 115, 10, 10)}, gap);
    EXPECT_FALSE(QRectF(100, 100, 40, 40).intersects(Box(wide, QSizeF(60, 10))));
}

TEST_F(FloorLabel, ASmallRoomsSpeakersStayInSight)
{
    // a 20 x 10 ft room with two speakers 4 ft apart across its middle: drawn
    // small, a label in the middle would cover them both
    for (store::ProjectRecord* r : {&store::Prj(), &store::Wk()}) {
        plans_test::PutZone(*r, Z, store::ShapeRect, 20, 10, {2, 4, 8, 1, 0, 5}, 2);
        r->ZoneDescriptor[Z] = "COPY ROOM";
    }
    const FloorView v = BuildFloorView(store::Prj(), chosenPlan(), 0, QSizeF(24 * 72, 18 * 72));
    ASSERT_EQ(v.zones.size(), 1u);
    platform::RecordingDrawing d;
    d.SetTwipsSize(24 * 72 * 15, 18 * 72 * 15);
    d.Scale(0, 0, 24 * 72, 18 * 72);  // one unit a plan point
    DrawFloorItems(d, v, FitView(v.pageUnits, QRectF(0, 0, 24 * 72, 18 * 72)), ScreenFloorStyle());
    std::vector<QRectF> speakers;
    QRectF text;
    for (const DrawOp& op : d.Ops()) {
        if (op.kind == DrawOp::Circle) speakers.emplace_back(op.x1 - op.x2, op.y1 - op.x2, 2 * op.x2, 2 * op.x2);
        if (op.kind == DrawOp::Text && op.text == "3 COPY ROOM")
            text = QRectF(op.x1, op.y1, d.TextWidth(op.text), d.TextHeight(op.text));
    }
    ASSERT_EQ(speakers.size(), 2u);
    ASSERT_FALSE(text.isEmpty());
    for (const QRectF& s : speakers) EXPECT_FALSE(text.intersects(s)) << s.x() << "," << s.y();
}
