// The Commissioning window's target row shows a zone's preset target whole
// in every band: a tenth of a dB, no text cut to "41.27…" in its cell; and
// the window may be made larger and maximised.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "acoustics/zone_targets.h"
#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "store/store.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
namespace user = platform::user;

class CommissioningTargetCells : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        acoustics::ZoneTargets t;
        t.put(acoustics::PresetTarget(1, acoustics::TargetPreset::OpenOffice));
        acoustics::StoreTargets(store::Prj(), t);
        w = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(w, nullptr);
    }
    CommissioningWindow* w = nullptr;
};

} // namespace

TEST_F(CommissioningTargetCells, EveryBandsTargetIsShownWhole)
{
    const Target* target = ZoneTarget(w->Data(), 1);
    ASSERT_NE(target, nullptr);
    int fractional = 0;
    for (int b = 0; b < acoustics::BandCount; ++b) {
        SCOPED_TRACE(b);
        const QString text = testui::Cell(w->GrdBands, 0, b);
        EXPECT_NEAR(text.toDouble(), target->bands[b], 0.05 + 1e-9) << text.toStdString();
        EXPECT_LE(text.section('.', 1).size(), 1) << text.toStdString();
        fractional += std::abs(target->bands[b] * 10 - std::round(target->bands[b] * 10)) > 1e-6;
        // the text within its cell, with the cell's margins
        const int room = w->GrdBands->columnWidth(b) - 6;
        EXPECT_LE(w->GrdBands->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
    EXPECT_GT(fractional, 0) << "the preset has levels finer than a tenth";
    // shown rounded, kept as it was: nothing typed, nothing changed
    EXPECT_EQ(ZoneTarget(w->Data(), 1)->bands, target->bands);
}

TEST_F(CommissioningTargetCells, TheWindowIsResizedAndMaximised)
{
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize before = w->size();
    const int column = w->GrdBands->columnWidth(0);
    w->resize(before + QSize(300, 100));
    user::ProcessEvents();
    EXPECT_EQ(w->size(), before + QSize(300, 100));
    EXPECT_GT(w->GrdBands->columnWidth(0), column);
    w->showMaximized();
    user::ProcessEvents();
    EXPECT_TRUE(w->isMaximized());
}
