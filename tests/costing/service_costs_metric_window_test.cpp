// The Service Costs window of a metric project, driven as a user drives it:
// every number box takes "12,5" and "12.5", the wire data in metres and per
// 1000 m, kept in feet; the Done path stores the same project as in feet.
#include "service_window_fixture.h"
#include "units/units.h"

using namespace service_test;
using F = costing::BoxFamily;

namespace {

class MetricServiceWindow : public ServiceWindowTest {
protected:
    void SetUp() override
    {
        ServiceWindowTest::SetUp();
        store::Prj().LaborMethod = store::LaborPerHour;
        units::SetProjectSystem(store::Prj(), units::System::Metric);
    }
};

// The value a box stores, in the edit buffer.
float Stored(const costing::BoxRef& b)
{
    const store::ProjectRecord& wk = store::Wk();
    switch (b.family) {
    case F::LaborCost: return b.index <= 6 ? wk.LaborCost[b.index] : b.index == 7 ? wk.InstRatePerHr : wk.InstHrsPerSpkr;
    case F::LaborMark: return wk.LaborMarkup[b.index];
    case F::OtherCost: return wk.OtherCost[b.index];
    case F::OtherMark: return wk.OtherMarkup[b.index];
    case F::WireCost: return b.index == 1 ? wk.HomeRunWireCost : wk.ZoneWireCost;
    case F::WireLeng: return wk.HomeRunLeng;
    case F::Overall: return wk.OverallMarkup[b.index == 1 ? store::OverallLabor : store::OverallOther];
    }
    return 0;
}

} // namespace

TEST_F(MetricServiceWindow, CaptionsAndTheWireDataInMetres)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(w->LabWireLeng->text(), "Estimated Average Home Run Length m");
    EXPECT_EQ(w->LabWireCost[1].text(), "Cost of Home Run Wire $/1000 m");
    EXPECT_EQ(w->LabWireCost[2].text(), "Cost of Zone Wire $/1000 m");
    EXPECT_EQ(w->TxtWireLeng->text(), units::LengthBoxText(100, units::System::Metric));  // 30.48 m
    EXPECT_EQ(w->TxtWireCost[1].text(), "492.13");                                       // $150 a 1000 ft
    EXPECT_EQ(w->TxtWireCost[2].text(), "295.28");                                       // $90 a 1000 ft
    // the wider boxes of metres stay inside their frame, beside their captions
    EXPECT_GT(w->TxtWireLeng->width(), platform::TwipsToPixels(675) - 1);
    EXPECT_LE(w->LabWireLeng->geometry().right(), w->TxtWireLeng->geometry().left());
    EXPECT_LE(w->TxtWireLeng->geometry().right(), w->FramWire->width());
}

TEST_F(MetricServiceWindow, EveryBoxTakesBothDecimalSigns)
{
    std::vector<costing::BoxRef> boxes;
    for (int i = 1; i <= 8; ++i) boxes.push_back({F::LaborCost, i});
    for (int i = 1; i <= 7; ++i) boxes.push_back({F::LaborMark, i});
    for (int i = 1; i <= 9; ++i) boxes.push_back({F::OtherCost, i});
    for (int i = 1; i <= 9; ++i) boxes.push_back({F::OtherMark, i});
    boxes.push_back({F::WireCost, 1});
    boxes.push_back({F::WireCost, 2});
    boxes.push_back({F::WireLeng, 1});
    for (const char* typed : {"12,5", "12.5"}) {
        ASSERT_TRUE(Open());
        for (const costing::BoxRef& b : boxes) {
            SCOPED_TRACE(::testing::Message() << int(b.family) << "(" << b.index << ") " << typed);
            platform::TextBox& box = w->Box(b);
            testui::Replace(&box, QString::fromLatin1(typed) + QLatin1Char('x'));
            EXPECT_EQ(box.text(), QString::fromLatin1(typed));  // the letter was taken out, the sign kept
            // a markup of 12.5 is asked about (a percentage?): kept as typed
            const bool markup = b.family == F::LaborMark || b.family == F::OtherMark;
            if (markup) dlg.answer(platform::Answer::No, "Did you mean 12.5 %, a markup of 1.12?");
            user::Focus(w->CmdCancel);
            if (markup) EXPECT_TRUE(dlg.allUsed());
            const float want = b.family == F::WireLeng   ? 41.f                        // 12.5 m in whole feet
                               : b.family == F::WireCost ? float(12.5 * 0.3048)        // per 1000 ft
                                                         : 12.5f;
            EXPECT_FLOAT_EQ(Stored(b), want);
            if (b.family == F::WireLeng) {
                EXPECT_EQ(box.text(), units::LengthBoxText(41, units::System::Metric));
            }
        }
        dlg.answer(platform::Answer::Ok, "Ok to exit without saving any changes?");
        user::Click(w->CmdCancel);
        ASSERT_TRUE(Closed());
    }
}
