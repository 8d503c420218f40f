#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The picture box control: a window's drawing surface (the room plan, the
// rack elevation, the schematic). It implements platform::Drawing
// (drawing.h) over an image of its own size:
//
// - The drawing is kept in the image until Cls clears it. Showing, covering
//   or repainting the box only copies the image to the screen; nothing is
//   redrawn from scratch. Resizing keeps what is drawn at its pixels (the new
//   part is background) and keeps the user scale (the units stretch).
// - The image has one pixel to each pixel of the display (the box's size
//   times the device pixel ratio, 2 on a display at 200 %), so what is drawn
//   is sharp at every ratio; a pixel below is a display pixel.
// - Pixels are exact: antialiasing is off for lines, shapes and text, so a
//   symbol drawn in black has black pixels and nothing else has (text is drawn
//   without smoothing too).
// - Point(x, y) reads back the colour of the pixel under a point in user
//   units (nullopt outside the box).
// - User units map to pixels as Drawing's scale says: pixel column =
//   (x - ScaleLeft) x width in pixels / ScaleWidth, the pixel under a point
//   being the one whose square holds it (a point on the line between two
//   pixels belongs to the right or lower one).
// - MousePointer: the pointer over the box (Default, Crosshair).
// - Mouse events carry the button, the shift state and the position in user
//   units, the position being the top left corner of the pixel under the
//   pointer, so Point(X, Y) in a handler reads the pixel under the pointer.
//   Button: 1 left, 2 right, 4 middle (MouseDown and MouseUp: the button
//   that changed; MouseMove: every button held, 0 for none). Shift: 1 Shift,
//   2 Ctrl, 4 Alt, added.
//
//   auto* pic = new platform::PictureBox(this);
//   platform::PlaceTw(pic, 60, 240, 5200, 3900);
//   pic->ScaleUniform(0, 0, roomLength, roomWidth);      // feet
//   pic->SetMousePointer(platform::MousePointer::Crosshair);
//   pic->MouseDown = [this](int button, int shift, double x, double y) {
//       if (pic->Point(x, y) == QColor(Qt::black)) ...     // a speaker symbol
//   };
//
// A box the user points in (a plan to click on) can take the keyboard:
// SetKeyboardPointer(true) puts it in the Tab order; with the focus it shows
// a cross-hair that the arrow keys move (8 pixels a press, 1 with Shift, 32
// with Ctrl; MouseMove follows), and Enter or Space there is a left click
// (MouseDown, MouseUp, Click) at the cross-hair.
//
// Tests press and move the mouse at a point in user units with
// platform::user::MouseDownAt / MouseMoveAt (user_input.h).
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/ui/controls.h"
#include "platform/drawing.h"

namespace platform {

enum class MousePointer : int16_t { Default = 0, Crosshair = 2 };

// Button and shift codes of the mouse events.
inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseMiddle = 4;
inline constexpr int ShiftKey = 1;
inline constexpr int CtrlKey = 2;
inline constexpr int AltKey = 4;

class PictureBox : public QWidget, public ControlEvents, public Drawing {
    Q_OBJECT
public:
    // White background, black fore colour, the windows' font (8 point).
    explicit PictureBox(QWidget* parent = nullptr);

    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseMove;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    std::function<void()> Click;
    // The wheel over the box: steps (one notch = 1, away from the user
    // positive) and the position in user units, as the mouse events give it.
    std::function<void(double steps, double x, double y)> MouseWheel;

    // The background that Cls paints (and the new part of a grown box).
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);

    void SetKeyboardPointer(bool on);
    bool KeyboardPointer() const { return keyboard_; }
    // Where the cross-hair is, in the box's own coordinates.
    QPointF KeyboardPoint() const { return keyAt_; }
    platform::MousePointer MousePointer() const { return pointer_; }
    void SetMousePointer(platform::MousePointer p);

    // The colour of the pixel under (x, y) in user units; nullopt outside.
    std::optional<QColor> Point(double x, double y) const;

    // The pixel under a point in user units (may lie outside the box), and
    // the user-unit position of a pixel's top left corner. Pixels are the
    // display's: at a device pixel ratio of 2 a box 100 wide has 200 columns.
    QPoint PixelAt(double x, double y) const;
    double UserXOfPixel(int column) const;
    double UserYOfPixel(int row) const;
    // Whether the pixel lies in the box, and the position of its centre in
    // the box's own (device-independent) coordinates, where the mouse is.
    bool HasPixel(QPoint pixel) const;
    QPointF PositionOfPixel(QPoint pixel) const;
    // The device pixel ratio the drawing is kept at.
    double Ratio() const;

    // The drawing as it is kept: the size of the box times the device pixel
    // ratio, in display pixels (its devicePixelRatio says which).
    const QImage& Image() const { return image_; }

    // Drawing kept to a rectangle of the image's pixels: until it is set
    // back to an empty rectangle, every operation changes only the pixels
    // inside it, and only that part of the box is repainted on screen (a
    // window mending a small part of a large picture: a plan's tile).
    void ClipPixels(const QRect& pixels);
    // A picture of display pixels put with its top left corner at an image
    // pixel, one to one (within the image and the clip).
    void PutPixels(const QImage& picture, QPoint pixel);

    double TwipsWidth() const override;
    double TwipsHeight() const override;

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double x, double y, const QString& text) override;
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override;
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override;
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DoCls() override;

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QPointF Px(double x, double y) const;  // user units -> pixel coordinates
    void FitImage();                        // the image to the widget's size
    void Fire3(const std::function<void(int, int, double, double)>& h, int button, QMouseEvent* e);
    void FireAt(const std::function<void(int, int, double, double)>& h, int button, int shift, QPointF at);
    bool keyboard_ = false;
    QPointF keyAt_{-1, -1};
    void changed();  // the drawn part repainted on screen

    QImage image_;
    QRect clip_;  // image pixels; empty: the whole image
    QColor backColor_ = Qt::white;
    platform::MousePointer pointer_ = platform::MousePointer::Default;
};

} // namespace platform
