#pragma once
// The front elevation of the rack: the units stacked from the top down
// (generators, equalizer, one blank panel when more than one is placed, the
// monitor panel, the zone panels, the other blank panels, the amplifiers),
// as the window's picture shows them (boxes and labels in rack units) and
// as the printout places them on paper (bands in twips). The drawing and the
// printout only draw what these functions return.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "paper/page_frame.h"
#include "platform/message.h"
#include "store/catalogue.h"
#include "store/codes.h"

namespace platform { class Printer; }
namespace store { struct ProjectRecord; }

namespace rack {

// One unit of the stack.
struct StackUnit {
    store::RackUnitKind Kind = store::UnitGenerator;
    QString Text;
    int16_t Height = 0;                          // rack units
    store::HalfBoxMode Mode = store::BoxFullWidth;
    bool operator==(const StackUnit&) const = default;
};

// The units of the record from the top of the rack down. Amplifier rows 1
// and 7 are half-width units. Throws platform::SubscriptError for a row
// outside the catalogue tables.
std::vector<StackUnit> StackUnits(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// Rack units of the stack without its blank panels.
int32_t EquipmentUnits(const std::vector<StackUnit>& stack);

// ---- the elevation on the window's picture ----------------------------------

// A label of the picture in picture units (x 0 to 10 across, one y unit a
// rack unit); the text is centred in the label's width.
struct ElevationLabel {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString Text;
    bool operator==(const ElevationLabel&) const = default;
};

// A box outline from (0, Top) to (10, Top + Height) with its inner vertical
// lines and its labels.
struct ElevationBox {
    double Top = 0, Height = 0;
    std::vector<double> Dividers;  // x of vertical lines from Top to Top + Height
    std::vector<ElevationLabel> Labels;
    bool operator==(const ElevationBox&) const = default;
};

struct Elevation {
    int32_t PictureHeight = 0;  // twips: 200 per rack unit
    int32_t WindowHeight = 0;   // twips
    double ScaleWidth = 10;
    double ScaleHeight = 0;     // the rack units
    std::vector<ElevationBox> Boxes;
};

constexpr int32_t PictureTwipsPerUnit = 200;
constexpr int32_t PictureWidth = 2000;
constexpr double LabelWidth = 4.75;  // 950 twips

Elevation BuildElevation(const store::ProjectRecord& wk, const store::ProductCatalogue& cat);

// ---- the printout ---------------------------------------------------------------

// A line of text of the printout: placed at (X, Y) as its top left, or
// centred on X when Centred.
struct PrintText {
    double X = 0, Y = 0;
    QString Text;
    double FontSize = 10;
    bool Bold = false;
    bool Centred = false;
    bool operator==(const PrintText&) const = default;
};

// One unit on paper: its band from Top to Bottom, the texts centred
// vertically in the band at each of CentresX, and the vertical lines.
struct PrintBand {
    QString Text;
    std::vector<double> CentresX;
    double Top = 0, Bottom = 0;
    std::vector<double> Dividers;
    bool operator==(const PrintBand&) const = default;
};

struct RackPrintLayout {
    std::vector<PrintText> Heading;  // title and description lines
    double OutlineLeft = 4420, OutlineTop = 4800, OutlineRight = 7820, OutlineBottom = 4800;
    double UnitTwips = 283;          // one rack unit on paper
    std::vector<PrintBand> Bands;
};

constexpr double PrintCentreX = 6120;
constexpr double PrintOutlineTop = 4800;
constexpr double PrintUnitTwips = 283;
// The lowest y the elevation may reach: the bottom of the page frame (on
// Letter; paper::PortraitFrameBox(printer).bottom() on the printer's page).
constexpr double PrintFrameBottom = 15000;

// What the rack printout prints; racks too tall for 283 twips a unit are
// scaled to end inside the page frame, whose bottom is `frameBottom`.
RackPrintLayout BuildRackPrintLayout(const store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                     double frameBottom = PrintFrameBottom);

// Prints the layout on one page: portrait, the page frame (`frame`'s; none
// without one), the heading, the
// outline and the bands; ends the print job, also after an error. Returns
// the messages to show in order.
std::vector<platform::Message> PrintRack(platform::Printer& prn, const RackPrintLayout& layout, const std::optional<paper::PageFrameSource>& frame);
// The same page drawn inside a print job already started (the proposal's):
// the page frame's failure goes to `frameMessages`, any other failure is
// thrown.
void DrawRackPage(platform::Printer& prn, const RackPrintLayout& layout, const std::optional<paper::PageFrameSource>& frame,
                  std::vector<platform::Message>& frameMessages);
// "<description> occurred in printing the rack layout." under "Print Error".
platform::Message RackPrintError(const QString& description);

} // namespace rack
