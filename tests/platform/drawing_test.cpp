// The drawing surface: the user scale, the recording surface, the picture
// box's kept image, its pixels and its mouse events in user units, and the
// same figure drawn on the picture box and on the recording printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>
#include <cmath>
#include <limits>

#include "platform/ui/controls.h"
#include "platform/drawing.h"
#include "platform/ui/picture_box.h"
#include "platform/recording_drawing.h"
#include "platform/recording_printer.h"
#include "platform/ui/user_input.h"

using namespace platform;

namespace {

const QColor Blue(80, 80, 255);
const QColor Grey(220, 220, 220);
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

// A small room plan in feet: a grey notch with a blue outline, a square and a
// round speaker symbol in black, a blue wiring line between them.
void DrawFigure(Drawing& d)
{
    d.FilledBox(30, 0, 40, 10, Grey);
    d.Box(30, 0, 40, 10, Blue);
    d.SetFillStyle(FillStyle::Solid);
    d.SetFillColor(Black);
    d.FilledBox(4, 4, 6, 6, Black);
    d.Circle(15, 5, 1, Black);
    d.SetFillStyle(FillStyle::Transparent);
    d.Line(5, 15, 15, 15, Blue);
}

const QString FigureTranscript =
    "scale 0,0 40,30\n"
    "filledbox 30,0 40,10 width 1 solid colour #dcdcdc\n"
    "box 30,0 40,10 width 1 solid colour #5050ff\n"
    "filledbox 4,4 6,6 width 1 solid\n"
    "circle 15,5 r 1 width 1 solid fill #000000\n"
    "line 5,15 15,15 width 1 solid colour #5050ff\n";

// A 400 x 300 pixel picture box (10 pixels a foot with the room's scale).
struct Picture {
    QWidget window;
    PictureBox* pic;
    Picture(int w = 400, int h = 300)
    {
        window.resize(w + 20, h + 20);
        pic = new PictureBox(&window);
        PlaceTw(pic, 0, 0, w * TwipsPerPixel, h * TwipsPerPixel);
    }
};

bool IsBlack(const QImage& img, int x, int y) { return img.pixelColor(x, y) == Black; }

} // namespace

// ---- The user scale -------------------------------------------------------------

