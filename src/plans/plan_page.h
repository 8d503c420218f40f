#pragma once
// What every printed array plan shares: the data it reads, checked whole-
// twip arithmetic, the page's header, table captions and the texts under
// the table (speaker line, location, zone, channel, legend, heights), the
// plan frame on the page and the speaker symbols.
//
// A plan page is laid out in twips on the printer's default scale. The
// running line positions are fixed (1200 for the title, then 300 a line);
// some lines are printed on the text line that follows the previous one,
// as each printout says.
#include <QRectF>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "arrays/plan_geometry.h"
#include "arrays/sub_arrays.h"
#include "plans/deleted_mark.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "units/quantities.h"

namespace plans {

// Where a plan's data come from: the zone items from the calling window's
// edit buffer, the client record from the project data.
struct PlanData {
    const store::ProjectRecord& wk;
    const store::ProjectRecord& prj;
    const store::ProductCatalogue& cat;
    const store::NameTables& names;
    // The tap the legend shows in place of the zone's own (the single array
    // prints 1 without writing it into the edit buffer).
    std::optional<int16_t> legendTap;
};

// The edit buffer, the project data, the catalogue and the name tables of
// the program's store.
PlanData StorePlanData(std::optional<int16_t> legendTap = {});

// ---- Checked arithmetic ---------------------------------------------------
// Whole numbers of a plan are 32-bit (labels and counts 16-bit); a result
// outside the range throws platform::OverflowError, a division by 0 throws
// "Division by zero". Divisions drop the remainder.
namespace ck {
int32_t L(int64_t v);                  // into 32 bits
int16_t I(int64_t v);                  // into 16 bits
int32_t Div(int64_t a, int64_t b);     // a \ b
double FDiv(double a, double b);       // a / b
int32_t Round(double v);               // half to even, 32 bits
int16_t Round16(double v);             // half to even, 16 bits
// A grid of more speakers than a zone's 16-bit count holds (only a damaged
// file has one) would take hours to draw: Overflow.
void GridSize(int16_t cols, int16_t rows);
} // namespace ck

// Half a text's size as the layouts take it: rounded, halved, remainder dropped.
int32_t HalfWidth(platform::Printer& p, const QString& text);
int32_t HalfHeight(platform::Printer& p, const QString& text);

// A label of the grid: where its line stands. In feet the whole-foot running
// label the plans always printed (`running`, written without blanks); in a
// metric project the design's own position (`feet`, exact, from the wall the
// labels count from) in metres with centimetres, as the designer shows it.
QString LabelText(double running, double feet, units::System system);
// A dimension beside the ticks (an end distance, a spacing): in feet the
// number alone in `pattern`, as the plans always printed it; in a metric
// project metres with centimetres ("4,57"), the unit given once in the
// plan's caption (LengthCaption), so a label stays as narrow as in feet.
QString DimensionText(double feet, const char* pattern, units::System system);
// The plan's caption: "Length Dimension", in a metric project
// "Length Dimension (m)": every number on the drawing is in metres.
QString LengthCaption(units::System system);

// The plan frame: page centre C, the plan 9000 twips long from PL to PR,
// PT 5800, PH = W / L x 9000 rounded, PB = PT + PH.
struct PlanFrame {
    int32_t C = 0, PL = 0, PR = 0, PT = 5800, PH = 0, PB = 0;
    int32_t L = 0, W = 0;  // the room, feet
    units::System system = units::System::Imperial;  // the units its labels are written in
    static constexpr int32_t Length = 9000;

    // A distance along the room length / width in feet to the page: the
    // product rounded, divided by the room's size, plus the plan's edge.
    int32_t X(double feet) const;
    int32_t Y(double feet) const;
};

// The plan part of a page: a plan geometry (arrays/plan_geometry.h) on the
// page's grid, in twips, built in the order it is drawn; its transform is
// the frame's (PlanFrame::X and Y).
struct PagePlan {
    explicit PagePlan(const PlanFrame& frame);

    PlanFrame f;
    arrays::PlanGeometry g;

    void Add(arrays::PlanItemKind kind, double x1, double y1, double x2 = 0, double y2 = 0);
    void Label(double x, double y, const QString& text);
};

// One group of the array on the page's grid (twips): column j (1 to cols)
// at x0 + offX + (j - 1) x stepX, row k at y0 + offY + (k - 1) x stepY,
// the steps the group's spacings scaled to the frame. The area it covers
// runs from (x0, y0) to (x1, y1).
struct SeatGrid {
    arrays::SubArray s;
    int16_t cols = 0, rows = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t stepX = 0, offX = 0, stepY = 0, offY = 0;

    int32_t X(int j) const;
    int32_t Y(int k) const;

    // The offsets the group's end distances, from the area's corner.
    static SeatGrid FromEnds(const PlanFrame& f, const arrays::SubArray& s, int32_t x0, int32_t y0, int32_t x1,
                             int32_t y1);
    // The grid centred on the whole plan.
    static SeatGrid Centred(const PlanFrame& f, const arrays::SubArray& s);
};

// One page of a zone's plan.
class PlanPage {
public:
    PlanPage(platform::Printer& prn, const PlanData& data, int16_t zone);

