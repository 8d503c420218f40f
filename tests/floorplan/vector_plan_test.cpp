// CAD drawings and building models opened as the plan: a DXF's model space
// drawn (lines, polylines, arcs, circles, texts, blocks inserted) with its
// layers on or off, to scale from its units (mm, m, in, ft) or from the
// units named for a drawing without them; a click inside a closed polyline
// of the room layers takes its exact outline and the text inside as its
// name; an IFC model's storeys as pages with their spaces; the layers kept
// in the project's PLAN line and hostile values there refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "dxf_fixtures.h"
#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_window_rules.h"
#include "floorplan/room_taking.h"
#include "planfile/vector_plan.h"
#include "floorplan/vector_rooms.h"
#include "ifc_fixtures.h"
#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace vector_plan_test {

using namespace floorplan;

namespace {

// A floor in metres written at `perMetre` drawing units a metre: "101
// OFFICE" 5 m x 4 m and "STORE" 3 m x 2 m on A-AREA, a wall LINE, a door
// ARC, a column CIRCLE, furniture (a closed 1 m table) on FURNITURE, and a
// block "DESK" (a 1 m line) inserted twice at double size.
dxf_test::Drawing floor(int insunits, double perMetre)
{
    auto pts = [perMetre](std::vector<QPointF> metres) {
        for (QPointF& p : metres) p *= perMetre;
        return metres;
    };
    auto at = [perMetre](double x, double y) { return QPointF(x, y) * perMetre; };
    dxf_test::Drawing d(insunits);
    d.beginBlock("DESK").line("0", at(0, 0), at(1, 0)).endBlock();
    d.lwpolyline("A-AREA", pts({{0, 0}, {5, 0}, {5, 4}, {0, 4}}))
        .text("A-AREA-IDEN", at(1, 2.5), 0.3 * perMetre, "101")
        .text("A-AREA-IDEN", at(1, 2), 0.3 * perMetre, "OFFICE")
        .lwpolyline("A-AREA", pts({{6, 0}, {9, 0}, {9, 2}, {6, 2}}))
        .text("A-AREA-IDEN", at(6.5, 1), 0.3 * perMetre, "STORE")
        .line("A-WALL", at(0, 6), at(12, 6))
        .arc("A-DOOR", at(5, 4), 1 * perMetre, 90, 180)
        .circle("S-COLS", at(11, 3), 0.5 * perMetre)
        .lwpolyline("FURNITURE", pts({{1, 0.5}, {2, 0.5}, {2, 1.5}, {1, 1.5}}))
        .insert("A-FURN", "DESK", at(2, 8), 2)
        .insert("A-FURN", "DESK", at(7, 8), 2);
    return d;
}

std::shared_ptr<const PlanFile> open(const QByteArray& bytes, QString* why = nullptr)
{
    QString reason;
    std::shared_ptr<const PlanFile> f = PlanFile::FromBytes(bytes, QStringLiteral("floor.dxf"), &reason);
    if (why) *why = reason;
    return f;
}

// The darkest grey within a pixel of plan point p on a picture at zoom.
int darkest(const QImage& img, QPointF p, double zoom)
{
    int best = 255;
    const int cx = int(std::floor(p.x() * zoom)), cy = int(std::floor(p.y() * zoom));
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (img.rect().contains(x, y)) best = std::min(best, qGray(img.pixel(x, y)));
    return best;
}

struct UnitCase {
    int insunits;
    double perMetre;
    const char* name;
};
const UnitCase unitCases[] = {{4, 1000, "mm"}, {6, 1, "m"}, {1, 1 / 0.0254, "in"}, {2, 1 / 0.3048, "ft"}};

}  // namespace

