/*
 * Finds, for each designed zone, the first live speaker symbol on the zone's plan that lies
 * outside its room, and words the findings in the project's units. A polygon room is tested first
 * against its outline, with a tolerance measured to its walls. Every room, polygon or not, is then
 * tested against its length by width rectangle with the same tolerance.
 */
#include "acoustics/room_bounds.h"

#include "acoustics/zone_model.h"
#include "arrays/deletion_rules.h"
#include "arrays/plan_geometry.h"
#include "store/room_outline.h"
#include "store/store.h"
#include "units/quantities.h"

namespace acoustics {

namespace {

// As the deletion rules find a deleted speaker under a plan symbol.
constexpr float DeletionReachFt = 0.5f;

QString PlaceText(double feet, units::System s)
{
    return units::Formatter(s).rounded(units::Length::Feet(feet), 2, 1);
}

} // namespace

std::vector<SpeakerOutside> SpeakersOutsideRooms(const store::ProjectRecord& p)
{
    std::vector<SpeakerOutside> out;
    // Zones 0 through MaxZones inclusive; a zone without an array is skipped.
    for (int z = 0; z <= store::MaxZones; ++z) {
        if (!ZoneHasArray(p, z))
            continue;
        const double L = p.RoomLeng[z], W = p.RoomWidth[z];
        const arrays::PlanValues pv = arrays::PlanValuesOf(p, z);
        const arrays::PlanGeometry plan = arrays::ZonePlan(p, z, pv, 0);
        for (std::size_t k = 0; k < plan.items.size(); ++k) {
            // Only symbol items are treated as speakers; the plan's other items are passed over.
            if (!plan.isSymbol(k))
                continue;
            const arrays::PlanItem& it = plan.items[k];
            if (arrays::IsDeletedSpkr(p, z, it.x1, it.y1, DeletionReachFt))
                continue;
            const double x = it.x1, y = it.y1;
            const store::RoomOutline* outline =
                p.RoomShape[z] == store::ShapePolygon ? store::ZoneOutline(p, z) : nullptr;
            // A point outside the outline but within the tolerance of a wall still counts as in,
            // and like a point inside it goes on to the rectangle test.
            if (outline && !store::InsideOutline(*outline, x, y)
                && store::DistanceToWalls(*outline, x, y) > SpeakerEdgeToleranceFt) {
                out.push_back({z, x, y});
                // The break ends this zone's scan, so each zone reports at most one speaker.
                break;
            }
            // Example: a 20 x 10 ft room accepts x from -0.5 to 20.5 ft and y from -0.5 to 10.5
            // ft.
            if (x >= -SpeakerEdgeToleranceFt && x <= L + SpeakerEdgeToleranceFt && y >= -SpeakerEdgeToleranceFt
                && y <= W + SpeakerEdgeToleranceFt)
                continue;
            out.push_back({z, x, y});
            break;
        }
    }
    return out;
}

QStringList SpeakersOutsideRoomsTexts(const store::ProjectRecord& p)
{
    const units::System s = units::ProjectSystem(p);
    QStringList out;
    for (const SpeakerOutside& o : SpeakersOutsideRooms(p)) {
        // The descriptor is used when it is set, the function name otherwise, then trimmed; an
        // empty result drops the parenthesis from the text.
        const QString name = (p.ZoneDescriptor[o.zone].isEmpty() ? p.ZoneFunctionName[o.zone]
                                                                  : p.ZoneDescriptor[o.zone])
                                 .trimmed();
        out << QStringLiteral("zone %1%2 places a speaker at %3, %4, outside its room of %5 x %6")
                   .arg(o.zone)
                   .arg(name.isEmpty() ? QString() : QStringLiteral(" (") + name + QStringLiteral(")"))
                   .arg(PlaceText(o.xFt, s), PlaceText(o.yFt, s),
                        units::LengthText(p.RoomLeng[o.zone], s), units::LengthText(p.RoomWidth[o.zone], s));
    }
    return out;
}

} // namespace acoustics
