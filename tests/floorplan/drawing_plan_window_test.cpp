// CAD drawings and building models in the Floor Plan window, driven from the
// designer: a DXF made here in mm, m, in and ft opens to scale with its
// layers listed, a layer cleared is hidden from the plan and kept in the
// project, the room layers picked, two rooms taken with their names and
// exact areas; a drawing without units asks for them; a model's storeys
// listed with their elevations, one picked and its spaces taken all at once
// with their ceiling heights.
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QFile>
#include <QListWidgetItem>
#include <QTemporaryDir>

#include <cmath>

#include "arrays/designer_fixture.h"
#include "dxf_fixtures.h"
#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "planfile/vector_plan.h"
#include "ifc_fixtures.h"
#include "store/room_outline.h"
#include "support/window_test.h"
#include "arrays/ui/floor_plan_panel.h"

namespace designer_test {
namespace {

using floorplan::FloorPlanWindow;
using floorplan::PlanOf;
using floorplan::RoomsTaken;

constexpr double SqFtM2 = 0.09290304;

// "101 OFFICE" 5 m x 4 m and "STORE" 3 m x 2 m on A-AREA, a 1 m table on
// FURNITURE inside the office, a wall LINE on A-WALL; at perMetre units a metre.
QByteArray floorDxf(int insunits, double perMetre)
{
    auto pts = [perMetre](std::vector<QPointF> m) {
        for (QPointF& p : m) p *= perMetre;
        return m;
    };
    auto at = [perMetre](double x, double y) { return QPointF(x, y) * perMetre; };
    dxf_test::Drawing d(insunits);
    d.lwpolyline("A-AREA", pts({{0, 0}, {5, 0}, {5, 4}, {0, 4}}))
        .text("A-AREA-IDEN", at(1, 2.5), 0.3 * perMetre, "101")
        .text("A-AREA-IDEN", at(1, 2), 0.3 * perMetre, "OFFICE")
        .lwpolyline("A-AREA", pts({{6, 0}, {9, 0}, {9, 2}, {6, 2}}))
        .text("A-AREA-IDEN", at(6.5, 1), 0.3 * perMetre, "STORE")
        .lwpolyline("FURNITURE", pts({{1, 0.5}, {2, 0.5}, {2, 1.5}, {1, 1.5}}))
        .line("A-WALL", at(0, 6), at(12, 6));
    return d.ascii();
}

class DrawingPlanWindowTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return path;
    }
    // The designer's zone 3 and its Floor Plan window, the file chosen.
    FloorPlanWindow* openOn(const QString& path)
    {
        HandOver(3, store::CallerZoning);
        user::Click(d->FloorPlan->CmdPlan);
        user::ProcessEvents();
        FloorPlanWindow* w = platform::ExistingFormInstance<FloorPlanWindow>();
        if (!w) return nullptr;
        dlg.file(path);
        user::Click(w->CmdChoose);
        return w;
    }
    static const floorplan::VectorPlan* drawing()
    {
        const auto f = floorplan::OpenedPlan(*PlanOf(store::Wk()));
        return f ? f->Vector() : nullptr;
    }
    // A point of the drawing (source units) clicked on the plan.
    static bool clickAt(FloorPlanWindow* w, QPointF source)
    {
        const floorplan::VectorPlan* v = drawing();
        if (!v) return false;
        const QPointF p = v->ToPlan(source);
        return user::ClickPictureAt(w->PicPlan, p.x(), p.y());
    }
    static QListWidgetItem* item(platform::ListBox* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) return list->item(i);
        return nullptr;
    }
    void close(FloorPlanWindow* w)
    {
        user::Click(w->CmdClose);
        user::ProcessEvents();
        user::Click(d->CmdCancel);
    }

    QTemporaryDir dir;
};

struct UnitCase {
    int insunits;
    double perMetre;
    const char* name;
};

}  // namespace

