// Rooms found by a click inside them on a 1:100 PDF sheet: each outline
// within 1 % of the room's area between its walls, doorways closed, labels
// and hatching no walls, a core kept as a hole, the name from the words
// inside; a click on a wall or outside the building finds none; a page's
// rooms listed by their labels.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "planfile/found_room.h"
#include "floorplan/pdf_rooms.h"
#include "planfile/plan_file.h"
#include "planfile/reader/plan_ink.h"
#include "planfile/reader/plan_reader_client.h"
#include "floorplan/room_finder.h"
#include "floorplan/room_sources.h"
#include "floorplan/plan_scale.h"
#include "plan_fixture.h"
#include "room_sheet_fixture.h"
#include "store/session.h"

using namespace floorplan;

namespace {

class PdfRooms : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("sheet.pdf"));
        ASSERT_TRUE(room_sheet::WriteSheet(path));
        QString why;
        plan = PlanFile::Open(path, &why);
        ASSERT_TRUE(plan) << why.toStdString();
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PlanFile> plan;
};

}  // namespace

TEST_F(PdfRooms, AClickInsideEachRoomFindsItsOutlineAndName)
{
    for (const room_sheet::Room& r : room_sheet::Rooms()) {
        SCOPED_TRACE(r.name.toStdString());
        const QPointF click = room_sheet::Sheet(r.click.x(), r.click.y());
        const platform::Outcome<FoundRoom> room = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, click);
        ASSERT_TRUE(room.ok()) << room.Why().toStdString();
        EXPECT_LT(std::abs(room->areaM2 - r.area) / r.area, 0.01) << room->areaM2;
        EXPECT_EQ(room->name, r.name);
        EXPECT_EQ(room->holes.size(), r.name == QLatin1String("OPEN PLAN") ? 1u : 0u);
        EXPECT_NEAR(room->areaM2, OutlineArea(room->corners, room->holes), 1e-9);
    }
    // The office's corners where its walls are: 0.2 m in from the building's
    // corner, which is 15 mm (1.5 m at 1:100) from the sheet's.
    const platform::Outcome<FoundRoom> office =
        FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, room_sheet::Sheet(5, 1));
    ASSERT_TRUE(office.ok());
    EXPECT_EQ(office->corners.size(), 4u);
    for (const QPointF& c : office->corners) {
        const bool left = std::abs(c.x() - 1.7) < 0.03, right = std::abs(c.x() - 7.7) < 0.03;
        const bool top = std::abs(c.y() - 1.7) < 0.03, bottom = std::abs(c.y() - 5.7) < 0.03;
        EXPECT_TRUE((left || right) && (top || bottom)) << c.x() << " " << c.y();
    }
}

TEST_F(PdfRooms, ClicksThatFindNoRoomSayWhy)
{
    struct Case {
        QPointF metres;
        const char* why;
    } cases[] = {
        {{0.1, 2}, "the click is on a wall"},
        {{30, 2}, "no closed room around the click"},
        {{12, 10}, "the click is on a wall"},  // the core
    };
    for (const Case& c : cases) {
        const platform::Outcome<FoundRoom> r =
            FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, room_sheet::Sheet(c.metres.x(), c.metres.y()));
        ASSERT_FALSE(r.ok()) << c.why;
        EXPECT_TRUE(r.Why().startsWith(QLatin1String(c.why))) << r.Why().toStdString();
    }
    EXPECT_EQ(FindPdfRoom(*plan, 3, room_sheet::MetresPerPoint, QPointF(10, 10)).Why(),
              QStringLiteral("the plan has no page 4"));
    EXPECT_EQ(FindPdfRoom(*plan, 0, 0, QPointF(10, 10)).Why(), QStringLiteral("the plan's scale is not set"));
}

TEST_F(PdfRooms, ADoorwayWiderThanTheGapJoinsTheRoomsItOpens)
{
    // With doorways closed only up to half a metre, the office runs into the
    // corridor and every room opening on it.
    const platform::Outcome<FoundRoom> r =
        FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, room_sheet::Sheet(5, 1), 0.5);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_GT(r->areaM2, 300);
}

