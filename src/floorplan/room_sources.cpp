/*
 * Reads the rooms of a plan file by judging its kind from its first 512 bytes and handing it to
 * the IFC, DXF or PDF reader. Before any reading, an option that belongs to another kind of file
 * is refused, and the message names that option. A PDF also needs a sheet scale and a page the
 * plan actually has. Bytes of no known kind are checked for a zipped model, so that case gets its
 * own advice before the general refusal.
 */
#include "floorplan/room_sources.h"

#include "floorplan/pdf_rooms.h"
#include "floorplan/plan_scale.h"
#include "planfile/dxf_rooms.h"
#include "planfile/ifc_rooms.h"
#include "planfile/plan_file.h"
#include "planfile/plan_file_kinds.h"

namespace floorplan {

platform::Outcome<RoomsRead> ReadRoomSource(const QString& path, const RoomSourceOptions& options)
{
    using Result = platform::Outcome<RoomsRead>;
    // Only the head is read; the kind comes from the bytes, so a file with a wrong extension is
    // still read as what it is.
    const platform::Outcome<QByteArray> head = ReadFileHead(path, 512);
    if (!head) return Result::Failed(head.Why());
    const RoomSourceKind kind = RoomSourceKindOf(*head);
    switch (kind) {
    case RoomSourceKind::Ifc:
        // Each refusal names the option and the kind it belongs to. An option at its default
        // (empty list, 0) passes.
        if (!options.layers.isEmpty()) return Result::Failed(QStringLiteral("--layers goes with a DXF drawing, not a building model"));
        if (options.page > 0) return Result::Failed(QStringLiteral("--page goes with a PDF plan, not a building model"));
        if (options.sheetFeetPerInch > 0) return Result::Failed(QStringLiteral("--scale goes with a PDF plan, not a building model"));
        return ReadIfcRooms(path);
    case RoomSourceKind::Dxf:
        if (options.page > 0) return Result::Failed(QStringLiteral("--page goes with a PDF plan, not a DXF drawing"));
        if (options.sheetFeetPerInch > 0) return Result::Failed(QStringLiteral("--scale goes with a PDF plan, not a DXF drawing"));
        return ReadDxfRooms(path, options.layers);
    case RoomSourceKind::Pdf:
    {
        if (!options.layers.isEmpty()) return Result::Failed(QStringLiteral("--layers goes with a DXF drawing, not a PDF plan"));
        // Written negated so that a NaN scale is refused too, not just 0 or a negative one.
        if (!(options.sheetFeetPerInch > 0))
            return Result::Failed(QStringLiteral("the plan's scale is needed to measure its rooms: give it with --scale (1:100)"));
        QString why;
        const std::unique_ptr<PlanFile> plan = PlanFile::Open(path, &why);
        if (!plan) return Result::Failed(why);
        // The option counts pages from 1, with 0 meaning the first. So 3 becomes index 2 and 0
        // becomes index 0. The message below adds 1 back to show the page as typed.
        const int page = options.page > 0 ? options.page - 1 : 0;
        if (!plan->HasPage(page))
            return Result::Failed(QStringLiteral("the plan has no page %1 (it has %2)").arg(page + 1).arg(plan->PageCount()));
        // PDF units are points, 72 to the inch. Multiplying feet per unit by 0.3048 gives metres
        // per unit.
        const double metresPerUnit = FeetPerUnit(options.sheetFeetPerInch, 72) * 0.3048;
        return ListPdfRooms(*plan, page, metresPerUnit, options.doorGapM);
    }
    // Unknown leaves the switch for the checks below.
    case RoomSourceKind::Unknown: break;
    }
    if (IsZippedModel(*head, path))
        return Result::Failed(QStringLiteral("a zipped building model (ifcZIP): unzip it and give the .ifc file inside"));
    return Result::Failed(QStringLiteral("not a PDF plan, DXF drawing or IFC building model"));
}

} // namespace floorplan