TEST(VectorPlan, ADrawingInEachUnitIsToScaleAndItsRoomsTakenExactly)
{
    for (const UnitCase& u : unitCases) {
        SCOPED_TRACE(u.name);
        for (const bool binary : {false, true}) {
            const dxf_test::Drawing d = floor(u.insunits, u.perMetre);
            QString why;
            const auto f = open(binary ? d.binary() : d.ascii(), &why);
            ASSERT_TRUE(f) << why.toStdString();
            EXPECT_EQ(f->Kind(), PlanKind::Dxf);
            EXPECT_EQ(f->PageCount(), 1);
            EXPECT_FALSE(f->UnitsPerInch());
            const VectorPlan* v = f->Vector();
            ASSERT_TRUE(v);
            // What the desk block draws on layer 0 is on its insertion's layer.
            QStringList layers = v->Layers();
            layers.sort();
            EXPECT_EQ(layers, QStringList({"A-AREA", "A-AREA-IDEN", "A-DOOR", "A-FURN", "A-WALL", "FURNITURE",
                                           "S-COLS"}));
            PlanRecord r = NewPlanRecord(*f, 0);
            ASSERT_GT(r.feetPerUnit, 0);
            EXPECT_EQ(DrawingUnitsInUse(r, *f), u.insunits);
            r.roomLayers = {"A-AREA"};
            // A click inside the office: its exact outline and name.
            const QPointF inside = v->ToPlan(QPointF(3, 3) * u.perMetre);
            const platform::Outcome<FoundRoom> office = FindDrawnRoom(*f, r, 0, inside);
            ASSERT_TRUE(office) << office.Why().toStdString();
            EXPECT_EQ(office->name, QStringLiteral("101 OFFICE"));
            EXPECT_NEAR(office->areaM2, 20, 20 * 1e-3);
            const platform::Outcome<TakenRoom> taken = TakeFoundRoom(*office, r.feetPerUnit, 0);
            ASSERT_TRUE(taken) << taken.Why().toStdString();
            EXPECT_NEAR(TakenArea(*taken), 20 / 0.09290304, 20 / 0.09290304 * 1e-3);
            const QRectF box = store::OutlineBounds(taken->outline);
            EXPECT_NEAR(box.width(), 5 / 0.3048, 1e-3);
            EXPECT_NEAR(box.height(), 4 / 0.3048, 1e-3);
            // The taken room lies on the plan where the drawing has it.
            EXPECT_GE(TakenRoomAt({*taken}, 0, inside), 0);
            EXPECT_LT(TakenRoomAt({*taken}, 0, v->ToPlan(QPointF(7, 1) * u.perMetre)), 0);
            // Every room of the layer.
            const auto all = DrawnRoomsOf(*f, r, 0);
            ASSERT_TRUE(all);
            EXPECT_EQ(all->size(), 2u);
            // Outside every room, and a drawn-only circle is never a room.
            EXPECT_FALSE(FindDrawnRoom(*f, r, 0, v->ToPlan(QPointF(11, 3) * u.perMetre)));
            r.roomLayers.clear();
            EXPECT_FALSE(FindDrawnRoom(*f, r, 0, v->ToPlan(QPointF(11, 3) * u.perMetre)));
            // Every layer's closed polylines: the table without a name inside the
            // office is taken for its hole, as a core would be.
            EXPECT_FALSE(FindDrawnRoom(*f, r, 0, v->ToPlan(QPointF(1.5, 1) * u.perMetre)));
            const auto withTable = FindDrawnRoom(*f, r, 0, inside);
            ASSERT_TRUE(withTable);
            EXPECT_NEAR(withTable->areaM2, 19, 1e-3);
        }
    }
}

TEST(VectorPlan, TheModelSpaceIsDrawnWithBlocksAndLayersCanBeHidden)
{
    const auto f = open(floor(6, 1).ascii());
    ASSERT_TRUE(f);
    const VectorPlan* v = f->Vector();
    const double zoom = 2;
    // The picture of the page round a point, its darkest grey within a pixel of it.
    auto pictureAt = [&](QPointF metres) {
        const QPointF at = v->ToPlan(metres) * zoom;
        const QRect around(int(at.x()) - 10, int(at.y()) - 10, 21, 21);
        const QImage img = f->Render(0, zoom, around);
        EXPECT_FALSE(img.isNull());
        return darkest(img, (at - around.topLeft()) / zoom, zoom);
    };
    struct Mark {
        const char* what;
        QPointF at;  // metres
        QString layer;
    };
    const Mark marks[] = {
        {"wall line", {6, 6}, "A-WALL"},
        {"door arc at 135 degrees", {5 - std::cos(M_PI / 4), 4 + std::sin(M_PI / 4)}, "A-DOOR"},
        {"column circle's rim", {11, 3.5}, "S-COLS"},
        {"room outline", {2.5, 0}, "A-AREA"},
        {"first desk at double size", {3.5, 8}, "A-FURN"},
        {"second desk", {8.8, 8}, "A-FURN"},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.what);
        f->SetHiddenLayers({});
        EXPECT_LT(pictureAt(m.at), 128);
        f->SetHiddenLayers({m.layer});
        EXPECT_GT(pictureAt(m.at), 200);
    }
    f->SetHiddenLayers({});
    // Off every line: white.
    EXPECT_EQ(pictureAt(QPointF(3, 5)), 255);
    // The desk block is a metre long, drawn two: nothing past 2 m from its insertion.
    EXPECT_EQ(pictureAt(QPointF(4.4, 8)), 255);
    // The pictures are kept under another key with layers hidden.
    const QByteArray shown = f->CacheKey();
    f->SetHiddenLayers({"A-WALL"});
    EXPECT_NE(f->CacheKey(), shown);
    f->SetHiddenLayers({});
    EXPECT_EQ(f->CacheKey(), shown);
}

