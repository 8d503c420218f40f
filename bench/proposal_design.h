#pragma once
// The proposal the proposal benchmarks print: the large design of 30 zones
// (every room shape, dense grids with deletions, a rack and the schematic),
// its zones placed on a floor plan sheet, each zone's predicted-level page;
// and the same sections printed alone by their own print buttons (the floor
// view, the zone plans, each zone's level page and the level summary among
// them), the proposal's anchor.
#include "large_design.h"
#include "plans_design.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <string>
#include <vector>

#include "acoustics/room_bounds.h"
#include "costing/pricing.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "paper/page_frame.h"
#include "plans/array_plans.h"
#include "plans/floor_view_page.h"
#include "plans/level_pages.h"
#include "plans/plan_printouts.h"
#include "platform/print_job.h"
#include "rack/rack_drawing.h"
#include "rack/rack_elevation.h"
#include "rack/schematic.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "store/codes.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/shared.h"
#include "store/store.h"

namespace benchproposal {

// The floor plan the zones are placed on, written to `path`: a sheet of
// 48 x 30 in at 1/16 in = 1 ft with the 30 rooms (120 x 80 ft, six across,
// five down), a 4 ft grid over them and their names.
inline bool WriteFloorSheet(const QString& path)
{
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(48, 30), QPageSize::Inch));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    const double ft = 72.0 / 16;
    const QPointF o(72, 72);
    p.setPen(QPen(Qt::gray, 0.3));
    for (double x = 0; x <= 6 * 120; x += 4) p.drawLine(o + QPointF(x * ft, 0), o + QPointF(x * ft, 5 * 80 * ft));
    for (double y = 0; y <= 5 * 80; y += 4) p.drawLine(o + QPointF(0, y * ft), o + QPointF(6 * 120 * ft, y * ft));
    p.setPen(QPen(Qt::black, 1.5));
    for (int z = 0; z < 30; ++z) {
        const QRectF room(o + QPointF((z % 6) * 120 * ft, (z / 6) * 80 * ft), QSizeF(120 * ft, 80 * ft));
        p.drawRect(room);
        p.drawText(room.center(), QStringLiteral("OPEN OFFICE %1").arg(z + 1));
    }
    return p.end();
}

// Every zone placed on the sheet at `sheet`, in the project data and the
// edit buffer.
inline void PlaceZones(const QString& sheet)
{
    floorplan::PlanRecord plan;
    plan.path = sheet;
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(plan.path));
    plan.sheetFeetPerInch = 16;
    plan.feetPerUnit = floorplan::FeetPerUnit(16, 72);
    const double ft = 72.0 / 16;
    for (int z = 1; z <= store::MaxZones; ++z)
        plan.zones[z] = floorplan::Placement{0, QPointF(72 + ((z - 1) % 6) * 120 * ft, 72 + ((z - 1) / 6) * 80 * ft), 0};
    floorplan::SetPlan(store::Prj(), plan);
    floorplan::SetPlan(store::Wk(), plan);
}

