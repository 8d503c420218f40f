// Labour rows, the activation's effects in order, the labour source change
// and the Done path of the service costs window.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "costing/service_activation.h"
#include "store/clear_project.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace service_activation_test {

using namespace costing;
using store::ProjectRecord;

namespace {

// Currency symbol handed to every activation and source change; prices such as SubLaborPrice carry
// it ("$650.00"), while InstCost and the box texts are plain numbers ("200.00").
const QString kDollar = QStringLiteral("$");

// Project data as a project and the defaults leave them.
ProjectRecord Project(int16_t method = store::LaborPerSpkr, int16_t source = store::LaborInternalOnly)
{
    // Everything below is set explicitly so the defaulting rules can be traced; fields not set
    // here (the line markups, the costs, the installation rate and hours) start at 0, which the
    // activation treats as "none of its own".
    ProjectRecord p;
    p.LaborMethod = method;
    p.LaborSource = source;
    p.SystemType = store::SysTwoZone;
    p.ZoneCount = 2;
    p.TotalSpkrs = 10;
    p.ZoneWireCost = 80;
    p.HomeRunWireCost = 120;
    p.HomeRunLeng = 100;
    p.ZoneWireLeng = 12;
    // DefServMarkup is what OverallMarkup[0] takes when it is below 1, and DefLaborRate,
    // DefHrsPerSpkr and DefLaborPerSpkr are what the installation values take when the project's
    // own are 0.
    p.DefServMarkup = 1.4f;
    p.DefLaborRate = 45;
    p.DefHrsPerSpkr = 0.5f;
    p.DefLaborPerSpkr = 20;
    // Both overall markups sit at 1.3, so with no edits the labour and other line markups default
    // to 1.3.
    p.OverallMarkup[0] = 1.3f;
    p.OverallMarkup[1] = 1.3f;
    return p;
}

} // namespace

TEST(LaborRowsTable, SourceAndMethodGiveTheRows)
{
    // Each case gives the source and method in, then the expected normalised Source, the labour
    // cost and markup box counts and the three row flags. Sources 0 and 9 fall back to 1, any
    // method other than 1 counts as hourly (one more cost box, 8 against 7), and source 2 gives
    // six boxes of each whatever the method.
    struct Case {
        int16_t source, method;
        int16_t src, cost, mark;
        bool sub, install, hours;
    } cases[] = {
        {1, 1, 1, 7, 7, false, true, false}, {1, 2, 1, 8, 7, false, true, true},
        {2, 1, 2, 6, 6, true, false, false}, {2, 2, 2, 6, 6, true, false, false},
        {3, 1, 3, 7, 7, true, true, false},  {3, 2, 3, 8, 7, true, true, true},
        {0, 1, 1, 7, 7, false, true, false}, {9, 2, 1, 8, 7, false, true, true},
        {3, 0, 3, 8, 7, true, true, true},   // any method but 1 is hourly
    };
    for (const auto& c : cases) {
        const LaborRows r = LaborRowsFor(c.source, c.method);
        // All cases share one test, so each failure is tagged "source/method" to show which case
        // broke.
        const std::string at = std::to_string(c.source) + "/" + std::to_string(c.method);
        EXPECT_EQ(r.Source, c.src) << at;
        EXPECT_EQ(r.CostBoxCount, c.cost) << at;
        EXPECT_EQ(r.MarkBoxCount, c.mark) << at;
        EXPECT_EQ(r.SubcontractRequired, c.sub) << at;
        EXPECT_EQ(r.InstallShown, c.install) << at;
        EXPECT_EQ(r.HoursShown, c.hours) << at;
    }
    EXPECT_EQ(LaborRowTable().size(), 6);
}

TEST(ServiceActivationCaption, CompanyAndSystemType)
{
    // System type 1 gets "Service Costing" and types 3, 4 and 6 get "Service and Wire Costs". The
    // company name from ClientData[1] is appended after " for " exactly as stored, spaces
    // included, and a blank or all-space name drops the suffix.
    struct Case { const char* company; int16_t system; const char* caption; } cases[] = {
        {"Acme", 1, "Service Costing for Acme"},
        {"Acme", 4, "Service and Wire Costs for Acme"},
        {" Acme ", 6, "Service and Wire Costs for  Acme "},
        {"", 1, "Service Costing"},
        {"   ", 3, "Service and Wire Costs"},
    };
    for (const auto& c : cases) {
        ProjectRecord p;
        p.ClientData[1] = c.company;
        p.SystemType = c.system;
        EXPECT_EQ(ServiceCaption(p), c.caption);
    }
}

