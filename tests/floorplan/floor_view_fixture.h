#pragma once
// A project with the test sheet (plan_fixture.h) as its floor plan: zone 3,
// the 100 x 60 ft open office, placed on its room at 1/8 in = 1 ft with a
// 10 x 6 array on channel 2; the plan kept in the project data and the edit
// buffer alike.
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_underlay.h"
#include "plan_fixture.h"
#include "plans/plans_fixture.h"
#include "store/program_settings.h"
#include "store/session.h"

namespace floor_test {

constexpr int Z = 3;
constexpr double PointsPerFoot = 72.0 / plan_test::SheetFeetPerInch;  // 9

class FloorFixture : public plans_test::PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        floorplan::RegisterPlanSection();
        pdf = dir.path() + "/Level 2.pdf";
        ASSERT_TRUE(plan_test::WritePdf(pdf, 2));
        for (store::ProjectRecord* r : {&store::Prj(), &store::Wk()}) {
            plans_test::PutZone(*r, Z, store::ShapeRect, 100, 60, {10, 10, 5, 6, 10, 5}, 60);
            r->ZoneChan[Z] = 2;
            r->ZoneDescriptor[Z] = "OPEN OFFICE";
        }
        store::Prj().Extensions = {};
        setPlan(chosenPlan());
    }
    void TearDown() override
    {
        floorplan::SetPrintedUnderlayOn(true);
        store::ResetSession();
        store::ext::UnregisterSection("PLAN");
        PlanFixture::TearDown();
    }

    floorplan::PlanRecord chosenPlan() const
    {
        floorplan::PlanRecord p;
        p.path = pdf;
        p.sha256Hex = floorplan::HexOf(floorplan::FileSha256(pdf));
        p.sheetFeetPerInch = plan_test::SheetFeetPerInch;
        p.feetPerUnit = floorplan::FeetPerUnit(plan_test::SheetFeetPerInch, 72);
        p.zones[Z] = floorplan::Placement{0, plan_test::RectTopLeft() * 72, 0};
        return p;
    }
    void setPlan(const std::optional<floorplan::PlanRecord>& p)
    {
        floorplan::SetPlan(store::Prj(), p);
        floorplan::SetPlan(store::Wk(), p);
    }

    QTemporaryDir dir;
    QString pdf;
};

// The darkest grey level of a picture (255 for white or none).
inline int Darkest(const QImage& picture)
{
    int v = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) v = std::min(v, qGray(picture.pixel(x, y)));
    return v;
}

}  // namespace floor_test