TEST(DrawingScale, MapsUserUnitsToTheSurface)
{
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool uniform;
        // Expected extents and the twips of two points.
        double left, top, width, height;
        double ux, uy, tx, ty;
    };
    // Surface 3000 x 1500 twips.
    const Case cases[] = {
        {"as given", 0, 0, 40, 20, false, 0, 0, 40, 20, 10, 10, 750, 750},
        {"as given, unequal units", 0, 0, 10000, 11500, false, 0, 0, 10000, 11500, 10000, 11500, 3000, 1500},
        {"offset origin", 10, 5, 50, 25, false, 10, 5, 40, 20, 30, 15, 1500, 750},
        {"flipped y", 0, 20, 40, 0, false, 0, 20, 40, -20, 40, 0, 3000, 1500},
        {"uniform, room wider than the surface", 0, 0, 60, 20, true, 0, 0, 60, 30, 60, 20, 3000, 1000},
        {"uniform, room higher than the surface", 0, 0, 40, 40, true, 0, 0, 80, 40, 40, 40, 1500, 1500},
        {"uniform, flipped y", 0, 40, 40, 0, true, 0, 40, 80, -40, 40, 0, 1500, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDrawing d;
        d.SetTwipsSize(3000, 1500);
        if (c.uniform)
            d.ScaleUniform(c.x1, c.y1, c.x2, c.y2);
        else
            d.Scale(c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(d.ScaleLeft(), c.left);
        EXPECT_DOUBLE_EQ(d.ScaleTop(), c.top);
        EXPECT_DOUBLE_EQ(d.ScaleWidth(), c.width);
        EXPECT_DOUBLE_EQ(d.ScaleHeight(), c.height);
        EXPECT_DOUBLE_EQ(d.TwipsX(c.ux), c.tx);
        EXPECT_DOUBLE_EQ(d.TwipsY(c.uy), c.ty);
        EXPECT_DOUBLE_EQ(d.UserX(c.tx), c.ux);
        EXPECT_DOUBLE_EQ(d.UserY(c.ty), c.uy);
        if (c.uniform) {
            EXPECT_DOUBLE_EQ(std::abs(d.TwipsPerUnitX()), std::abs(d.TwipsPerUnitY()));
        }
    }
}

TEST(DrawingScale, DefaultIsTwipsAndTheIdentity)
{
    RecordingDrawing d;
    d.SetTwipsSize(5200, 3900);
    EXPECT_FALSE(d.HasUserScale());
    EXPECT_EQ(d.ScaleWidth(), 5200);
    EXPECT_EQ(d.ScaleHeight(), 3900);
    for (double v : {0.1, 1234.5678, -7.3, 1e9}) {
        EXPECT_EQ(d.TwipsX(v), v);
        EXPECT_EQ(d.UserY(v), v);
    }
    d.Scale(0, 0, 10, 10);
    d.ScaleTwips();
    EXPECT_FALSE(d.HasUserScale());
    EXPECT_EQ(d.ScaleWidth(), 5200);
    EXPECT_EQ(d.Transcript(), "scale 0,0 10,10\nscale twips\n");
}

TEST(DrawingScale, OneItemChangesFromTheDefaultScale)
{
    RecordingDrawing d;
    d.SetTwipsSize(2000, 4000);
    d.SetScaleWidth(10);  // the rack: 10 units across, twips down until set
    EXPECT_DOUBLE_EQ(d.ScaleHeight(), 4000);
    d.SetScaleHeight(20);
    EXPECT_DOUBLE_EQ(d.TwipsX(5), 1000);
    EXPECT_DOUBLE_EQ(d.TwipsY(20), 4000);
    d.SetScaleTop(-2);
    EXPECT_DOUBLE_EQ(d.TwipsY(-2), 0);
}

TEST(DrawingScale, AnEmptyOrInvalidRectangleIsRefusedAndTheScaleStays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x1, y1, x2, y2;
    };
    const Case bad[] = {{0, 0, 0, 10}, {0, 5, 10, 5}, {nan, 0, 10, 10}, {0, 0, inf, 10}, {0, 0, 10, -inf}};
    for (bool uniform : {false, true}) {
        for (const Case& c : bad) {
            RecordingDrawing d;
            d.Scale(0, 0, 40, 30);
            try {
                if (uniform)
                    d.ScaleUniform(c.x1, c.y1, c.x2, c.y2);
                else
                    d.Scale(c.x1, c.y1, c.x2, c.y2);
                ADD_FAILURE() << "accepted " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            } catch (const DrawingError& e) {
                EXPECT_EQ(e.description(), "Invalid property value");
            }
            EXPECT_DOUBLE_EQ(d.ScaleWidth(), 40);
            EXPECT_DOUBLE_EQ(d.ScaleHeight(), 30);
        }
    }
    RecordingDrawing d;
    EXPECT_THROW(d.SetScaleWidth(0), DrawingError);
    EXPECT_FALSE(d.HasUserScale());
}

TEST(DrawingScale, TextSizeAndPrintMoveInUserUnits)
{
    RecordingDrawing d;  // 10-point text: 100 twips a character, 230 a line
    d.SetTwipsSize(4000, 4000);
    d.Scale(100, 0, 200, 100);  // 40 twips a unit
    d.SetFontSize(10);
    EXPECT_DOUBLE_EQ(d.TextWidth("ab"), 5);
    EXPECT_DOUBLE_EQ(d.TextHeight("ab"), 5.75);
    d.PrintAt(150, 10, "ab", false);
    EXPECT_DOUBLE_EQ(d.CurrentX(), 155);
    EXPECT_DOUBLE_EQ(d.CurrentY(), 10);
    d.Print("c");
    EXPECT_DOUBLE_EQ(d.CurrentX(), 100);  // the left edge
    EXPECT_DOUBLE_EQ(d.CurrentY(), 15.75);
    EXPECT_EQ(d.Ops()[1].ToString(), "text 150,10 \"Times New Roman\" 10 \"ab\"");
    EXPECT_EQ(d.Ops()[2].ToString(), "text 155,10 \"Times New Roman\" 10 \"c\"");
}

// ---- One figure on every surface ----------------------------------------------