TEST(ServiceActivation, MarkupsTakeTheirDefaultsInOrder)
{
    ProjectRecord prj = Project();
    // Overall markups default first and the line markups then default from them: 0.99 becomes
    // DefServMarkup 1.4, so LaborMarkup[1]=0 and the untouched LaborMarkup[7] both become 1.4,
    // while OtherMarkup[9]=0 takes OverallMarkup[1], which stays at exactly 1.
    prj.OverallMarkup[0] = 0.99f;  // below 1: the default services markup
    prj.OverallMarkup[1] = 1;      // exactly 1 stays
    prj.LaborMarkup[1] = 0;        // 0 takes the overall markup as defaulted
    prj.LaborMarkup[2] = 0.5f;     // stays
    prj.OtherMarkup[9] = 0;
    prj.InstRatePerSpkr = 25;
    ProjectRecord wk = prj;
    ServiceState st;
    const ServiceActivation a = ActivateServiceData(st, wk, prj, kDollar);
    EXPECT_EQ(wk.OverallMarkup[0], 1.4f);
    EXPECT_EQ(wk.OverallMarkup[1], 1);
    // The text arrays and PrevOverallMarkup are indexed from 1, while OverallMarkup is indexed
    // from 0: OverallText[1] shows OverallMarkup[0].
    EXPECT_EQ(a.OverallText[1], "1.40");
    EXPECT_EQ(a.OverallText[2], "1.00");
    EXPECT_EQ(st.PrevOverallMarkup[1], 1.4f);
    EXPECT_EQ(wk.LaborMarkup[1], 1.4f);
    EXPECT_EQ(wk.LaborMarkup[2], 0.5f);
    EXPECT_EQ(wk.LaborMarkup[7], 1.4f);
    EXPECT_EQ(wk.OtherMarkup[9], 1);
    EXPECT_EQ(a.LaborMarkText[2], "0.50");
    EXPECT_EQ(a.OtherMarkText[9], "1.00");
    // Prev values are the ones a Revert goes back to, and they are recorded after defaulting, so
    // index 7 holds 1.4 and not 0.
    EXPECT_EQ(st.PrevLaborMarkup[7], 1.4f);
}

TEST(ServiceActivation, SubContractorOnlyUsesSixLabourMarkups)
{
    // Sub Contractor Only has six markup boxes. Markups 1 to 6 default to 1.3, while index 7 is
    // outside the boxes, so neither its value nor its saved Prev is touched.
    ProjectRecord prj = Project(store::LaborPerSpkr, store::LaborSubOnly);
    prj.LaborCost[3] = 500;
    ProjectRecord wk = prj;
    ServiceState st;
    st.PrevLaborMarkup[7] = 9;
    const ServiceActivation a = ActivateServiceData(st, wk, prj, kDollar);
    EXPECT_EQ(st.LaborMarkBoxCount, 6);
    EXPECT_EQ(wk.LaborMarkup[6], 1.3f);
    EXPECT_EQ(wk.LaborMarkup[7], 0);  // neither defaulted
    EXPECT_EQ(st.PrevLaborMarkup[7], 9);  // nor saved for Revert
    EXPECT_FALSE(a.LaborMarkText[7].has_value());
    EXPECT_FALSE(a.Rows.InstallShown);
    EXPECT_FALSE(a.Rows.HoursShown);
    EXPECT_EQ(a.Missing.Note, "");
    // Subcontractor price is LaborCost[3] times its markup: 500 × 1.3 = 650, shown with the
    // currency. The note is empty because the subcontractor cost is present.
    EXPECT_EQ(a.Prices.SubLaborPrice, "$650.00");
}