TEST(VectorPlan, ADrawingWithoutUnitsAsksForThemBeforeItsRoomsAreMeasured)
{
    const auto f = open(floor(-1, 1000).ascii());
    ASSERT_TRUE(f);
    PlanRecord r = NewPlanRecord(*f, 0);
    r.roomLayers = {"A-AREA"};
    EXPECT_EQ(r.feetPerUnit, 0);
    EXPECT_EQ(ScaleViewOf(r, *f, true).words, QStringLiteral("not set: choose the drawing's units"));
    const QPointF inside = f->Vector()->ToPlan(QPointF(3000, 3000));
    EXPECT_FALSE(FindDrawnRoom(*f, r, 0, inside));
    EXPECT_TRUE(SetDrawingUnits(r, *f, 3));  // not one of the units listed
    EXPECT_EQ(r.feetPerUnit, 0);
    ASSERT_FALSE(SetDrawingUnits(r, *f, 4));
    EXPECT_EQ(ScaleViewOf(r, *f, true).words, QStringLiteral("true size (drawing in mm)"));
    const auto room = FindDrawnRoom(*f, r, 0, inside);
    ASSERT_TRUE(room);
    EXPECT_NEAR(room->areaM2, 20, 1e-3);
}

TEST(VectorPlan, DrawingsThatCannotBeShownAreRefusedWithTheReason)
{
    QString why;
    EXPECT_FALSE(open(dxf_test::Drawing(4).ascii(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("nothing to draw"))) << why.toStdString();
    EXPECT_FALSE(open("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number", &why));
    EXPECT_FALSE(why.isEmpty());
    // Coordinates too far apart to share a picture.
    dxf_test::Drawing far(6);
    far.line("0", QPointF(-1e30, 0), QPointF(1e30, 0));
    EXPECT_FALSE(open(far.ascii(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("too far apart"))) << why.toStdString();
}

TEST(VectorPlan, AModelsStoreysArePagesWithTheirSpaces)
{
    const auto f = open(ifc_test::MillimetreModel());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Kind(), PlanKind::Model);
    ASSERT_EQ(f->PageCount(), 2);
    EXPECT_EQ(VectorPageName(*f, 0, true), QStringLiteral("Ground Floor (+0,00 m)").replace(',', QLocale().decimalPoint()));
    EXPECT_TRUE(VectorPageName(*f, 1, true).startsWith(QStringLiteral("First Floor (+3")));
    const PlanRecord r = NewPlanRecord(*f, 0);
    ASSERT_GT(r.feetPerUnit, 0);
    EXPECT_EQ(ScaleViewOf(r, *f, false).words, QStringLiteral("true size (model in metres)"));
    const VectorPlan* v = f->Vector();
    const auto office = FindDrawnRoom(*f, r, 0, v->ToPlan(QPointF(12, 6.5)));
    ASSERT_TRUE(office) << office.Why().toStdString();
    EXPECT_EQ(office->name, QStringLiteral("101 Office"));
    EXPECT_NEAR(office->areaM2, 12, 1e-6);
    EXPECT_NEAR(office->ceilingHeightM, 2.6, 1e-9);
    const auto taken = TakeFoundRoom(*office, r.feetPerUnit, 0);
    ASSERT_TRUE(taken);
    EXPECT_NEAR(taken->ceilingHeightM, 2.6, 1e-9);
    EXPECT_NEAR(TakenArea(*taken) * 0.09290304, 12, 1e-6);
    // The office is on the ground floor's page only.
    EXPECT_FALSE(FindDrawnRoom(*f, r, 1, v->ToPlan(QPointF(12, 6.5))));
    const auto ground = DrawnRoomsOf(*f, r, 0), first = DrawnRoomsOf(*f, r, 1);
    ASSERT_TRUE(ground && first);
    EXPECT_EQ(ground->size(), 3u);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front().name, QStringLiteral("201 Open Plan"));
    // Each storey's page draws its own spaces' outlines.
    const double zoom = 1;
    const QImage g = f->Render(0, zoom, QRect(QPoint(0, 0), f->PixelSize(0, zoom)));
    const QImage u = f->Render(1, zoom, QRect(QPoint(0, 0), f->PixelSize(1, zoom)));
    const QPointF officeEdge = v->ToPlan(QPointF(12, 5));
    EXPECT_LT(darkest(g, officeEdge, zoom), 128);
    EXPECT_EQ(darkest(u, officeEdge, zoom), 255);
    // A space's name is lettered 0.3 m high at its centre, as a drawing's
    // text: read when zoomed in whatever the screen's pixels, left off when
    // it would be smaller than a few pixels.
    auto nameInk = [&](double pixelsPerMetre) {
        const double z = pixelsPerMetre / v->UnitsPerSource();
        const QPointF c = v->ToPlan(QPointF(12, 6.5)) * z;
        // inside the office (4 m x 3 m): 3.2 m x 1.2 m round its centre
        const int w = int(1.6 * pixelsPerMetre), h = int(0.6 * pixelsPerMetre);
        const QRect around(int(c.x()) - w, int(c.y()) - h, 2 * w + 1, 2 * h + 1);
        const QImage img = f->Render(0, z, around);
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(nameInk(50), 20);   // 15 px letters
    EXPECT_EQ(nameInk(5), 0);     // 1.5 px letters
}

TEST(VectorPlan, TheLayersAreKeptInThePlanLineAndHostileOnesRefused)
{
    RegisterPlanSection();
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    QTemporaryDir dir;
    const QString dxf = dir.path() + "/floor.dxf";
    QFile out(dxf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(floor(4, 1000).ascii());
    out.close();
    PlanRecord p;
    p.path = dxf;
    p.sha256Hex = HexOf(FileSha256(dxf));
    p.feetPerUnit = 0.1;
    p.hiddenLayers = {"A-FURN", "S-COLS"};
    p.roomLayers = {"A-AREA"};
    SetPlan(store::Prj(), p);
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(dir.path() + "/job.rck", name).ok());
    QByteArray bytes = testfile::ReadBytes(dir.path() + "/job.rck");
    EXPECT_TRUE(bytes.contains("hidden=\"A-FURN|S-COLS\" rooms=\"A-AREA\"")) << bytes.right(400).toStdString();
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(dir.path() + "/job.rck", name).ok());
    ASSERT_TRUE(PlanOf(store::Prj()));
    EXPECT_EQ(PlanOf(store::Prj())->hiddenLayers, p.hiddenLayers);
    EXPECT_EQ(PlanOf(store::Prj())->roomLayers, p.roomLayers);

    // The record's layers are the open plan's.
    const auto shown = OpenedPlan(*PlanOf(store::Prj()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->HiddenLayers(), p.hiddenLayers);

    // Hostile lists refused when read: the plan is not taken from the file.
    const QByteArray good = "hidden=\"A-FURN|S-COLS\" rooms=\"A-AREA\"";
    QByteArray many;
    for (int i = 0; i < 5000; ++i) many += "a|";
    const QByteArray bad[] = {"hidden=\"A\x01\"", "hidden=\"" + QByteArray(300, 'x') + "\"", "rooms=\"" + many + "\""};
    for (const QByteArray& b : bad) {
        QFile f(dir.path() + "/bad.rck");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes).replace(good, b));
        f.close();
        store::ResetStore();
        store::LoadProjectFile(dir.path() + "/bad.rck", name);
        EXPECT_FALSE(PlanOf(store::Prj())) << b.left(40).toStdString();
    }
    store::ext::UnregisterSection("PLAN");
}

}  // namespace vector_plan_test
