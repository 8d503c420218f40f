// The proposal: one print job of the customer's printouts, the rack, the
// schematic and the plans, numbered and bookmarked; its sections per
// design; a failing section; a real PDF with its outline.
#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "costing/cable_runs.h"
#include "costing/cost_lists.h"
#include "costing/labour_choice.h"
#include "costing/pricing.h"
#include "floorplan/plan_record.h"
#include "units/quantities.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "paper/page_frame.h"
#include "documents/proposal.h"
#include "report_fixture.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"
#include "support/test_designs.h"
#include "support/printed_pages.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace proposal_test {

using platform::Message;
using platform::PrintOp;
using documents::ProposalSection;
using testsupport::Sample;

namespace {

const QDate ProposalDay(2026, 12, 3);

using reports_test::LoadPricedSample;
bool LoadPriced(Sample s) { return LoadPricedSample(s); }

documents::ProposalSource Source()
{
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = ProposalDay;
    return s;
}

// The plans print today's date: the transcript shows it as <today>.
QString WithoutToday(QString transcript)
{
    static const QRegularExpression date(QStringLiteral("PRINT DATE: [A-Z][a-z]{2} \\d{1,2} \\d{4}"));
    return transcript.replace(date, QStringLiteral("PRINT DATE: <today>"));
}

// The operations of the one job, page by page.
using testsupport::PagesOf;
using testsupport::TextsOf;

QStringList Bookmarks(const std::vector<PrintOp>& ops)
{
    QStringList out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Bookmark) out << QStringLiteral("%1 %2").arg(op.bookmarkLevel).arg(op.text);
    return out;
}

// A printer that fails every drawing operation from the n-th on, as one
// that has run out of paper does.
class StoppingPrinter : public reports_test::CountingPrinter {
public:
    int stopAt = 0;
    int ops = 0;

protected:
    void Count()
    {
        if (stopAt > 0 && ++ops >= stopAt) throw platform::PrinterError(QStringLiteral("Out of paper"));
    }
    void DoText(double x, double y, const QString& t) override { Count(), RecordingPrinter::DoText(x, y, t); }
    void DoLine(double a, double b, double c, double d, const QColor& k) override
    {
        Count(), RecordingPrinter::DoLine(a, b, c, d, k);
    }
    void DoBox(double a, double b, double c, double d, const QColor& k, bool f) override
    {
        Count(), RecordingPrinter::DoBox(a, b, c, d, k, f);
    }
};

std::vector<ProposalSection::Kind> KindsOf(const std::vector<ProposalSection>& sections)
{
    std::vector<ProposalSection::Kind> out;
    for (const auto& s : sections) out.push_back(s.kind);
    return out;
}

} // namespace

// ---- The sample design's proposal on the recording printer --------------------