TEST_F(DrawingPlanWindowTest, ADrawingInEachUnitOpensToScaleItsLayersHiddenAndTwoRoomsTaken)
{
    const UnitCase cases[] = {{4, 1000, "mm"}, {6, 1, "m"}, {1, 1 / 0.0254, "in"}, {2, 1 / 0.3048, "ft"}};
    for (const UnitCase& u : cases) {
        SCOPED_TRACE(u.name);
        RoomsTaken().rooms.clear();
        FloorPlanWindow* w = openOn(write(QStringLiteral("floor-%1.dxf").arg(u.name), floorDxf(u.insunits, u.perMetre)));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        const std::optional<floorplan::PlanRecord> plan = PlanOf(store::Wk());
        ASSERT_TRUE(plan);
        EXPECT_GT(plan->feetPerUnit, 0);
        EXPECT_EQ(w->LabWords->text(), QStringLiteral("Scale: true size (drawing in %1)").arg(u.name));
        EXPECT_TRUE(w->LstLayers->isVisible());
        EXPECT_FALSE(w->CmdPoints->isVisible());
        EXPECT_FALSE(w->TxtSheet->isVisible());
        EXPECT_EQ(w->ComboUnits->currentText(), QString::fromLatin1(u.name));
        ASSERT_EQ(w->LstLayers->count(), 4);

        // The wall's layer cleared: hidden from the plan, kept in the record.
        item(w->LstLayers, "A-WALL")->setCheckState(Qt::Unchecked);
        EXPECT_EQ(PlanOf(store::Wk())->hiddenLayers, QStringList({"A-WALL"}));
        const auto file = floorplan::OpenedPlan(*PlanOf(store::Wk()));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->HiddenLayers(), QStringList({"A-WALL"}));
        const double zoom = 1;
        const QImage img = file->Render(0, zoom, QRect(QPoint(0, 0), file->PixelSize(0, zoom)));
        const QPointF wall = file->Vector()->ToPlan(QPointF(6, 6) * u.perMetre);
        EXPECT_EQ(qGray(img.pixel(int(wall.x()), int(wall.y()))), 255);
        item(w->LstLayers, "A-WALL")->setCheckState(Qt::Checked);
        EXPECT_TRUE(PlanOf(store::Wk())->hiddenLayers.isEmpty());

        // Only A-AREA's outlines are rooms: the table is passed over.
        for (const char* layer : {"A-AREA-IDEN", "FURNITURE", "A-WALL"})
            item(w->LstRoomLayers, layer)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(PlanOf(store::Wk())->roomLayers, QStringList({"A-AREA"}));

        user::Click(w->CmdTakeRooms);
        dlg.answer(platform::Answer::Yes, "\"101 OFFICE\"");
        ASSERT_TRUE(clickAt(w, QPointF(1.5, 1) * u.perMetre));  // on the table, inside the office
        dlg.answer(platform::Answer::Yes, "\"STORE\"");
        ASSERT_TRUE(clickAt(w, QPointF(7, 1) * u.perMetre));
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        ASSERT_EQ(RoomsTaken().rooms.size(), 2u);
        const double areas[] = {20, 6};
        const QString names[] = {"101 OFFICE", "STORE"};
        for (int k = 0; k < 2; ++k) {
            const floorplan::TakenRoom& t = RoomsTaken().rooms[std::size_t(k)];
            EXPECT_EQ(t.name, names[k]);
            EXPECT_LT(std::abs(floorplan::TakenArea(t) * SqFtM2 - areas[k]) / areas[k], 0.001);
        }
        EXPECT_EQ(w->LabTaken->text(), "2 rooms taken");
        close(w);
    }
}