// The installation rate and hours in force: the project's own, the
// defaults only where the project has none.
TEST(ServiceActivation, InstallationValuesFromTheProjectOrTheDefaults)
{
    // The project's own rate and hours go in first, then the values expected in force, the box
    // texts and whether the hours row shows. A rate of 0 takes DefLaborPerSpkr (20) per speaker or
    // DefLaborRate (45) hourly, and hours of 0 take DefHrsPerSpkr (0.5).
    struct Case {
        const char* what; int16_t method, source; float rate, hours;  // the project's
        float wantRate, wantHours; const char* rateText; const char* hoursText; bool hoursShown;
    } cases[] = {
        {"per speaker, own rate", 1, 1, 25, 0, 25, 0, "25.00", nullptr, false},
        {"per speaker, no rate", 1, 3, 0, 0, 20, 0, "20.00", nullptr, false},
        {"hourly, own rate and hours", 2, 1, 50, 0.75f, 50, 0.75f, "50.00", "0.75", true},
        {"hourly, own rate, no hours", 2, 3, 50, 0, 50, 0.5f, "50.00", "0.50", true},
        {"hourly, nothing of its own", 2, 1, 0, 0, 45, 0.5f, "45.00", "0.50", true},
        {"sub contractor only keeps its hourly rate", 2, 2, 50, 0.75f, 50, 0.75f, "50.00", "0.75", false},
    };
    for (const auto& c : cases) {
        ProjectRecord prj = Project(c.method, c.source);
        // A subcontractor cost is set so that sources 2 and 3 are not held back by a missing
        // subcontractor cost.
        prj.LaborCost[3] = 100;
        // The rate goes into the field of the chosen method. The activation reads the per-speaker
        // or hourly field accordingly and records it in the state's matching entry rate.
        if (c.method == store::LaborPerSpkr) prj.InstRatePerSpkr = c.rate;
        else prj.InstRatePerHr = c.rate;
        prj.InstHrsPerSpkr = c.hours;
        ProjectRecord wk = prj;
        ServiceState st;
        const ServiceActivation a = ActivateServiceData(st, wk, prj, kDollar);
        if (c.method == store::LaborPerSpkr) {
            EXPECT_EQ(wk.InstRatePerSpkr, c.wantRate) << c.what;
            EXPECT_EQ(st.EntryRatePerSpkr, c.wantRate) << c.what;
            EXPECT_EQ(a.InstallCaption, "Labor, Install($/Spkr)");
        } else {
            EXPECT_EQ(wk.InstRatePerHr, c.wantRate) << c.what;
            EXPECT_EQ(st.EntryRatePerHr, c.wantRate) << c.what;
            EXPECT_EQ(a.InstallCaption, "Labor, Install($/Hr)");
        }
        EXPECT_EQ(wk.InstHrsPerSpkr, c.wantHours) << c.what;
        EXPECT_EQ(a.InstallRateText, c.rateText) << c.what;
        EXPECT_EQ(a.HoursText.has_value(), c.hoursText != nullptr) << c.what;
        if (c.hoursText) {
            EXPECT_EQ(*a.HoursText, c.hoursText) << c.what;
        }
        EXPECT_EQ(a.Rows.HoursShown, c.hoursShown) << c.what;
    }
}

// The second pricing run sees the installation values that the rows put in
// force, and the required check runs on the result.
TEST(ServiceActivation, PricesAndCheckSeeTheValuesInForce)
{
    // Worked through: InstRatePerSpkr is 0 and takes DefLaborPerSpkr 20, so cost = 10 speakers ×
    // 20 = 200, and with LaborMarkup[7] as the installation markup the price is 200 × 1.5 = 300,
    // or 20 × 1.5 = 30 per speaker.
    ProjectRecord prj = Project();
    prj.LaborMarkup[7] = 1.5f;
    ProjectRecord wk = prj;
    ServiceState st;
    const ServiceActivation a = ActivateServiceData(st, wk, prj, kDollar);
    ASSERT_TRUE(a.Prices.InstCost);
    EXPECT_EQ(*a.Prices.InstCost, "200.00");
    EXPECT_EQ(*a.Prices.InstPrice, "300.00");
    EXPECT_FLOAT_EQ(wk.InstPriceSpkrMethod, 30);
    EXPECT_TRUE(a.Missing.DoneEnabled);

    // Without a per-speaker default the installation rate stays 0, and with ZoneWireCost 0 both
    // items are listed, in that order, and Done is disabled. The state from the first activation
    // is reused, and the result still follows this project alone.
    ProjectRecord none = Project();
    none.DefLaborPerSpkr = 0;
    none.ZoneWireCost = 0;
    wk = none;
    const ServiceActivation b = ActivateServiceData(st, wk, none, kDollar);
    EXPECT_FALSE(b.Missing.DoneEnabled);
    EXPECT_EQ(b.Missing.Note, "The following items require data: $/Speaker, wire length cost");
}

