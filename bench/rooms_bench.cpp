// Rooms read from architects' files.
//
// A building model's storeys and spaces: a synthetic IFC 4 model of about
// 50 MB (20 storeys of 100 spaces, each with its placement, polyline
// footprint and quantities, and the bulk of a real model's geometry as
// faceted points) read from its bytes. Goals: under 3 s and under 500 MB
// (the counter VmHWM_MB is the process's peak resident memory after the
// run, the benchmark program's own included). Anchor, same run: the STEP
// file's index alone (every instance found, no argument read).
//
// A CAD drawing of 100,000 entities (50,000 closed LWPOLYLINE rooms and
// 50,000 TEXT labels, in millimetres) read through the plan reader and its
// rooms found. Anchor, same run: the reader's parse alone (libdime in its
// process, the entities sent back).
//
// A click inside a room on an ARCH D sheet (36 x 24 in) at 1/8 in = 1 ft:
// the page drawn round the click at the rooms' resolution, its words read,
// walls prepared and the room traced. Goal: under 100 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "support/arch_d_sheet.h"
#include "planfile/dxf_rooms.h"
#include "planfile/ifc_rooms.h"
#include "floorplan/pdf_rooms.h"
#include "store/session.h"
#include "planfile/plan_file.h"
#include "planfile/step_file.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace rooms_bench {