TEST_F(PdfRooms, APagesRoomsAreListedByTheirLabels)
{
    const platform::Outcome<RoomsRead> r = ListPdfRooms(*plan, 0, room_sheet::MetresPerPoint);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    const std::vector<room_sheet::Room> want = room_sheet::Rooms();
    ASSERT_EQ(r->rooms.size(), want.size());  // the title outside the building is no room
    for (const room_sheet::Room& w : want) {
        SCOPED_TRACE(w.name.toStdString());
        const auto it = std::find_if(r->rooms.begin(), r->rooms.end(), [&](const FoundRoom& f) { return f.name == w.name; });
        ASSERT_NE(it, r->rooms.end());
        EXPECT_LT(std::abs(it->areaM2 - w.area) / w.area, 0.01) << it->areaM2;
    }
    // The same through the file's kind and a typed sheet scale.
    RoomSourceOptions o;
    o.sheetFeetPerInch = *ParseSheetScale(QStringLiteral("1:100"));
    const platform::Outcome<RoomsRead> listed = ReadRoomSource(path, o);
    ASSERT_TRUE(listed.ok()) << listed.Why().toStdString();
    EXPECT_EQ(listed->rooms.size(), want.size());
    o.sheetFeetPerInch = 0;
    EXPECT_TRUE(ReadRoomSource(path, o).Why().startsWith(QLatin1String("the plan's scale is needed")));
}

TEST(RoomFinder, RingsAreSimplifiedToWithinThePixel)
{
    // A staircase of one-pixel steps along a slope stays one straight edge;
    // a real corner stays.
    std::vector<QPointF> ring;
    for (int i = 0; i < 50; ++i) {
        ring.push_back(QPointF(i, i / 3));
    }
    ring.push_back(QPointF(50, 60));
    ring.push_back(QPointF(0, 60));
    const std::vector<QPointF> s = SimplifyRing(ring, 1.0);
    EXPECT_LE(s.size(), 5u);
    EXPECT_GE(s.size(), 3u);
    EXPECT_LT(std::abs(RingArea(s) - RingArea(ring)) / RingArea(ring), 0.02);
}

TEST(RoomFinder, TwoRoomsMeetingAtACornerStayApart)
{
    // Two 40 px squares of paper touching at one corner, walls all round.
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x) img.setPixel(x, y, qRgb(255, 255, 255));
    for (int y = 50; y < 90; ++y)
        for (int x = 50; x < 90; ++x) img.setPixel(x, y, qRgb(255, 255, 255));
    const RoomRaster raster(img, {}, 10, 0);
    const std::optional<RasterRoom> r = raster.RoomAt(QPoint(20, 20));
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->areaM2, 16, 1e-9);  // 40 x 40 px at 10 px a metre
    EXPECT_EQ(r->corners.size(), 4u);
}

// Clicks in a row on the same page use the part drawn for the first: the
// same room again; a door gap changed is drawn afresh (the office open to
// the corridor), and the office back at the gap before.
TEST_F(PdfRooms, ClicksInARowReuseThePartDrawnButNotAcrossDoorGaps)
{
    store::ResetSession();
    const QPointF office = room_sheet::Sheet(5, 1), meeting = room_sheet::Sheet(8, 1);
    const platform::Outcome<FoundRoom> first = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, office);
    const platform::Outcome<FoundRoom> next = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, meeting);
    const platform::Outcome<FoundRoom> again = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, office);
    ASSERT_TRUE(first.ok() && next.ok() && again.ok());
    EXPECT_EQ(first->corners, again->corners);
    EXPECT_EQ(first->name, again->name);
    EXPECT_EQ(next->name, "MEETING");
    const platform::Outcome<FoundRoom> open = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, office, 0.0);
    ASSERT_TRUE(open.ok()) << open.Why().toStdString();
    EXPECT_GT(open->areaM2, 24 + 51);
    const platform::Outcome<FoundRoom> closed = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint, office);
    ASSERT_TRUE(closed.ok());
    EXPECT_EQ(closed->corners, first->corners);
    // the same drawing at another scale is another raster
    const platform::Outcome<FoundRoom> half = FindPdfRoom(*plan, 0, room_sheet::MetresPerPoint / 2, office);
    ASSERT_TRUE(half.ok()) << half.Why().toStdString();
    EXPECT_NEAR(half->areaM2, first->areaM2 / 4, first->areaM2 * 0.01);
    store::ResetSession();
}