TEST(ServiceActivation, BoxesAndWireData)
{
    ProjectRecord prj = Project();
    prj.LaborCost[2] = 80;
    prj.OtherCost[5] = 12.5f;
    // A source of 0 is normalised to Internal Only, both in the result and written back into the
    // working record.
    prj.LaborSource = 0;  // taken as Internal Only
    ProjectRecord wk = prj;
    ServiceState st;
    ServiceActivation a = ActivateServiceData(st, wk, prj, kDollar);
    EXPECT_EQ(a.Source, store::LaborInternalOnly);
    EXPECT_EQ(wk.LaborSource, store::LaborInternalOnly);
    // Cost boxes get text only where the cost is nonzero, for labour boxes 1 to 6 and other-cost
    // boxes 1 to 9. Here only LaborCost[2] and OtherCost[5] are set.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(a.LaborCostText[i].has_value(), i == 2) << i;
    EXPECT_EQ(*a.LaborCostText[2], "80.00");
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(a.OtherCostText[i].has_value(), i == 5) << i;
    EXPECT_EQ(*a.OtherCostText[5], "12.50");
    EXPECT_TRUE(a.WireEnabled);
    EXPECT_EQ(a.WireLengCaption, "Estimated Average Home Run Length Ft");
    EXPECT_EQ(a.HomeRunCostCaption, "Cost of Home Run Wire $/1000 Ft");
    EXPECT_EQ(a.ZoneCostCaption, "Cost of Zone Wire $/1000 Ft");
    // The wire length is shown as a whole number, while the wire costs carry two decimals.
    EXPECT_EQ(a.WireLengText, "100");
    EXPECT_EQ(a.HomeRunCostText, "120.00");
    EXPECT_EQ(a.ZoneCostText, "80.00");
    EXPECT_EQ(wk.HomeRunLeng, 100);

    // One self-contained masker: no wire, both lengths 0.
    prj.SystemType = store::SysRaveVezudu1;
    // The working copy is taken again from prj so that the second activation starts from the
    // stored data and not from what the first one settled.
    wk = prj;
    a = ActivateServiceData(st, wk, prj, kDollar);
    EXPECT_FALSE(a.WireEnabled);
    EXPECT_EQ(a.WireLengText, "");
    EXPECT_EQ(wk.HomeRunLeng, 0);
    EXPECT_EQ(wk.ZoneWireLeng, 0);
}

