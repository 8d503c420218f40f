// The picture box: a drawing kept in an image of the box's size.
#include "platform/ui/picture_box.h"

#include <QWheelEvent>

#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>
#include <cmath>

namespace platform {

namespace {

// A point computed back from a pixel's corner may land a rounding error short
// of it; it still belongs to that pixel.
constexpr double PixelSlack = 1e-7;

// The slack lets a value a rounding error below a pixel edge still fall in that pixel:
// 2.99999999995 gives 3, while 2.5 gives 2 and -0.5 gives -1.
int PixelOf(double p) { return static_cast<int>(std::floor(p + PixelSlack)); }

// Coordinates far outside the box (from a scale or values out of proportion)
// are brought within this margin before they reach the painter, whose integer
// arithmetic they would overflow; what shows inside the box is unchanged.
constexpr double FarPixels = 1e6;

double Near(double v) { return std::clamp(v, -FarPixels, FarPixels); }

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The part of the line a-b within [-FarPixels, FarPixels] on both axes
// (Cohen-Sutherland, each end moved along the line to the border it lies
// beyond); false when none of it is.
bool ClipLine(QPointF& a, QPointF& b)
{
    // Outcode bits: 1 is left of the square, 2 right, 4 above, 8 below.
    auto code = [](QPointF p) {
        return (p.x() < -FarPixels ? 1 : 0) | (p.x() > FarPixels ? 2 : 0) | (p.y() < -FarPixels ? 4 : 0) |
               (p.y() > FarPixels ? 8 : 0);
    };
    // NaN or infinite ends would make the intersection arithmetic meaningless, so such a line is
    // dropped.
    if (!Finite(a) || !Finite(b)) return false;
    // The loop stops after eight moves; the final check rejects anything still outside.
    for (int step = 0; step < 8; ++step) {
        const int ca = code(a), cb = code(b);
        if ((ca | cb) == 0) return true;
        // When both ends lie beyond the same border, the line cannot cross the square.
        if (ca & cb) return false;
        QPointF& p = ca ? a : b;
        const QPointF q = ca ? b : a;
        const int c = ca ? ca : cb;
        // Bits 1 and 2 mean the end lies beyond a vertical border, so it moves onto that border.
        // For example, a=(-2e6,0), b=(0,1e6) moves a to (-1e6, 5e5).
        if (c & 3) {
            const double x = (c & 1) ? -FarPixels : FarPixels;
            p = QPointF(x, p.y() + (q.y() - p.y()) * ((x - p.x()) / (q.x() - p.x())));
        } else {
            const double y = (c & 4) ? -FarPixels : FarPixels;
            p = QPointF(p.x() + (q.x() - p.x()) * ((y - p.y()) / (q.y() - p.y())), y);
        }
        if (!Finite(p)) return false;
    }
    return code(a) == 0 && code(b) == 0;
}

// A rectangle with its corners brought near; false when not finite.
bool NearRect(QPointF a, QPointF b, QRectF& r)
{
    if (!Finite(a) || !Finite(b)) return false;
    // normalized() keeps the width and height positive when the corners come in either order.
    r = QRectF(QPointF(Near(a.x()), Near(a.y())), QPointF(Near(b.x()), Near(b.y()))).normalized();
    return true;
}

// Only the three buttons map to codes; any other button gives 0.
int ButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return MouseLeft;
    case Qt::RightButton: return MouseRight;
    case Qt::MiddleButton: return MouseMiddle;
    default: return 0;
    }
}

// The codes of the held buttons are added together, for example left with middle gives 5.
int ButtonsCode(Qt::MouseButtons bs)
{
    int code = 0;
    if (bs & Qt::LeftButton) code |= MouseLeft;
    if (bs & Qt::RightButton) code |= MouseRight;
    if (bs & Qt::MiddleButton) code |= MouseMiddle;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers m)
{
    int code = 0;
    if (m & Qt::ShiftModifier) code |= ShiftKey;
    if (m & Qt::ControlModifier) code |= CtrlKey;
    if (m & Qt::AltModifier) code |= AltKey;
    return code;
}

