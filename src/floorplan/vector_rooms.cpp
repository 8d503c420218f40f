/*
 * Converts between a vector plan's own units and the plan record's feet-per-unit scale, lets the
 * user name a CAD drawing's units, and finds rooms in a drawing or model already placed on the
 * page. VectorFeetPerUnit turns metres per source unit into the stored feetPerUnit.
 * SourceMetresInUse reverses that. DrawingUnitsInUse matches the result back to a listed unit
 * code. The room functions need a positive source scale (1 for a model) and a positive feetPerUnit
 * before they ask the VectorPlan for outlines, and then re-place each outline through OnPage.
 */
#include "floorplan/vector_rooms.h"

#include <cmath>

#include "planfile/dxf_rooms.h"
#include "planfile/plan_file.h"
#include "planfile/vector_plan.h"
#include "units/units.h"

namespace floorplan {

namespace {

using units::MetresPerFoot;
const QString Title = QStringLiteral("Floor Plan");

// Every refusal here carries the window's title and an exclamation icon.
platform::Message vectorRefusal(const QString& text)
{
    return platform::Message{text, Title, platform::Buttons::Ok, platform::Icon::Exclamation};
}

}  // namespace

const std::vector<DrawingUnit>& DrawingUnits()
{
    // Built once on the first call and shared after that. The list order is the order the window
    // shows: metric units first, then inches and feet.
    static const std::vector<DrawingUnit> all = {
        {4, QStringLiteral("mm")}, {5, QStringLiteral("cm")}, {6, QStringLiteral("m")},
        {1, QStringLiteral("in")}, {2, QStringLiteral("ft")},
    };
    return all;
}

// Metres per source unit divided by plan units per source unit gives metres per plan unit, then
// feet. For example, a millimetre drawing (0.001 m) with UnitsPerSource 1 gives 0.001 / 0.3048 ≈
// 0.00328 ft per unit. The `!(x > 0)` tests return 0 for a non-vector file, for zero or negative
// input and for NaN.
double VectorFeetPerUnit(const PlanFile& file, double metresPerSourceUnit)
{
    const VectorPlan* v = file.Vector();
    if (!v || !(metresPerSourceUnit > 0) || !(v->UnitsPerSource() > 0)) return 0;
    return metresPerSourceUnit / v->UnitsPerSource() / MetresPerFoot;
}

// Undoes VectorFeetPerUnit: feet per plan unit goes back to metres, then times plan units per
// source unit.
double SourceMetresInUse(const PlanRecord& plan, const PlanFile& file)
{
    const VectorPlan* v = file.Vector();
    if (!v || !(plan.feetPerUnit > 0)) return 0;
    return plan.feetPerUnit * MetresPerFoot * v->UnitsPerSource();
}

int DrawingUnitsInUse(const PlanRecord& plan, const PlanFile& file)
{
    const double m = SourceMetresInUse(plan, file);
    if (!(m > 0)) return 0;
    // Compares the ratio, not the difference, because the units differ by factors up to 1000. The
    // tolerance absorbs floating-point drift from the round trip through feet. The first matching
    // code wins.
    for (const DrawingUnit& u : DrawingUnits())
        if (std::abs(DxfUnitMetres(u.code) / m - 1) < 1e-9) return u.code;
    return 0;
}

std::optional<platform::Message> SetDrawingUnits(PlanRecord& plan, const PlanFile& file, int code)
{
    // Checked before the code is checked, so a model (a vector plan of another kind) is refused
    // whatever code it is given.
    if (!file.Vector() || file.Kind() != PlanKind::Dxf)
        return vectorRefusal(QStringLiteral("Only a CAD drawing's units can be chosen."));
    bool known = false;
    for (const DrawingUnit& u : DrawingUnits()) known = known || u.code == code;
    if (!known) return vectorRefusal(QStringLiteral("Choose the drawing's units: mm, cm, m, in or ft."));
    // Clears the other two scale fields, so feetPerUnit derived from the named units is the only
    // one left set.
    plan.feetPerUnit = VectorFeetPerUnit(file, DxfUnitMetres(code));
    plan.sheetFeetPerInch = 0;
    plan.measuredFeetPerUnit = 0;
    return std::nullopt;
}

platform::Message DrawingUnitsQuestion()
{
    return platform::Message{QStringLiteral("The drawing does not say its units. Choose them in the list under "
                                            "Scale (mm, cm, m, in or ft): its rooms are measured in them."),
                             Title, platform::Buttons::Ok, platform::Icon::Information};
}

platform::Outcome<std::vector<FoundRoom>> DrawnRoomsOf(const PlanFile& file, const PlanRecord& plan, int page)
{
    using Result = platform::Outcome<std::vector<FoundRoom>>;
    const VectorPlan* v = file.Vector();
    if (!v) return Result::Failed(QStringLiteral("the plan is not a drawing or a model"));
    // A model is taken as 1 metre per source unit. A drawing uses the scale in use, which is 0
    // until its units are known, and the next test refuses that case.
    const double source = v->Kind() == VectorPlan::Source::Model ? 1 : SourceMetresInUse(plan, file);
    if (!(source > 0) || !(plan.feetPerUnit > 0))
        return Result::Failed(QStringLiteral("the drawing's units are not known: choose them under Scale first"));
    const platform::Outcome<std::vector<FoundRoom>> rooms = v->Rooms(page, plan.roomLayers, source);
    if (!rooms) return rooms;
    std::vector<FoundRoom> out;
    out.reserve(rooms->size());
    // Each outline is re-placed using metres per plan unit (feetPerUnit × MetresPerFoot). A
    // failure from Rooms is passed back unchanged.
    for (const FoundRoom& r : *rooms) out.push_back(v->OnPage(r, source, plan.feetPerUnit * MetresPerFoot));
    return out;
}

platform::Outcome<FoundRoom> FindDrawnRoom(const PlanFile& file, const PlanRecord& plan, int page, QPointF p)
{
    using Result = platform::Outcome<FoundRoom>;
    const VectorPlan* v = file.Vector();
    if (!v) return Result::Failed(QStringLiteral("the plan is not a drawing or a model"));
    const double source = v->Kind() == VectorPlan::Source::Model ? 1 : SourceMetresInUse(plan, file);
    if (!(source > 0) || !(plan.feetPerUnit > 0))
        return Result::Failed(QStringLiteral("the drawing's units are not known: choose them under Scale first"));
    // Uses the same unit guards as DrawnRoomsOf, then one lookup at the point instead of listing
    // every room.
    const platform::Outcome<FoundRoom> r = v->RoomAt(page, p, plan.roomLayers, source);
    if (!r) return r;
    return v->OnPage(*r, source, plan.feetPerUnit * MetresPerFoot);
}

QString VectorPageName(const PlanFile& file, int page, bool metric)
{
    const VectorPlan* v = file.Vector();
    if (!v) return {};
    const QString name = v->PageName(page);
    // Only a model's storeys carry an elevation. A drawing, or a page outside the storey list,
    // gets the bare name.
    if (v->Kind() != VectorPlan::Source::Model || page < 0 || page >= int(v->Storeys().size())) return name;
    const double m = v->Storeys()[std::size_t(page)].elevationM;
    const QString length = units::LengthText(std::abs(m) / MetresPerFoot, metric ? units::System::Metric : units::System::Imperial);
    // The length is of the absolute elevation, so the sign is added here, with a Unicode minus for
    // a storey below zero.
    return QStringLiteral("%1 (%2%3)").arg(name, m < 0 ? QStringLiteral("\u2212") : QStringLiteral("+"), length);
}

}  // namespace floorplan
