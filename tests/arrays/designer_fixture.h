#pragma once
// Driving the array designer as a user would: a stand-in caller window for
// each caller code, the designer installed, zones handed over the way the
// configuration windows hand them over, and entry helpers.
#include <QString>
#include "support/test_paths.h"
#include <gtest/gtest.h>

#include <memory>

#include "arrays/design_state.h"
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/level_panel.h"
#include "arrays/plan_geometry.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"
#include "support/test_designs.h"
#include "support/window_test.h"
#include "platform/ui/user_input.h"
#include "store/codes.h"
#include "store/session.h"
#include "store/store.h"
#include "arrays/ui/conditions_panel.h"

namespace designer_test {

namespace user = platform::user;
using platform::Answer;

// The window a zone comes from: counts its activations and, as the
// configuration windows do, takes the zone back (copies the project data).
class Caller : public platform::Form {
public:
    int activations = 0;
    int16_t resumedCount = -1;
    void onActivate() override
    {
        ++activations;
        store::CopyToEditBuffer();
        if (arrays::ResumePending()) {
            resumedCount = store::Wk().ZoneSpkrCount[store::St().Handoff.CurZone];
            arrays::ResumeDone();
        }
    }
};

class DesignerTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        store::ResetStore();
        store::Run().AppPath = testpaths::AppDir();
        auto& cat = store::Cat();
        testsupport::FillSpeakerModels(cat, 10);
        for (auto* p : {&store::Prj(), &store::Wk()}) {
            p->DefTap = 1;
            p->ZoneWireLeng = 10;
            p->SystemType = store::SysLarge;
            p->ProjectTap = 1;
            p->ZoneChan[3] = 1;
            p->ChanFunction[1] = 1;  // Masking Only
        }
        store::ResetSession();
        d = std::make_unique<arrays::SpkrArrayWindow>();
        arrays::SetDesignerWindow(d.get());
        caller.Show();
    }
    void TearDown() override
    {
        for (int c = 0; c <= 11; ++c) arrays::SetCallerWindow(c, nullptr);
        arrays::SetDesignerWindow(nullptr);
        store::ResetSession();
        WindowTest::TearDown();
        d.reset();
    }

    // Hands zone z over through the configuration windows' hand-off.
    void HandOver(int z, int16_t callerCode)
    {
        // The tests set the project data; the caller's edit buffer holds them.
        store::CopyToEditBuffer();
        ASSERT_TRUE(arrays::HandZoneOver(caller, z, callerCode));
        user::ProcessEvents();
    }

    // Types a value into feet box k and presses Enter (the box's check runs
    // when the focus moves on to "Close").
    void Feet(int k, const QString& v)
    {
        testui::TypeOver(&d->DatFeet[k], v);
        user::Key(&d->DatFeet[k], Qt::Key_Return);
    }

    // A room in feet: shape, dimensions, "Close".
    void RoomInFeet(int16_t shape, int L, int W, int e3 = 0, int e4 = 0, int e5 = 0, int e6 = 0)
    {
        if (shape != store::ShapeRect) user::Click(&d->OptRM[shape]);
        Feet(1, QString::number(L));
        Feet(2, QString::number(W));
        const int extra[4] = {e3, e4, e5, e6};
        for (int k = 3; k <= 6; ++k)
            if (extra[k - 3] > 0) Feet(k, QString::number(extra[k - 3]));
        user::Click(d->CmdData);
    }

    // Above a suspended ceiling: plenum 1 to 3 ft, mineral tile, ceiling below 12 ft.
    void AboveCeiling()
    {
        user::Click(&d->Conditions->OptMask[store::LocAboveCeiling]);
        d->Conditions->ListPlenum->SetListIndex(store::PlenumOneToThree - 1);
        d->Conditions->ListCeil->SetListIndex(store::MaterialMineralTile - 1);
        d->Conditions->ListCeilHt->SetListIndex(store::CeilBelow12 - 1);
        EXPECT_TRUE(d->CmdCalculate->isEnabled()) << d->LabNote->text().toStdString() << " plen "
            << store::Wk().ZonePlenumDepth[store::St().Handoff.CurZone] << " mat "
            << store::Wk().ZoneCeilMaterial[store::St().Handoff.CurZone] << " ht "
            << store::Wk().ZoneCeilHeight[store::St().Handoff.CurZone] << " loc "
            << store::Wk().ZoneSpkrLocation[store::St().Handoff.CurZone];
    }

    // Zone 3 handed over from the zoning and designed: a 60 x 30 ft room,
    // speakers above a suspended ceiling.
    void DesignZone3()
    {
        HandOver(3, store::CallerZoning);
        RoomInFeet(store::ShapeRect, 60, 30);
        AboveCeiling();
        user::Click(d->CmdCalculate);
        ASSERT_GT(store::Wk().ZoneArraySpkrs[3], 4);
    }

    // A point on each of the plan's speaker symbols where the picture is
    // black, off the wiring lines that run through or beside the centres.
    std::vector<QPointF> Symbols() const
    {
        std::vector<QPointF> v;
        const QPointF offsets[] = {{0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {-0.5, 0.5}, {0.7, 0.2}, {0.2, 0.7}};
        for (std::size_t k = 0; k < d->Plan.items.size(); ++k) {
            if (!d->Plan.isSymbol(k)) continue;
            const QPointF c(d->Plan.items[k].x1, d->Plan.items[k].y1);
            QPointF on = c + offsets[0];
            for (const QPointF& o : offsets) {
                const auto px = d->PicRoom->Point((c + o).x(), (c + o).y());
                if (px && *px == QColor(Qt::black)) {
                    on = c + o;
                    break;
                }
            }
            v.push_back(on);
        }
        return v;
    }

    std::unique_ptr<arrays::SpkrArrayWindow> d;
    Caller caller;
};

} // namespace designer_test
