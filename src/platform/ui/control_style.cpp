#include "platform/ui/control_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Draws with the option marked as after a keyboard focus change whenever the
// control has the focus, so the style draws its focus mark.
template <class Draw>
void WithFocusMark(const QStyleOption* option, Draw draw)
{
    if (!option || !(option->state & QStyle::State_HasFocus) || (option->state & QStyle::State_KeyboardFocusChange)) {
        draw(option);
        return;
    }
    // Every caller builds its option for this one call; the state is put back
    // before returning all the same.
    auto* o = const_cast<QStyleOption*>(option);
    const QStyle::State saved = o->state;
    o->state |= QStyle::State_KeyboardFocusChange;
    draw(o);
    o->state = saved;
}

} // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    WithFocusMark(option, [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); });
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    WithFocusMark(option, [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); });
    // A command button with the focus carries a clear outline inside its
    // border: the style's own mark is a faint tint.
    if (element == CE_PushButton && option && (option->state & State_HasFocus)) DrawFocusOutline(*option, *painter);
}

void DrawFocusOutline(const QStyleOption& option, QPainter& painter)
{
    const QColor face = option.palette.color(QPalette::Button);
    QColor ink = option.palette.color(QPalette::Highlight);
    if (ContrastRatio(ink, face) < 3.0) ink = option.palette.color(QPalette::ButtonText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(option.rect).adjusted(4, 4, -4, -4));
    painter.restore();
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    WithFocusMark(option, [&](const QStyleOption* o) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(o), painter, widget);
    });
}

void FocusMarkStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    SetDisabledText(palette);
}

namespace {

double Luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    const QColor x = a.toRgb(), y = b.toRgb();
    const auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return QColor(mix(x.red(), y.red()), mix(x.green(), y.green()), mix(x.blue(), y.blue()));
}

// The least contrast a disabled text keeps with its face, and how far at
// most it moves towards the face.
constexpr double ReadableContrast = 4.5;
constexpr double MostTowardsFace = 0.5;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor DisabledTextColour(const QColor& text, const QColor& face)
{
    // Keeps a small margin over the least contrast, so rounding to whole
    // colour steps never takes it below.
    const double wanted = ReadableContrast + 0.1;
    if (ContrastRatio(text, face) <= wanted) return text.toRgb();
    // The contrast falls as the text moves towards the face: the farthest
    // step that keeps it.
    double lo = 0.0, hi = MostTowardsFace;
    if (ContrastRatio(Mix(text, face, hi), face) >= wanted) return Mix(text, face, hi);
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2;
        if (ContrastRatio(Mix(text, face, mid), face) >= wanted) lo = mid;
        else hi = mid;
    }
    return Mix(text, face, lo);
}

void SetDisabledText(QPalette& palette)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto& [text, face] : pairs)
        palette.setColor(QPalette::Disabled, text,
                         DisabledTextColour(palette.color(QPalette::Active, text),
                                            palette.color(QPalette::Disabled, face)));
}

void UseWindowStyle()
{
    if (qobject_cast<FocusMarkStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FocusMarkStyle());
}

} // namespace platform
