#pragma once
// A drawing surface: what the printouts draw on paper and the windows draw in
// their picture boxes (the room plan, the rack elevation, the schematic). The
// same drawing code serves all of them:
//
//   void DrawSymbol(platform::Drawing& d, double x, double y)  // feet
//   {
//       d.SetFillStyle(platform::FillStyle::Solid);
//       d.SetFillColor(Qt::black);
//       d.Circle(x, y, 1, QColor(Qt::black));        // radius 1 ft, filled
//       d.SetFillStyle(platform::FillStyle::Transparent);
//   }
//
//   platform::PictureBox& pic = *PicRoom;               // picture_box.h (a widget)
//   pic.Scale(0, 0, 40, 30);                            // the room, in feet
//   DrawSymbol(pic, 5, 5);
//   platform::RecordingDrawing rec;                     // recording_drawing.h (tests)
//   rec.Scale(0, 0, 40, 30);
//   DrawSymbol(rec, 5, 5);                              // "circle 5,5 r 1 ... fill #000000"
//
// Implementations: Printer (printer.h: QtPrinter on paper or PDF,
// RecordingPrinter for tests), PictureBox (picture_box.h, the window
// control) and RecordingDrawing (recording_drawing.h, tests). This header
// needs no widgets.
//
// The user scale. Every position, length and text size of the interface is
// in user units. Each surface has a size in twips (1440 to the inch; a
// window pixel is 15 twips): TwipsWidth() x TwipsHeight(). By default the
// user unit is the twip with (0, 0) at the top left corner, x to the right
// and y downwards: ScaleLeft = ScaleTop = 0, ScaleWidth = TwipsWidth,
// ScaleHeight = TwipsHeight (on a printer: the printable area). A user scale
// maps a rectangle of user units onto the whole surface:
//
//   Scale(x1, y1, x2, y2)      (x1, y1) is the top left corner of the surface,
//                              (x2, y2) its bottom right corner, exactly as
//                              given. ScaleLeft = x1, ScaleTop = y1,
//                              ScaleWidth = x2 - x1, ScaleHeight = y2 - y1
//                              (negative extents flip the axis). One unit has
//                              the same size along both axes only when the
//                              surface has the rectangle's proportions: the
//                              windows size the picture first (for the room
//                              plan: height = width x room width / room length)
//                              and then set the scale.
//   ScaleUniform(x1, y1, x2, y2)  fits the rectangle with one unit the same
//                              size along both axes: the unit is the larger of
//                              the two that Scale would give (so the whole
//                              rectangle is visible), (x1, y1) stays at the
//                              top left corner, and the surface's spare room
//                              lies to the right or below: ScaleWidth and
//                              ScaleHeight span the whole surface and are at
//                              least the rectangle's extents.
//   ScaleTwips()               back to the default scale.
//   SetScaleLeft/Top/Width/Height  change one item of the user scale, the
//                              others staying (from the default scale, the
//                              user scale starts as the default one).
//
// A surface that is resized keeps its user scale: the units stretch with it.
// A rectangle without extent along an axis (x1 = x2 or y1 = y2), or a
// coordinate that is not a finite number, is refused with DrawingError
// ("Invalid property value") and the scale stays as it was.
//
// Drawing state (every item keeps its value until set again, also across
// Cls and a printer's EndDoc):
// - CurrentX, CurrentY: the current position, in user units.
// - ForeColor (black): lines, outlines and text unless a call names a colour.
// - DrawWidth (1): line width in device pixels, at least 1. DrawStyle
//   (Solid): Dash and Dot apply to lines of width 1.
// - FillStyle (Transparent) and FillColor (black): outlined boxes and circles
//   are filled with FillColor when FillStyle is Solid.
// - FontName, FontSize (points), FontBold: the text font. A printer starts
//   with "Times New Roman" 10, a picture box with the windows' font.
//
// Operations (user units; the current position moves as stated):
// - Print(text): the text with its top left corner at (CurrentX, CurrentY) in
//   ForeColor; then CurrentX := ScaleLeft and CurrentY moves down by
//   TextHeight. Print(text, false) stays on the line: CurrentX moves right by
//   TextWidth. PrintAt(x, y, text) sets the position first.
// - TextWidth(text), TextHeight(text): the text's size in the current font,
//   in user units along x and along y (the height is one text line).
// - Line(x1, y1, x2, y2[, colour]): a line; the position ends at (x2, y2).
// - Box(x1, y1, x2, y2[, colour]): a rectangle's outline, filled by
//   FillStyle/FillColor; FilledBox(...): the rectangle filled with the line
//   colour (outline and inside one colour, whatever FillStyle is). The
//   position ends at (x2, y2).
// - Circle(cx, cy, r[, colour]): a round circle of radius r measured in
//   units along x, filled by FillStyle/FillColor; the position ends at the
//   centre.
// - PaintPicture(picture, x, y, w, h): the picture scaled into the rectangle;
//   the position stays.
// - PaintShapes(shapes, part, x, y, w, h): the part `part` of a drawing in
//   vectors (shapes.h, its own units) scaled into the rectangle and nothing
//   outside it; the position stays. A printer draws the vectors themselves
//   (sharp at any size); a surface that cannot draws them as a picture at
//   its own resolution.
// - Cls(): clears the surface to its background; the position becomes (0, 0).
//   A printer cannot take back what it has drawn: its Cls throws
//   PrinterError and the page stays as it is.
//
// Errors: an operation that the device refuses throws DrawingError (a
// printer throws PrinterError, which is a DrawingError); its what() is the
// description.
//
// -------- Drawing surfaces --------
// `platform::Drawing` is what every figure is drawn on: the printouts on paper, the room
// plan, the rack elevation and the schematic in their picture boxes. It holds the state
// (current position, font, fore colour, line width and style, fill style and colour)
// and the operations (`Print`/`PrintAt` with `TextWidth`/`TextHeight`, `Line`, `Box`,
// `FilledBox`, `Circle`, `PaintPicture`, `Cls`), all in **user units**. A surface has a
// size in twips (`TwipsWidth`/`TwipsHeight`); the default scale is twips from the top
// left corner. `Scale(x1, y1, x2, y2)` maps the rectangle onto the whole surface as
// given (units may differ along the axes, as the schematic's 10000 x 11500 units do);
// `ScaleUniform` fits the rectangle with one unit the same size along both axes (the
// larger unit, rectangle at the top left, spare room right or below); `ScaleTwips`
// goes back to twips. A rectangle without extent is refused with `DrawingError`. An
// implementation only supplies its size, its text metrics in twips and the `Do...`
// hooks, which receive user units and map them with `TwipsX`/`TwipsY`/`TwipsPerUnitX`.
// Drawing code takes a `Drawing&`, so the same routine draws on a picture box, on paper
// and on the recording surface; `drawing.h` needs no widgets and belongs with the
// non-widget services.
//
// - `RecordingDrawing` (tests) records each operation as a line of text in user units,
//   with colours and pens (the same lines as `RecordingPrinter`; `scale` and `cls` lines
//   too) and has the recording printer's fixed text metrics.
// - `PictureBox` (a widget) keeps its drawing in an image of its own size until `Cls`:
//   an expose or repaint only copies the image, a resize keeps the pixels and the scale.
//   The image has the display's pixels (the box's size times the device pixel ratio,
//   twice as many each way at 200 %), so plans, racks and schematics are sharp at every
//   scaling; pixels in its interface (`PixelAt`, `UserXOfPixel`, `Point`, the mouse
//   events' positions) are those display pixels, so read-back and mouse coordinates
//   agree at every ratio. Antialiasing is off, so a symbol drawn in black is the only
//   black there is: `Point(x, y)` reads the pixel under a point in user units (nullopt
//   outside). The plan's click does not go by colour: the designer asks the plan
//   geometry for the symbol under the clicked pixel (`FindSymbolUnderPixel`), so a
//   click anywhere within a symbol's drawn radius counts, whatever is drawn over it. `SetMousePointer(Crosshair)`;
//   `MouseDown`/`MouseMove`/`MouseUp(button, shift, x, y)` give the position in user
//   units (the corner of the pixel under the pointer, so `Point` in the handler reads
//   that pixel); `Click`. Tests drive it with `user::MouseDownAt`, `MouseMoveAt`,
//   `MouseUpAt`, `ClickPictureAt` at a point in user units (`user_input.h`).
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/numbers.h"  // TwipsPerPixel