namespace {

double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

const QByteArray& bigModel()
{
    static QByteArray model;
    if (!model.isEmpty()) return model;
    model = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('big.ifc','',(''),(''),'','','');\n"
            "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
            "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCUNITASSIGNMENT((#1));\n"
            "#3=IFCPROJECT('p',$,'Big',$,$,$,$,$,#2);\n#10=IFCCARTESIANPOINT((0.,0.,0.));\n"
            "#11=IFCAXIS2PLACEMENT3D(#10,$,$);\n#12=IFCLOCALPLACEMENT($,#11);\n#13=IFCDIRECTION((0.,0.,1.));\n";
    qint64 id = 100;
    for (int s = 0; s < 20; ++s) {
        const qint64 storey = id++, sp = id++, sa = id++, sl = id++;
        model += "#" + QByteArray::number(sp) + "=IFCCARTESIANPOINT((0.,0.," + QByteArray::number(s * 3500) + ".));\n";
        model += "#" + QByteArray::number(sa) + "=IFCAXIS2PLACEMENT3D(#" + QByteArray::number(sp) + ",$,$);\n";
        model += "#" + QByteArray::number(sl) + "=IFCLOCALPLACEMENT(#12,#" + QByteArray::number(sa) + ");\n";
        model += "#" + QByteArray::number(storey) + "=IFCBUILDINGSTOREY('s',$,'Level " + QByteArray::number(s) +
                 "',$,$,#" + QByteArray::number(sl) + ",$,$,.ELEMENT.," + QByteArray::number(s * 3500) + ".);\n";
        QByteArray spaces;
        for (int r = 0; r < 100; ++r) {
            const double x = (r % 10) * 6000, y = (r / 10) * 5000;
            const qint64 p = id++, a = id++, l = id++;
            model += "#" + QByteArray::number(p) + "=IFCCARTESIANPOINT((" + QByteArray::number(x) + ".," +
                     QByteArray::number(y) + ".,0.));\n";
            model += "#" + QByteArray::number(a) + "=IFCAXIS2PLACEMENT3D(#" + QByteArray::number(p) + ",$,$);\n";
            model += "#" + QByteArray::number(l) + "=IFCLOCALPLACEMENT(#" + QByteArray::number(sl) + ",#" +
                     QByteArray::number(a) + ");\n";
            QByteArray pts;
            const double c[5][2] = {{0, 0}, {5800, 0}, {5800, 4800}, {0, 4800}, {0, 0}};
            for (const auto& k : c) {
                const qint64 pt = id++;
                model += "#" + QByteArray::number(pt) + "=IFCCARTESIANPOINT((" + QByteArray::number(k[0]) + ".," +
                         QByteArray::number(k[1]) + ".));\n";
                pts += (pts.isEmpty() ? "#" : ",#") + QByteArray::number(pt);
            }
            const qint64 poly = id++, prof = id++, solid = id++, rep = id++, shape = id++, space = id++;
            model += "#" + QByteArray::number(poly) + "=IFCPOLYLINE((" + pts + "));\n";
            model += "#" + QByteArray::number(prof) + "=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#" + QByteArray::number(poly) + ");\n";
            model += "#" + QByteArray::number(solid) + "=IFCEXTRUDEDAREASOLID(#" + QByteArray::number(prof) + ",#11,#13,3000.);\n";
            model += "#" + QByteArray::number(rep) + "=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#" + QByteArray::number(solid) + "));\n";
            model += "#" + QByteArray::number(shape) + "=IFCPRODUCTDEFINITIONSHAPE($,$,(#" + QByteArray::number(rep) + "));\n";
            model += "#" + QByteArray::number(space) + "=IFCSPACE('g',$,'" + QByteArray::number(s * 100 + r) +
                     "',$,$,#" + QByteArray::number(l) + ",#" + QByteArray::number(shape) + ",'Office',.ELEMENT.,.SPACE.,$);\n";
            const qint64 qa = id++, qh = id++, q = id++, rel = id++;
            model += "#" + QByteArray::number(qa) + "=IFCQUANTITYAREA('NetFloorArea',$,$,27.5,$);\n";
            model += "#" + QByteArray::number(qh) + "=IFCQUANTITYLENGTH('FinishCeilingHeight',$,$,2700.,$);\n";
            model += "#" + QByteArray::number(q) + "=IFCELEMENTQUANTITY('q',$,'Qto_SpaceBaseQuantities',$,$,(#" +
                     QByteArray::number(qa) + ",#" + QByteArray::number(qh) + "));\n";
            model += "#" + QByteArray::number(rel) + "=IFCRELDEFINESBYPROPERTIES('d',$,$,$,(#" + QByteArray::number(space) +
                     "),#" + QByteArray::number(q) + ");\n";
            spaces += (spaces.isEmpty() ? "#" : ",#") + QByteArray::number(space);
        }
        model += "#" + QByteArray::number(id++) + "=IFCRELAGGREGATES('a',$,$,$,#" + QByteArray::number(storey) + ",(" + spaces + "));\n";
    }
    // The rest of a model: the walls', doors' and furniture's faceted geometry.
    while (model.size() < 50 * 1000 * 1000) {
        const qint64 pt = id++;
        model += "#" + QByteArray::number(pt) + "=IFCCARTESIANPOINT((" + QByteArray::number(pt % 977) + ".125," +
                 QByteArray::number(pt % 631) + ".5,2750.));\n";
        if (pt % 3 == 0)
            model += "#" + QByteArray::number(id++) + "=IFCPOLYLOOP((#" + QByteArray::number(pt) + ",#" +
                     QByteArray::number(pt - 1) + ",#" + QByteArray::number(pt - 2) + "));\n";
    }
    model += "ENDSEC;\nEND-ISO-10303-21;\n";
    return model;
}

void BM_IfcStoreysAndSpaces(benchmark::State& state)
{
    const QByteArray& model = bigModel();
    std::size_t rooms = 0;
    for (auto _ : state) {
        const platform::Outcome<floorplan::RoomsRead> r = floorplan::ReadIfcRoomsFromBytes(model);
        if (!r) state.SkipWithError(r.Why().toStdString().c_str());
        else rooms = r->rooms.size();
    }
    state.counters["spaces"] = double(rooms);
    state.counters["MB"] = double(model.size()) / 1e6;
    state.counters["VmHWM_MB"] = peakMegabytes();
}
BENCHMARK(BM_IfcStoreysAndSpaces)->Unit(benchmark::kMillisecond);

void BM_IfcIndexAnchor(benchmark::State& state)
{
    const QByteArray& model = bigModel();
    for (auto _ : state) {
        const platform::Outcome<floorplan::step::File> f = floorplan::step::File::Parse(model);
        benchmark::DoNotOptimize(f.ok());
    }
}
BENCHMARK(BM_IfcIndexAnchor)->Unit(benchmark::kMillisecond);

const QByteArray& bigDrawing()
{
    static QByteArray dxf;
    if (!dxf.isEmpty()) return dxf;
    dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 50000; ++i) {
        const double x = (i % 250) * 6000.0, y = (i / 250) * 5000.0;
        dxf += "0\nLWPOLYLINE\n8\nA-AREA\n90\n4\n70\n1\n";
        const double c[4][2] = {{0, 0}, {5800, 0}, {5800, 4800}, {0, 4800}};
        for (const auto& k : c)
            dxf += "10\n" + QByteArray::number(x + k[0]) + "\n20\n" + QByteArray::number(y + k[1]) + "\n";
        dxf += "0\nTEXT\n8\nA-AREA-IDEN\n10\n" + QByteArray::number(x + 500) + "\n20\n" + QByteArray::number(y + 2000) +
               "\n30\n0\n40\n300\n1\nROOM " + QByteArray::number(i) + "\n";
    }
    dxf += "0\nENDSEC\n0\nEOF\n";
    return dxf;
}