// A page made ready before the first click (drawn whole in bands, its words
// read, its walls prepared) and kept answers each room's click as a click
// drawing round itself does; it is kept for its scale and door gap only.
TEST_F(PdfRooms, APageMadeReadyAnswersEachClickAsAClickDrawingRoundItself)
{
    const double mpu = room_sheet::MetresPerPoint;
    store::ResetSession();
    std::vector<FoundRoom> round;
    for (const room_sheet::Room& r : room_sheet::Rooms()) {
        const platform::Outcome<FoundRoom> room = FindPdfRoom(*plan, 0, mpu, room_sheet::Sheet(r.click.x(), r.click.y()));
        ASSERT_TRUE(room.ok()) << room.Why().toStdString();
        round.push_back(*room);
    }
    store::ResetSession();
    EXPECT_FALSE(RoomsAreReady(*plan, 0, mpu));
    const auto ready = MakeRoomsReady(*plan, 0, mpu);
    ASSERT_TRUE(ready.ok()) << ready.Why().toStdString();
    EXPECT_FALSE(RoomsAreReady(*plan, 0, mpu));  // made, not kept yet
    KeepRoomsReady(*plan, *ready);
    EXPECT_TRUE(RoomsAreReady(*plan, 0, mpu));
    EXPECT_FALSE(RoomsAreReady(*plan, 0, mpu, 0.5));   // another door gap
    EXPECT_FALSE(RoomsAreReady(*plan, 0, mpu * 2));    // another scale
    EXPECT_FALSE(RoomsAreReady(*plan, 1, mpu));        // no such page
    // (the sheet at 2 pixels a point is 4 million pixels: drawn in two bands)
    EXPECT_GT(double(plan->PixelSize(0, RoomZoom(mpu)).width()) * plan->PixelSize(0, RoomZoom(mpu)).height(),
              RoomBandPixels);
    const std::vector<room_sheet::Room> rooms = room_sheet::Rooms();
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        SCOPED_TRACE(rooms[k].name.toStdString());
        const platform::Outcome<FoundRoom> room =
            FindPdfRoom(*plan, 0, mpu, room_sheet::Sheet(rooms[k].click.x(), rooms[k].click.y()));
        ASSERT_TRUE(room.ok()) << room.Why().toStdString();
        EXPECT_EQ(room->name, round[k].name);
        EXPECT_EQ(room->holes.size(), round[k].holes.size());
        EXPECT_NEAR(room->areaM2, round[k].areaM2, round[k].areaM2 * 0.002);
        EXPECT_LT(std::abs(room->areaM2 - rooms[k].area) / rooms[k].area, 0.01) << room->areaM2;
    }
    // refused as a click is
    EXPECT_FALSE(MakeRoomsReady(*plan, 0, 0).ok());
    EXPECT_FALSE(MakeRoomsReady(*plan, 3, mpu).ok());
    store::ResetSession();
}

