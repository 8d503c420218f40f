// The service costs boxes of a metric project: every number box reads
// "12,5" and "12.5" alike; the home-run length is typed in metres and the
// wire costs per 1000 m, kept in feet and per 1000 ft; captions and prompts
// speak metres.
#include <gtest/gtest.h>

#include "costing/money.h"
#include "costing/service_activation.h"
#include "costing/service_entry.h"
#include "costing/service_units.h"
#include "service_entry_fixture.h"
#include "units/units.h"

#include "support/qstring_print.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace service_metric_test {

using namespace costing;
using store::ProjectRecord;
using units::System;

using service_entry_test::AllBoxes;
using service_entry_test::kDollar;

namespace {

// The entry tests' buffer, two zones, in the system given.
struct Fixture : service_entry_test::Fixture {
    explicit Fixture(System s) : service_entry_test::Fixture(store::LaborPerHour)
    {
        wk.SystemType = store::SysTwoZone;
        wk.ZoneCount = 2;
        units::SetProjectSystem(wk, s);
    }
};

std::string Name(const BoxRef& b) { return std::to_string(int(b.family)) + "/" + std::to_string(b.index); }

} // namespace

// Every box: both decimal signs give the same value; the boxes that are not
// lengths or per-length costs store what an imperial box stores for "12.5".
TEST(MetricServiceBoxes, EveryBoxReadsBothDecimalSigns)
{
    for (const BoxRef& b : AllBoxes()) {
        SCOPED_TRACE(Name(b));
        Fixture comma(System::Metric), point(System::Metric), imperial(System::Imperial);
        EXPECT_FALSE(RejectsKeystroke(b, "12,", true, System::Metric));
        EXPECT_FALSE(RejectsKeystroke(b, "12,5", true, System::Metric));
        EXPECT_TRUE(RejectsKeystroke(b, "12,", true, System::Imperial));
        EXPECT_TRUE(RejectsKeystroke(b, "12m", true, System::Metric));
        const EntryResult c = AcceptEntry(comma.st, comma.wk, b, "12,5", kDollar);
        const EntryResult p = AcceptEntry(point.st, point.wk, b, "12.5", kDollar);
        const EntryResult i = AcceptEntry(imperial.st, imperial.wk, b, "12.5", kDollar);
        ASSERT_TRUE(c.accepted);
        ASSERT_TRUE(p.accepted);
        EXPECT_EQ(c.stored, p.stored);
        EXPECT_TRUE(comma.wk == point.wk);
        if (b.family == BoxFamily::WireLeng) {
            EXPECT_EQ(c.stored, 41);  // 12.5 m = 41.01 ft, kept in whole feet
            EXPECT_EQ(c.shownText, units::LengthBoxText(41, System::Metric));
        } else if (b.family == BoxFamily::WireCost) {
            EXPECT_FLOAT_EQ(c.stored, float(12.5 * 0.3048));  // per 1000 ft
            EXPECT_EQ(c.shownText, QStringLiteral("12,5"));      // as typed
        } else {
            EXPECT_EQ(c.stored, i.stored);
            EXPECT_EQ(c.shownText, i.shownText);
        }
    }
}