void BM_DxfRooms100kEntities(benchmark::State& state)
{
    const QByteArray& dxf = bigDrawing();
    std::size_t rooms = 0;
    for (auto _ : state) {
        const platform::Outcome<floorplan::DxfDrawing> d = floorplan::ReadDxfDrawing(dxf);
        if (!d) {
            state.SkipWithError(d.Why().toStdString().c_str());
            break;
        }
        const platform::Outcome<floorplan::RoomsRead> r = floorplan::RoomsFromDxf(*d, {QStringLiteral("A-AREA")});
        rooms = r ? r->rooms.size() : 0;
    }
    state.counters["rooms"] = double(rooms);
}
BENCHMARK(BM_DxfRooms100kEntities)->Unit(benchmark::kMillisecond);

void BM_DxfParseAnchor(benchmark::State& state)
{
    const QByteArray& dxf = bigDrawing();
    for (auto _ : state) {
        const platform::Outcome<floorplan::DxfDrawing> d = floorplan::ReadDxfDrawing(dxf);
        benchmark::DoNotOptimize(d.ok());
    }
}
BENCHMARK(BM_DxfParseAnchor)->Unit(benchmark::kMillisecond);

// ARCH D at 1/8 in = 1 ft: a building 300 x 180 ft of 20 x 15 ft offices
// with 1 ft walls, 3 ft doorways and their names.
constexpr double MetresPerPoint = 8 * 0.3048 / 72;  // 1/8 in = 1 ft

// The sheet opened, with a fresh session; nullptr (the benchmark skipped
// with the reason) when it cannot be.
std::unique_ptr<floorplan::PlanFile> OpenArchD(benchmark::State& state)
{
    store::ResetSession();
    QString why;
    std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(testsupport::ArchDOfficesSheet(), &why);
    if (!plan) state.SkipWithError(why.toStdString().c_str());
    return plan;
}

// One click inside a room; false (the benchmark skipped) when none is found.
bool ClickInside(benchmark::State& state, const floorplan::PlanFile& plan, QPointF click, double* area = nullptr)
{
    const platform::Outcome<floorplan::FoundRoom> r = floorplan::FindPdfRoom(plan, 0, MetresPerPoint, click);
    if (!r) {
        state.SkipWithError(r.Why().toStdString().c_str());
        return false;
    }
    if (area) *area = r->areaM2;
    return true;
}

void BM_ClickInsideRoomArchD(benchmark::State& state)
{
    const std::unique_ptr<floorplan::PlanFile> plan = OpenArchD(state);
    if (!plan) return;
    double area = 0;
    for (auto _ : state)
        if (!ClickInside(state, *plan, testsupport::ArchDOfficeClick(6, 7), &area)) break;
    state.counters["area_m2"] = area;
}
BENCHMARK(BM_ClickInsideRoomArchD)->Unit(benchmark::kMillisecond);

// The first click on the page (nothing of it drawn or read yet): the parts
// drawn and the words kept by the session are dropped before each.
void BM_ClickInsideRoomArchDFirst(benchmark::State& state)
{
    const std::unique_ptr<floorplan::PlanFile> plan = OpenArchD(state);
    if (!plan) return;
    for (auto _ : state) {
        state.PauseTiming();
        store::ResetSession();
        state.ResumeTiming();
        if (!ClickInside(state, *plan, testsupport::ArchDOfficeClick(6, 7))) break;
    }
}
BENCHMARK(BM_ClickInsideRoomArchDFirst)->Unit(benchmark::kMillisecond);

// The page made ready for clicks before the first one (off the window's
// thread in the program): its words read, the whole ARCH D page drawn at the
// rooms' resolution in bands and its walls prepared. Then a click on the
// page made ready (what the window's first click costs once it is).
void BM_RoomsReadyArchD(benchmark::State& state)
{
    const std::unique_ptr<floorplan::PlanFile> plan = OpenArchD(state);
    if (!plan) return;
    for (auto _ : state) {
        const auto r = floorplan::MakeRoomsReady(*plan, 0, MetresPerPoint);
        if (!r) {
            state.SkipWithError(r.Why().toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_RoomsReadyArchD)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClickInsideRoomArchDMadeReady(benchmark::State& state)
{
    const std::unique_ptr<floorplan::PlanFile> plan = OpenArchD(state);
    if (!plan) return;
    const auto ready = floorplan::MakeRoomsReady(*plan, 0, MetresPerPoint);
    if (!ready) {
        state.SkipWithError(ready.Why().toStdString().c_str());
        return;
    }
    floorplan::KeepRoomsReady(*plan, *ready);
    int k = 0;
    for (auto _ : state) {
        if (!ClickInside(state, *plan, testsupport::ArchDOfficeClick(k % 11, (k * 7) % 10))) break;
        ++k;
    }
    store::ResetSession();
}
BENCHMARK(BM_ClickInsideRoomArchDMadeReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace rooms_bench