// Made ready off the thread: kept when it lands; not when its asker went.
TEST_F(PdfRooms, APageIsMadeReadyLaterAndKeptWhileItsAskerLives)
{
    const double mpu = room_sheet::MetresPerPoint;
    const std::shared_ptr<const PlanFile> shared = PlanFile::Open(path, nullptr);
    ASSERT_TRUE(shared);
    store::ResetSession();
    auto gone = std::make_shared<int>();
    bool toldGone = false;
    MakeRoomsReadyLater(shared, 0, mpu, DefaultDoorGapM, gone, [&](const QString&) { toldGone = true; });
    gone.reset();
    auto alive = std::make_shared<int>();
    QString why = QStringLiteral("not told");
    MakeRoomsReadyLater(shared, 0, mpu, 0.5, alive, [&](const QString& w) { why = w; });
    ASSERT_TRUE(plan_test::WaitFor([&] { return why != QLatin1String("not told"); }, 30000));
    EXPECT_EQ(why, QString());
    EXPECT_TRUE(RoomsAreReady(*shared, 0, mpu, 0.5));
    // the first one may still land: it is not kept nor told
    plan_test::WaitFor([] { return false; }, 300);
    EXPECT_FALSE(toldGone);
    EXPECT_FALSE(RoomsAreReady(*shared, 0, mpu, DefaultDoorGapM));
    store::ResetSession();
}

// The page's words read ahead off the thread: a click made while they are
// read finds its room with its name, and they are kept when they land; not
// when their asker went; nothing is read for a page the plan lacks.
TEST_F(PdfRooms, ThePagesWordsAreReadAheadAndKeptWhileTheirAskerLives)
{
    const double mpu = room_sheet::MetresPerPoint;
    const std::shared_ptr<const PlanFile> shared = PlanFile::Open(path, nullptr);
    ASSERT_TRUE(shared);
    store::ResetSession();
    auto alive = std::make_shared<int>();
    ReadWordsLater(shared, 0, alive);
    const room_sheet::Room r = room_sheet::Rooms().front();
    const platform::Outcome<FoundRoom> room = FindPdfRoom(*shared, 0, mpu, room_sheet::Sheet(r.click.x(), r.click.y()));
    ASSERT_TRUE(room.ok()) << room.Why().toStdString();
    EXPECT_EQ(room->name, r.name);
    EXPECT_TRUE(WordsAreKept(*shared, 0));  // (by the click, or landed first)
    plan_test::WaitFor([] { return false; }, 300);  // the reading landed: nothing changes
    EXPECT_TRUE(WordsAreKept(*shared, 0));

    store::ResetSession();
    ReadWordsLater(shared, 0, alive);
    ASSERT_TRUE(plan_test::WaitFor([&] { return WordsAreKept(*shared, 0); }, 30000));

    store::ResetSession();
    auto gone = std::make_shared<int>();
    ReadWordsLater(shared, 0, gone);
    gone.reset();
    ReadWordsLater(shared, 7, alive);
    plan_test::WaitFor([] { return false; }, 500);
    EXPECT_FALSE(WordsAreKept(*shared, 0));
    EXPECT_FALSE(WordsAreKept(*shared, 7));
    // a click after a reading whose asker went reads the words itself
    const platform::Outcome<FoundRoom> again = FindPdfRoom(*shared, 0, mpu, room_sheet::Sheet(r.click.x(), r.click.y()));
    ASSERT_TRUE(again.ok()) << again.Why().toStdString();
    EXPECT_EQ(again->name, r.name);
    store::ResetSession();
}