namespace platform {

// A surface refused an operation; what() is the description.
struct Shapes;

class DrawingError : public std::runtime_error {
public:
    explicit DrawingError(const QString& description);
    QString description() const { return QString::fromUtf8(what()); }
};

enum class DrawStyle : int16_t { Solid = 0, Dash = 1, Dot = 2 };
// A dotted or dashed line keeps its pattern the same size on every surface
// (on paper, in a PDF and on screen), whatever the device's resolution: a
// dot 0.75 point long every 3 points, a dash 3 points long every 4.5
// points. The lengths in points, on then off; none for a solid line.
std::vector<double> DashPatternPoints(DrawStyle style);
// The same as a pen's dash pattern on a device of `pixelsPerPoint` for a
// pen `penWidth` pixels wide (a pattern counts in pen widths).
std::vector<double> DashPattern(DrawStyle style, double pixelsPerPoint, double penWidth);
enum class FillStyle : int16_t { Solid = 0, Transparent = 1 };
// A printer's page orientation (printer.h); here so recorded operations carry it.
enum class PrinterOrientation : int16_t { Portrait = 1, Landscape = 2 };

class Drawing {
public:
    virtual ~Drawing() = default;

    // ---- Size and user scale (see the header comment) ----------------------
    // The surface's size in twips.
    virtual double TwipsWidth() const = 0;
    virtual double TwipsHeight() const = 0;