TEST(DrawingFigure, RecordedTheSameOnTheRecordingSurfaceAndThePrinter)
{
    RecordingDrawing rec;
    rec.Scale(0, 0, 40, 30);
    DrawFigure(rec);
    EXPECT_EQ(rec.Transcript(), FigureTranscript);

    RecordingPrinter prn;
    prn.Scale(0, 0, 40, 30);
    DrawFigure(prn);
    EXPECT_EQ(prn.Transcript(), FigureTranscript);
    // A change of scale is no drawing: it alone ends no page and is no
    // operation a fault can hit.
    RecordingPrinter empty;
    empty.Scale(0, 0, 1, 1);
    empty.EndDoc();
    EXPECT_TRUE(empty.Pages().empty());
    EXPECT_EQ(empty.OperationCount(), 0);
}

TEST(DrawingFigure, PictureBoxHasBlackPixelsExactlyOnTheSymbols)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    DrawFigure(*p.pic);
    const QImage& img = p.pic->Image();
    ASSERT_EQ(img.size(), QSize(400, 300));

    // Square symbol: 4..6 ft = pixels 40..60; circle: centre (150, 50), 10 pixels.
    auto onSquare = [](int x, int y) { return x >= 40 && x <= 60 && y >= 40 && y <= 60; };
    auto onCircle = [](int x, int y) { return std::hypot(x + 0.5 - 150, y + 0.5 - 50) <= 11.5; };
    int squareBlack = 0, circleBlack = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (!IsBlack(img, x, y)) continue;
            if (onSquare(x, y)) ++squareBlack;
            else if (onCircle(x, y)) ++circleBlack;
            else ADD_FAILURE() << "black pixel off the symbols at " << x << "," << y;
        }
    }
    EXPECT_GE(squareBlack, 20 * 20);   // the whole square is black
    EXPECT_GE(circleBlack, 280);       // about pi x 10 x 10
    for (QPoint in : {QPoint(41, 41), QPoint(50, 50), QPoint(59, 59), QPoint(150, 50), QPoint(143, 50), QPoint(150, 57)})
        EXPECT_TRUE(IsBlack(img, in.x(), in.y())) << in.x() << "," << in.y();
    // The rest keeps its colours: the notch grey inside, blue outline and wiring, white floor.
    EXPECT_EQ(img.pixelColor(350, 50), Grey);
    EXPECT_EQ(img.pixelColor(300, 50), Blue);
    EXPECT_EQ(img.pixelColor(100, 150), Blue);
    EXPECT_EQ(img.pixelColor(100, 100), White);
    EXPECT_EQ(img.pixelColor(200, 200), White);
}

TEST(DrawingFigure, PictureBoxDrawsWithoutSmoothing)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    p.pic->SetDrawWidth(2);
    p.pic->Line(1, 1, 37, 23, Black);  // a slanted line
    p.pic->SetDrawWidth(1);
    p.pic->Circle(20, 20, 7.3);
    p.pic->SetFontSize(10);
    p.pic->PrintAt(2, 25, "Speaker 12");
    const QImage& img = p.pic->Image();
    int black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            ASSERT_TRUE(c == Black || c == White) << "mixed pixel at " << x << "," << y;
            black += c == Black;
        }
    EXPECT_GT(black, 300);
}

TEST(DrawingFigure, PictureBoxLineStylesAndTextBox)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    auto blackAlong = [&](int row) {
        int n = 0;
        for (int x = 50; x < 350; ++x) n += IsBlack(p.pic->Image(), x, row);
        return n;
    };
    p.pic->Line(5, 5, 35, 5);
    p.pic->SetDrawStyle(DrawStyle::Dot);
    p.pic->Line(5, 10, 35, 10);
    p.pic->SetDrawWidth(2);  // broken lines are one pixel wide; wider ones solid
    p.pic->Line(5, 15, 35, 15);
    p.pic->SetDrawWidth(1);
    p.pic->SetDrawStyle(DrawStyle::Solid);
    EXPECT_EQ(blackAlong(50), 300);
    EXPECT_GT(blackAlong(100), 50);
    EXPECT_LT(blackAlong(100), 250);
    EXPECT_EQ(blackAlong(150), 300);

    // Text lies within its width and height from its top left corner.
    p.pic->SetFontSize(10);
    p.pic->PrintAt(10, 20, "Click to delete");
    const QPoint tl = p.pic->PixelAt(10, 20);
    const QPoint br = p.pic->PixelAt(10 + p.pic->TextWidth("Click to delete"), 20 + p.pic->TextHeight("C"));
    EXPECT_DOUBLE_EQ(p.pic->CurrentY(), 20 + p.pic->TextHeight("C"));
    int inside = 0;
    for (int y = 170; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            if (!IsBlack(p.pic->Image(), x, y)) continue;
            EXPECT_TRUE(x >= tl.x() && x <= br.x() && y >= tl.y() && y <= br.y()) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 40);
}