TEST(ServiceSourceChange, SubcontractorCostSetAsideAndBroughtBack)
{
    ProjectRecord prj = Project(store::LaborPerSpkr, store::LaborBoth);
    prj.LaborCost[3] = 500;
    prj.InstRatePerSpkr = 25;
    ProjectRecord wk = prj;
    ServiceState st;
    ActivateServiceData(st, wk, prj, kDollar);
    // Project identity for the set-aside subcontractor cost. A cost set aside under one id comes
    // back only for the same id.
    const uint64_t project = 11;

    // Leaving a source that uses a subcontractor zeroes LaborCost[3], sets its box text to empty
    // and keeps the 500 aside.
    SourceChange c = ChangeLaborSource(st, wk, prj, store::LaborInternalOnly, project, kDollar);
    EXPECT_EQ(wk.LaborCost[3], 0);
    ASSERT_TRUE(c.SubcontractText);
    EXPECT_EQ(*c.SubcontractText, "");
    EXPECT_FALSE(c.Rows.SubcontractRequired);
    // Twice (a double-click): the cost set aside is not replaced by 0.
    ChangeLaborSource(st, wk, prj, store::LaborInternalOnly, project, kDollar);
    c = ChangeLaborSource(st, wk, prj, store::LaborBoth, project, kDollar);
    // Returning to Both on the same project restores the 500 and its text, so the missing-data
    // note clears.
    EXPECT_EQ(wk.LaborCost[3], 500);
    ASSERT_TRUE(c.SubcontractText);
    EXPECT_EQ(*c.SubcontractText, "500.00");
    EXPECT_EQ(c.Missing.Note, "");

    // A cost typed since is never overwritten.
    ChangeLaborSource(st, wk, prj, store::LaborInternalOnly, project, kDollar);
    wk.LaborCost[3] = 700;
    c = ChangeLaborSource(st, wk, prj, store::LaborSubOnly, project, kDollar);
    EXPECT_EQ(wk.LaborCost[3], 700);
    // When LaborCost[3] is already nonzero nothing is restored, and the subcontractor box text is
    // left alone (no value).
    EXPECT_FALSE(c.SubcontractText);

    // Another project does not get it.
    ChangeLaborSource(st, wk, prj, store::LaborInternalOnly, project, kDollar);
    c = ChangeLaborSource(st, wk, prj, store::LaborBoth, project + 1, kDollar);
    EXPECT_EQ(wk.LaborCost[3], 0);
    // With a different id the cost stays 0, so the required check names the subcontractor cost.
    EXPECT_EQ(c.Missing.Note, "The following items require data: subcontractor cost");
}

TEST(ServiceSourceChange, InstallationValuesFollowTheSource)
{
    ProjectRecord prj = Project(store::LaborPerHour, store::LaborInternalOnly);
    prj.InstRatePerHr = 50;
    prj.InstHrsPerSpkr = 0.75f;
    prj.InstPriceHrMethod = 12;
    prj.LaborCost[3] = 100;
    ProjectRecord wk = prj;
    ServiceState st;
    ActivateServiceData(st, wk, prj, kDollar);

    // Sub Contractor Only prices no installation; the rate and hours stay
    // for a switch back.
    SourceChange c = ChangeLaborSource(st, wk, prj, store::LaborSubOnly, 1, kDollar);
    // Under Sub Contractor Only the rate and hours are kept in the working record and the state,
    // and only the hourly installation price is zeroed.
    EXPECT_EQ(wk.InstRatePerHr, 50);
    EXPECT_EQ(wk.InstHrsPerSpkr, 0.75f);
    EXPECT_EQ(wk.InstPriceHrMethod, 0);
    EXPECT_EQ(st.EntryRatePerHr, 50);
    // Box counts follow the table: six for Sub Contractor Only, eight for Both with the hourly
    // method.
    EXPECT_EQ(st.LaborCostBoxCount, 6);
    EXPECT_FALSE(c.Rows.InstallShown);
    EXPECT_FALSE(c.Rows.HoursShown);
    EXPECT_EQ(c.Prices.SubLaborCost, "$100.00");

    // Back to Both: the project's own rate and hours, shown in the boxes.
    c = ChangeLaborSource(st, wk, prj, store::LaborBoth, 1, kDollar);
    EXPECT_EQ(st.EntryRatePerHr, 50);
    EXPECT_EQ(wk.InstHrsPerSpkr, 0.75f);
    EXPECT_EQ(c.InstallRateText, "50.00");
    EXPECT_EQ(c.HoursText, "0.75");
    EXPECT_EQ(st.LaborCostBoxCount, 8);

    // A rate and hours typed in this opening stay in force across every
    // source click, Sub Contractor Only among them.
    wk.InstRatePerHr = 60;
    // The typed rate is set in both the working record and the state's entry rate, as a typed
    // entry would leave them, and every later source click must keep 60 and 1.25.
    st.EntryRatePerHr = 60;
    wk.InstHrsPerSpkr = 1.25f;
    for (int16_t source : {store::LaborInternalOnly, store::LaborSubOnly, store::LaborInternalOnly,
                           store::LaborSubOnly, store::LaborBoth}) {
        c = ChangeLaborSource(st, wk, prj, source, 1, kDollar);
        EXPECT_EQ(st.EntryRatePerHr, 60) << source;
        EXPECT_EQ(wk.InstRatePerHr, 60) << source;
        EXPECT_EQ(wk.InstHrsPerSpkr, 1.25f) << source;
    }
    EXPECT_EQ(c.InstallRateText, "60.00");
    EXPECT_EQ(c.HoursText, "1.25");
}

