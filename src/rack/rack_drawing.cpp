#include "rack/rack_drawing.h"

#include "platform/drawing.h"
#include "platform/numbers.h"

namespace rack {

using platform::Drawing;
using platform::DrawingError;

std::optional<platform::Message> DrawRack(Drawing& d, const Elevation& e)
{
    try {
        d.Cls();
        if (e.ScaleHeight <= 0) return std::nullopt;
        d.Scale(0, 0, e.ScaleWidth, e.ScaleHeight);
        d.SetDrawWidth(1);
        d.SetDrawStyle(platform::DrawStyle::Solid);
        d.SetFillStyle(platform::FillStyle::Transparent);
        for (const auto& b : e.Boxes) {
            d.Box(0, b.Top, e.ScaleWidth, b.Top + b.Height);
            for (double x : b.Dividers) d.Line(x, b.Top, x, b.Top + b.Height);
            for (const auto& l : b.Labels) d.PrintAt(l.Left + (l.Width - d.TextWidth(l.Text)) / 2, l.Top, l.Text);
        }
    } catch (const DrawingError&) {
        return platform::Message{"There was an error in creating the rack drawing.", "Drawing Error", platform::Buttons::Ok,
                                 platform::Icon::Information};
    }
    return std::nullopt;
}

std::optional<platform::Message> DrawSchematic(Drawing& d, const scheme::Schematic& s)
{
    try {
        d.Cls();
        d.Scale(0, 0, scheme::SurfaceWidth, scheme::SurfaceHeight);
        d.SetForeColor(Qt::black);
        d.SetFontSize(8);
        d.SetFontBold(false);
        d.SetCurrentX(0);
        d.SetCurrentY(0);
        for (const auto& line : s.Legend) d.Print(line);
        d.SetFillStyle(platform::FillStyle::Transparent);
        for (const auto& b : s.Boxes) {
            d.SetDrawWidth(b.Width);
            d.SetDrawStyle(platform::DrawStyle::Solid);
            d.Box(b.X1, b.Y1, b.X2, b.Y2);
        }
        for (const auto& l : s.Lines) {
            d.SetDrawWidth(l.Width);
            d.SetDrawStyle(l.Dotted ? platform::DrawStyle::Dot : platform::DrawStyle::Solid);
            d.Line(l.X1, l.Y1, l.X2, l.Y2);
        }
        d.SetDrawWidth(1);
        d.SetDrawStyle(platform::DrawStyle::Solid);
        d.SetFillColor(Qt::black);
        for (const auto& c : s.Circles) {
            d.SetFillStyle(c.Filled ? platform::FillStyle::Solid : platform::FillStyle::Transparent);
            d.Circle(c.X, c.Y, c.Radius);
        }
        d.SetFillStyle(platform::FillStyle::Transparent);
        for (const auto& t : s.Texts) {
            const double left = t.Centred ? t.X - double(int32_t(platform::RoundHalfEven(d.TextWidth(t.Caption))) / 2) : t.X;
            d.PrintAt(left, t.Top, t.Caption);
        }
    } catch (const DrawingError& e) {
        return platform::Message{e.description() + " occurred in attempting to draw a schemeatic.", "Program Error",
                                 platform::Buttons::Ok, platform::Icon::Critical};
    }
    return std::nullopt;
}

} // namespace rack
