// The drawing-scale converter of a metric project, typed into as a user would.
#include <gtest/gtest.h>

#include "arrays/ui/scale_converter_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/user_input.h"
#include "store/store.h"
#include "support/window_test.h"
#include "units/units.h"

using arrays::ScaleConverterWindow;
namespace user = platform::user;

namespace {

class MetricScaleWindowTest : public testui::MenuWindowTest {
protected:
    void TearDown() override
    {
        units::SetProjectSystem(store::Prj(), units::System::Imperial);
        testui::MenuWindowTest::TearDown();
    }
    static ScaleConverterWindow* Open() { return OpenWindow<ScaleConverterWindow>(arrays::OpenScaleConverter); }
};

} // namespace

TEST_F(MetricScaleWindowTest, AMetricProjectConvertsMillimetresAndMetresAtTheScaleChosen)
{
    units::SetProjectSystem(store::Prj(), units::System::Metric);
    ScaleConverterWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->FramMetric->isVisible());
    EXPECT_FALSE(w->FramFeet->isVisible());
    EXPECT_TRUE(w->TxtDrawMm->hasFocus());
    EXPECT_EQ(w->ComboScale->currentText(), "1:100");

    // Both decimal signs; letters are taken back.
    user::Type(w->TxtDrawMm, "125,5");
    EXPECT_EQ(w->LabDrawToM->text(), "12.55 m");
    user::Type(w->TxtActualM, "12.5x");
    EXPECT_EQ(w->TxtActualM->text(), "12.5");
    EXPECT_EQ(w->LabActualToMm->text(), "125.0 mm");

    user::Focus(w->ComboScale);
    w->ComboScale->setCurrentIndex(0);  // 1:50
    EXPECT_EQ(w->LabDrawToM->text(), "6.28 m");
    EXPECT_EQ(w->LabActualToMm->text(), "250.0 mm");
    w->ComboScale->setCurrentIndex(2);  // 1:200
    EXPECT_EQ(w->LabDrawToM->text(), "25.10 m");
    EXPECT_EQ(w->LabActualToMm->text(), "62.5 mm");

    // A number that is none: no result, the reason in the note.
    w->TxtDrawMm->clear();
    user::Type(w->TxtDrawMm, "1,2,3");
    EXPECT_EQ(w->LabDrawToM->text(), "");
    EXPECT_TRUE(w->LabNote->text().startsWith("Enter a length of 0 or more")) << w->LabNote->text().toStdString();
}

TEST_F(MetricScaleWindowTest, AnImperialProjectKeepsTheEnglishFrame)
{
    ScaleConverterWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->FramFeet->isVisible());
    EXPECT_FALSE(w->FramMetric->isVisible());
}
