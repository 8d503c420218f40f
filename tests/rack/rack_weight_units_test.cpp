// Rack weights in a metric project: kilograms with one decimal from the
// same stored pounds, in the rules, the Rack Layout window and the rack
// printout; an imperial project keeps its whole pounds.
#include <QLocale>

#include "rack/rack_elevation.h"
#include "rack/rack_window_fixture.h"
#include "units/units.h"

using namespace rack_test;
using rack::RackWindow;

namespace {

TEST(RackWeightUnits, KilogramsWithOneDecimalFromThePounds)
{
    const units::Notation point{u'.', u','};
    const units::Notation comma{u',', u'.'};
    struct Case {
        double pounds;
        const char* kg;
    } cases[] = {
        {0, "0.0"}, {38, "17.2"}, {69, "31.3"}, {98.25, "44.6"}, {178, "80.7"},
        {380.25, "172.5"}, {2204.62, "1000.0"}, {0.1, "0.0"}, {1.2, "0.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units::KilogramsText(c.pounds, point), c.kg) << c.pounds;
        EXPECT_EQ(units::KilogramsText(c.pounds, comma), QString::fromLatin1(c.kg).replace(u'.', u',')) << c.pounds;
    }
    EXPECT_EQ(rack::WeightText(62.5f, units::System::Imperial), "62") << "imperial as it always was";
    EXPECT_EQ(rack::WeightText(62.5f, units::System::Metric), units::KilogramsText(62.5));
    EXPECT_EQ(rack::WeightHeading(units::System::Imperial), "Rack Weight lbs");
    EXPECT_EQ(rack::WeightHeading(units::System::Metric), "Rack Weight kg");
}

class MetricRackWindow : public RackWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        RackWindowTest::TearDown();
    }
};

TEST_F(MetricRackWindow, TheThreeWeightsInKilogramsUnderEitherLocale)
{
    struct Case {
        QLocale locale;
        QStringList weights;  // empty, filled, equipment: 38, 69 and 31 lb
    } cases[] = {
        {QLocale::c(), {"17.2", "31.3", "14.1"}},
        {QLocale(QLocale::German, QLocale::Germany), {"17,2", "31,3", "14,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        store::ResetStore();
        FillRackCatalogue(store::Cat());
        store::Prj().ClientData[1] = "Harbor Offices";
        SmallRackSystem(store::Prj());
        units::SetProjectSystem(store::Prj(), units::System::Metric);
        RackWindow* w = Open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->LabWt->text(), "Rack Weight kg");
        ChooseRack(w, Rack10);
        EXPECT_EQ((QStringList{w->DatWt->text(), w->DatWt2->text(), w->DatWt3->text()}), c.weights);
        // the door: 9 lb more on both
        platform::user::Click(w->ChkDoor);
        EXPECT_EQ(w->DatWt->text(), units::KilogramsText(47));
        EXPECT_FLOAT_EQ(store::Wk().RackLoadWeight, 78.0f) << "the design keeps its pounds";
        // the printout says the same in kilograms, no pounds on the page
        platform::user::Click(w->CmdPrint);
        const QString t = printer.Transcript();
        EXPECT_TRUE(t.contains("\"Estimated Installed Weight: " + units::KilogramsText(78) + " kg.\"")) << t.toStdString();
        EXPECT_FALSE(t.contains("lbs"));
        printer.ClearRecord();
        dlg.answer(platform::Answer::Ok, "Ok to exit without saving changes?");
        platform::user::Click(w->CmdCancel);
        EXPECT_TRUE(Closed());
        ExpectAllAnswered();
    }
}

TEST_F(MetricRackWindow, AnImperialProjectKeepsItsPounds)
{
    SmallRackSystem(store::Prj());
    RackWindow* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LabWt->text(), "Rack Weight lbs");
    ChooseRack(w, Rack10);
    EXPECT_EQ((QStringList{w->DatWt->text(), w->DatWt2->text(), w->DatWt3->text()}), (QStringList{"38", "69", "31"}));
    platform::user::Click(w->CmdPrint);
    EXPECT_TRUE(printer.Transcript().contains("\"Estimated Installed Weight: 69 lbs.\"")) << printer.Transcript().toStdString();
}

} // namespace