    platform::Printer& p;
    const PlanData& d;
    const store::ProjectRecord& wk;
    const int16_t z;
    std::vector<platform::Message> messages;  // the page frame's failures

    int32_t Centre() const;
    // The page frame; its failure is kept in `messages` and the page goes on.
    void Frame();
    // Title line 14 point bold at 1200.
    void Title();
    // Project line at 1500: printed when the description is not empty
    // (unkTest false) or unless it is "UNK" (unkTest true), after trimming.
    void ProjectLine(bool unkTest);
    // A band of the page from `top`, `height` high, across the frame's
    // inside (100 twips clear of the border), centred on the page.
    QRectF TextBand(double top, double height) const;
    // The body font, 10 point regular.
    void BodyFont();
    // The overall dimensions line at x; at y, or on the next text line.
    // `ending` follows the area ("" or ".").
    void OverallLine(int32_t x, std::optional<int32_t> y, const QString& ending = QString());
    // Headings centred on their stops; at y, or on the next text line. The
    // last ends the line.
    void Headings(const std::vector<std::pair<int32_t, QString>>& headings, std::optional<int32_t> y);
    // The rule of 83 "=" at (x, y).
    void Rule(int32_t x, int32_t y);
    // Texts at their stops on one line at y; the last ends the line.
    void Row(int32_t y, const std::vector<std::pair<int32_t, QString>>& cells);

    // The speaker line and location text at y, the zone line (zone text,
    // channel, legend) at y + 300, the heights line at y + 600 when the zone
    // has a hanging height.
    void ZoneTexts(int32_t y, int32_t textX, int32_t channelX, int32_t locationX);
    QString SpeakerLine() const;
    QString LocationText() const;
    QString ZoneText() const;
    // "" when no legend is printed (the rave-vezudu of several maskers).
    QString Legend() const;

    // The plan frame of the zone (its width may divide by 0 later on).
    PlanFrame Frame9000() const;

    // The zone's speakers laid out as room shape `shape` (the designer's
    // plan, arrays::ShapeSpeakers): which seats hold one, and their symbols.
    // The page places each on its own grid.
    std::vector<arrays::PlacedSpeaker> Speakers(int16_t shape) const;
    // A speaker with the symbol the plan gives it: the square (200 x 200) or
    // the disc (radius 100), filled black, then the cross when a deletion of
    // the zone lies on it.
    void Speaker(PagePlan& plan, int32_t x, int32_t y, arrays::PlanItemKind symbol);
    // The zone plan's speakers on the page: each of `speakers` (Speakers;
    // those of `group` only, when given) on its column and row of `grid`.
    // Every shape's page draws its speakers here and adds its own labels
    // and ticks.
    void PlaceSpeakers(PagePlan& plan, const SeatGrid& grid, const std::vector<arrays::PlacedSpeaker>& speakers,
                       std::optional<arrays::SubId> group = std::nullopt);

    // The plan drawn as the screen draws its plan (arrays::DrawPlanItems),
    // with the zone's layers under and over it: `build` lays the geometry
    // out on the page's grid, then it is drawn with the symbols' outlines in
    // `symbolLines`. A failure while building (an overflow, a division by 0,
    // deletions that cannot be worked out) stops there: what was laid out
    // before it is drawn, then the failure is thrown, as a page drawn step by
    // step stops at its failure.
    void DrawPlan(PagePlan& plan, std::optional<platform::DrawStyle> symbolLines,
                  const std::function<void()>& build);
    // The fill style transparent again (the page's last step).
    void Finish();
    // Lengths and areas in the project's units (a metric project's plans
    // speak metres and square metres).
    units::Formatter Say() const;
    // A table cell: a length as the plan tables write it ("41 ft" whole,
    // "4.5 ft" to a tenth; "12.50 m").
    QString WholeFt(double feet) const;
    QString TenthFt(double feet) const;

private:
    // The zone's deletions on the plan, worked out at the first speaker drawn.
    std::optional<DeletedMarks> deleted_;
};

// Where a dimension label stands beside a wall (twips, its left edge):
// - `EndLabelLeft`: an end distance on the run from the wall at `wall` to the
//   first grid line's tick at `tick` (outward +1: the run goes to the right):
//   at `start` when the label of `width` stays clear of that tick, else just
//   outside the wall, so no tick runs through a wider (metric) label;
// - `LeftOfPlan`: a label left of the plan's left wall `PL`: 500 twips out,
//   or further when it is wider, so the wall never runs through it.
double EndLabelLeft(double start, double width, double wall, double tick, int outward);
double LeftOfPlan(int32_t PL, double width);

// Formats the printouts use.
QString Fmt(double v, const char* pattern);

// A text's box on the page, for the lines that must pass around it.
struct TextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The box text takes when printed with its top left corner at (x, y).
TextBox BoxOf(platform::Printer& p, double x, double y, const QString& text);

// Lays out the grid line (x1, y1)-(x2, y2) leaving a gap wherever it would
// pass through one of the boxes, so a label on the line stays readable. A
// line that is neither level nor upright is laid out whole.
void GridLineAround(PagePlan& plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    const std::vector<TextBox>& boxes);

} // namespace plans