TEST(Proposal, LargeDesignIsOneJobOfNumberedPortraitPagesInSectionOrder)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    const documents::ProposalSource s = Source();
    const std::vector<ProposalSection> sections = documents::ProposalSections(s);

    reports_test::CountingPrinter prn;
    const std::vector<Message> msgs = documents::PrintProposal(prn, s);
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    EXPECT_EQ(prn.endDocAttempts, 1);
    ASSERT_EQ(prn.Pages().size(), 1u);  // one job
    testsupport::ExpectSampleGolden({Sample::LargeDesign, QStringLiteral("proposal")}, WithoutToday(prn.Transcript()));

    const auto pages = PagesOf(prn.Pages()[0]);
    const int n = int(pages.size());
    // cover, the project summary, three customer printouts, rack, schematic, then one plan a zone
    std::vector<ProposalSection::Kind> front{ProposalSection::Cover,     ProposalSection::ProjectSummary,
                                             ProposalSection::Summary,
                                             ProposalSection::Detailed,  ProposalSection::Equipment,
                                             ProposalSection::Rack,      ProposalSection::Schematic};
    const auto kinds = KindsOf(sections);
    ASSERT_GT(kinds.size(), front.size());
    EXPECT_TRUE(std::equal(front.begin(), front.end(), kinds.begin()));
    int zones = 0;
    for (const auto& sec : sections) zones += sec.kind == ProposalSection::ZonePlan;
    EXPECT_EQ(zones, 12);
    EXPECT_EQ(n, int(sections.size()));  // the sample's lists fit a page each

    // each page: its frame's footer says which page of how many, it is
    // drawn portrait, and nothing lies outside the frame's border
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i + 1);
        const QStringList texts = TextsOf(pages[size_t(i)]);
        EXPECT_EQ(texts.count(paper::PageOfText(i + 1, n)), 1);
        for (const PrintOp& op : pages[size_t(i)]) {
            if (op.kind == PrintOp::Orientation) {
                EXPECT_EQ(op.orientation, platform::PrinterOrientation::Portrait);
            }
        }
    }
    // the titles in order
    EXPECT_TRUE(TextsOf(pages[0]).contains("SOUND MASKING SYSTEM PROPOSAL"));
    EXPECT_TRUE(TextsOf(pages[1]).contains("PROJECT SUMMARY"));
    EXPECT_TRUE(TextsOf(pages[2]).contains("SUMMARY PROJECT BREAKDOWN"));
    EXPECT_TRUE(TextsOf(pages[3]).contains("DETAILED PROJECT BREAKDOWN"));
    EXPECT_TRUE(TextsOf(pages[4]).contains("CUSTOMER EQUIPMENT LIST"));
    EXPECT_TRUE(TextsOf(pages[5]).contains(" RACK LAYOUT"));

    // one bookmark a section, the zones under "Array Plans", each on the
    // first page of its section
    QStringList expected{"0 Cover", "0 Project Summary", "0 Summary Breakdown", "0 Detailed Breakdown", "0 Equipment List",
                         "0 Rack Elevation", "0 System Schematic", "0 Array Plans"};
    for (const auto& sec : sections)
        if (sec.kind == ProposalSection::ZonePlan) {
            // "Zone 1 – name": the zone's description after its number
            const QString name = store::Prj().ZoneDescriptor[sec.zone].simplified();
            expected << QStringLiteral("1 Zone %1").arg(sec.zone) +
                            (name.isEmpty() ? QString() : QStringLiteral(" \u2013 ") + name);
        } else if (sec.kind == ProposalSection::ZoneLevel) {
            // the zone's predicted level follows its plan, under "Array Plans" too
            expected << QStringLiteral("1 Predicted Level \u2013 Zone %1").arg(sec.zone);
        } else if (sec.kind == ProposalSection::LevelSummary) {
            expected << QStringLiteral("0 Predicted Levels");
        }
    EXPECT_EQ(Bookmarks(prn.Pages()[0]), expected);
    for (int i = 0; i < n; ++i) EXPECT_FALSE(Bookmarks(pages[size_t(i)]).isEmpty()) << i + 1;
}

TEST(Proposal, TheCoverNamesOwnerCustomerProjectDateAndFile)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    testsupport::PutSampleOwner(store::Prj());
    store::Prj().ClientData[8] = QStringLiteral("HEADQUARTERS FLOOR 3");
    store::Prj().ClientData[6] = QStringLiteral("555-0100");
    platform::RecordingPrinter prn;
    ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
    const QStringList cover = TextsOf(PagesOf(prn.Pages()[0])[0]);
    const store::ProjectRecord& prj = store::Prj();
    EXPECT_GE(cover.count(prj.OwnerData[0]), 2);  // the frame's title and the cover's
    EXPECT_TRUE(cover.contains(prj.OwnerData[1]));
    EXPECT_TRUE(cover.contains("Customer: " + prj.ClientData[1]));
    EXPECT_TRUE(cover.contains("HEADQUARTERS FLOOR 3"));
    EXPECT_TRUE(cover.contains("Phone: 555-0100"));
    EXPECT_TRUE(cover.contains("Date: Dec 3 2026"));
    EXPECT_TRUE(cover.contains("File Name: LARGE_DESIGN.RCK"));

    // Day first where the locale writes it so.
    const QLocale saved;
    for (const QLocale& l : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(l.name().toStdString());
        QLocale::setDefault(l);
        platform::RecordingPrinter again;
        const bool printed = documents::PrintProposal(again, Source()).empty();
        QLocale::setDefault(saved);
        ASSERT_TRUE(printed);
        const QStringList day = TextsOf(PagesOf(again.Pages()[0])[0]);
        EXPECT_TRUE(day.contains("Date: 3 Dec 2026")) << day.join("|").toStdString();
    }
}

