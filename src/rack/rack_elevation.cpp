/*
 * Turns a project record and the product catalogue into the rack's stack of units, then into two
 * layouts: boxes in rack units for the window's picture and bands in twips for the printout.
 * StackUnits alone decides the order and the amplifier modes. BuildElevation and
 * BuildRackPrintLayout each walk that stack from the top, adding every unit's height to a running
 * top, so the two layouts always agree. A unit's mode (full width, one half, two halves) sets its
 * dividers and where its text goes in both layouts. DrawRackPage only prints a layout already
 * built, and PrintRack runs it inside a print job.
 */
#include "rack/rack_elevation.h"

#include <QRectF>
#include <algorithm>

#include "platform/text_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "config/size_rules.h"
#include "platform/numbers.h"
#include "platform/print_job.h"
#include "platform/printer.h"
#include "store/store.h"
#include "units/units.h"

namespace rack {

using store::ProjectRecord;
using store::ProductCatalogue;

namespace {

// Amplifier rows that sit half-width on the small amplifier mount (the rows
// the configuration picks for up to 35 W and up to 60 W).
bool HalfWidthAmp(int16_t row)
{
    return row == store::AmpRowUpTo35 || row == store::AmpRowUpTo60;
}

// True only for the two small-generator option codes GenOptAmp and GenOptAmpEq. In a two-zone
// system these put the first amplifier full width.
bool GenInAmp(int16_t option)
{
    return option == store::GenOptAmp || option == store::GenOptAmpEq;
}

// Holds references to the catalogue's panel table and to the record's quantities, not copies, so
// it must not outlive the record and catalogue given to Panels.
struct PanelTableRef {
    const platform::VArr<store::CatalogItem, 1, 4>& table;
    int16_t rows;
    const platform::VArr<int16_t, 1, 4>& qty;
};

// Large systems read Panel1Table and BlankPanelQtyL, the others PanelTable and BlankPanelQty. Rows
// are clamped to 0..4 so the 1-based loops stay inside the four-slot arrays; a catalogue row count
// of 6 gives 4.
PanelTableRef Panels(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    if (wk.SystemType == store::SysLarge)
        return {cat.Panel1Table, std::clamp<int16_t>(cat.Panel1Rows, 0, 4), wk.BlankPanelQtyL};
    return {cat.PanelTable, std::clamp<int16_t>(cat.PanelRows, 0, 4), wk.BlankPanelQty};
}

// Appends one amplifier unit labelled with the row's model and as tall as the row's Height; the
// mode says how the box is split.
void AddAmp(std::vector<StackUnit>& out, const ProductCatalogue& cat, int16_t row, store::HalfBoxMode mode)
{
    const auto& a = cat.AmpTable[row];
    out.push_back({store::UnitAmplifier, a.model, a.Height, mode});
}

// Amplifiers always go last in the stack. A first row of 0 or less places no amplifier at all,
// even when a second row is set.
void AddAmplifiers(std::vector<StackUnit>& out, const ProjectRecord& wk, const ProductCatalogue& cat)
{
    using store::BoxFullWidth;
    using store::BoxHalfOne;
    using store::BoxHalfTwo;
    const int16_t first = wk.AmpRow;
    const int16_t second = wk.Amp2Row;
    if (first <= 0) return;
    switch (wk.SystemType) {
    case store::SysOneZone:
        // One zone: full width when an amplifier mount is counted, otherwise one half of a split
        // box.
        AddAmp(out, cat, first, wk.AmpMountQty > 0 ? BoxFullWidth : BoxHalfOne);
        break;
    case store::SysTwoZone:
        // Two zones: with the generator in the amplifier, the first is full width and the second
        // is half only when a small mount is counted. With two or more mounts both are full width.
        // With exactly one mount of each kind, each is half only if its row is a half-width row.
        // Otherwise only the first row is placed, labelled in both halves.
        if (GenInAmp(wk.SmallGenOption)) {
            AddAmp(out, cat, first, BoxFullWidth);
            if (second > 0) AddAmp(out, cat, second, wk.SmallAmpMountQty > 0 ? BoxHalfOne : BoxFullWidth);
        } else if (wk.AmpMountQty >= 2) {
            AddAmp(out, cat, first, BoxFullWidth);
            if (second > 0) AddAmp(out, cat, second, BoxFullWidth);
        } else if (wk.AmpMountQty == 1 && wk.SmallAmpMountQty == 1) {
            AddAmp(out, cat, first, HalfWidthAmp(first) ? BoxHalfOne : BoxFullWidth);
            if (second > 0) AddAmp(out, cat, second, HalfWidthAmp(second) ? BoxHalfOne : BoxFullWidth);
        } else {
            AddAmp(out, cat, first, BoxHalfTwo);
        }
        break;
    case store::SysMultiZone:
        AddAmp(out, cat, first, BoxFullWidth);
        break;
    case store::SysLarge:
        // Small amplifiers pair up two to a unit when the row is half-width. For example, AmpQty 5
        // gives two BoxHalfTwo units and then one BoxHalfOne. Another row gives one full-width
        // unit each. An AmpQty of 0 or less places none.
        if (wk.SmallAmps) {
            int32_t n = wk.AmpQty;
            while (n > 0) {
                if (HalfWidthAmp(first)) {
                    if (n >= 2) {
                        AddAmp(out, cat, first, BoxHalfTwo);
                        n -= 2;
                    } else {
                        AddAmp(out, cat, first, BoxHalfOne);
                        n -= 1;
                    }
                } else {
                    AddAmp(out, cat, first, BoxFullWidth);
                    n -= 1;
                }
            }
        } else {
            for (int32_t i = 0; i < wk.AmpQty; ++i) AddAmp(out, cat, first, BoxFullWidth);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Builds the stack from the top down: generators, the equalizer, one blank panel when more than
// one is to be placed, the monitor, the zone panels, the remaining blank panels, then the
// amplifiers. BlankPanelUnits is a count of panels, not rack units. For 3 panels, one sits after
// the equalizer and two after the zone panels.
std::vector<StackUnit> StackUnits(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    std::vector<StackUnit> out;
    const PanelTableRef panels = Panels(wk, cat);
    int32_t toPlace = wk.BlankPanelUnits >= 1 ? wk.BlankPanelUnits : 0;
    std::array<int32_t, 5> left{};
    if (toPlace >= 1)
        for (int k = 1; k <= panels.rows; ++k) left[k] = panels.qty[k];
    // Takes one panel from the first row that still has some left, so panels go out in table row
    // order.
    auto nextBlank = [&]() {
        for (int k = 1; k <= panels.rows; ++k) {
            if (left[k] <= 0) continue;
            out.push_back({store::UnitBlankPanel, panels.table[k].model, panels.table[k].Height, store::BoxFullWidth});
            --left[k];
            break;
        }
        // Counted down even when every row is used up, so the while loop below ends after exactly
        // toPlace calls.
        --toPlace;
    };

    if (wk.GenRow > 0) {
        const auto& g = cat.GenTable[wk.GenRow];
        for (int32_t i = 0; i < wk.GenQty; ++i) out.push_back({store::UnitGenerator, g.model, g.Height, store::BoxFullWidth});
    }
    if (wk.EqualizerQty > 0) {
        const auto& e = cat.MiscTable[store::Equalizer];
        out.push_back({store::UnitEqualizer, e.model, e.Height, store::BoxFullWidth});
    }
    if (toPlace > 1) nextBlank();
    if (wk.MonitorQty > 0) {
        const auto& m = cat.MonitorTable[wk.MonitorRow];
        out.push_back({store::UnitMonitor, m.model, m.Height, store::BoxFullWidth});
    }
    // Zone panels are labelled "ZRStrip" followed by their number counted from 1, and each is as
    // tall as the catalogue's ZonePanel item.
    for (int32_t i = 1; i <= wk.ZonePanelQty; ++i)
        out.push_back({store::UnitZonePanel, "ZRStrip" + platform::NumText(i), cat.MiscTable[store::ZonePanel].Height,
                       store::BoxFullWidth});
    while (toPlace > 0) nextBlank();
    AddAmplifiers(out, wk, cat);
    return out;
}

// Sums the heights of every unit except blank panels. CountRackUnits uses this as the needed
// space, so blank panels never count against free units.
int32_t EquipmentUnits(const std::vector<StackUnit>& stack)
{
    int32_t units = 0;
    for (const auto& u : stack)
        if (u.Kind != store::UnitBlankPanel) units += u.Height;
    return units;
}

// A negative RackUnits is treated as 0. The picture is 200 twips per unit. The window is at least
// 5700 twips tall and grows by 600 over the picture once the picture plus 40 passes 5700: 28 units
// gives 5640 and a 5700 window, while 29 units gives a 5800 picture and a 6400 window.
Elevation BuildElevation(const ProjectRecord& wk, const ProductCatalogue& cat)
{
    Elevation e;
    const int32_t units = std::max<int32_t>(wk.RackUnits, 0);
    e.PictureHeight = units * PictureTwipsPerUnit;
    e.WindowHeight = e.PictureHeight + 40 <= 5700 ? 5700 : e.PictureHeight + 600;
    e.ScaleHeight = units;
    if (units == 0) return e;  // no rack chosen: an empty picture
    double top = 0;
    for (const auto& u : StackUnits(wk, cat)) {
        ElevationBox b;
        b.Top = top;
        b.Height = u.Height;
        // Half-one boxes get lines at x 2 and 8 with the label at 3. Half-two boxes get a line at
        // 5 with the same text at 0 and at 5. Full-width boxes get one label at 3, each label 4.75
        // wide.
        switch (u.Mode) {
        case store::BoxHalfOne:
            b.Dividers = {2, 8};
            b.Labels.push_back({3, top, LabelWidth, double(u.Height), u.Text});
            break;
        case store::BoxHalfTwo:
            b.Dividers = {5};
            b.Labels.push_back({0, top, LabelWidth, double(u.Height), u.Text});
            b.Labels.push_back({5, top, LabelWidth, double(u.Height), u.Text});
            break;
        default:
            b.Labels.push_back({3, top, LabelWidth, double(u.Height), u.Text});
            break;
        }
        e.Boxes.push_back(std::move(b));
        top += u.Height;
    }
    return e;
}

// The title sits at y 1600. A non-blank company name (ClientData[1]) adds a line at 1900, and the
// four description lines then start 900 below whichever came last, 300 apart.
RackPrintLayout BuildRackPrintLayout(const ProjectRecord& wk, const ProductCatalogue& cat, double frameBottom)
{
    RackPrintLayout p;
    p.Heading.push_back({PrintCentreX, 1600, " RACK LAYOUT", 16, true, true});
    double b = 1600;
    const QString company = wk.ClientData[1];
    if (!company.trimmed().isEmpty()) {
        p.Heading.push_back({PrintCentreX, 1900, " FOR " + company, 16, true, true});
        b = 1900;
    }
    p.Heading.push_back({900, b + 900,
                         wk.DoorAdded ? QStringLiteral("Description:  Wall Rack with Front Door")
                                      : QStringLiteral("Description:  Wall Rack without Front Door"),
                         12, false, false});
    p.Heading.push_back({900, b + 1200, "Rack Cabinet Model: " + wk.RackModel, 12, false, false});
    p.Heading.push_back({900, b + 1500, "Rack Height:" + platform::NumText(wk.RackUnits) + " Rack Units.", 12, false, false});
    // Metric projects show kilograms. The others show pounds rounded half to even, so 152.5
    // becomes 152.
    const QString weight = units::ProjectSystem(wk) == units::System::Metric
                               ? " " + units::KilogramsText(wk.RackLoadWeight) + " kg."
                               : platform::NumText(platform::RoundHalfEven(wk.RackLoadWeight)) + " lbs.";
    p.Heading.push_back({900, b + 1800, "Estimated Installed Weight:" + weight, 12, false, false});

    const std::vector<StackUnit> stack = StackUnits(wk, cat);
    int32_t stackUnits = 0;
    for (const auto& u : stack) stackUnits += u.Height;
    // A rack (or a stack) too tall for 283 twips a unit is scaled to end
    // inside the page frame.
    const int32_t tallest = std::max<int32_t>({int32_t(wk.RackUnits), stackUnits, 0});
    p.UnitTwips = PrintUnitTwips;
    // For example, 42 units: 4800 + 42 × 283 = 16686, which passes 15000, so a unit becomes
    // floor(10200 / 42) = 242 twips, never under 1. The stack's height counts too, but the
    // outline's bottom follows RackUnits only.
    if (tallest > 0 && PrintOutlineTop + tallest * PrintUnitTwips > frameBottom)
        p.UnitTwips = std::max(1.0, std::floor((frameBottom - PrintOutlineTop) / tallest));
    p.OutlineTop = PrintOutlineTop;
    p.OutlineBottom = PrintOutlineTop + std::max<int32_t>(wk.RackUnits, 0) * p.UnitTwips;

    const double left = p.OutlineLeft, right = p.OutlineRight;
    // With the outline from 4420 to 7820 (3400 wide), q is 850 and q3 is 2550, giving 5270 and
    // 6970. PrintCentreX 6120 is the outline's midpoint.
    const double q = std::floor((right - left) / 4), q3 = std::floor(3 * (right - left) / 4);
    static const char* const ranges[] = {"  Zones 1 to 6", "  Zones 7 to 12", "  Zones 13 to 18", "  Zones 19 to 24",
                                         "  Zones 25 to 30"};
    double top = PrintOutlineTop;
    int zonePanel = 0;
    for (const auto& u : stack) {
        PrintBand band;
        band.Text = u.Text;
        if (u.Kind == store::UnitZonePanel) {
            ++zonePanel;
            // Only the first five zone panels get a zone range after their text; later ones keep
            // the bare label.
            if (zonePanel <= 5) band.Text += ranges[zonePanel - 1];
        }
        band.Top = top;
        band.Bottom = top + u.Height * p.UnitTwips;
        switch (u.Mode) {
        case store::BoxHalfOne:
            band.CentresX = {PrintCentreX};
            band.Dividers = {left + q, left + q3};
            break;
        case store::BoxHalfTwo:
            band.CentresX = {left + q, left + q3};
            band.Dividers = {PrintCentreX};
            break;
        default:
            band.CentresX = {PrintCentreX};
            break;
        }
        top = band.Bottom;
        p.Bands.push_back(std::move(band));
    }
    return p;
}

namespace {

// Half the text's width in the printer's current font, rounded half to even, so the font must be
// set before calling it.
double HalfWidth(platform::Printer& prn, const QString& text)
{
    return platform::RoundHalfEven(prn.TextWidth(text) / 2);
}

} // namespace

platform::Message RackPrintError(const QString& description)
{
    return {description + " occurred in printing the rack layout.", "Print Error", platform::Buttons::Ok,
            platform::Icon::Information};
}

// Orientation is set before the page frame. A frame failure is collected and the page goes on.
// Each heading line sets its own size and bold before it is measured.
void DrawRackPage(platform::Printer& prn, const RackPrintLayout& layout, const std::optional<paper::PageFrameSource>& frame,
                  std::vector<platform::Message>& frameMessages)
{
    prn.SetOrientation(platform::PrinterOrientation::Portrait);
    if (frame)
        if (auto m = paper::PrintPageFrame(prn, *frame)) frameMessages.push_back(*m);
    prn.SetFontName(QStringLiteral("Times New Roman"));
    for (const auto& t : layout.Heading) {
        prn.SetFontSize(t.FontSize);
        prn.SetFontBold(t.Bold);
        // inside the page frame: a long name set smaller and wrapped onto a
        // second line (the description stands 900 twips lower)
        if (t.Centred) {
            // The centred box reaches no nearer than 600 to the left and no further than the
            // frame's text edge on the right, whichever is closer. It is two lines high, with the
            // font allowed to shrink to three quarters (16 to 12).
            const double half = std::max(0.0, std::min(t.X - 600, paper::FrameTextRight(prn) - t.X));
            platform::PrintFitted(prn, QRectF(t.X - half, t.Y, 2 * half, 2 * prn.TextHeight(t.Text) * 0.75), t.Text,
                                  platform::FitAlign::Centre, t.FontSize * 0.75);
        } else {
            platform::PrintFitted(prn, QRectF(t.X, t.Y, std::max(0.0, paper::FrameTextRight(prn) - t.X), prn.TextHeight(t.Text)), t.Text,
                                  platform::FitAlign::Left, 8);
        }
    }
    prn.SetDrawWidth(3);
    prn.Box(layout.OutlineLeft, layout.OutlineTop, layout.OutlineRight, layout.OutlineBottom);
    prn.SetDrawWidth(1);
    prn.SetFontSize(10);
    prn.SetFontBold(false);
    for (const auto& b : layout.Bands) {
        // Text is centred down the band, rounded half to even: a 283-twip band with 230-twip text
        // starts 26 twips down (26.5 rounds to 26). Every band also gets a line across the full
        // outline at its bottom.
        const double y = b.Top + platform::RoundHalfEven((b.Bottom - b.Top - prn.TextHeight(b.Text)) / 2);
        for (double cx : b.CentresX) prn.PrintAt(cx - HalfWidth(prn, b.Text), y, b.Text);
        for (double x : b.Dividers) prn.Line(x, b.Top, x, b.Bottom);
        prn.Line(layout.OutlineLeft, b.Bottom, layout.OutlineRight, b.Bottom);
    }
}

std::vector<platform::Message> PrintRack(platform::Printer& prn, const RackPrintLayout& layout, const std::optional<paper::PageFrameSource>& frame)
{
    // The page frame reports its own failure and the drawing goes on; a
    // failure of the drawing or of the end of the job is reported once.
    std::vector<platform::Message> msgs;
    // The page-frame messages gathered while drawing come first, then whatever the job itself
    // returns.
    const auto job = platform::RunPrintJob(
        prn, [&](platform::Printer& p) { DrawRackPage(p, layout, frame, msgs); }, RackPrintError);
    msgs.insert(msgs.end(), job.begin(), job.end());
    return msgs;
}

} // namespace rack