TEST(ServiceDone, OverallMarkupQuestions)
{
    ProjectRecord prj = Project();
    ProjectRecord wk = prj;
    // When nothing differs from the stored project, no questions are asked.
    EXPECT_TRUE(DoneQuestions(wk, prj).isEmpty());
    wk.OverallMarkup[0] = 2;
    wk.OverallMarkup[1] = 3;
    wk.LaborMarkup[1] = 2;
    // One question per overall markup that differs, labour first and then the other costs, each a
    // Yes/No information box titled "Save New Data".
    const QList<OverallQuestion> q = DoneQuestions(wk, prj);
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].group, GroupLabor);
    EXPECT_EQ(q[0].message.text, "Do you wish to save the present labor multiplier?");
    EXPECT_EQ(q[1].message.text, "Do you wish to save the present multiplier for the other costs?");
    EXPECT_EQ(q[1].message.title, "Save New Data");
    EXPECT_EQ(q[1].message.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(q[1].message.icon, platform::Icon::Information);
    // Keeping the project's labour overall restores only OverallMarkup[0] from prj (1.3). The
    // other overall markup and the edited line markups stay as they are.
    KeepProjectOverall(wk, prj, GroupLabor);
    EXPECT_EQ(wk.OverallMarkup[0], 1.3f);
    EXPECT_EQ(wk.OverallMarkup[1], 3);
    EXPECT_EQ(wk.LaborMarkup[1], 2);  // the lines keep their edits
    EXPECT_EQ(CancelQuestion().text, "Ok to exit without saving any changes?");
    EXPECT_EQ(CancelQuestion().buttons, platform::Buttons::OkCancel);
}

TEST(ServiceDone, StageServiceFlagCommitAndSaveQuestion)
{
    // Stage in, whether the user changed anything, the stage expected after Done, and the project
    // file name. Stage 7 stays 7 only when nothing changed; otherwise stages below 6 rise to 6 and
    // 7 drops to 6.
    struct Case { int16_t stage; bool change; int16_t want; const char* file; } cases[] = {
        {7, false, 7, ""}, {7, true, 6, "JOB.RCK"}, {5, false, 6, "JOB.RCK"}, {0, false, 6, "  "}, {6, true, 6, ""},
    };
    for (const auto& c : cases) {
        // The store is global, so each case starts from a reset so that stage, file name and
        // buffers do not leak between cases.
        store::ResetStore();
        store::Prj() = Project();
        store::St().ProjectStage = c.stage;
        store::Run().ProjectFileName = c.file;
        store::CopyToEditBuffer();
        ServiceState st;
        ActivateServiceData(st, store::Wk(), store::Prj(), kDollar);
        // The activation fills in defaults in the working buffer. Committing here makes those
        // defaults part of the stored project, so only the edit below counts as a change.
        store::CommitEditBuffer();  // what the activation settled is no change
        if (c.change) store::Wk().LaborCost[4] = 10;
        const DonePathResult r = RunDonePath(st);
        EXPECT_EQ(r.changed, c.change) << c.stage;
        EXPECT_EQ(store::St().ProjectStage, c.want) << c.stage;
        EXPECT_TRUE(store::St().ServCostsDone);
        // Done commits the working buffer, so an edited LaborCost[4] reaches the stored project.
        EXPECT_EQ(store::Prj().LaborCost[4], c.change ? 10 : 0);
        EXPECT_EQ(r.message.title, "Save to File");
        // A file name that is blank after trimming ("" or "  ") gets the File/Save As hint with
        // only Ok, and any other name gets a Yes/No/Cancel question naming the file.
        if (QString(c.file).trimmed().isEmpty()) {
            EXPECT_EQ(r.message.text, "You may save these data to a file with File/Save As.");
            EXPECT_EQ(r.message.buttons, platform::Buttons::Ok);
            EXPECT_FALSE(r.asksToSave);
        } else {
            EXPECT_EQ(r.message.text, "Save results to JOB.RCK?");
            EXPECT_EQ(r.message.buttons, platform::Buttons::YesNoCancel);
            EXPECT_TRUE(r.asksToSave);
        }
    }
    // The reset leaves the global store clean for the tests that follow.
    store::ResetStore();
}