// The samples' own client items on the cover, each under its caption.
TEST(Proposal, TheSamplesCoverShowsTheContactAndThePhone)
{
    for (Sample s : {Sample::LargeDesign, Sample::SmallRack}) {
        SCOPED_TRACE(testsupport::SampleName(s).toStdString());
        ASSERT_TRUE(LoadPriced(s));
        platform::RecordingPrinter prn;
        ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
        const QStringList cover = TextsOf(PagesOf(prn.Pages()[0])[0]);
        EXPECT_TRUE(cover.contains("Attention: Dana Whitfield")) << cover.join(" | ").toStdString();
        EXPECT_TRUE(cover.contains("Phone: 5035550142"));
        EXPECT_FALSE(cover.contains("Attention: 97201"));
        EXPECT_FALSE(cover.contains("Phone: OR"));
    }
}

// ---- Sections of other designs ---------------------------------------------------

TEST(Proposal, SectionsFollowTheDesign)
{
    struct Case {
        const char* name;
        Sample sample;
        std::function<void()> change;
        bool rack, schematic;
        int zones;
    };
    const Case cases[] = {
        {"large design", Sample::LargeDesign, [] {}, true, true, 12},
        {"small system with a rack", Sample::SmallRack, [] {}, true, false, 1},
        {"no rack", Sample::LargeDesign,
         [] {
             store::Wk().MountClass = store::MountClassNoRack;
         },
         false, true, 12},
        {"no arrays", Sample::LargeDesign,
         [] {
             for (int z = 1; z <= store::MaxZones; ++z) {
                 store::Prj().ZoneSpkrCount[z] = 0;
                 store::Prj().ZoneArraySpkrs[z] = 0;
             }
         },
         true, true, 0},
        {"zones without a room", Sample::LargeDesign,
         [] {
             for (int z = 1; z <= store::MaxZones; ++z) store::Wk().RoomLeng[z] = 0;
         },
         true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadPriced(c.sample));
        c.change();
        const documents::ProposalSource s = Source();
        const auto kinds = KindsOf(documents::ProposalSections(s));
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ProposalSection::Rack), c.rack ? 1 : 0);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ProposalSection::Schematic), c.schematic ? 1 : 0);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ProposalSection::ZonePlan), c.zones);

        platform::RecordingPrinter prn;
        EXPECT_TRUE(documents::PrintProposal(prn, s).empty());
        ASSERT_EQ(prn.Pages().size(), 1u);
        const auto pages = PagesOf(prn.Pages()[0]);
        const QStringList marks = Bookmarks(prn.Pages()[0]);
        EXPECT_EQ(marks.contains("0 Rack Elevation"), c.rack);
        EXPECT_EQ(marks.contains("0 Array Plans"), c.zones > 0);
        // the last page's footer counts every page
        EXPECT_TRUE(TextsOf(pages.back()).contains(paper::PageOfText(int(pages.size()), int(pages.size()))));
    }
}

// ---- Long names ------------------------------------------------------------------

