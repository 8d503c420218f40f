// The windows a metric project changes, with their metric texts at their
// widest: every text whole at each scale factor the fit tests run at.
#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/scale_converter_window.h"
#include "config/ui/zoning_window.h"
#include "costing/ui/service_costs_window.h"
#include "costing/ui/system_costs_window.h"
#include "fit/fit_fixture.h"
#include "frame/ui/default_data_window.h"
#include "units/units.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

frame::MainWindow* MetricProject(frame::MainWindow* m)
{
    if (m) units::ChangeProjectSystem(units::System::Metric);
    return m;
}

} // namespace

class MetricFit : public WindowsFit {
protected:
    frame::MainWindow* startMetric() { return MetricProject(startWith(Sample::LargeDesign)); }
};

TEST_F(MetricFit, DesignerWithMetricEntries)
{
    ASSERT_TRUE(startMetric());
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    user::DoubleClick(&zoning->TxtNr[4]);
    user::ProcessEvents();
    auto* d = static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow());
    ASSERT_TRUE(d && d->isVisible());
    dlg.answer(platform::Answer::Yes, "Start a new design");
    user::Click(d->CmdNew);
    user::ProcessEvents();
    exploreChoices(d, "metric zone 4, new design");
    // The widest lengths a box shows: 9999 ft in metres.
    user::Click(d->CmdNew);
    user::ProcessEvents();
    user::Click(&d->OptDimension[1]);
    user::Click(&d->OptRM[7]);
    user::ProcessEvents();
    for (int k = 1; k <= 6; ++k) {
        if (!d->DatFeet[k].isVisible()) continue;
        user::Focus(&d->DatFeet[k]);
        user::Type(&d->DatFeet[k], k <= 2 ? "3047,69" : "1,22");
        user::Key(&d->DatFeet[k], Qt::Key_Tab);
        user::ProcessEvents();
    }
    EXPECT_EQ(d->DatFeet[1].text(), "3047.70");
    ExpectTextsFit(d, "metric core, widest lengths");
    answerEverything();
    d->Unload();
    user::ProcessEvents();
}

TEST_F(MetricFit, ConverterAndDefaultData)
{
    ASSERT_TRUE(startMetric());
    auto* sc = openAnswering<arrays::ScaleConverterWindow>("GoConversion");
    ASSERT_TRUE(sc);
    ASSERT_TRUE(sc->FramMetric->isVisible());
    ExpectTextsFit(sc, "metric converter");
    sc->ComboScale->setCurrentIndex(2);  // 1:200
    user::Type(sc->TxtDrawMm, "500000");
    user::Type(sc->TxtActualM, "100000");
    EXPECT_EQ(sc->LabDrawToM->text(), "100,000.00 m");
    sc->ComboScale->setCurrentIndex(0);  // 1:50
    EXPECT_EQ(sc->LabActualToMm->text(), "2,000,000.0 mm");
    ExpectTextsFit(sc, "metric converter, widest values");
    platform::ResetForms();

    ASSERT_TRUE(startMetric());
    auto* dd = openAnswering<frame::DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(dd);
    dd->SSTab1->setCurrentIndex(3);
    user::ProcessEvents();
    exploreChoices(dd, "Units tab");
}

TEST_F(MetricFit, CostWindowsInMetres)
{
    ASSERT_TRUE(startMetric());
    auto* s = openAnswering<costing::ServiceCostsWindow>("GoService");
    ASSERT_TRUE(s);
    exploreChoices(s, "metric service costs");
    // The widest wire data: 99999 ft in metres, the costs per 1000 m.
    const std::pair<platform::TextBox*, const char*> entries[] = {
        {s->TxtWireLeng, "30479,09"}, {&s->TxtWireCost[1], "4921,26"}, {&s->TxtWireCost[2], "4921,26"}};
    for (const auto& [box, text] : entries) {
        testui::Replace(box, QString::fromLatin1(text));
        user::Focus(s->CmdCancel);
        user::ProcessEvents();
    }
    EXPECT_EQ(s->TxtWireLeng->text(), units::LengthBoxText(99997, units::System::Metric));
    ExpectTextsFit(s, "metric service costs, widest wire data");
    platform::ResetForms();

    ASSERT_TRUE(startMetric());
    auto* c = openAnswering<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(c);
    clickEach(c, {c->CmdCustShort, c->CmdCustLong, c->CmdDistShort, c->CmdDistLong}, "metric lists");
}