// The design, priced, with a fresh session; its zones on the sheet at
// `sheet` unless it is empty. An empty text, else why it could not be made.
inline std::string MakeDesign(const QString& sheet)
{
    store::ResetStore();
    const store::CatalogueLoadResult cat = store::LoadProductData(testpaths::AppDir());
    if (!cat.ok) return "catalogue load failed: " + cat.description.toStdString();
    store::ResetSession();  // nothing of the benchmarks before
    store::InitNameTables(QString());
    store::ProjectRecord& p = store::Prj();
    p = benchdesign::LargeDesign();
    testsupport::PutSampleOwner(p);
    p.ClientData[1] = "NORTHWIND LEGAL LLP";
    p.ClientData[6] = "555-0100";
    p.ClientData[8] = "HEADQUARTERS";
    p.ClientData[9] = "11/20/2026";
    p.SystemType = store::SysLarge;
    p.GenChanCt = 4;
    for (int c = 1; c <= 4; ++c) p.ChanFunction[c] = int16_t(c);
    store::Run().CurrencySymbol = "$";
    store::Run().ProjectFileName = "NORTHWIND.RCK";
    const int16_t shapes[] = {store::ShapeRect,        store::ShapeUpperLeftNotch, store::ShapeUpperRightNotch,
                              store::ShapeLowerLeftNotch, store::ShapeLowerRightNotch, store::ShapeLeftTriangle,
                              store::ShapeCore,        store::ShapeRightTriangle};
    for (int z = 1; z <= store::MaxZones; ++z) {
        benchplans::PutPlanZone(p, z, shapes[(z - 1) % 8]);
        p.ZoneChan[z] = int16_t((z - 1) % 4 + 1);      // generator channels 1 to 4
        p.ZoneAmpChan[z] = int16_t((z - 1) % 10 + 1);  // five two-channel amplifiers
        p.ZoneDescriptor[z] = QStringLiteral("Open office %1").arg(z);
    }
    // every zone's speakers in its room, so every masking zone prints its level page
    if (!acoustics::SpeakersOutsideRooms(p).empty()) return "a zone places a speaker outside its room";
    store::CopyToEditBuffer();
    if (!sheet.isEmpty()) PlaceZones(sheet);
    if (!costing::PriceEditBuffer().ok) return "the design could not be priced";
    return {};
}

// The design saved as THIRTY.RCK beside its floor sheet, floor.pdf, in
// `folder` (the batch commands' project), the store left empty after: ""
// or why not. *project: the project file's path.
inline std::string SaveThirtyZones(const QDir& folder, QString* project = nullptr)
{
    const QString sheet = folder.absoluteFilePath(QStringLiteral("floor.pdf"));
    const QString file = folder.absoluteFilePath(QStringLiteral("THIRTY.RCK"));
    if (!WriteFloorSheet(sheet)) return "the floor sheet could not be written";
    if (const std::string why = MakeDesign(sheet); !why.empty()) return why;
    QString name;
    const bool saved = store::SaveProjectFile(file, name).ok();
    store::ResetStore();
    if (!saved) return "the design could not be saved";
    if (project) *project = file;
    return {};
}

// The sections as their own buttons print them, each its own job and file;
// the number of messages they gave.
inline std::size_t PrintSectionsAlone(platform::Printer& prn)
{
    const reports::ReportSource s = reports::EditBufferReport();
    const plans::PlanData data = plans::StorePlanData();
    std::size_t messages = 0;
    messages += reports::PrintCostBreakdown(costing::Side::Customer, 2, s, prn).size();
    messages += reports::PrintCostBreakdown(costing::Side::Customer, 1, s, prn).size();
    messages += reports::PrintMaterialsList(2, s, prn).size();
    messages += rack::PrintRack(prn, rack::BuildRackPrintLayout(store::Wk(), store::Cat()), paper::StorePageFrame()).size();
    const rack::scheme::SchemeResult r = rack::scheme::BuildSchematic(store::Prj(), store::Cat());
    if (r.Scheme) {
        std::vector<platform::Message> frame;
        messages += platform::RunPrintJob(
                        prn, [&](platform::Printer& p) { rack::DrawSchematicPage(p, *r.Scheme, {}, frame); },
                        rack::SchematicFailure)
                        .size();
    }
    messages += plans::PrintFloorView(prn, plans::StoreFloorViewSource(), 0).size();
    messages += plans::PrintZoningArrays(prn).size();
    for (int16_t z = 1; z <= store::MaxZones; ++z) {
        if (!plans::HasLevelPage(store::Wk(), z)) continue;
        std::vector<platform::Message> frame;
        messages += platform::RunPrintJob(
                        prn, [&](platform::Printer& p) { plans::DrawLevelPage(p, data, z, frame); },
                        plans::PlanPrintFailure)
                        .size();
        messages += frame.size();
    }
    messages += plans::PrintLevelSummary(prn, data).size();
    return messages;
}

} // namespace benchproposal