// A customer name of 71 and of 80 characters (the client window takes any
// length), a long project and long zone descriptions: every text of every
// page - the cover, the breakdowns' titles, the rack, the schematic and its
// legend, the plans - stays inside the frame and clear of every line; the
// cover and the breakdown give the whole customer name.
TEST(Proposal, LongNamesStayInsideTheFrameOnEveryPage)
{
    const QString names[] = {
        "SAINT MARY'S REGIONAL MEDICAL CENTER - NORTH CAMPUS OUTPATIENT PAVILION",
        "SAINT MARY'S REGIONAL MEDICAL CENTER - NORTH CAMPUS OUTPATIENT PAVILION WEST ONE",
    };
    for (const QString& customer : names) {
        SCOPED_TRACE(customer.toStdString());
        ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
        for (store::ProjectRecord* r : {&store::Prj(), &store::Wk()}) {
            r->ClientData[1] = customer;
            r->ClientData[8] = "Renovation of the third and fourth floors, east wing, with open-plan offices 80";
            for (int z = 1; z <= store::MaxZones; ++z)
                r->ZoneDescriptor[z] = QStringLiteral("Zone %1 open office north of the lift core, rows 1 to 12, quiet rooms")
                                           .arg(z, 2, 10, QLatin1Char('0'));
        }
        documents::ProposalSource s = Source();
        s.report.client = customer;
        reports_test::CountingPrinter prn;
        const std::vector<Message> msgs = documents::PrintProposal(prn, s);
        EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
        const QStringList faults = testsupport::LayoutFaults(prn);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.mid(0, 40).join("\n").toStdString();
        const auto pages = PagesOf(prn.Pages()[0]);
        const QString cover = TextsOf(pages[0]).join(" ");
        EXPECT_TRUE(cover.contains("Customer:")) << cover.toStdString();
        EXPECT_TRUE(cover.contains("PAVILION")) << cover.toStdString();
        const QString detailed = TextsOf(pages[2]).join(" ");
        EXPECT_TRUE(detailed.contains("FOR SAINT MARY'S")) << detailed.toStdString();
        EXPECT_TRUE(detailed.contains("PAVILION")) << detailed.toStdString();
    }
}

// ---- Failures --------------------------------------------------------------------

// Zones placed on a floor plan with the rack: the cable schedule opens the
// installer's appendix after the client's pages, one row a run with the
// parts the rules give, the totals by cable; without the rack's place it is
// left out.
TEST(Proposal, TheCableScheduleOpensTheInstallersAppendixOnceTheRackIsPlaced)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    floorplan::PlanRecord plan;
    plan.path = QStringLiteral("/nowhere/floor.pdf");
    plan.storedFile = QStringLiteral("floor.pdf");
    plan.feetPerUnit = 0.5;
    int placed = 0;
    for (int z = 1; z <= store::MaxZones; ++z)
        if (store::Prj().ZoneArraySpkrs[z] > 0 && store::Prj().RoomShape[z] > 0)
            plan.zones[z] = floorplan::Placement{0, QPointF(400.0 * (placed++), 200), 0};
    ASSERT_GT(placed, 0);
    floorplan::SetPlan(store::Prj(), plan);
    {
        platform::RecordingPrinter prn;
        ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
        EXPECT_FALSE(Bookmarks(prn.Pages()[0]).contains("1 Cable Schedule"));
    }
    plan.rack = floorplan::Placement{0, QPointF(0, 0), 0};
    floorplan::SetPlan(store::Prj(), plan);
    floorplan::SetPlan(store::Wk(), plan);  // the priced record the lists read
    const std::vector<costing::CableRun> runs = costing::CableRunsOf(store::Prj()).runs;
    platform::RecordingPrinter prn;
    ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
    const QStringList marks = Bookmarks(prn.Pages()[0]);
    const int appendix = int(marks.indexOf("0 Appendix: Installer Detail"));
    ASSERT_GT(appendix, int(marks.indexOf("0 Predicted Levels"))) << marks.join(" | ").toStdString();
    EXPECT_EQ(marks.value(appendix + 1), "1 Cable Schedule") << marks.join(" | ").toStdString();
    // the schedule's pages: every run's total, once, in the project's units
    QStringList texts;
    bool in = false;
    for (const auto& page : PagesOf(prn.Pages()[0])) {
        const QStringList t = TextsOf(page);
        if (t.contains("CABLE SCHEDULE")) in = true;
        else if (in) break;
        if (in) texts << t;
    }
    ASSERT_FALSE(texts.isEmpty());
    const units::Formatter fmt = units::Formatter::Of(store::Prj());
    double total = 0;
    int homeRuns = 0;
    for (const costing::CableRun& r : runs) {
        total += r.totalFt();
        homeRuns += r.kind != costing::RunKind::Chain;
        EXPECT_TRUE(texts.contains(fmt.number(units::Length::Feet(r.totalFt()), units::form::TenthFt))) << r.totalFt();
    }
    EXPECT_EQ(texts.count("home run") + texts.count("link") + texts.count("home run *"), homeRuns);
    EXPECT_TRUE(texts.contains("TOTAL CL2"));
    EXPECT_TRUE(texts.contains(fmt.number(units::Length::Feet(total), units::form::TenthFt)));
    // the equipment list ends with the cable by type (all of it standard here)
    QStringList listed;
    for (const auto& page : PagesOf(prn.Pages()[0])) {
        const QStringList t = TextsOf(page);
        if (t.contains("CUSTOMER EQUIPMENT LIST")) listed << t;
    }
    const QString cableLine = QStringLiteral("Cable, standard: %1 (the runs from the layout)")
                                  .arg(fmt.length(units::Length::Feet(total), units::form::TenthFt).trimmed());
    EXPECT_TRUE(listed.join(" ").contains(cableLine)) << listed.join(" | ").toStdString();
    EXPECT_FALSE(listed.join(" ").contains("plenum-rated"));
}

