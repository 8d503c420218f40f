// The drawing surface's shared behaviour: the user scale, the current
// position and the drawing state.
#include "platform/drawing.h"

#include <QPainter>

#include <algorithm>

#include <cmath>

#include "platform/shapes.h"

namespace platform {

// The on and off lengths of one period in points: Dot is on 0.75 and off 2.25, a period of 3; Dash
// is on 3 and off 1.5, a period of 4.5. Solid and any other value give an empty list, which means
// an unbroken line.
std::vector<double> DashPatternPoints(DrawStyle style)
{
    switch (style) {
    case DrawStyle::Dot: return {0.75, 2.25};
    case DrawStyle::Dash: return {3.0, 1.5};
    default: return {};
    }
}

std::vector<double> DashPattern(DrawStyle style, double pixelsPerPoint, double penWidth)
{
    // Converts points to pen widths. For example, Dash at 2 pixels per point gives {6, 3} with a
    // 1-pixel pen and {3, 1.5} with a 2-pixel pen.
    std::vector<double> out = DashPatternPoints(style);
    // A width of zero or less counts as 1, so the division below never divides by zero.
    const double w = penWidth > 0 ? penWidth : 1.0;
    for (double& v : out) v = v * pixelsPerPoint / w;
    return out;
}

DrawingError::DrawingError(const QString& description)
    : std::runtime_error(description.toStdString())
{
}

namespace {

QString InvalidValue() { return QStringLiteral("Invalid property value"); }

bool Finite(double v) { return std::isfinite(v); }

} // namespace

// ---- User scale -------------------------------------------------------------

void Drawing::SetUserScale(double left, double top, double width, double height)
{
    // Every value is checked before any member changes, so a refused scale leaves the old one in
    // force. A zero extent is refused because TwipsX and TwipsY divide by it.
    if (!Finite(left) || !Finite(top) || !Finite(width) || !Finite(height) || width == 0 || height == 0)
        throw DrawingError(InvalidValue());
    userScale_ = true;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Runs after all five members are set, so the hook sees the complete new scale.
    ScaleChanged();
}

void Drawing::Scale(double x1, double y1, double x2, double y2)
{
    // x2 below x1 gives a negative width, which flips the axis.
    SetUserScale(x1, y1, x2 - x1, y2 - y1);
}

void Drawing::ScaleUniform(double x1, double y1, double x2, double y2)
{
    const double w = x2 - x1;
    const double h = y2 - y1;
    if (!Finite(x1) || !Finite(y1) || !Finite(w) || !Finite(h) || w == 0 || h == 0)
        throw DrawingError(InvalidValue());
    const double tw = TwipsWidth();
    const double th = TwipsHeight();
    // The negated comparison also catches NaN extents.
    if (!(tw > 0) || !(th > 0)) {
        // A surface without extent: nothing to fit; the rectangle as given.
        SetUserScale(x1, y1, w, h);
        return;
    }
    // Units per twip along each axis; the larger one shows the whole rectangle.
    const double ux = std::abs(w) / tw;
    const double uy = std::abs(h) / th;
    const double u = ux > uy ? ux : uy;
    // copysign keeps the direction of a flipped axis.
    SetUserScale(x1, y1, std::copysign(tw * u, w), std::copysign(th * u, h));
}

void Drawing::ScaleTwips()
{
    // Only the flag is cleared. The stale extents are not read until SetUserScale overwrites all
    // of them.
    userScale_ = false;
    ScaleChanged();
}

// In the default scale the getters return 0 and the twip size, so changing one item starts the
// user scale from the default one.
void Drawing::SetScaleLeft(double x) { SetUserScale(x, ScaleTop(), ScaleWidth(), ScaleHeight()); }
void Drawing::SetScaleTop(double y) { SetUserScale(ScaleLeft(), y, ScaleWidth(), ScaleHeight()); }
void Drawing::SetScaleWidth(double w) { SetUserScale(ScaleLeft(), ScaleTop(), w, ScaleHeight()); }
void Drawing::SetScaleHeight(double h) { SetUserScale(ScaleLeft(), ScaleTop(), ScaleWidth(), h); }

double Drawing::TwipsPerUnitX() const { return userScale_ ? TwipsWidth() / width_ : 1.0; }
double Drawing::TwipsPerUnitY() const { return userScale_ ? TwipsHeight() / height_ : 1.0; }

double Drawing::TwipsX(double x) const
{
    if (!userScale_) return x;
    // For example, Scale(0, 0, 40, 30) on 6000 twips across maps x = 10 to 10 x 6000 / 40 = 1500
    // twips.
    return (x - left_) * TwipsWidth() / width_;
}

double Drawing::TwipsY(double y) const
{
    if (!userScale_) return y;
    return (y - top_) * TwipsHeight() / height_;
}

double Drawing::UserX(double twipsX) const
{
    if (!userScale_) return twipsX;
    const double tw = TwipsWidth();
    // On a surface of zero width, every twip maps to left_ instead of dividing by zero.
    return tw != 0 ? left_ + twipsX * width_ / tw : left_;
}

double Drawing::UserY(double twipsY) const
{
    if (!userScale_) return twipsY;
    const double th = TwipsHeight();
    return th != 0 ? top_ + twipsY * height_ / th : top_;
}

// ---- Text -------------------------------------------------------------------

double Drawing::TextWidth(const QString& text) const
{
    const double t = TextWidthTwips(text);
    if (!userScale_) return t;
    const double tw = TwipsWidth();
    // abs keeps text sizes positive on a flipped axis.
    return tw != 0 ? t * std::abs(width_) / tw : 0;
}

double Drawing::TextHeight(const QString& text) const
{
    const double t = TextHeightTwips(text);
    if (!userScale_) return t;
    const double th = TwipsHeight();
    return th != 0 ? t * std::abs(height_) / th : 0;
}

void Drawing::Print(const QString& text, bool endLine)
{
    // The text is drawn at the old position first; the position moves only after DoText returns.
    DoText(x_, y_, text);
    if (endLine) {
        const double h = TextHeight(text);
        x_ = ScaleLeft();
        // On a flipped y axis, downward is a decreasing user value, so the height is subtracted.
        y_ += userScale_ && height_ < 0 ? -h : h;
    } else {
        const double w = TextWidth(text);
        x_ += userScale_ && width_ < 0 ? -w : w;
    }
}

void Drawing::PrintAt(double x, double y, const QString& text, bool endLine)
{
    // The position is set first, and Print then advances it from there.
    x_ = x;
    y_ = y;
    Print(text, endLine);
}

// ---- Shapes -----------------------------------------------------------------

void Drawing::Line(double x1, double y1, double x2, double y2, std::optional<QColor> colour)
{
    // Without a colour the line uses ForeColor.
    DoLine(x1, y1, x2, y2, colour.value_or(foreColor_));
    x_ = x2;
    y_ = y2;
}

void Drawing::Box(double x1, double y1, double x2, double y2, std::optional<QColor> colour)
{
    DoBox(x1, y1, x2, y2, colour.value_or(foreColor_), false);
    x_ = x2;
    y_ = y2;
}

void Drawing::FilledBox(double x1, double y1, double x2, double y2, std::optional<QColor> colour)
{
    DoBox(x1, y1, x2, y2, colour.value_or(foreColor_), true);
    x_ = x2;
    y_ = y2;
}

void Drawing::Circle(double cx, double cy, double radius, std::optional<QColor> colour)
{
    DoCircle(cx, cy, radius, colour.value_or(foreColor_));
    x_ = cx;
    y_ = cy;
}

void Drawing::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    // Unlike the shape calls, this leaves the current position where it was.
    DoPicture(picture, x, y, width, height);
}

