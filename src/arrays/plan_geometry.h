#pragma once
// The geometry of a zone's plan, in plan coordinates (feet; origin at the
// room's top left corner, x along the length, y along the width, downwards):
// the excluded area or diagonal, one symbol per speaker, the wiring lines
// inside each rectangular group and between the groups, the hatching of a
// triangular room and the deletion marks. The designer's plan drawing and
// the printed plans draw the same items; neither computes positions itself.
//
// Items come in drawing order. Symbols carry their centre; the symbol size
// is the drawing's (SymbolScale on screen).
//
// A printed plan is a geometry too, laid out on the page's grid: its items
// stand at page positions in twips (the frame, the dotted grid with its
// labels, the dimension ticks, the symbols), and its transform maps a plan
// position in feet onto the page the way the page's grid does. Whatever is
// drawn under or over a plan (plan_drawing.h) goes through the transform, so
// it lands on the same plan position on screen and on paper.
#include <QColor>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "arrays/design_state.h"
#include "arrays/sub_arrays.h"
#include "store/store.h"

namespace arrays {

enum class PlanItemKind {
    ExclArea,      // box (x1, y1)-(x2, y2) filled with the fill colour, outlined in the line colour
    Diagonal,      // line (x1, y1)-(x2, y2), 3 pixels wide, in the line colour
    Circle,        // speaker symbol at (x1, y1): 1 W, the normal level
    Square,        // speaker symbol at (x1, y1): 2 W, the higher level
    Wire,          // wiring line (x1, y1)-(x2, y2) in the line colour
    Hatch,         // hatching line of a triangle's cut-off part, in the line colour
    DeletionMark,  // red X centred on (x1, y1)
    // The printed plans' own items:
    Frame,         // the room's outline (x1, y1)-(x2, y2), 3 pixels wide, not filled
    GridLine,      // a dotted grid line (x1, y1)-(x2, y2), 1 pixel wide
    Tick,          // a dimension tick (x1, y1)-(x2, y2), 3 pixels wide, solid
    Label,         // `text` with its top left corner at (x1, y1), in the surface's font
};

struct PlanItem {
    PlanItemKind kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text{};  // a label's
    bool operator==(const PlanItem&) const = default;
};

// Where a plan position in feet lands in the geometry's units: itself on
// screen (the picture's scale is the room in feet), the page's grid on paper.
//
// On the floor view a room may lie turned on the floor's plan: there a
// position along the surface depends on both plan coordinates, and a layer
// maps its points with At (X and Y alone assume an unturned plan, as the
// designer's picture and the printed pages always are).
struct PlanTransform {
    std::function<double(double)> x, y;  // unset: the identity
    std::function<QPointF(double, double)> point;  // set: a turned plan
    double X(double feet) const { return x ? x(feet) : feet; }
    double Y(double feet) const { return y ? y(feet) : feet; }
    QPointF At(double xFeet, double yFeet) const { return point ? point(xFeet, yFeet) : QPointF(X(xFeet), Y(yFeet)); }
};

// Where a speaker symbol stands in its rectangular group: the sub-array,
// its column (along the length) and row (along the width), from 0.
struct PlanSeat {
    SubId group = SubId::A;
    int32_t col = 0, row = 0;
    bool operator==(const PlanSeat&) const = default;
};

struct PlanGeometry {
    std::vector<PlanItem> items;
    int32_t speakers = 0;  // symbols placed
    PlanTransform transform;
    // The seat of each symbol, in the order of the symbols (a zone's plan
    // fills it; a plan laid out otherwise may leave it empty).
    std::vector<PlanSeat> seats;

    bool isSymbol(std::size_t k) const
    {
        return items[k].kind == PlanItemKind::Circle || items[k].kind == PlanItemKind::Square;
    }
};

// Colours of the plan.
inline QColor ArrayLineColour() { return QColor(80, 80, 255); }
inline QColor ExclFillColour() { return QColor(220, 220, 220); }
inline QColor DeletionColour() { return QColor(255, 0, 0); }

// The plan values of a stored zone (what the printed plans use).
PlanValues PlanValuesOf(const store::ProjectRecord& wk, int z);

// The outline alone: the excluded area of a notched or core room, the
// diagonal of a triangle, nothing for a rectangle.
PlanGeometry RoomOutline(int16_t shape, const PlanValues& pv);

// The whole plan of zone z from its stored sub-arrays: the outline, then the
// areas and links of its shape. A triangle's plan holds only the speakers
// that pass its inside rule; their number is `speakers`.
PlanGeometry ZonePlan(const store::ProjectRecord& wk, int z, const PlanValues& pv, int16_t wiringStyle);
// The same laid out as room shape `shape` rather than the zone's own (a
// print button prints every zone by the project's shape). The right
// triangle has no plan of its own: it is the left one mirrored.
PlanGeometry ShapePlan(const store::ProjectRecord& wk, int z, int16_t shape, const PlanValues& pv,
                       int16_t wiringStyle);

// A speaker of a zone's plan: its seat and its symbol.
struct PlacedSpeaker {
    PlanSeat seat;
    PlanItemKind symbol = PlanItemKind::Circle;
};
// The speakers of zone z laid out as room shape `shape`, in drawing order:
// the printed plans place these on the page's grid, so paper shows the
// speakers, symbols and triangle cut the designer shows.
std::vector<PlacedSpeaker> ShapeSpeakers(const store::ProjectRecord& wk, int z, int16_t shape);

// The symbol of a speaker of zone z: under an access floor a circle along
// the edges of its group (`perimeter`) and a square inside it; otherwise a
// square for a gypsum board ceiling and a circle for any other. The printed
// plans choose their symbols by the same rule.
PlanItemKind SpeakerSymbol(const store::ProjectRecord& wk, int z, bool perimeter);

// The triangle's inside rule for the speaker at exact (x, y) of grid A:
// x + end < y x L / W, both sides in single precision. False when W <= 0.
bool InsideTriangle(float x, float y, float lengEnd, int32_t L, int32_t W);

// The hatching step of a triangle of width W: W / 10 rounded half to even,
// at least 1 foot.
int32_t HatchStep(int32_t W);

// The index of the symbol item whose symbol (of half size `scale`) covers
// (x, y); -1 when none does.
int FindSymbolAt(const PlanGeometry& g, float x, float y, float scale);
// The index of the symbol whose square of half size 1.5 x `scale` around its
// centre holds (x, y): a point clicked on any pixel of the symbol, also at
// its edge on a coarse picture. Neighbouring symbols stand far enough apart
// that no point is near two.
int FindSymbolNear(const PlanGeometry& g, float x, float y, float scale);

// The symbol under a clicked pixel whose centre is (cx, cy) and whose side
// is `pixel` plan units: the centre lies within the drawn symbol (of half size
// `scale`), whatever is drawn over it; a symbol smaller than a pixel counts
// as the pixel it is drawn on. -1 when the pixel is on no symbol.
int FindSymbolUnderPixel(const PlanGeometry& g, float cx, float cy, float scale, float pixel);

// Red X marks of deletions: half width a = 2 x scale rounded.
void AddDeletionMark(PlanGeometry& g, float x, float y);

// Colour of room-shape button `button` (1 to 8) when `shape` is chosen:
// red for the chosen one, cyan for the others.
QColor ShapeButtonColour(int button, int shape);

} // namespace arrays
