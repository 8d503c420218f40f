// Labour from units as the service costs' third method: the choice kept in
// the project (and nothing written by a project that never made it), the
// installation line equal to the worked example by hand to the cent for each
// difficulty, and today's methods pricing exactly as they did.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "costing/cable_layout.h"
#include "costing/cost_lists.h"
#include "costing/labour_choice.h"
#include "costing/pricing.h"
#include "costing/service_pricing.h"
#include "cable_fixture.h"
#include "costing_fixture.h"
#include "floorplan/plan_record.h"
#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/session.h"
#include "support/qstring_print.h"
#include "support/rect_zone.h"

namespace {

using costing::Difficulty;
using store::CostLine;

// The rectangle of the cable tests: 12 speakers, cable 278.3 + 161.15 =
// 439.45 ft, five rack devices (a generator and four amplifiers).
store::ProjectRecord Rectangle()
{
    store::ProjectRecord wk = costing_test::EmptyDesign();
    cable_test::PutRectangle(wk);
    wk.TotalSpkrs = 12;
    wk.GenQty = 1;
    wk.AmpQty = 4;
    wk.LaborMarkup[store::LaborInstall] = 2;
    return wk;
}

// The firm's figures of the worked example.
store::ProductCatalogue Catalogue()
{
    store::ProductCatalogue cat;
    costing_test::FillSynthCatalogue(cat);
    cat.Labour.crewRate = 92;
    cat.Labour.managementPct = 7.5f;
    cat.Labour.engineeringPct = 4;
    return cat;
}

qint64 Cents(double v) { return qRound64(v * 100); }

TEST(LabourChoice, TheInstallationLineFromUnitsIsTheWorkedExampleToTheCent)
{
    const store::ProductCatalogue cat = Catalogue();
    // hours: 12 speakers x h + 4.3945 hundred feet x h + 5 rack devices x 0.5;
    // installation at 92 an hour, 7.5 % project management, 4 % engineering,
    // each to the cent; the price is the cost at the installation markup 2
    const struct {
        Difficulty d;
        double cost, price;
    } cases[] = {
        // 12.8945 h: 1186.29 + 88.97 + 47.45
        {Difficulty::Normal, 1322.71, 2645.42},
        // 18.09175 h: 1664.44 + 124.83 + 66.58
        {Difficulty::Difficult, 1855.85, 3711.70},
        // 23.289 h: 2142.59 + 160.69 + 85.70
        {Difficulty::VeryDifficult, 2388.98, 4777.96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(costing::DifficultyName(c.d).toStdString());
        store::ProjectRecord wk = Rectangle();
        costing::CableSettings s;
        if (c.d != Difficulty::Normal) s.zoneDifficulty[1] = int(c.d);
        costing::SetCableSettings(wk, s);
        costing::SetLabourChoice(wk, {true, std::nullopt, std::nullopt});
        costing::CostTable t;
        ASSERT_TRUE(costing::ComputeCostsAndPrices(t, wk, cat, store::PriceDirect).ok);
        EXPECT_EQ(Cents(t.ExtCost[CostLine::InstallLabor]), Cents(c.cost));
        EXPECT_EQ(Cents(t.ExtPrice[CostLine::InstallLabor]), Cents(c.price));
        EXPECT_FLOAT_EQ(t.UnitCost[CostLine::InstallLabor], float(c.cost / 12));
        EXPECT_EQ(costing::InstallLaborMethod(wk), costing::LaborFromUnitsCode);
        EXPECT_EQ(costing::InstallLaborName(costing::InstallLaborMethod(wk), "$"),
                  "Installation Labor from labor units, a speaker");
    }
    // the project's own per cents over the catalogue's: 1186.29 + 0 + 118.63
    store::ProjectRecord wk = Rectangle();
    costing::SetLabourChoice(wk, {true, 0.0, 10.0});
    costing::CostTable t;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, wk, cat, store::PriceDirect).ok);
    EXPECT_EQ(Cents(t.ExtCost[CostLine::InstallLabor]), Cents(1304.92));
    // under "Sub Contractor Only" the contractor installs nothing
    wk.LaborSource = store::LaborSubOnly;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, wk, cat, store::PriceDirect).ok);
    EXPECT_EQ(t.ExtCost[CostLine::InstallLabor], 0);
    EXPECT_EQ(t.ExtPrice[CostLine::InstallLabor], 0);
}

