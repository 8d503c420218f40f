// The on-screen lists of a metric project: the wiring rows in metres and per
// metre, every other line and every money amount as in the same project
// imperial.
#include <gtest/gtest.h>

#include "costing/cost_lists.h"
#include "costing/pricing.h"
#include "costing/wire_units.h"
#include "costing_fixture.h"
#include "units/units.h"

#include "support/qstring_print.h"

using namespace costing;
using namespace costing_test;

namespace {

class MetricLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSampleCatalogue());
        FullSmallDesign(feet);
        metres = feet;
        units::SetProjectSystem(metres, units::System::Metric);
        ASSERT_TRUE(ComputeCostsAndPrices(tFeet, feet, store::Cat(), store::PriceDirect).ok);
        ASSERT_TRUE(ComputeCostsAndPrices(tMetres, metres, store::Cat(), store::PriceDirect).ok);
    }
    store::ProjectRecord feet, metres;
    CostTable tFeet, tMetres;
};

struct WireLine {
    QString qty, name, unit;
};

} // namespace

TEST_F(MetricLists, WiringInMetresAndEveryOtherLineAndAmountAsImperial)
{
    // The pricing does not look at the units.
    EXPECT_EQ(tFeet.TotalCost, tMetres.TotalCost);
    EXPECT_EQ(tFeet.TotalPrice, tMetres.TotalPrice);

    struct Case {
        const char* what;
        ListColumns (*list)(const ListSource&, int16_t);
        int16_t kind;
        std::vector<WireLine> wires;  // in the order listed; detailed lists only carry units
    };
    const Case cases[] = {
        {"reseller detailed", ResellerListColumns, KindDetailed,
         // per metre with the decimals length x unit = amount needs
         {{"342.90", "Zone Wiring - Unit is $/m", "0.3937"}, {"121.92", "Home Run Wiring - Unit is $/m", "0.59055"}}},
        {"reseller short", ResellerListColumns, KindShort,
         {{"342.90", "Zone Wiring - Unit is $/m", " "}, {"121.92", "Home Run Wiring - Unit is $/m", " "}}},
        {"customer detailed", CustomerListColumns, KindDetailed,
         {{"609.60", "Zone Wiring- Unit is $/m", "0.5315"}, {"304.80", "Home Run Wiring - Unit is $/m", "0.79724"}}},
        {"customer short", CustomerListColumns, KindShort,
         {{"609.60", "Zone Wiring- Unit is $/m", " "}, {"304.80", "Home Run Wiring - Unit is $/m", " "}}},
        {"reseller equipment", MaterialsListColumns, KindDetailed, {}},
        {"customer equipment", MaterialsListColumns, KindShort, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListColumns imperial = c.list({tFeet, feet, store::Cat(), QStringLiteral("$")}, c.kind);
        const ListColumns metric = c.list({tMetres, metres, store::Cat(), QStringLiteral("$")}, c.kind);
        for (int k = 1; k <= 5; ++k) ASSERT_EQ(metric.col[k].size(), imperial.col[k].size()) << "column " << k;
        std::size_t wire = 0;
        for (int i = 0; i < imperial.col[1].size(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            if (imperial.col[2][i] == QLatin1String("Feet")) {
                ASSERT_LT(wire, c.wires.size());
                const WireLine& w = c.wires[wire++];
                EXPECT_EQ(metric.col[1][i], w.qty);
                EXPECT_EQ(metric.col[2][i], QStringLiteral("Metres"));
                EXPECT_EQ(metric.col[3][i], w.name);
                EXPECT_EQ(metric.col[4][i], w.unit);
                EXPECT_EQ(metric.col[5][i], imperial.col[5][i]);  // the same money
                continue;
            }
            for (int k = 1; k <= 5; ++k) {
                if (i < imperial.col[k].size()) {
                    EXPECT_EQ(metric.col[k][i], imperial.col[k][i]) << "column " << k;
                }
            }
        }
        EXPECT_EQ(wire, c.wires.size());
        for (int k = 1; k <= 5; ++k)
            for (const QString& t : metric.col[k]) {
                EXPECT_FALSE(t.contains(QLatin1String("Ft")) || t.contains(QLatin1String("Feet"))) << t.toStdString();
            }
    }
}

TEST(WireUnits, LengthsPricesAndNamesInEachSystem)
{
    using units::System;
    struct Case {
        System s;
        double feet;
        float perFoot;
        QString length, unit, word, name;
    };
    const Case cases[] = {
        {System::Imperial, 1125, 0.12f, "1125", "0.120", "Feet", "Zone Wiring - Unit is $/Ft"},
        {System::Metric, 1125, 0.12f, "342.90", "0.394", "Metres", "Zone Wiring - Unit is $/m"},
        {System::Metric, 1, 1.0f, "0.30", "3.281", "Metres", "Zone Wiring - Unit is $/m"},
        {System::Metric, 0, 0.0f, "0.00", "0.000", "Metres", "Zone Wiring - Unit is $/m"},
        {System::Metric, 99999, 1500.0f, "30479.70", "4921.260", "Metres", "Zone Wiring - Unit is $/m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length.toStdString());
        EXPECT_EQ(WireLengthText(c.feet, c.s, QStringLiteral("###0")), c.length);
        EXPECT_EQ(WireUnitText(c.perFoot, c.s, QStringLiteral("#0.000")), c.unit);
        EXPECT_EQ(WireLengthWord(c.s), c.word);
        EXPECT_EQ(WireRowName(QStringLiteral("Zone Wiring - Unit is $/Ft"), c.s), c.name);
        // Length times price is the same money in either system.
        EXPECT_NEAR(WireLength(c.feet, c.s) * WireUnitPrice(c.perFoot, c.s), c.feet * double(c.perFoot), 1e-9);
    }
    // A name without the per-foot ending is left as it is.
    EXPECT_EQ(WireRowName(QStringLiteral("Design Labor"), System::Metric), QStringLiteral("Design Labor"));
}

// A metric wiring row's length is written in the locale's notation, as every
// metric length is (a German list showed "1219.20" beside "1219,20" in the
// designer); an imperial row keeps its pattern.
TEST(WireUnits, MetricLengthsFollowTheLocalesNotation)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(WireLengthText(4000, units::System::Metric, QStringLiteral("###0")), QStringLiteral("1219,20"));
    EXPECT_EQ(WireLengthText(4000, units::System::Imperial, QStringLiteral("###0")), QStringLiteral("4000"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(WireLengthText(4000, units::System::Metric, QStringLiteral("###0")), QStringLiteral("1219.20"));
    QLocale::setDefault(saved);
}