// Labour priced from the catalogue's units: the "Labor Build-up" section
// in the installer's appendix, every line of the build-up with its hours, the amounts to the
// cent and the total the cost table prices; without the choice it is left out.
TEST(Proposal, TheLabourBuildUpIsPrintedWhenLabourIsFromUnits)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    {
        platform::RecordingPrinter prn;
        ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
        EXPECT_FALSE(Bookmarks(prn.Pages()[0]).contains("1 Labor Build-up"));
    }
    costing::SetLabourChoice(store::Prj(), {true, 10.0, std::nullopt});
    costing::SetLabourChoice(store::Wk(), {true, 10.0, std::nullopt});
    const costing::LabourBuildUp b = costing::ProjectLabour(store::Prj(), store::Cat());
    ASSERT_GT(b.total, 0);
    platform::RecordingPrinter prn;
    ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
    EXPECT_TRUE(Bookmarks(prn.Pages()[0]).contains("1 Labor Build-up")) << Bookmarks(prn.Pages()[0]).join(" | ").toStdString();
    QStringList texts;
    bool in = false;
    for (const auto& page : PagesOf(prn.Pages()[0])) {
        const QStringList t = TextsOf(page);
        if (t.contains("LABOR BUILD-UP")) in = true;
        else if (in) break;
        if (in) texts << t;
    }
    const QString c = costing::CurrencySymbol();
    EXPECT_TRUE(texts.contains("LABOR TOTAL"));
    EXPECT_TRUE(texts.contains(costing::MoneyTotal(b.total, c)));
    EXPECT_TRUE(texts.contains(costing::MoneyTotal(b.installation, c)));
    EXPECT_TRUE(texts.contains("Project management, 10 %"));
    EXPECT_TRUE(texts.contains(costing::MoneyTotal(b.management, c)));
    EXPECT_EQ(texts.count("Speaker") + texts.count("Cable, per 100 ft") + texts.count("Rack device"), int(b.lines.size()));
    EXPECT_TRUE(texts.contains("The labor units are placeholders for the firm to set from its own records."));
    const QStringList faults = testsupport::LayoutFaults(prn);
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 20).join("\n").toStdString();
}