TEST(DrawingFigure, PictureBoxTakesCoordinatesFarOutside)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    p.pic->Line(-1e300, 15, 1e300, 15);     // shows as the line across the box
    p.pic->FilledBox(-1e20, -1e20, 5, 5);   // its visible corner
    p.pic->Line(nan, 1, 2, 2);              // nothing
    p.pic->Circle(20, 20, 1e30);            // too large to draw: nothing
    p.pic->PrintAt(1e200, 1e200, "far");    // nothing
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    p.pic->PaintPicture(red, -1e300, 0, 1e301, 1);  // the strip of the top foot
    const QImage& img = p.pic->Image();
    EXPECT_TRUE(IsBlack(img, 0, 150)) << img.pixelColor(0, 150).name().toStdString();
    EXPECT_TRUE(IsBlack(img, 399, 150)) << img.pixelColor(399, 150).name().toStdString();
    EXPECT_TRUE(IsBlack(img, 0, 20));
    EXPECT_EQ(img.pixelColor(200, 5), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(200, 12), White);
    EXPECT_TRUE(IsBlack(img, 49, 49));
    EXPECT_FALSE(IsBlack(img, 60, 60));
    EXPECT_EQ(img.pixelColor(200, 250), White);
}

// ---- Point, Cls and the kept drawing --------------------------------------------

TEST(PictureBox, PointReadsThePixelUnderAPointInUserUnits)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    p.pic->FilledBox(4, 4, 6, 6, Black);
    EXPECT_EQ(p.pic->Point(5, 5), Black);
    EXPECT_EQ(p.pic->Point(4.05, 4.05), Black);
    EXPECT_EQ(p.pic->Point(3.85, 5), White);  // pixel 38
    EXPECT_EQ(p.pic->Point(0, 0), White);
    EXPECT_EQ(p.pic->Point(39.95, 29.95), White);
    for (auto [x, y] : {std::pair{-0.01, 5.0}, {5.0, -0.01}, {40.0, 5.0}, {5.0, 30.0}, {1e300, 1.0},
                        {std::numeric_limits<double>::quiet_NaN(), 1.0}})
        EXPECT_EQ(p.pic->Point(x, y), std::nullopt) << x << "," << y;
}

TEST(PictureBox, EveryPixelCornerMapsBackToItsPixel)
{
    // Scales whose units are no whole number of pixels: a point computed back
    // from a pixel must read that pixel, not its neighbour.
    struct Case {
        int w, h;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {{347, 211, 0, 0, 37, 22.5}, {401, 299, 3.7, 1.1, 0.3, 29.9}, {300, 300, 0, 0, 10000, 11500}};
    for (const Case& c : cases) {
        Picture p(c.w, c.h);
        p.pic->Scale(c.x1, c.y1, c.x2, c.y2);
        for (int col = 0; col < c.w; ++col)
            ASSERT_EQ(p.pic->PixelAt(p.pic->UserXOfPixel(col), c.y1).x(), col) << c.w << " col " << col;
        for (int row = 0; row < c.h; ++row)
            ASSERT_EQ(p.pic->PixelAt(c.x1, p.pic->UserYOfPixel(row)).y(), row) << c.h << " row " << row;
    }
}

TEST(PictureBox, ClsClearsToTheBackgroundAndHomesThePosition)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    DrawFigure(*p.pic);
    p.pic->SetBackColor(QColor(255, 255, 200));
    p.pic->Cls();
    EXPECT_DOUBLE_EQ(p.pic->CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.pic->CurrentY(), 0);
    const QImage& img = p.pic->Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixelColor(x, y), QColor(255, 255, 200));
    // The scale and the pens stay.
    EXPECT_DOUBLE_EQ(p.pic->ScaleWidth(), 40);

    RecordingDrawing rec;
    rec.Line(0, 0, 10, 10);
    rec.Cls();
    EXPECT_EQ(rec.Transcript(), "line 0,0 10,10 width 1 solid\ncls\n");
}

