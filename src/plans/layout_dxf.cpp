/*
 * Builds the speaker layout of one plan page as ASCII DXF bytes in memory and can save them to a
 * file. LayoutDxf checks the page and the plan's scale, builds the page's floor view, then drives
 * a Writer that appends group-code and value pairs: WriteHead writes the header and tables and
 * opens the ENTITIES section, then come the sheet's border, each zone (WriteZone), the rack, and
 * finally the closing ENDSEC and EOF. The cable runs are taken by drawing each zone's plan layers
 * into a LineCatcher. The layer names, LayoutDxfLayers and the colour table in WriteHead must stay
 * in the same order.
 */
#include "plans/layout_dxf.h"

#include <QFileInfo>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cmath>
#include <functional>
#include <vector>

#include "costing/cable_drawing.h"
#include "floorplan/floor_view.h"
#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_window_rules.h"
#include "platform/drawing.h"
#include "platform/new_files.h"
#include "store/room_outline.h"
#include "units/units.h"

namespace plans {

namespace {

// The layer each entity is written on; the position of each name in LayoutDxfLayers picks its
// colour in WriteHead.
const QString Sheet = QStringLiteral("SM-SHEET"), Rooms = QStringLiteral("SM-ROOMS"),
              Speakers = QStringLiteral("SM-SPEAKERS"), Wiring = QStringLiteral("SM-WIRING"),
              Runs = QStringLiteral("SM-RUNS"), Labels = QStringLiteral("SM-LABELS");

// A number as DXF writes it: fixed notation, the C locale, no trailing zeros.
QByteArray num(double v)
{
    // A NaN or infinite value becomes 0, so the file never carries text such as "nan" or "inf".
    if (!std::isfinite(v)) v = 0;
    // QByteArray::number does not depend on the locale, so the decimal mark is always a point; six
    // decimals bound the precision.
    QByteArray s = QByteArray::number(v, 'f', 6);
    // Trailing zeros are dropped, then the point if nothing follows it: 1.5 gives "1.500000" and
    // then "1.5"; 2.0 gives "2.000000", then "2.", then "2", and the loop stops.
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) {
        const bool dot = s.endsWith('.');
        s.chop(1);
        if (dot) break;
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is trimmed to "-0", which is
    // written as "0".
    if (s == "-0") s = "0";
    return s;
}

class Writer {
public:
    void pair(int code, const QByteArray& value)
    {
        // Each pair takes two CRLF-ended lines, with the code right-justified to three places:
        // code 8 becomes "  8".
        out_ += QByteArray::number(code).rightJustified(3, ' ');
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }
    void pair(int code, double v) { pair(code, num(v)); }
    // An integer value is padded to six places: flag 1 is written as "     1".
    void pairInt(int code, int v) { pair(code, QByteArray::number(v).rightJustified(6, ' ')); }
    // A point is written as x at `base`, y at base+10 and z, always 0, at base+20: base 10 gives
    // codes 10, 20 and 30.
    void point(int base, QPointF p)
    {
        pair(base, p.x());
        pair(base + 10, p.y());
        pair(base + 20, 0.0);
    }
    void line(const QString& layer, QPointF a, QPointF b)
    {
        pair(0, "LINE");
        pair(8, layer.toLatin1());
        point(10, a);
        point(11, b);
    }
    void circle(const QString& layer, QPointF c, double r)
    {
        pair(0, "CIRCLE");
        pair(8, layer.toLatin1());
        point(10, c);
        pair(40, r);
    }
    void polyline(const QString& layer, const std::vector<QPointF>& pts, bool closed)
    {
        // With fewer than two points nothing at all is written.
        if (pts.size() < 2) return;
        pair(0, "POLYLINE");
        pair(8, layer.toLatin1());
        // Flag 66 set to 1 says that VERTEX entities follow; the polyline's own point stays at 0,0
        // and flag 70 set to 1 closes the ring. SEQEND ends the vertex list.
        pairInt(66, 1);
        point(10, QPointF(0, 0));
        pairInt(70, closed ? 1 : 0);
        for (const QPointF& p : pts) {
            pair(0, "VERTEX");
            pair(8, layer.toLatin1());
            point(10, p);
        }
        pair(0, "SEQEND");
        pair(8, layer.toLatin1());
    }
    // A square symbol of half side `half` about c.
    void square(const QString& layer, QPointF c, double half)
    {
        polyline(layer,
                 {c + QPointF(-half, -half), c + QPointF(half, -half), c + QPointF(half, half),
                  c + QPointF(-half, half)},
                 true);
    }
    // Code 72 set to 1 centres the text horizontally and code 73 set to 2 centres it vertically;
    // the alignment point (code 11) is the same centre as the insertion point.
    void text(const QString& layer, QPointF centre, double height, const QString& t)
    {
        pair(0, "TEXT");
        pair(8, layer.toLatin1());
        point(10, centre);
        pair(40, height);
        pair(1, DxfText(t));
        pairInt(72, 1);  // centred
        point(11, centre);
        pairInt(73, 2);  // on its middle
    }
    QByteArray out_;
};

// The lines a plan layer draws (the cable runs) in plan units, kept by
// colour: only the runs' colours are the runs'.
class LineCatcher : public platform::Drawing {
public:
    std::vector<std::pair<QPointF, QPointF>> lines;
    // The surface reports 1e9 twips each way and measures every text as zero; all it keeps is
    // lines.
    double TwipsWidth() const override { return 1e9; }
    double TwipsHeight() const override { return 1e9; }

protected:
    double TextWidthTwips(const QString&) const override { return 0; }
    double TextHeightTwips(const QString&) const override { return 0; }
    void DoText(double, double, const QString&) override {}
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override
    {
        // Only lines in the standard or plenum run colour are kept, so anything else the layers
        // draw is left out of the drawing.
        if (colour == costing::StandardRunColour() || colour == costing::PlenumRunColour())
            lines.emplace_back(QPointF(x1, y1), QPointF(x2, y2));
    }
    void DoBox(double, double, double, double, const QColor&, bool) override {}
    void DoCircle(double, double, double, const QColor&) override {}
    void DoPicture(const QImage&, double, double, double, double) override {}
    void DoCls() override {}
};

// The header (the drawing's units and extent) and the tables (the line
// type and the layers), up to the entities.
void WriteHead(Writer& w, QPointF top, bool metric)
{
    // The header gives the units flag and the extent, from 0,0 to `top`, the sheet's upper right
    // corner in drawing units.
    w.pair(0, "SECTION");
    w.pair(2, "HEADER");
    w.pair(9, "$ACADVER");
    w.pair(1, "AC1009");
    w.pair(9, "$INSUNITS");
    w.pairInt(70, metric ? 4 : 1);
    w.pair(9, "$EXTMIN");
    w.point(10, QPointF(0, 0));
    w.pair(9, "$EXTMAX");
    w.point(10, top);
    w.pair(0, "ENDSEC");
    w.pair(0, "SECTION");
    w.pair(2, "TABLES");
    w.pair(0, "TABLE");
    w.pair(2, "LTYPE");
    w.pairInt(70, 1);
    w.pair(0, "LTYPE");
    w.pair(2, "CONTINUOUS");
    w.pairInt(70, 0);
    w.pair(3, "Solid line");
    w.pairInt(72, 65);
    w.pairInt(73, 0);
    w.pair(40, 0.0);
    w.pair(0, "ENDTAB");
    w.pair(0, "TABLE");
    w.pair(2, "LAYER");
    w.pairInt(70, int(LayoutDxfLayers().size()));
    // One ACI colour for each layer, by position; a new layer needs a colour added here in the
    // same place.
    const int colours[] = {8, 4, 1, 5, 30, 7};  // grey, cyan, red, blue, orange, white/black
    for (int k = 0; k < LayoutDxfLayers().size(); ++k) {
        w.pair(0, "LAYER");
        w.pair(2, LayoutDxfLayers()[k].toLatin1());
        w.pairInt(70, 0);
        w.pairInt(62, colours[k]);
        w.pair(6, "CONTINUOUS");
    }
    w.pair(0, "ENDTAB");
    w.pair(0, "ENDSEC");
    w.pair(0, "SECTION");
    // The ENTITIES section is left open; LayoutDxf writes its ENDSEC after the last entity.
    w.pair(2, "ENTITIES");

}

// A zone's room, its plan's symbols and wires, the runs its layers draw and
// its label; `at` takes plan units to drawing units.
void WriteZone(Writer& w, const store::ProjectRecord& prj, const floorplan::FloorZone& z,
               const std::function<QPointF(QPointF)>& at, double symbol, double labelHeight)
{
    // Zone coordinates go through the zone's placement (toPlan) into plan units, then through `at`
    // into drawing units.
    auto room = [&](double x, double y) { return at(z.toPlan.map(QPointF(x, y))); };
    // the room: its outline, or the box of its shape
    const store::RoomOutline* outline = z.polygon ? store::ZoneOutline(prj, z.zone) : nullptr;
    if (outline) {
        auto ring = [&](const std::vector<QPointF>& corners) {
            std::vector<QPointF> pts;
            for (const QPointF& c : corners) pts.push_back(room(c.x(), c.y()));
            w.polyline(Rooms, pts, true);
        };
        ring(outline->corners);
        // Each hole is a closed polyline of its own on the rooms layer, next to the outer ring.
        for (const auto& h : outline->holes) ring(h);
    } else {
        w.polyline(Rooms, {room(0, 0), room(z.length, 0), room(z.length, z.width), room(0, z.width)}, true);
    }
    for (const arrays::PlanItem& it : z.plan.items) {
        switch (it.kind) {
        case arrays::PlanItemKind::ExclArea:
            w.polyline(Rooms, {room(it.x1, it.y1), room(it.x2, it.y1), room(it.x2, it.y2), room(it.x1, it.y2)}, true);
            break;
        case arrays::PlanItemKind::Diagonal:
            // A diagonal is written only when the room is drawn as a box, never over an outline.
            if (!outline) w.line(Rooms, room(it.x1, it.y1), room(it.x2, it.y2));
            break;
        case arrays::PlanItemKind::Wire: w.line(Wiring, room(it.x1, it.y1), room(it.x2, it.y2)); break;
        // A circle's radius and a square's half side are both `symbol`, so a square symbol
        // measures 2 × symbol across.
        case arrays::PlanItemKind::Circle: w.circle(Speakers, room(it.x1, it.y1), symbol); break;
        case arrays::PlanItemKind::Square: {
            const QPointF c = room(it.x1, it.y1);
            w.polyline(Speakers,
                       {c + QPointF(-symbol, -symbol), c + QPointF(symbol, -symbol), c + QPointF(symbol, symbol),
                        c + QPointF(-symbol, symbol)},
                       true);
            break;
        }
        // Other kinds of plan item are left out of the drawing.
        default: break;
        }
    }
    // the runs the zone's plan layers draw, in plan units
    LineCatcher runs;
    // The transform maps only points into plan units, so the caught lines are in plan units and go
    // through `at` when written.
    arrays::PlanTransform t;
    t.point = [&](double x, double y) { return z.toPlan.map(QPointF(x, y)); };
    // The layers under the items are drawn first and those over them second, which sets the order
    // their runs appear in the file.
    for (const arrays::PlanLayer& layer : z.layers.under) layer(runs, t);
    for (const arrays::PlanLayer& layer : z.layers.over) layer(runs, t);
    for (const auto& [a, b] : runs.lines) w.line(Runs, at(a), at(b));
    // The label is centred on the centre of the zone's bounds.
    w.text(Labels, at(z.bounds.center()), labelHeight, z.label);
}

}  // namespace

// The list is built once, on first use, and shared after that.
const QStringList& LayoutDxfLayers()
{
    static const QStringList layers{Sheet, Rooms, Speakers, Wiring, Runs, Labels};
    return layers;
}

// The drawing is built before the target is looked at, so a refused drawing never touches the
// file.
platform::Outcome<QString> SaveLayoutDxf(const store::ProjectRecord& prj, int page, const QString& path)
{
    using Out = platform::Outcome<QString>;
    const platform::Outcome<QByteArray> dxf = LayoutDxf(prj, page);
    if (!dxf) return Out::Failed(dxf.Why());
    const QString name = QFileInfo(path).fileName();
    if (const QString problem = platform::TargetProblem(path); !problem.isEmpty())
        return Out::Failed(QStringLiteral("%1 %2.").arg(name, problem));
    platform::TempFile t;
    // The temporary file goes in the target's own folder; a nonzero code from Open or Write stops
    // the save, and the target is replaced only after the whole drawing has been written.
    int err = t.Open(QFileInfo(path).absolutePath(), QStringLiteral(".dxf"));
    if (!err) err = t.Write(*dxf);
    if (err)
        return Out::Failed(QStringLiteral("%1 cannot be written (%2).").arg(name, platform::SystemErrorText(err)));
    if (const QString why = platform::ReplaceWithTempFile(t, path); !why.isEmpty())
        return Out::Failed(QStringLiteral("%1 cannot be written (%2).").arg(name, why));
    return path;
}

// Tab becomes a blank and "é" becomes "\U+00E9". A character beyond U+FFFF arrives as two UTF-16
// units, and each unit is written as a \U+ code of its own.
QByteArray DxfText(const QString& text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u == 0x7f) out += ' ';
        else if (u < 0x7f) out += char(u);
        else out += "\\U+" + QByteArray::number(int(u), 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

platform::Outcome<QByteArray> LayoutDxf(const store::ProjectRecord& prj, int page)
{
    // No PLAN record fails here; OpenedPlan puts its reason in `why` when the file cannot be
    // opened.
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(prj);
    if (!plan) return platform::Outcome<QByteArray>::Failed(QStringLiteral("The project has no floor plan."));
    QString why;
    const std::shared_ptr<const floorplan::PlanFile> file = floorplan::OpenedPlan(*plan, &why);
    if (!file) return platform::Outcome<QByteArray>::Failed(why);
    return LayoutDxf(prj, *plan, *file, page);
}

platform::Outcome<QByteArray> LayoutDxf(const store::ProjectRecord& prj, const floorplan::PlanRecord& plan,
                                        const floorplan::PlanFile& file, int page)
{
    using Out = platform::Outcome<QByteArray>;
    // `page` counts from 0, while the message counts from 1.
    if (!file.HasPage(page)) return Out::Failed(QStringLiteral("The plan has no page %1.").arg(page + 1));
    const double fpu = plan.feetPerUnit;
    // Written as !(fpu > 0) so that a NaN scale is refused as well.
    if (!(fpu > 0) || !std::isfinite(fpu))
        return Out::Failed(floorplan::ScaleFirstText(file, QStringLiteral("exporting the layout")));
    const bool metric = units::ProjectSystem(prj) == units::System::Metric;
    // A foot is 304.8 millimetres in a metric drawing and 12 inches otherwise.
    const double perFoot = metric ? 304.8 : 12.0;  // drawing units a foot of building
    const QSizeF pageUnits = file.PageUnits(page);
    const double sheetH = pageUnits.height();
    // plan units (y down from the sheet's top) -> drawing units (y up from its bottom)
    auto at = [&](QPointF p) { return QPointF(p.x() * fpu * perFoot, (sheetH - p.y()) * fpu * perFoot); };
    const floorplan::FloorView view = floorplan::BuildFloorView(prj, plan, page, pageUnits);
    const floorplan::FloorStyle style = floorplan::PaperFloorStyle();
    const std::optional<double> upi = file.UnitsPerInch();
    // the labels as high on the drawing plotted at the sheet's scale as on the printed sheet
    const double labelHeight = style.labelPoints / 72.0 * (upi ? *upi : 72.0) * fpu * perFoot;
    const double symbol = style.symbolFeet * perFoot;

    Writer w;
    // Plan y 0 is the sheet's top edge, so the point (width, 0) maps to the drawing's upper right
    // corner.
    const QPointF top = at(QPointF(pageUnits.width(), 0));
    WriteHead(w, top, metric);
    w.polyline(Sheet, {at({0, 0}), at({pageUnits.width(), 0}), at({pageUnits.width(), sheetH}), at({0, sheetH})}, true);
    for (const floorplan::FloorZone& z : view.zones) WriteZone(w, prj, z, at, symbol, labelHeight);
    if (view.rack) {
        const QPointF c = at(*view.rack);
        w.square(Speakers, c, symbol);
        // The rack's label is centred 2 × symbol + labelHeight above the square's centre, since y
        // grows upward in the drawing.
        w.text(Labels, c + QPointF(0, 2 * symbol + labelHeight), labelHeight, QStringLiteral("RACK"));
    }
    w.pair(0, "ENDSEC");
    w.pair(0, "EOF");
    return w.out_;
}

}  // namespace plans
