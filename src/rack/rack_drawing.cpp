#include "rack/rack_drawing.h"

#include "platform/drawing.h"
#include "platform/numbers.h"
#include "platform/printer.h"

#include <algorithm>
#include <cmath>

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

void DrawSchematicItems(Drawing& d, const scheme::Schematic& s)
{
    d.SetForeColor(Qt::black);
    d.SetFontSize(8);
    d.SetFontBold(false);
    // the legend from the top left corner of the drawing, line under line
    double y = 0;
    for (const auto& line : s.Legend) {
        d.PrintAt(0, y, line);
        y = d.CurrentY();
    }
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
}

platform::Message SchematicFailure(const QString& description)
{
    return platform::Message{description + " occurred in attempting to draw a schemeatic.", "Program Error",
                             platform::Buttons::Ok, platform::Icon::Critical};
}

std::optional<platform::Message> DrawSchematic(Drawing& d, const scheme::Schematic& s)
{
    try {
        d.Cls();
        d.Scale(0, 0, scheme::SurfaceWidth, scheme::SurfaceHeight);
        d.SetCurrentX(0);
        d.SetCurrentY(0);
        DrawSchematicItems(d, s);
    } catch (const DrawingError& e) {
        return SchematicFailure(e.description());
    }
    return std::nullopt;
}

void DrawSchematicPage(platform::Printer& prn, const scheme::Schematic& s, const PageFrameFn& pageFrame,
                       std::vector<platform::Message>& frameMessages)
{
    prn.SetOrientation(platform::PrinterOrientation::Portrait);
    prn.ScaleTwips();
    if (pageFrame)
        if (auto m = pageFrame(prn)) frameMessages.push_back(*m);
    prn.SetFontName(QStringLiteral("Times New Roman"));
    prn.SetFontSize(14);
    prn.SetFontBold(true);
    prn.PrintAt(std::floor(prn.ScaleWidth() / 2) - platform::RoundHalfEven(prn.TextWidth(s.Caption) / 2), SchematicTitleY,
                s.Caption);
    // The drawing's units mapped onto the area under the title, the same
    // size across and down.
    const double unit = std::min(SchematicArea.width() / scheme::SurfaceWidth,
                                 SchematicArea.height() / scheme::SurfaceHeight);
    const double left = -SchematicArea.left() / unit;
    const double top = -SchematicArea.top() / unit;
    prn.Scale(left, top, left + prn.TwipsWidth() / unit, top + prn.TwipsHeight() / unit);
    try {
        DrawSchematicItems(prn, s);
    } catch (...) {
        prn.ScaleTwips();
        prn.SetDrawStyle(platform::DrawStyle::Solid);
        throw;
    }
    prn.ScaleTwips();
}

} // namespace rack
