#include "rack/rack_drawing.h"

#include <QRegularExpression>

#include "platform/text_fit.h"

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

void DrawSchematicItems(Drawing& d, const scheme::Schematic& s, double fontPoints)
{
    d.SetForeColor(Qt::black);
    d.SetFontSize(fontPoints);
    d.SetFontBold(false);
    // the legend from the top left corner of the drawing, line under line
    double y = 0;
    for (const auto& line : s.Legend) {
        // a zone's description ("  12   Open office ...") goes on under its
        // own text; any other line is shortened
        static const QRegularExpression numbered(QStringLiteral("^(\\s+\\d+\\s+)(\\S.*)$"));
        const QRegularExpressionMatch m = numbered.match(line);
        QStringList lines{line};
        double indent = 0;
        if (d.TextWidth(line) > scheme::LegendWidth) {
            if (m.hasMatch() && m.capturedStart(2) > 0) {
                indent = d.TextWidth(m.captured(1));
                lines = platform::WrapToWidth(d, m.captured(2), scheme::LegendWidth - indent, 2);
                lines[0] = m.captured(1) + lines[0];
            } else {
                lines = QStringList{platform::ElideToWidth(d, line, scheme::LegendWidth)};
            }
        }
        for (int k = 0; k < lines.size(); ++k) {
            d.PrintAt(k == 0 ? 0 : indent, y, lines[k]);
            y = d.CurrentY();
        }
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
        const QString caption = t.MaxWidth > 0 ? platform::ElideToWidth(d, t.Caption, t.MaxWidth) : t.Caption;
        const double left = t.Centred ? t.X - double(int32_t(platform::RoundHalfEven(d.TextWidth(caption))) / 2) : t.X;
        d.PrintAt(left, t.Top, caption);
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

QRectF SchematicAreaOn(const platform::Printer& prn)
{
    QRectF area = SchematicArea;
    area.setRight(std::min(area.right(), paper::FrameTextRight(prn)));
    area.setBottom(std::min(area.bottom(), paper::FrameBox(prn).bottom() - 100));
    return area;
}

void DrawSchematicPage(platform::Printer& prn, const scheme::Schematic& s, const std::optional<paper::PageFrameSource>& frame,
                       std::vector<platform::Message>& frameMessages)
{
    prn.SetOrientation(platform::PrinterOrientation::Portrait);
    prn.ScaleTwips();
    if (frame)
        if (auto m = paper::PrintPageFrame(prn, *frame)) frameMessages.push_back(*m);
    prn.SetFontName(QStringLiteral("Times New Roman"));
    prn.SetFontSize(14);
    prn.SetFontBold(true);
    {
        // inside the page frame: smaller, then on a second line above the drawing
        const double centre = std::floor(prn.ScaleWidth() / 2);
        const double half = std::max(0.0, std::min(centre - 600, paper::FrameTextRight(prn) - centre));
        platform::PrintFitted(prn, QRectF(centre - half, SchematicTitleY, 2 * half, SchematicArea.top() - 50 - SchematicTitleY),
                              s.Caption, platform::FitAlign::Centre, 10);
    }
    // The drawing's units mapped onto the area under the title, the same
    // size across and down.
    const QRectF area = SchematicAreaOn(prn);
    const double unit = std::min(area.width() / scheme::SurfaceWidth, area.height() / scheme::SurfaceHeight);
    // a smaller area (a narrower page) sets the texts smaller by as much, so
    // they keep their place against the lines
    const double letterUnit =
        std::min(SchematicArea.width() / scheme::SurfaceWidth, SchematicArea.height() / scheme::SurfaceHeight);
    const double points = area == SchematicArea ? 8.0 : 8.0 * std::min(1.0, unit / letterUnit);
    const double left = -area.left() / unit;
    const double top = -area.top() / unit;
    prn.Scale(left, top, left + prn.TwipsWidth() / unit, top + prn.TwipsHeight() / unit);
    try {
        DrawSchematicItems(prn, s, points);
    } catch (...) {
        prn.ScaleTwips();
        prn.SetDrawStyle(platform::DrawStyle::Solid);
        throw;
    }
    prn.ScaleTwips();
}

} // namespace rack