TEST(ServiceProjectChange, ANewProjectHasAGenerationOfItsOwn)
{
    store::ResetStore();
    const uint64_t first = store::St().ProjectGeneration;
    // Temporary folder for ClearProject, removed when the test ends.
    QTemporaryDir dir;
    store::ClearProject(dir.path());
    // Both ClearProject and ResetStore must give a generation different from the one before.
    EXPECT_NE(store::St().ProjectGeneration, first);
    const uint64_t cleared = store::St().ProjectGeneration;
    store::ResetStore();
    EXPECT_NE(store::St().ProjectGeneration, cleared);
    store::ResetStore();
}

TEST(ServiceClosing, ShutDownAsksNothing)
{
    // The second flag decides first: when it is set the path is ShutDown whatever the first flag
    // is. Otherwise the first flag picks the exit question over the Done path.
    EXPECT_EQ(ServiceClosePath(true, false), ServiceClose::ExitQuestion);
    EXPECT_EQ(ServiceClosePath(false, false), ServiceClose::DonePath);
    EXPECT_EQ(ServiceClosePath(false, true), ServiceClose::ShutDown);
    EXPECT_EQ(ServiceClosePath(true, true), ServiceClose::ShutDown);
}

TEST(ServiceHelp, PanelsOpenBesideTheirAnchors)
{
    // The window's frames: left, top, height.
    struct Frame { int left, top, height; };
    // Left, top and height for each frame, in the window's units, looked up by each panel's
    // anchor, which need not be the frame clicked: the Other Costs panel opens at left 60, not at
    // its own frame's 5880.
    auto frameOf = [](ServiceFrame f) -> Frame {
        switch (f) {
        case ServiceFrame::Distribution: return {60, 0, 645};
        case ServiceFrame::LaborCost: return {60, 660, 4320};
        case ServiceFrame::Markup: return {5880, 0, 1170};
        case ServiceFrame::OtherCost: return {5880, 1200, 4650};
        case ServiceFrame::Wire: return {60, 4980, 1575};
        }
        return {};
    };
    struct Case { ServiceFrame clicked; int left, top, lines; const char* title; } cases[] = {
        {ServiceFrame::Distribution, 60, 710, 2, "Source of Installation Labor"},
        {ServiceFrame::LaborCost, 60, 5030, 3, "Labor Costs and Pricing"},
        {ServiceFrame::Markup, 5880, 1250, 3, "Service Markups"},
        {ServiceFrame::OtherCost, 60, 710, 3, "Other Costs and Pricing"},
        {ServiceFrame::Wire, 60, 2820, 4, "Wire Data"},
    };
    for (const auto& c : cases) {
        const HelpPanel& p = HelpPanelFor(c.clicked);
        const Frame a = frameOf(p.anchor);
        // 195 is the line height passed in. Height is lines × 195 + 800 and the label 300 less, so
        // the four-line Wire panel is 1580 high with a 1280 label.
        const HelpPanelPlace at = PlaceHelpPanel(p, a.left, a.top, a.height, 195);
        EXPECT_EQ(p.title, c.title);
        EXPECT_EQ(at.left, c.left) << c.title;
        EXPECT_EQ(at.top, c.top) << c.title;
        EXPECT_EQ(at.height, c.lines * 195 + 800) << c.title;
        EXPECT_EQ(at.labelHeight, at.height - 300) << c.title;
    }
    EXPECT_TRUE(HelpPanelFor(ServiceFrame::Distribution).text.contains("SubContractor Only, your internal"));
    EXPECT_TRUE(HelpPanelFor(ServiceFrame::Wire).text.endsWith("All items may be changed "));
}

}  // namespace service_activation_test