// A click's drawing comes back from the plan reader as its ink alone: it
// must be the ink read from the picture Render gives, pixel for pixel, for
// a part of any width (rows packed in whole bytes), at the page's edges, a
// single row, and a part reaching past the page (drawn and read here).
TEST_F(PdfRooms, TheReadersInkIsThePicturesInkPixelForPixel)
{
    const double zoom = RoomZoom(room_sheet::MetresPerPoint);
    const QSize page = plan->PixelSize(0, zoom);
    const room_sheet::Room r = room_sheet::Rooms().front();
    const QPoint at = (room_sheet::Sheet(r.click.x(), r.click.y()) * zoom).toPoint();
    // (the sheet's first wall left of the click: ink in a part narrower than a byte)
    int wall = at.x();
    while (wall > 0 && qGray(plan->Render(0, zoom, QRect(wall, at.y(), 1, 1)).pixel(0, 0)) >= 128) --wall;
    struct Part {
        QRect region;
        bool inked;  // walls or text in it
    };
    const Part parts[] = {
        {QRect(at - QPoint(414, 414), QSize(829, 831)), true},            // a click's window, odd sizes
        {QRect(0, at.y(), page.width(), 1), true},                        // one row across the page
        {QRect(wall - 3, at.y() - 2, 7, 5), true},                        // narrower than a byte
        {QRect(page.width() - 13, page.height() - 300, 13, 300), false},  // the bottom right corner
        {QRect(page.width() - 100, page.height() - 50, 200, 120), false}, // past the page's corner
    };
    for (const auto& [part, inked] : parts) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString());
        QString why;
        const QImage img = plan->Render(0, zoom, part, &why);
        ASSERT_FALSE(img.isNull()) << why.toStdString();
        std::vector<std::uint8_t> fromPicture{9}, fromReader{9};  // appended after what is there
        RoomRaster::InkOf(img, fromPicture);
        ASSERT_TRUE(plan->RenderInk(0, zoom, part, fromReader, &why, Lane::Click)) << why.toStdString();
        ASSERT_EQ(fromReader.size(), std::size_t(part.width()) * part.height() + 1);
        EXPECT_EQ(fromReader, fromPicture);
        if (inked) EXPECT_GT(std::count(fromReader.begin() + 1, fromReader.end(), 1), 0);
    }
    // refused as Render refuses: nothing appended, the reason given
    std::vector<std::uint8_t> none;
    QString why;
    EXPECT_FALSE(plan->RenderInk(0, zoom, QRect(page.width() + 10, 0, 20, 20), none, &why, Lane::Click));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(plan->RenderInk(3, zoom, QRect(0, 0, 20, 20), none, &why, Lane::Click));
    EXPECT_TRUE(none.empty());
}

// The ink of a pixel: darker than mid-grey over white paper, premultiplied
// or not; and ink packed a bit a pixel comes back as it went, a wrong count
// of bytes refused.
TEST(PlanInk, PixelsArePackedAndUnpackedAsTheyWere)
{
    struct Case {
        QRgb pixel;
        QImage::Format format;
        bool ink;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), QImage::Format_RGB32, true},
        {qRgb(127, 127, 127), QImage::Format_RGB32, true},
        {qRgb(128, 128, 128), QImage::Format_RGB32, false},
        {qRgba(0, 0, 0, 255), QImage::Format_ARGB32, true},
        {qRgba(0, 0, 0, 100), QImage::Format_ARGB32, false},    // faint black over white paper
        {qRgba(0, 0, 0, 200), QImage::Format_ARGB32, true},
        {qRgba(0, 0, 0, 200), QImage::Format_ARGB32_Premultiplied, true},
        {qRgba(0, 0, 0, 0), QImage::Format_ARGB32_Premultiplied, false},  // nothing drawn: paper
        {qRgba(255, 0, 0, 255), QImage::Format_ARGB32, true},   // red is darker than mid-grey
        {qRgba(0, 255, 0, 255), QImage::Format_ARGB32, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInk(c.pixel, c.format), c.ink) << std::hex << c.pixel << " " << c.format;

    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(8, 2), QSize(17, 5)}) {
        QImage img(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) img.setPixel(x, y, cases[(x * 3 + y) % std::size(cases)].pixel);
        std::vector<std::uint8_t> bytes, back;
        AppendInk(img, bytes);
        const QByteArray packed = PackInk(img);
        ASSERT_EQ(packed.size(), PackedInkRow(size.width()) * size.height());
        ASSERT_TRUE(UnpackInk(packed, 0, size.width(), size.height(), back));
        EXPECT_EQ(back, bytes);
        // a byte short or over, or another size: nothing appended
        std::vector<std::uint8_t> none;
        EXPECT_FALSE(UnpackInk(packed.chopped(1), 0, size.width(), size.height(), none));
        EXPECT_FALSE(UnpackInk(packed + 'x', 0, size.width(), size.height(), none));
        EXPECT_FALSE(UnpackInk(packed, 0, size.width(), size.height() + 1, none));
        EXPECT_FALSE(UnpackInk(packed, 0, 0, size.height(), none));
        EXPECT_TRUE(none.empty());
    }
}
