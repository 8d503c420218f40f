// The layout on the architect's sheet at its true scale: a floor of 20
// rooms taken from an A1 sheet at 1:100 (12 offices, 4 meeting rooms, 2
// kitchens, 2 open plans), made zones by Zones from Plan, printed to PDF on
// a page of the sheet's own size (841 x 594 mm: the sheet drawn in vectors,
// its page fetched from the plan reader and greyed, and every zone over
// it), and tiled onto A3.
// Anchor, same run: the plain printed floor plan of the same project (the
// Floor View's Print: the part of the sheet with the zones at a usual scale
// on a Letter page). Also the same layout as a DXF drawing.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "planfile/found_room.h"
#include "plans/layout_dxf.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/zones_from_plan.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "plans/floor_view_page.h"
#include "plans/sheet_print.h"
#include "store/codes.h"
#include "store/session.h"
#include "store/store.h"

namespace {

constexpr double Ft = 0.3048;
constexpr double PointsPerMetre = 72 / 0.0254 / 100;  // 1:100

// The rooms, in metres from the sheet's top left corner.
std::vector<std::vector<QPointF>> Rooms(std::vector<QString>* names)
{
    std::vector<std::vector<QPointF>> out;
    auto rect = [](double x, double y, double w, double h) {
        return std::vector<QPointF>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    double x = 4;
    for (int k = 1; k <= 12; ++k, x += 3.2) out.push_back(rect(x, 4, 3, 4)), names->push_back(QStringLiteral("1%1 OFFICE").arg(k, 2, 10, QChar('0')));
    x = 4;
    for (int k = 1; k <= 4; ++k, x += 6.2) out.push_back(rect(x, 10, 6, 5)), names->push_back(QStringLiteral("MEETING %1").arg(k));
    for (int k = 1; k <= 2; ++k) {
        const double x0 = 29 + 8.2 * (k - 1), y0 = 10;
        out.push_back({{x0, y0}, {x0 + 8, y0}, {x0 + 8, y0 + 2}, {x0 + 6, y0 + 2}, {x0 + 6, y0 + 4}, {x0, y0 + 4}});
        names->push_back(QStringLiteral("KITCHEN %1").arg(k));
    }
    for (int k = 1; k <= 2; ++k) out.push_back(rect(4 + 16.2 * (k - 1), 17, 16, 10)), names->push_back(QStringLiteral("OPEN PLAN %1").arg(k));
    return out;
}

QString SheetFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty()) return path;
    path = dir.filePath(QStringLiteral("a1-floor.pdf"));
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QSizeF(841, 594), QPageSize::Millimeter));
    w.setPageOrientation(QPageLayout::Landscape);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    p.setPen(QPen(Qt::black, 3));
    std::vector<QString> names;
    for (const auto& ring : Rooms(&names)) {
        QPolygonF poly;
        for (const QPointF& c : ring) poly << c * PointsPerMetre;
        p.drawPolygon(poly);
    }
    p.end();
    return path;
}

// The 20 zones made from the rooms on the sheet, in the project data and the edit buffer.
bool TwentyZones(benchmark::State& state)
{
    store::ResetSession();
    store::ProjectRecord p;
    floorplan::PlanRecord plan;
    plan.path = SheetFile();
    plan.sha256Hex = floorplan::HexOf(floorplan::FileSha256(plan.path));
    plan.feetPerUnit = 1 / PointsPerMetre / Ft;
    plan.sheetFeetPerInch = 100.0 / 12;
    floorplan::SetPlan(p, plan);
    p.GenChanCt = 4;
    for (int c = 1; c <= 4; ++c) p.ChanFunction[c] = store::FuncMaskingOnly;
    p.ZoneWireLeng = 12;
    std::vector<QString> names;
    std::vector<floorplan::TakenRoom> taken;
    const auto rooms = Rooms(&names);
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        floorplan::FoundRoom f;
        f.name = names[k];
        f.corners = rooms[k];
        f.areaM2 = floorplan::OutlineArea(f.corners, {});
        const auto t = floorplan::TakeFoundRoom(f, plan.feetPerUnit, 0);
        if (!t) {
            state.SkipWithError(t.Why().toStdString().c_str());
            return false;
        }
        taken.push_back(*t);
    }
    const auto made = floorplan::MakeZonesFromPlan(p, 1, taken, {});
    if (!made || made->zones.size() != 20) {
        state.SkipWithError("the zones could not be made");
        return false;
    }
    store::Prj() = p;
    store::Wk() = p;
    return true;
}

template <class Print>
void ToPdf(benchmark::State& state, Print print)
{
    if (!TwentyZones(state)) return;
    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    for (auto _ : state) {
        const std::vector<platform::Message> m = print(*pdf);
        if (!m.empty()) {
            state.SkipWithError(m[0].text.toStdString().c_str());
            break;
        }
        state.counters["KB"] = double(QFileInfo(platform::LastPdfFile()).size()) / 1024;
        QFile::remove(platform::LastPdfFile());
    }
    platform::SetPdfFolder(QString());
    store::ResetSession();
}

void BM_SheetPrint20RoomsSheetSize(benchmark::State& state)
{
    ToPdf(state, [](platform::Printer& p) { return plans::PrintOnSheet(p, store::Prj(), 0, plans::SheetPaper::Sheet); });
}
BENCHMARK(BM_SheetPrint20RoomsSheetSize)->Unit(benchmark::kMillisecond);

void BM_SheetPrint20RoomsTiledA3(benchmark::State& state)
{
    ToPdf(state, [](platform::Printer& p) { return plans::PrintOnSheet(p, store::Prj(), 0, plans::SheetPaper::A3); });
}
BENCHMARK(BM_SheetPrint20RoomsTiledA3)->Unit(benchmark::kMillisecond);

// Anchor: the plain printed floor plan of the same project.
void BM_FloorPlanPrint20RoomsAnchor(benchmark::State& state)
{
    ToPdf(state, [](platform::Printer& p) { return plans::PrintFloorView(p, plans::StoreFloorViewSource(), 0); });
}
BENCHMARK(BM_FloorPlanPrint20RoomsAnchor)->Unit(benchmark::kMillisecond);

void BM_LayoutDxf20Rooms(benchmark::State& state)
{
    if (!TwentyZones(state)) return;
    for (auto _ : state) {
        const platform::Outcome<QByteArray> dxf = plans::LayoutDxf(store::Prj(), 0);
        if (!dxf) {
            state.SkipWithError(dxf.Why().toStdString().c_str());
            break;
        }
        state.counters["KB"] = double(dxf->size()) / 1024;
    }
    store::ResetSession();
}
BENCHMARK(BM_LayoutDxf20Rooms)->Unit(benchmark::kMillisecond);

}  // namespace