TEST_F(DrawingPlanWindowTest, ADrawingWithoutUnitsAsksForThemAndThenTakesTheZonesRoom)
{
    dlg.answer(platform::Answer::Ok, "does not say its units");
    FloorPlanWindow* w = openOn(write("nounits.dxf", floorDxf(-1, 1000)));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(PlanOf(store::Wk())->feetPerUnit, 0);
    EXPECT_FALSE(w->CmdClickRoom->isEnabled());
    EXPECT_EQ(w->ComboUnits->ListIndex(), -1);
    // The table on FURNITURE is no room, nor a hole in the office.
    item(w->LstRoomLayers, "FURNITURE")->setCheckState(Qt::Unchecked);
    w->ComboUnits->SetListIndex(0);  // mm
    user::ProcessEvents();
    EXPECT_GT(PlanOf(store::Wk())->feetPerUnit, 0);
    EXPECT_EQ(w->LabWords->text(), "Scale: true size (drawing in mm)");
    ASSERT_TRUE(w->CmdClickRoom->isEnabled());
    user::Click(w->CmdClickRoom);
    dlg.answer(platform::Answer::Yes, "\"101 OFFICE\"");
    ASSERT_TRUE(clickAt(w, QPointF(3000, 3000)));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    const store::RoomOutline* o = store::ZoneOutline(store::Wk(), 3);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(store::OutlineArea(*o) * SqFtM2, 20, 0.02);
    close(w);
}

TEST_F(DrawingPlanWindowTest, AModelsStoreysAreListedAndAStoreysSpacesTakenAll)
{
    FloorPlanWindow* w = openOn(write("model.ifc", ifc_test::MillimetreModel()));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(w->ComboPage->count(), 2);
    EXPECT_TRUE(w->ComboPage->itemText(0).startsWith("Ground Floor (+0")) << w->ComboPage->itemText(0).toStdString();
    EXPECT_TRUE(w->ComboPage->itemText(1).startsWith("First Floor (+")) << w->ComboPage->itemText(1).toStdString();
    EXPECT_FALSE(w->LstLayers->isVisible());
    ASSERT_TRUE(w->CmdTakeAll->isVisible());
    EXPECT_EQ(w->CmdTakeAll->text(), "Take All on This Storey");
    EXPECT_FALSE(w->CmdPages->isVisible());  // the storeys' list takes its room

    w->ComboPage->SetListIndex(1);
    user::ProcessEvents();
    EXPECT_EQ(w->Page(), 1);
    dlg.answer(platform::Answer::Yes, "Take the 1 space of First Floor");
    user::Click(w->CmdTakeAll);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(RoomsTaken().rooms.size(), 1u);
    EXPECT_EQ(RoomsTaken().rooms[0].name, "201 Open Plan");
    EXPECT_NEAR(RoomsTaken().rooms[0].ceilingHeightM, 2.7, 1e-9);  // its solid's height: no quantity stated

    w->ComboPage->SetListIndex(0);
    user::ProcessEvents();
    dlg.answer(platform::Answer::Yes, "Take the 3 spaces of Ground Floor");
    user::Click(w->CmdTakeAll);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(RoomsTaken().rooms.size(), 4u);
    EXPECT_EQ(RoomsTaken().rooms[1].name, "101 Office");
    EXPECT_NEAR(RoomsTaken().rooms[1].ceilingHeightM, 2.6, 1e-9);  // FinishCeilingHeight
    EXPECT_NEAR(floorplan::TakenArea(RoomsTaken().rooms[1]) * SqFtM2, 12, 1e-6);
    EXPECT_NEAR(floorplan::TakenArea(RoomsTaken().rooms[3]) * SqFtM2, 76, 1e-6);  // round its core
    // Taking them again takes nothing twice.
    dlg.answer(platform::Answer::Ok, "taken already");
    user::Click(w->CmdTakeAll);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(RoomsTaken().rooms.size(), 4u);

    // Another plan chosen: the rooms taken on this one are dropped.
    dlg.answer(platform::Answer::Yes, "in its place");
    dlg.file(write("other.dxf", floorDxf(4, 1000)));
    user::Click(w->CmdChoose);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(RoomsTaken().rooms.empty());
    EXPECT_TRUE(w->CmdPages->isVisible());
    dlg.answer(platform::Answer::Yes, "in its place");
    dlg.file(dir.filePath("model.ifc"));
    user::Click(w->CmdChoose);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();

    // A click inside a space of the storey shown takes it as the zone's room.
    user::Click(w->CmdClickRoom);
    dlg.answer(platform::Answer::Yes, "\"101 Office\"");
    ASSERT_TRUE(clickAt(w, QPointF(12, 6.5)));
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_NE(store::ZoneOutline(store::Wk(), 3), nullptr);
    close(w);
}