TEST(Proposal, AFailedSectionIsReportedOnceAndTheOthersStillPrint)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    const documents::ProposalSource s = Source();
    platform::RecordingPrinter clean;
    ASSERT_TRUE(documents::PrintProposal(clean, s).empty());
    // the first line of the detailed breakdown's rows fails once
    int op = 0, target = 0, page = 0;
    for (const PrintOp& o : clean.Pages()[0]) {
        if (o.kind == PrintOp::NewPage) ++page;
        if (o.kind != PrintOp::Bookmark && o.kind != PrintOp::Scale) ++op;
        if (page >= 2 && o.kind == PrintOp::Text && o.text == "DETAILED PROJECT BREAKDOWN") {
            target = op;
            break;
        }
    }
    ASSERT_GT(target, 0);
    reports_test::CountingPrinter prn;
    prn.FailAtOperation(target, QStringLiteral("Paper jam"));
    const std::vector<Message> msgs = documents::PrintProposal(prn, s);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Paper jam error occurred.");
    EXPECT_EQ(msgs[0].title, "Print Error");
    EXPECT_EQ(prn.endDocAttempts, 1);
    // every later section still has its pages
    const QStringList marks = Bookmarks(prn.Pages()[0]);
    EXPECT_TRUE(marks.contains("0 Equipment List"));
    EXPECT_TRUE(!marks.filter(QRegularExpression("^1 Zone 12( |$)")).isEmpty() ||
                marks.size() == Bookmarks(clean.Pages()[0]).size());
}

// Data a refused project file leaves behind: each section runs the checks
// of its own window first; a section that fails them is left out with that
// window's clear message, once, and the others print. Never an index error.
TEST(Proposal, DamagedDataLeaveTheirSectionOutWithTheWindowsMessage)
{
    struct Case {
        const char* name;
        std::function<void(store::ProjectRecord&)> damage;  // on the edit buffer and the project
        QString message;    // what the message says
        QString title;
        QString leftOut;    // the bookmark that is gone
    };
    const Case cases[] = {
        {"a speaker model the catalogue lacks",
         [](store::ProjectRecord& r) { r.ZoneSpkrModel[1] = int16_t(store::Cat().SpkrRows + 1); },
         "The plan of zone 1 cannot be printed: the project names speaker model ",
         "Data Error", "1 Zone 1"},
        {"121 deletions in a zone", [](store::ProjectRecord& r) { r.DelSpkrCount[2] = 121; },
         "The plan of zone 2 cannot be printed: the project names 121 deleted speakers; a zone keeps at most 120.",
         "Data Error", "1 Zone 2"},
        {"a monitor panel of row 0",
         [](store::ProjectRecord& r) {
             r.MonitorQty = 1;
             r.MonitorRow = 0;
         },
         "The project names a monitor panel row", "Data Error", "0 Rack Elevation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
        c.damage(store::Wk());
        c.damage(store::Prj());
        reports_test::CountingPrinter prn;
        const std::vector<Message> msgs = documents::PrintProposal(prn, Source());
        ASSERT_EQ(msgs.size(), 1u) << (msgs.size() > 1 ? msgs[1].text.toStdString() : std::string());
        EXPECT_TRUE(msgs[0].text.startsWith(c.message)) << msgs[0].text.toStdString();
        EXPECT_EQ(msgs[0].title, c.title);
        EXPECT_FALSE(msgs[0].text.contains("Subscript")) << msgs[0].text.toStdString();
        EXPECT_EQ(prn.endDocAttempts, 1);
        ASSERT_EQ(prn.Pages().size(), 1u);
        const QStringList marks = Bookmarks(prn.Pages()[0]);
        EXPECT_TRUE(marks.filter(QRegularExpression("^" + QRegularExpression::escape(c.leftOut) + "( |$)")).isEmpty())
            << marks.join("|").toStdString();
        EXPECT_TRUE(marks.contains("0 Equipment List"));
        // the page count still matches the pages printed
        const auto pages = PagesOf(prn.Pages()[0]);
        EXPECT_TRUE(TextsOf(pages.back()).contains(paper::PageOfText(int(pages.size()), int(pages.size()))));
    }
}

TEST(Proposal, APrinterThatStopsGivesOneMessageAndOneEndOfJob)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    StoppingPrinter prn;
    prn.stopAt = 40;
    const std::vector<Message> msgs = documents::PrintProposal(prn, Source());
    ASSERT_EQ(msgs.size(), 1u) << (msgs.size() > 1 ? msgs[1].text.toStdString() : std::string());
    EXPECT_TRUE(msgs[0].text.startsWith("Out of paper"));
    EXPECT_EQ(prn.endDocAttempts, 1);

    reports_test::CountingPrinter endFails;
    endFails.FailAtEndDoc(QStringLiteral("Spooler stopped"), -1);
    const std::vector<Message> end = documents::PrintProposal(endFails, Source());
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].text, "Spooler stopped error occurred.");
    EXPECT_EQ(endFails.endDocAttempts, 1);
}