    double ScaleLeft() const { return userScale_ ? left_ : 0; }
    double ScaleTop() const { return userScale_ ? top_ : 0; }
    double ScaleWidth() const { return userScale_ ? width_ : TwipsWidth(); }
    double ScaleHeight() const { return userScale_ ? height_ : TwipsHeight(); }
    bool HasUserScale() const { return userScale_; }

    void Scale(double x1, double y1, double x2, double y2);
    void ScaleUniform(double x1, double y1, double x2, double y2);
    void ScaleTwips();
    void SetScaleLeft(double x);
    void SetScaleTop(double y);
    void SetScaleWidth(double w);
    void SetScaleHeight(double h);

    // User units <-> twips from the surface's top left corner. In the default
    // scale both are the identity, exactly.
    double TwipsX(double x) const;
    double TwipsY(double y) const;
    double UserX(double twipsX) const;
    double UserY(double twipsY) const;
    // Twips per user unit along each axis (signed: negative on a flipped axis).
    double TwipsPerUnitX() const;
    double TwipsPerUnitY() const;

    // ---- Current position ---------------------------------------------------
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double x) { x_ = x; }
    void SetCurrentY(double y) { y_ = y; }

    // ---- Font -------------------------------------------------------------
    QString FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool FontBold() const { return fontBold_; }
    void SetFontName(const QString& name) { fontName_ = name; }
    void SetFontSize(double points) { fontSize_ = points; }
    void SetFontBold(bool bold) { fontBold_ = bold; }

    // Width and height of a text in the current font, in user units (the
    // height along y is one text line of the font).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // ---- Pens and fills -----------------------------------------------------
    int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int16_t pixels) { drawWidth_ = pixels < 1 ? int16_t(1) : pixels; }
    platform::DrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(platform::DrawStyle s) { drawStyle_ = s; }
    platform::FillStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(platform::FillStyle s) { fillStyle_ = s; }
    QColor FillColor() const { return fillColor_; }
    void SetFillColor(const QColor& c) { fillColor_ = c; }
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c) { foreColor_ = c; }

    // ---- Drawing ----------------------------------------------------------
    void Print(const QString& text, bool endLine = true);
    void PrintAt(double x, double y, const QString& text, bool endLine = true);
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    void FilledBox(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    void Circle(double cx, double cy, double radius, std::optional<QColor> colour = {});
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    void PaintShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height);
    void Cls();

protected:
    Drawing() = default;
    // Measures texts with another printer's fonts (measuring_printer.h).
    friend class MeasuringPrinter;

    // What an implementation does. Positions and lengths are in user units
    // (the circle's radius in units along x); TwipsX/TwipsY and
    // TwipsPerUnitX/Y map them to the device. The base class keeps the state
    // and moves the current position after the call returns.
    virtual double TextWidthTwips(const QString& text) const = 0;
    virtual double TextHeightTwips(const QString& text) const = 0;
    virtual void DoText(double x, double y, const QString& text) = 0;
    virtual void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    // filled: the rectangle filled with `colour`; otherwise an outline in
    // `colour` filled by FillStyle/FillColor.
    virtual void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) = 0;
    virtual void DoCircle(double cx, double cy, double radius, const QColor& colour) = 0;
    virtual void DoPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    // The base draws the shapes into a picture of the surface's pixels
    // (TwipsPerPixel) and hands it to DoPicture.
    virtual void DoShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height);
    virtual void DoCls() = 0;
    // After every change of the scale (a recording surface records it).
    virtual void ScaleChanged() {}

private:
    void SetUserScale(double left, double top, double width, double height);

    double x_ = 0;
    double y_ = 0;
    bool userScale_ = false;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    QString fontName_ = QStringLiteral("Times New Roman");
    double fontSize_ = 10;
    bool fontBold_ = false;
    int16_t drawWidth_ = 1;
    platform::DrawStyle drawStyle_ = platform::DrawStyle::Solid;
    platform::FillStyle fillStyle_ = platform::FillStyle::Transparent;
    QColor fillColor_ = Qt::black;
    QColor foreColor_ = Qt::black;
};

} // namespace platform