// A space the model gives without a shape that can be read is not left out
// in silence: choosing the model says which, and the others are shown.
TEST_F(DrawingPlanWindowTest, ASpaceLeftOutOfAModelIsToldWhenItIsChosen)
{
    const QByteArray model =
        ifc_test::MillimetreModel("#202=IFCSPACE('x',$,'X1',$,$,#45,#999,$,.ELEMENT.,.SPACE.,$);\n");
    dlg.answer(platform::Answer::Ok, "space \"X1\": its footprint cannot be read (#999 is not in the file); left out");
    FloorPlanWindow* w = openOn(write("model.ifc", model));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(dlg.texts().join("|").contains("Not everything of \"model.ifc\" can be shown"))
        << dlg.texts().join("|").toStdString();
    ASSERT_EQ(w->ComboPage->count(), 2);  // the spaces read are shown
    // A model read whole says nothing.
    dlg.answer(platform::Answer::Yes, "in its place");
    dlg.file(write("whole.ifc", ifc_test::MillimetreModel()));
    user::Click(w->CmdChoose);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    close(w);
}

// A drawing is read off the window's thread: while the plan reader reads it
// the window's events go on (a timer keeps firing) with the note naming the
// file being read and the pointer busy; then the drawing is shown. A
// damaged drawing still gives its message, and the note is as it was.
TEST_F(DrawingPlanWindowTest, ADrawingIsReadWhileTheWindowGoesOn)
{
    HandOver(3, store::CallerZoning);
    user::Click(d->FloorPlan->CmdPlan);
    user::ProcessEvents();
    FloorPlanWindow* w = platform::ExistingFormInstance<FloorPlanWindow>();
    ASSERT_NE(w, nullptr);
    // a floor of 2,000 rooms with their names
    dxf_test::Drawing big(6);
    for (int i = 0; i < 2000; ++i) {
        const double x = (i % 50) * 6.0, y = (i / 50) * 5.0;
        big.lwpolyline("A-AREA", {{x, y}, {x + 5.8, y}, {x + 5.8, y + 4.8}, {x, y + 4.8}})
            .text("A-AREA-IDEN", QPointF(x + 1, y + 2), 0.3, "ROOM " + QByteArray::number(i));
    }
    const QString path = write(QStringLiteral("large.dxf"), big.ascii());
    const QString before = w->LabNote->text();

    int turns = 0, turnsReading = 0;
    bool busyWhileReading = true;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        ++turns;
        if (!w->LabNote->text().startsWith("Reading \"large.dxf\"")) return;
        ++turnsReading;
        busyWhileReading = busyWhileReading && QGuiApplication::overrideCursor() != nullptr &&
                           QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
    });
    beat.start();
    dlg.file(path);
    user::Click(w->CmdChoose);
    beat.stop();
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_GT(turnsReading, 0) << "the window's events waited for the reader (" << turns << " turns)";
    EXPECT_TRUE(busyWhileReading);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the pointer as it was after
    ASSERT_TRUE(PlanOf(store::Wk()));
    EXPECT_EQ(QFileInfo(PlanOf(store::Wk())->path).fileName(), "large.dxf");
    EXPECT_TRUE(w->LabNote->text().contains("to scale from its units")) << w->LabNote->text().toStdString();

    // a damaged drawing: its message, the plan and the note kept
    const QString shown = w->LabNote->text();
    dlg.answer(platform::Answer::Ok, "cannot be used");
    dlg.file(write(QStringLiteral("damaged.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\nzz\n"));
    user::Click(w->CmdChoose);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(QFileInfo(PlanOf(store::Wk())->path).fileName(), "large.dxf");
    EXPECT_EQ(w->LabNote->text(), shown);
    EXPECT_NE(before, shown);
    close(w);
}

}  // namespace designer_test