// ---- A real PDF ------------------------------------------------------------------

namespace {

// The outline titles of a PDF as qpdf reads them, in order (null when qpdf
// is not installed).
std::optional<QStringList> OutlineTitles(const QString& file)
{
    const QString exe = QStandardPaths::findExecutable("qpdf");
    if (exe.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(exe, {"--json", "--json-key=outlines", file});
    if (!p.waitForFinished(30000)) return QStringList{};
    const QJsonArray top = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("outlines").toArray();
    QStringList out;
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int level) {
        for (const QJsonValue& v : items) {
            const QJsonObject o = v.toObject();
            out << QStringLiteral("%1 %2").arg(level).arg(o.value("title").toString());
            walk(o.value("kids").toArray(), level + 1);
        }
    };
    walk(top, 0);
    return out;
}

int PdfPageCount(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(testsupport::PopplerOutput("pdfinfo", file));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(Proposal, PdfHasEveryPageTheOutlineAndTheCover)
{
    ASSERT_TRUE(LoadPriced(Sample::LargeDesign));
    const documents::ProposalSource s = Source();
    platform::RecordingPrinter rec;
    ASSERT_TRUE(documents::PrintProposal(rec, s).empty());
    const int pages = int(PagesOf(rec.Pages()[0]).size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    const std::vector<Message> msgs = documents::PrintProposal(*pdf, s);
    platform::SetPdfFolder(QString());
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    const QString file = platform::LastPdfFile();
    ASSERT_TRUE(testsupport::HasPdfHeader(file));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // one job, one file

    if (testsupport::PopplerOutput("pdfinfo", file).isNull()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_EQ(PdfPageCount(file), pages);
    EXPECT_TRUE(testsupport::PopplerOutput("pdfinfo", file).contains(QRegularExpression("Page size:\\s+612 x 792")));
    // the document's Title names the project and the customer
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    const QRegularExpressionMatch title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption)
                                              .match(info);
    ASSERT_TRUE(title.hasMatch()) << info.toStdString();
    EXPECT_EQ(title.captured(1).trimmed(), documents::ProposalTitle(store::Prj()));
    EXPECT_TRUE(title.captured(1).contains(store::Prj().ClientData[1].simplified()));
    EXPECT_TRUE(title.captured(1).contains(store::Prj().ClientData[8].simplified()));
    const QStringList texts = testsupport::PopplerOutput("pdftotext", file).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), pages);
    EXPECT_TRUE(texts[0].contains("SOUND MASKING SYSTEM PROPOSAL"));
    EXPECT_TRUE(texts[0].contains("Customer: " + store::Prj().ClientData[1]));
    EXPECT_TRUE(texts[0].contains("File Name: LARGE_DESIGN.RCK"));
    for (int i = 0; i < pages; ++i) EXPECT_TRUE(texts[i].contains(paper::PageOfText(i + 1, pages))) << i + 1;

    const auto outline = OutlineTitles(file);
    if (!outline) GTEST_SKIP() << "qpdf not installed";
    EXPECT_EQ(*outline, Bookmarks(rec.Pages()[0]));
}

}  // namespace proposal_test