void Drawing::PaintShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height)
{
    DoShapes(shapes, part, x, y, width, height);
}

void Drawing::DoShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height)
{
    // the rectangle in the surface's pixels, at most a large screen's
    constexpr double MostPixels = 8192;
    const double pw = std::abs(width * TwipsPerUnitX()) / TwipsPerPixel;
    const double ph = std::abs(height * TwipsPerUnitY()) / TwipsPerPixel;
    // A rectangle smaller than one pixel, or with a non-finite size, draws nothing.
    if (!(pw >= 1) || !(ph >= 1) || !std::isfinite(pw) || !std::isfinite(ph)) return;
    // Caps the longer side at 8192 pixels and keeps the proportions: 16384 x 4096 gives fit 0.5,
    // so the picture is 8192 x 2048. DoPicture stretches it back to the full rectangle.
    const double fit = std::min({1.0, MostPixels / pw, MostPixels / ph});
    QImage picture(std::max(1, int(std::lround(pw * fit))), std::max(1, int(std::lround(ph * fit))),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) throw DrawingError(QStringLiteral("Not enough memory for the picture"));
    // The transparent fill lets only the shapes cover what lies underneath.
    picture.fill(Qt::transparent);
    {
        // The painter is scoped so that painting has ended before the picture is handed to
        // DoPicture.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        platform::PaintShapes(painter, shapes, part, QRectF(QPointF(0, 0), QSizeF(picture.size())), 1);
    }
    DoPicture(picture, x, y, width, height);
}

void Drawing::Cls()
{
    // If DoCls throws (a printer does), the position is left unchanged.
    DoCls();
    // The position resets to user (0, 0), not to ScaleLeft and ScaleTop.
    x_ = 0;
    y_ = 0;
}

} // namespace platform