TEST(LabourChoice, TodaysMethodsPriceExactlyAsBefore)
{
    const store::ProductCatalogue cat = Catalogue();
    for (int16_t method : {int16_t(store::LaborPerSpkr), int16_t(store::LaborPerHour)}) {
        SCOPED_TRACE(method);
        store::ProjectRecord plain = Rectangle();
        plain.LaborMethod = method;
        plain.InstRatePerSpkr = 12.5f;
        plain.InstPriceSpkrMethod = 18;
        plain.InstHrsPerSpkr = 0.5f;
        plain.InstRatePerHr = 40;
        plain.InstPriceHrMethod = 30;
        costing::CostTable before;
        ASSERT_TRUE(costing::ComputeCostsAndPrices(before, plain, cat, store::PriceDirect).ok);
        // 12 speakers at 12.50 / 18, or 0.5 h at 40 / 30 a speaker
        EXPECT_EQ(before.ExtCost[CostLine::InstallLabor], method == store::LaborPerSpkr ? 150 : 240);
        EXPECT_EQ(before.ExtPrice[CostLine::InstallLabor], method == store::LaborPerSpkr ? 216 : 360);
        // a project that chose units and went back, with its own per cents kept
        store::ProjectRecord back = plain;
        costing::SetLabourChoice(back, {true, 3.0, 2.0});
        costing::CostTable units;
        ASSERT_TRUE(costing::ComputeCostsAndPrices(units, back, cat, store::PriceDirect).ok);
        EXPECT_NE(units.ExtCost[CostLine::InstallLabor], before.ExtCost[CostLine::InstallLabor]);
        costing::SetLabourChoice(back, {false, 3.0, 2.0});
        costing::CostTable after;
        ASSERT_TRUE(costing::ComputeCostsAndPrices(after, back, cat, store::PriceDirect).ok);
        EXPECT_TRUE(after == before);
        EXPECT_EQ(back.InstPriceSpkrMethod, plain.InstPriceSpkrMethod);
        EXPECT_EQ(back.InstPriceHrMethod, plain.InstPriceHrMethod);
    }
}

TEST(LabourChoice, TheServiceWindowsRulesTakeTheBuildUp)
{
    store::ResetStore();
    store::Cat() = Catalogue();
    store::ProjectRecord wk = Rectangle();
    wk.LaborMethod = store::LaborPerHour;  // its hours and rate are not needed
    costing::SetLabourChoice(wk, {true, std::nullopt, std::nullopt});
    costing::ServiceState st;
    const costing::ServicePriceTexts texts = costing::ComputeServicePrices(st, wk, store::LaborInternalOnly, "$");
    EXPECT_FLOAT_EQ(st.InstCostTotal, 1322.71f);
    EXPECT_FLOAT_EQ(st.InstPriceTotal, 2645.42f);
    EXPECT_EQ(*texts.InstCost, "1322.71");
    costing::FindMissingItems(st, wk);
    EXPECT_FALSE(st.MissingItem[costing::ReqRatePerHr]);
    EXPECT_FALSE(st.MissingItem[costing::ReqHrsPerSpkr]);
    // today's hourly method asks for its rate and hours again
    costing::SetLabourChoice(wk, {});
    costing::FindMissingItems(st, wk);
    EXPECT_TRUE(st.MissingItem[costing::ReqRatePerHr]);
    EXPECT_TRUE(st.MissingItem[costing::ReqHrsPerSpkr]);
    store::ResetStore();
}

TEST(LabourSection, RoundTripAndUntouchedWithout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store::ResetStore();
    store::Prj() = costing_test::EmptyDesign();
    store::Prj().ZoneCount = 1;
    QString name;
    const QString plain = dir.filePath(QStringLiteral("plain.RCK"));
    ASSERT_TRUE(store::SaveProjectFile(plain, name).ok());
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(plain, name).ok());
    ASSERT_TRUE(store::SaveProjectFile(plain, name).ok());
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray plainBytes = f.readAll();
    f.close();
    EXPECT_FALSE(plainBytes.contains("LABOUR"));

    const costing::LabourChoice chosen{true, 12.5, 0.0};
    costing::SetLabourChoice(store::Prj(), chosen);
    const QString with = dir.filePath(QStringLiteral("labour.RCK"));
    ASSERT_TRUE(store::SaveProjectFile(with, name).ok());
    QFile w(with);
    ASSERT_TRUE(w.open(QIODevice::ReadOnly));
    EXPECT_TRUE(w.readAll().contains("LABOUR method=\"units\" management=12.5 engineering=0"));
    store::ResetStore();
    ASSERT_TRUE(store::LoadProjectFile(with, name).ok());
    EXPECT_EQ(costing::LabourChoiceOf(store::Prj()), chosen);

    // back to today's method with the catalogue's per cents: as never chosen
    costing::SetLabourChoice(store::Prj(), {});
    const QString again = dir.filePath(QStringLiteral("again.RCK"));
    ASSERT_TRUE(store::SaveProjectFile(again, name).ok());
    QFile g(again);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), plainBytes);
    store::ResetStore();
}

TEST(LabourSection, RefusesWhatCannotBe)
{
    const char* bad[] = {
        "LABOUR method=\"magic\"",
        "LABOUR method=\"units\" management=-1",
        "LABOUR method=\"units\" engineering=101",
        "LABOUR method=\"units\"\r\nLABOUR method=\"rule\"",
        "LABOUR.OTHER a=1",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        store::ext::Block block;
        const QByteArray rest = QByteArray("[EXTENSIONS 1]\r\n") + text + "\r\n[END]\r\n";
        EXPECT_TRUE(store::ext::ReadBlock(rest, 3838, block).has_value());
    }
    store::ext::Block good;
    EXPECT_FALSE(store::ext::ReadBlock("[EXTENSIONS 1]\r\nLABOUR method=\"units\"\r\n[END]\r\n", 3838, good));
    ASSERT_NE(good.find<costing::LabourChoice>("LABOUR"), nullptr);
    EXPECT_TRUE(good.find<costing::LabourChoice>("LABOUR")->fromUnits);
}

} // namespace