TEST(PictureBox, ThePrinterCannotClearItsPage)
{
    RecordingPrinter prn;
    prn.Line(0, 0, 100, 100);
    EXPECT_THROW(prn.Cls(), PrinterError);
    EXPECT_EQ(prn.Transcript(), "line 0,0 100,100 width 1 solid\n");
}

TEST(PictureBox, DrawingIsKeptAcrossRepaintHideAndResize)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);
    DrawFigure(*p.pic);
    const QImage before = p.pic->Image().copy();
    p.window.show();
    user::ProcessEvents();
    // What the screen shows is the kept image.
    EXPECT_EQ(p.pic->grab().toImage().convertToFormat(before.format()), before);
    p.window.hide();
    p.window.show();
    p.pic->repaint();
    user::ProcessEvents();
    EXPECT_EQ(p.pic->Image(), before);

    // Grown: the drawing stays at its pixels, the new part is background, the
    // scale stays (units stretch).
    p.pic->resize(500, 360);
    user::ProcessEvents();
    const QImage& grown = p.pic->Image();
    ASSERT_EQ(grown.size(), QSize(500, 360));
    EXPECT_EQ(grown.copy(0, 0, 400, 300), before);
    EXPECT_EQ(grown.pixelColor(450, 330), White);
    EXPECT_DOUBLE_EQ(p.pic->ScaleWidth(), 40);
    EXPECT_EQ(p.pic->Point(5, 5), White);  // 12.5 pixels a foot now: pixel 62, off the square
    p.pic->Scale(0, 0, 50, 36);            // 10 pixels a foot again
    EXPECT_EQ(p.pic->Point(5, 5), Black);
}

namespace {
// The rectangles of the paint events a widget gets.
struct PaintSpy : QObject {
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};
} // namespace

// Drawing kept to a rectangle of pixels changes only those and repaints only
// that part of the box; a picture is put one pixel to a pixel, within the
// box and the clip.
TEST(PictureBox, ClippedDrawingChangesAndRepaintsOnlyItsRectangle)
{
    Picture p;
    p.pic->Scale(0, 0, 40, 30);  // 10 pixels a unit
    p.window.show();
    user::ProcessEvents();
    PaintSpy spy;
    p.pic->installEventFilter(&spy);
    const QRect clip(100, 50, 60, 40);
    p.pic->ClipPixels(clip);
    p.pic->FilledBox(0, 0, 40, 30, Black);
    p.pic->Line(0, 0, 40, 30, Blue);
    user::ProcessEvents();
    const QImage& img = p.pic->Image();
    int black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (!clip.contains(x, y)) {
                ASSERT_EQ(c, White) << x << "," << y;
            } else {
                black += c == Black;
            }
        }
    EXPECT_GT(black, clip.width() * clip.height() * 9 / 10);
    ASSERT_FALSE(spy.rects.empty());
    // (paint events are in the box's own coordinates, the clip in display pixels)
    const double ratio = p.pic->Ratio();
    const QRect onScreen =
        QRectF(clip.x() / ratio, clip.y() / ratio, clip.width() / ratio, clip.height() / ratio).toAlignedRect();
    for (const QRect& r : spy.rects)
        EXPECT_TRUE(onScreen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();

    // A picture past the box's corner: the part inside, exact.
    QImage blue(100, 100, QImage::Format_ARGB32);
    blue.fill(Blue);
    p.pic->ClipPixels(QRect());
    const QPoint corner(p.pic->Image().width() - 50, p.pic->Image().height() - 50);
    p.pic->PutPixels(blue, corner);
    EXPECT_EQ(p.pic->Image().pixelColor(corner), Blue);
    EXPECT_EQ(p.pic->Image().pixelColor(corner + QPoint(49, 49)), Blue);
    EXPECT_EQ(p.pic->Image().pixelColor(corner + QPoint(-1, 49)), White);
    // within a clip: only its part
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    p.pic->ClipPixels(QRect(0, 0, 30, 30));
    p.pic->PutPixels(green, QPoint(10, 10));
    p.pic->ClipPixels(QRect());
    EXPECT_EQ(p.pic->Image().pixelColor(29, 29), QColor(Qt::green));
    EXPECT_EQ(p.pic->Image().pixelColor(30, 30), White);
    EXPECT_EQ(p.pic->Image().pixelColor(9, 9), White);
    p.pic->PutPixels(blue.copy(0, 0, 30, 30), QPoint(-20, -20));  // off the top left: its corner only
    EXPECT_EQ(p.pic->Image().pixelColor(9, 9), Blue);
    EXPECT_EQ(p.pic->Image().pixelColor(10, 10), QColor(Qt::green));
}

