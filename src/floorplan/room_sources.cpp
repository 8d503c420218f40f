#include "floorplan/room_sources.h"

#include <QFile>
#include <QFileInfo>

#include "floorplan/dxf_rooms.h"
#include "floorplan/ifc_rooms.h"
#include "floorplan/pdf_rooms.h"
#include "floorplan/plan_file.h"
#include "floorplan/plan_scale.h"

namespace floorplan {

RoomSourceKind RoomSourceKindOf(const QByteArray& head)
{
    const QByteArray t = head.trimmed();
    if (t.startsWith("ISO-10303-21;")) return RoomSourceKind::Ifc;
    if (head.startsWith("%PDF-")) return RoomSourceKind::Pdf;
    if (head.startsWith("AutoCAD Binary DXF")) return RoomSourceKind::Dxf;
    // An ASCII drawing opens with its first section: 0, SECTION (or a comment, 999).
    const QList<QByteArray> lines = t.left(256).split('\n');
    if (lines.size() >= 2) {
        const QByteArray code = lines[0].trimmed(), value = lines[1].trimmed();
        if ((code == "0" && value == "SECTION") || code == "999") return RoomSourceKind::Dxf;
    }
    return RoomSourceKind::Unknown;
}

platform::Outcome<RoomsRead> ReadRoomSource(const QString& path, const RoomSourceOptions& options)
{
    using Result = platform::Outcome<RoomsRead>;
    const QFileInfo info(path);
    if (info.isDir()) return Result::Failed(QStringLiteral("is a folder, not a drawing"));
    if (!info.exists()) return Result::Failed(QStringLiteral("no such file"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return Result::Failed(QStringLiteral("cannot be read (%1)").arg(f.errorString()));
    const RoomSourceKind kind = RoomSourceKindOf(f.read(512));
    f.close();
    switch (kind) {
    case RoomSourceKind::Ifc:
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
        if (!(options.sheetFeetPerInch > 0))
            return Result::Failed(QStringLiteral("the plan's scale is needed to measure its rooms: give it with --scale (1:100)"));
        QString why;
        const std::unique_ptr<PlanFile> plan = PlanFile::Open(path, &why);
        if (!plan) return Result::Failed(why);
        const int page = options.page > 0 ? options.page - 1 : 0;
        if (!plan->HasPage(page))
            return Result::Failed(QStringLiteral("the plan has no page %1 (it has %2)").arg(page + 1).arg(plan->PageCount()));
        const double metresPerUnit = FeetPerUnit(options.sheetFeetPerInch, 72) * 0.3048;
        return ListPdfRooms(*plan, page, metresPerUnit, options.doorGapM);
    }
    case RoomSourceKind::Unknown: break;
    }
    return Result::Failed(QStringLiteral("not a PDF plan, DXF drawing or IFC building model"));
}

} // namespace floorplan