// A painter on the kept image with the exact-pixel settings.
struct ImagePainter {
    // With antialiasing off, a shape in one colour sets only pixels of exactly that colour, which
    // Point relies on.
    ImagePainter(QImage& image, const QRect& clip) : p(&image)
    {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (!clip.isEmpty()) {
            // the painter draws in the box's coordinates, the clip is in pixels
            const double r = image.devicePixelRatio();
            // Example at ratio 2: the pixel clip (10,20,100,50) becomes (5,10,50,25) in box
            // coordinates.
            p.setClipRect(QRectF(clip.x() / r, clip.y() / r, clip.width() / r, clip.height() / r));
        }
    }
    QPainter p;
};

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    SetFontName(QStringLiteral("MS Sans Serif"));
    SetFontSize(8);
    setMouseTracking(true);  // MouseMove also with no button held
    // paintEvent copies the whole opaque image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The image exists from construction, at least 1x1, so Point and the text metrics always have
    // a device.
    FitImage();
}

void PictureBox::SetBackColor(const QColor& c)
{
    backColor_ = c;
}

void PictureBox::SetMousePointer(platform::MousePointer p)
{
    pointer_ = p;
    // Only Crosshair sets a cursor; any other value restores the default one.
    if (p == platform::MousePointer::Crosshair)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

double PictureBox::TwipsWidth() const { return static_cast<double>(width()) * TwipsPerPixel; }
double PictureBox::TwipsHeight() const { return static_cast<double>(height()) * TwipsPerPixel; }

QPointF PictureBox::Px(double x, double y) const
{
    // Box (device-independent) coordinates; callers multiply by Ratio to reach display pixels.
    return QPointF(TwipsX(x) / TwipsPerPixel, TwipsY(y) / TwipsPerPixel);
}

double PictureBox::Ratio() const
{
    const double r = devicePixelRatioF();
    // A non-finite or non-positive ratio falls back to 1, so the divisions by it stay finite.
    return std::isfinite(r) && r > 0 ? r : 1.0;
}

QPoint PictureBox::PixelAt(double x, double y) const
{
    // Example at ratio 2: Px (10.25, 3) becomes (20.5, 6), which is pixel (20, 6).
    const QPointF p = Px(x, y) * Ratio();
    return QPoint(PixelOf(p.x()), PixelOf(p.y()));
}

double PictureBox::UserXOfPixel(int column) const
{
    // The inverse of PixelAt for a pixel's top-left corner: column 20 at ratio 2 is 10 box units,
    // times TwipsPerPixel gives twips, and UserX converts those.
    return UserX(static_cast<double>(column) / Ratio() * TwipsPerPixel);
}
double PictureBox::UserYOfPixel(int row) const { return UserY(static_cast<double>(row) / Ratio() * TwipsPerPixel); }

bool PictureBox::HasPixel(QPoint pixel) const
{
    // The image is brought to the current size first, so the answer matches what the box shows
    // now.
    const_cast<PictureBox*>(this)->FitImage();
    return image_.valid(pixel);
}

QPointF PictureBox::PositionOfPixel(QPoint pixel) const
{
    // Pixel (20, 6) at ratio 2 has its centre at (10.25, 3.25).
    return (QPointF(pixel) + QPointF(0.5, 0.5)) / Ratio();
}

std::optional<QColor> PictureBox::Point(double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const_cast<PictureBox*>(this)->FitImage();
    const QPointF p = Px(x, y) * Ratio();
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return std::nullopt;
    // Outside the image before converting to int (no overflow for far points).
    if (p.x() + PixelSlack < 0 || p.y() + PixelSlack < 0 || p.x() >= image_.width() || p.y() >= image_.height())
        return std::nullopt;
    const int col = PixelOf(p.x());
    const int row = PixelOf(p.y());
    // The rounding can still reach the edge: with width 200, x = 199.99999999995 gives column 200,
    // which valid() rejects.
    if (!image_.valid(col, row)) return std::nullopt;
    return image_.pixelColor(col, row);
}

void PictureBox::FitImage()
{
    // One image pixel to each pixel of the display: the box's size times the
    // device pixel ratio; painters on it draw in the box's own coordinates.
    const double r = Ratio();
    // The 1e-6 stops a product that exceeds an integer by only a rounding error from growing one
    // pixel; 101 × 1.25 = 126.25 still becomes 127. The minimum of 1 keeps a zero-sized box with
    // an image.
    const QSize want(std::max(static_cast<int>(std::ceil(width() * r - 1e-6)), 1),
                     std::max(static_cast<int>(std::ceil(height() * r - 1e-6)), 1));
    // An unchanged size and ratio leave the image, and the drawing in it, as they are.
    if (image_.size() == want && image_.devicePixelRatio() == r) return;
    QImage next(want, QImage::Format_RGB32);
    next.setDevicePixelRatio(r);
    next.fill(backColor_);
    if (!image_.isNull()) {
        // What is drawn stays where it is in the box.
        QPainter p(&next);
        // Both images carry their device pixel ratio, so the old image is placed in box
        // coordinates and rescaled if the ratio changed.
        p.drawImage(QPointF(0, 0), image_);
    }
    image_ = std::move(next);
}

// ---- Drawing ------------------------------------------------------------------

namespace {

QPen PenFor(const Drawing& d, const QColor& colour)
{
    // Flat caps end a line exactly at its end points instead of half a width beyond them.
    QPen pen(colour, d.DrawWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Broken lines are drawn one pixel wide; wider lines are solid. Their
    // dots and dashes have the printer's size in points.
    if (d.DrawWidth() == 1) {
        // 20 twips is one point, converted to box pixels. Qt measures dashes in pen widths, which
        // equal pixels only at width 1.
        const std::vector<double> dashes = DashPattern(d.DrawStyle(), 20.0 / TwipsPerPixel, 1);
        if (!dashes.empty()) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    }
    return pen;
}

QFont FontOf(const Drawing& d)
{
    QFont f(d.FontName());
    const double size = d.FontSize();
    // A non-finite size becomes 10; other sizes are clamped, so 0 gives 1 and 5000 gives 1000.
    f.setPointSizeF(std::isfinite(size) ? std::clamp(size, 1.0, 1000.0) : 10.0);
    f.setBold(d.FontBold());
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

double PictureBox::TextWidthTwips(const QString& text) const
{
    const_cast<PictureBox*>(this)->FitImage();
    // Metrics taken on the image match the resolution text is drawn at.
    const QFontMetricsF fm(FontOf(*this), &image_);
    return fm.horizontalAdvance(text) * TwipsPerPixel;
}

double PictureBox::TextHeightTwips(const QString&) const
{
    const_cast<PictureBox*>(this)->FitImage();
    const QFontMetricsF fm(FontOf(*this), &image_);
    // The text is ignored; the height is the font's line spacing.
    return fm.lineSpacing() * TwipsPerPixel;
}

void PictureBox::DoText(double x, double y, const QString& text)
{
    if (text.isEmpty()) return;
    FitImage();
    {
        ImagePainter ip(image_, clip_);
        const QFont f = FontOf(*this);
        ip.p.setFont(f);
        ip.p.setPen(ForeColor());
        const QFontMetricsF fm(f, &image_);
        const QPointF at = Px(x, y);
        // This return leaves the function, so a far-away text is neither drawn nor repainted.
        if (!Finite(at) || std::abs(at.x()) > FarPixels || std::abs(at.y()) > FarPixels) return;
        // y is the top of the text, while drawText takes the baseline, hence the ascent is added.
        ip.p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
    }
    changed();
}

void PictureBox::DoLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    FitImage();
    {
        ImagePainter ip(image_, clip_);
        QPointF a = Px(x1, y1), b = Px(x2, y2);
        // When none of the line is within range, nothing is drawn and no repaint is asked for.
        if (!ClipLine(a, b)) return;
        ip.p.setPen(PenFor(*this, colour));
        ip.p.drawLine(a, b);
    }
    changed();
}

void PictureBox::DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled)
{
    FitImage();
    QRectF r;
    if (!NearRect(Px(x1, y1), Px(x2, y2), r)) return;
    {
        ImagePainter ip(image_, clip_);
        ip.p.setPen(PenFor(*this, colour));
        // A filled box takes the line colour. Otherwise a Solid FillStyle fills with FillColor,
        // and any other style draws only the outline.
        if (filled)
            ip.p.setBrush(colour);
        else if (FillStyle() == platform::FillStyle::Solid)
            ip.p.setBrush(FillColor());
        else
            ip.p.setBrush(Qt::NoBrush);
        ip.p.drawRect(r);
    }
    changed();
}

void PictureBox::DoCircle(double cx, double cy, double radius, const QColor& colour)
{
    FitImage();
    const QPointF c = Px(cx, cy);
    // Only the X scale is used, so the shape stays a circle under unequal scales; abs lets a
    // negative radius draw the same circle.
    const double r = std::abs(radius * TwipsPerUnitX()) / TwipsPerPixel;
    // A circle too large or too far to be drawn exactly is left out.
    if (!Finite(c) || !std::isfinite(r) || std::abs(c.x()) + r > FarPixels || std::abs(c.y()) + r > FarPixels)
        return;
    {
        ImagePainter ip(image_, clip_);
        ip.p.setPen(PenFor(*this, colour));
        ip.p.setBrush(FillStyle() == platform::FillStyle::Solid ? QBrush(FillColor()) : QBrush(Qt::NoBrush));
        ip.p.drawEllipse(c, r, r);
    }
    changed();
}

void PictureBox::DoPicture(const QImage& picture, double x, double y, double width, double height)
{
    // A null picture throws instead of drawing nothing.
    if (picture.isNull()) throw DrawingError(QStringLiteral("Invalid picture"));
    FitImage();
    QRectF r;
    // A negative width or height still gives a proper rectangle, through normalization.
    if (!NearRect(Px(x, y), Px(x + width, y + height), r)) return;
    {
        ImagePainter ip(image_, clip_);
        // The picture is scaled to the rectangle with smooth transforms off, so each target pixel
        // takes one source pixel's colour.
        ip.p.drawImage(r, picture);
    }
    changed();
}

void PictureBox::DoCls()
{
    FitImage();
    image_.fill(backColor_);  // the whole box, whatever the clip
    // The whole image changed, so the whole box is repainted regardless of the clip.
    update();
}

void PictureBox::ClipPixels(const QRect& pixels)
{
    clip_ = pixels;
}

void PictureBox::PutPixels(const QImage& picture, QPoint pixel)
{
    FitImage();
    if (picture.isNull()) return;
    // Example: a 50x50 picture at (-10, 5) on a large image gives to = (0, 5, 40, 50).
    QRect to = QRect(pixel, picture.size()).intersected(image_.rect());
    if (!clip_.isEmpty()) to = to.intersected(clip_);
    if (to.isEmpty()) return;
    // The copy is byte-wise at 4 bytes a pixel, so both images must be RGB32.
    const QImage from =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    if (from.isNull()) return;
    // Image row y comes from picture row y - pixel.y(). In the example, image column 0 comes from
    // picture column 10.
    for (int y = to.top(); y <= to.bottom(); ++y)
        std::memcpy(image_.scanLine(y) + std::size_t(to.left()) * 4,
                    from.constScanLine(y - pixel.y()) + std::size_t(to.left() - pixel.x()) * 4,
                    std::size_t(to.width()) * 4);
    const QRect kept = clip_;
    // changed() repaints the clip, so the clip is set to the copied rectangle just for that call
    // and then restored.
    clip_ = to;
    changed();
    clip_ = kept;
}

void PictureBox::changed()
{
    if (clip_.isEmpty()) {
        update();
        return;
    }
    const double r = Ratio();
    // toAlignedRect rounds outward, so partly covered box pixels are repainted too.
    update(QRectF(clip_.x() / r, clip_.y() / r, clip_.width() / r, clip_.height() / r).toAlignedRect());
}

// ---- Events -------------------------------------------------------------------

void PictureBox::paintEvent(QPaintEvent* e)
{
    FitImage();
    QPainter p(this);
    // Only the exposed part is copied to the screen.
    p.setClipRect(e->rect());
    p.drawImage(QPointF(0, 0), image_);
    // The focus marks go to the screen only, never into the image, so Point and Image never see
    // them.
    if (keyboard_ && hasFocus()) {
        // the focus: a frame round the box and the cross-hair the keys move
        p.setPen(QPen(QColor(0, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        // Inset by one so the 2-pixel frame lies inside the box.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(220, 0, 0), 1, Qt::DashLine));
        p.drawLine(QPointF(keyAt_.x(), 0), QPointF(keyAt_.x(), height()));
        p.drawLine(QPointF(0, keyAt_.y()), QPointF(width(), keyAt_.y()));
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.drawEllipse(keyAt_, 6, 6);
    }
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FitImage();
}

void PictureBox::Fire3(const std::function<void(int, int, double, double)>& h, int button, QMouseEvent* e)
{
    FireAt(h, button, ShiftCode(e->modifiers()), e->position());
}

void PictureBox::FireAt(const std::function<void(int, int, double, double)>& h, int button, int shift, QPointF at)
{
    if (!h) return;
    // Like Point: the display pixel under the pointer is found by floor, and its top-left corner
    // is reported. Example at ratio 2: (10.3, 4.9) becomes pixel (20, 9).
    const QPointF pos = at * Ratio();
    const int col = static_cast<int>(std::floor(pos.x()));
    const int row = static_cast<int>(std::floor(pos.y()));
    const double x = UserXOfPixel(col);
    const double y = UserYOfPixel(row);
    // The lambda holds its own copy of the handler and the values, so it does not read the box's
    // members when Fire runs it.
    auto fn = h;
    Fire([fn, button, shift, x, y] { fn(button, shift, x, y); });
}

void PictureBox::SetKeyboardPointer(bool on)
{
    keyboard_ = on;
    // StrongFocus puts the box in the Tab order; NoFocus takes it out.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void PictureBox::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (!keyboard_) return;
    // keyAt_ starts at (-1,-1), outside the box, so the first focus centres it: a 300x200 box
    // gives (150, 100).
    if (!rect().contains(keyAt_.toPoint())) keyAt_ = QPointF(width() / 2, height() / 2);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void PictureBox::keyPressEvent(QKeyEvent* e)
{
    if (!keyboard_) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int key = e->key();
    const int shift = ShiftCode(e->modifiers());
    // When Shift and Ctrl are both held, Shift's fine step wins.
    const double step = (e->modifiers() & Qt::ShiftModifier) ? 1 : (e->modifiers() & Qt::ControlModifier) ? 32 : 8;
    QPointF move;
    if (key == Qt::Key_Left) move = {-step, 0};
    else if (key == Qt::Key_Right) move = {step, 0};
    else if (key == Qt::Key_Up) move = {0, -step};
    else if (key == Qt::Key_Down) move = {0, step};
    if (!move.isNull()) {
        e->accept();
        // The cross-hair stays on a pixel of the box; max keeps the range valid for a zero-sized
        // box.
        keyAt_ = QPointF(std::clamp(keyAt_.x() + move.x(), 0.0, std::max(0.0, width() - 1.0)),
                         std::clamp(keyAt_.y() + move.y(), 0.0, std::max(0.0, height() - 1.0)));
        update();
        // Moves report button 0, as a mouse moved with no button held would.
        FireAt(MouseMove, 0, shift, keyAt_);
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // The keypad modifier is ignored so keypad Enter works; any other modifier passes the key on.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        // A handler may delete the box, so each later call first checks that it still exists.
        QPointer<PictureBox> self(this);
        FireAt(MouseDown, MouseLeft, 0, keyAt_);
        if (self) FireAt(MouseUp, MouseLeft, 0, keyAt_);
        if (self) {
            auto fn = Click;
            Fire(fn);
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    Fire3(MouseDown, ButtonCode(e->button()), e);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    Fire3(MouseMove, ButtonsCode(e->buttons()), e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    QPointer<PictureBox> self(this);
    Fire3(MouseUp, ButtonCode(e->button()), e);
    const QPointF at = e->position();
    // Click fires only for a left release inside the box; a drag ending outside gives MouseUp but
    // no Click.
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
    if (self && e->button() == Qt::LeftButton && inside) {
        auto fn = Click;
        Fire(fn);
    }
}

void PictureBox::wheelEvent(QWheelEvent* e)
{
    e->accept();
    if (!MouseWheel) return;
    const QPointF pos = e->position() * Ratio();
    // The position follows the same pixel-corner rule as the mouse events.
    const double x = UserXOfPixel(static_cast<int>(std::floor(pos.x())));
    const double y = UserYOfPixel(static_cast<int>(std::floor(pos.y())));
    // Qt reports 120 for one wheel notch, so 240 gives 2 steps and a notch toward the user gives
    // -1.
    const double steps = e->angleDelta().y() / 120.0;
    auto fn = MouseWheel;
    Fire([fn, steps, x, y] { fn(steps, x, y); });
}

} // namespace platform