// ---- Mouse events in user units -------------------------------------------------

TEST(PictureBox, MouseEventsCarryButtonShiftAndUserUnits)
{
    Picture p;
    p.window.show();
    user::ProcessEvents();
    p.pic->Scale(0, 0, 40, 30);
    p.pic->FilledBox(4, 4, 6, 6, Black);

    struct Event {
        const char* kind;
        int button, shift;
        double x, y;
        std::optional<QColor> under;
    };
    std::vector<Event> seen;
    auto record = [&](const char* kind) {
        return [&, kind](int button, int shift, double x, double y) {
            seen.push_back({kind, button, shift, x, y, p.pic->Point(x, y)});
        };
    };
    p.pic->MouseDown = record("down");
    p.pic->MouseMove = record("move");
    p.pic->MouseUp = record("up");
    int clicks = 0;
    p.pic->Click = [&] { ++clicks; };

    EXPECT_TRUE(user::MouseMoveAt(p.pic, 12.34, 7.36));
    EXPECT_TRUE(user::MouseDownAt(p.pic, 5.05, 5.55, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_TRUE(user::MouseMoveAt(p.pic, 20, 10, Qt::LeftButton));
    EXPECT_TRUE(user::ClickPictureAt(p.pic, 0, 29.99));
    EXPECT_FALSE(user::MouseDownAt(p.pic, 40, 10));  // outside: no event
    EXPECT_FALSE(user::MouseMoveAt(p.pic, -0.1, 10));

    ASSERT_EQ(seen.size(), 5u);
    // The position is the corner of the pixel under the point: 12.34 ft is pixel 123.
    EXPECT_STREQ(seen[0].kind, "move");
    EXPECT_EQ(seen[0].button, 0);
    EXPECT_DOUBLE_EQ(seen[0].x, 12.3);
    EXPECT_DOUBLE_EQ(seen[0].y, 7.3);
    EXPECT_EQ(seen[0].under, White);
    EXPECT_STREQ(seen[1].kind, "down");
    EXPECT_EQ(seen[1].button, MouseRight);
    EXPECT_EQ(seen[1].shift, ShiftKey | CtrlKey);
    EXPECT_DOUBLE_EQ(seen[1].x, 5.0);
    EXPECT_DOUBLE_EQ(seen[1].y, 5.5);
    EXPECT_EQ(seen[1].under, Black);  // the handler finds the symbol under the pointer
    EXPECT_STREQ(seen[2].kind, "move");
    EXPECT_EQ(seen[2].button, MouseLeft);
    EXPECT_STREQ(seen[3].kind, "down");
    EXPECT_EQ(seen[3].button, MouseLeft);
    EXPECT_EQ(seen[3].shift, 0);
    EXPECT_DOUBLE_EQ(seen[3].y, 29.9);
    EXPECT_STREQ(seen[4].kind, "up");
    EXPECT_EQ(clicks, 1);
}

TEST(PictureBox, CrossHairPointerAndDisabledBox)
{
    Picture p;
    p.window.show();
    user::ProcessEvents();
    EXPECT_EQ(p.pic->MousePointer(), MousePointer::Default);
    p.pic->SetMousePointer(MousePointer::Crosshair);
    EXPECT_EQ(p.pic->cursor().shape(), Qt::CrossCursor);
    p.pic->SetMousePointer(MousePointer::Default);
    EXPECT_EQ(p.pic->cursor().shape(), Qt::ArrowCursor);

    int downs = 0;
    p.pic->MouseDown = [&](int, int, double, double) { ++downs; };
    p.pic->setEnabled(false);
    EXPECT_FALSE(user::MouseDownAt(p.pic, 100, 100));
    p.pic->setEnabled(true);
    EXPECT_TRUE(user::MouseDownAt(p.pic, 100, 100));
    EXPECT_EQ(downs, 1);
}