TEST(MetricServiceBoxes, LengthsAndWireCostsInTheDesignsTerms)
{
    struct Case {
        BoxRef box;
        const char* typed;
        bool accepted;
        float stored;
        const char* shown;  // "" the box's own text for the stored value
    };
    const Case cases[] = {
        {{BoxFamily::WireLeng, 1}, "30,48", true, 100, "30.48"},
        {{BoxFamily::WireLeng, 1}, "30.48", true, 100, "30.48"},
        {{BoxFamily::WireLeng, 1}, "0,15", true, 0, ""},      // 0.49 ft: no whole foot
        {{BoxFamily::WireLeng, 1}, "0,16", true, 1, "0.30"},  // 0.52 ft
        {{BoxFamily::WireLeng, 1}, "-3", true, 0, ""},
        {{BoxFamily::WireLeng, 1}, "30479", true, 99997, "30479.09"},
        {{BoxFamily::WireLeng, 1}, "30480", false, 0, "30.48"},  // beyond 99999 ft: refused
        {{BoxFamily::WireCost, 2}, "262,47", true, float(262.47 * 0.3048), "262,47"},
        {{BoxFamily::WireCost, 1}, "-5", true, 0, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f(System::Metric);
        const EntryResult r = AcceptEntry(f.st, f.wk, c.box, c.typed, kDollar);
        EXPECT_EQ(r.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_FLOAT_EQ(r.stored, c.stored);
        } else {
            ASSERT_TRUE(r.message);
            EXPECT_EQ(r.message->text, QStringLiteral("The entry is too large. Please enter a value of at most 30479."));
        }
        QString shown = r.shownText;
        if (c.box.family == BoxFamily::WireLeng) shown.replace(units::LocaleNotation().decimal, QLatin1Char('.'));
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
}

TEST(MetricServiceBoxes, CaptionsAndPromptsSpeakMetres)
{
    Fixture f(System::Metric);
    const ServiceActivation a = ActivateServiceData(f.st, f.wk, f.wk, kDollar);
    EXPECT_EQ(a.WireLengCaption, QStringLiteral("Estimated Average Home Run Length m"));
    EXPECT_EQ(a.HomeRunCostCaption, QStringLiteral("Cost of Home Run Wire $/1000 m"));
    EXPECT_EQ(a.ZoneCostCaption, QStringLiteral("Cost of Zone Wire $/1000 m"));
    EXPECT_EQ(a.WireLengText, units::LengthBoxText(100, System::Metric));  // 30.48
    EXPECT_EQ(a.HomeRunCostText, QStringLiteral("196.85"));                 // 60 per 1000 ft
    EXPECT_EQ(a.ZoneCostText, QStringLiteral("262.47"));                    // 80 per 1000 ft
    EXPECT_EQ(*FocusPrompt({BoxFamily::WireCost, 1}, f.wk, kDollar),
              QStringLiteral("Modify or accept the cost per 1000 Metres for home run wire."));
    EXPECT_EQ(*FocusPrompt({BoxFamily::WireLeng, 1}, f.wk, kDollar),
              QStringLiteral("Enter the estimated average home run length in metres for each of the  2 zones."));

    Fixture g(System::Imperial);
    const ServiceActivation b = ActivateServiceData(g.st, g.wk, g.wk, kDollar);
    EXPECT_EQ(b.WireLengCaption, QStringLiteral("Estimated Average Home Run Length Ft"));
    EXPECT_EQ(b.HomeRunCostCaption, QStringLiteral("Cost of Home Run Wire $/1000 Ft"));
    EXPECT_EQ(b.WireLengText, QStringLiteral("100"));
    EXPECT_EQ(b.HomeRunCostText, QStringLiteral("60.00"));
}

// The wire costs are amounts: a metric project shows them in the money's
// signs as an imperial one does (they were shown with a point under a
// comma style).
TEST(MetricServiceBoxes, WireCostsAreShownInTheMoneysSigns)
{
    costing::SetSettingsMoneyStyle(platform::MoneyStyle{QStringLiteral("€"), u',', u'.'});
    costing::ForgetMoney();
    Fixture f(System::Metric);
    const ServiceActivation a = ActivateServiceData(f.st, f.wk, f.wk, QStringLiteral("€"));
    EXPECT_EQ(a.HomeRunCostText, QStringLiteral("196,85"));
    EXPECT_EQ(a.ZoneCostText, QStringLiteral("262,47"));
    Fixture g(System::Imperial);
    EXPECT_EQ(ActivateServiceData(g.st, g.wk, g.wk, QStringLiteral("€")).HomeRunCostText, QStringLiteral("60,00"));
    costing::SetSettingsMoneyStyle(std::nullopt);
    costing::ForgetMoney();
}

}  // namespace service_metric_test
