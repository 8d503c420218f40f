// The proposal as a client reads it, over a design of all 30 zones on three
// masking channels with a target in every zone: the project summary first
// (what is bought and the level each zone is tuned to), the level table at
// the tuned levels, the settings that reach the targets flowing over as many
// pages as they need and never over the footer, and the installer's
// appendix that the contractor may leave out.
#include <gtest/gtest.h>

#include <algorithm>

#include "acoustics/channel_drive.h"
#include "acoustics/target_levels.h"
#include "acoustics/zone_targets.h"
#include "costing/alternates.h"
#include "costing/labour_choice.h"
#include "costing/pricing.h"
#include "documents/change_order.h"
#include "documents/proposal.h"
#include "documents/proposal_summary.h"
#include "frame/capabilities.h"
#include "paper/page_frame.h"
#include "plans/level_pages.h"
#include "platform/recording_printer.h"
#include "store/store.h"
#include "support/page_layout_check.h"
#include "support/printed_pages.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace proposal_client_test {

using documents::ProposalSection;
using platform::PrintOp;
using testsupport::PagesOf;
using testsupport::TextsOf;

// The 30 zones on three channels, targets of 42 to 47 dBA, priced as the
// System Costs window leaves them.
bool ThirtyZonesWithTargets()
{
    frame::RegisterCapabilities();
    testsupport::BuildThirtyZones(3);
    acoustics::ZoneTargets t;
    for (int z = 1; z <= store::MaxZones; ++z) {
        acoustics::ZoneTargetSpec target = acoustics::PresetTarget(z, acoustics::TargetPreset::OpenOffice);
        target.dba = 42 + (z % 6);
        t.put(target);
    }
    acoustics::StoreTargets(store::Prj(), t);
    store::Run().ProjectFileName = QStringLiteral("THIRTY.RCK");
    store::Run().CurrencySymbol = QStringLiteral("$");
    store::CopyToEditBuffer();
    return costing::PriceEditBuffer().ok;
}

documents::ProposalSource Source()
{
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = QDate(2026, 12, 3);
    return s;
}

// The channels' drives the settings state, from the rules.
std::vector<acoustics::ChannelDrive> Drives()
{
    return acoustics::DrivesOf(acoustics::ZoneFigures(store::Wk(), acoustics::ProjectTargets(store::Wk())),
                               acoustics::EquipmentOf(store::Wk(), store::Cat()));
}

// Every text of the pages read in print order: a line wrapped at blanks
// reads whole again.
QString AllText(const std::vector<std::vector<PrintOp>>& pages)
{
    QStringList out;
    for (const auto& page : pages) out << TextsOf(page);
    return out.join(' ');
}

// The texts of a page that reach below the top of its footer (the owner's
// address, 8 point, the lowest text the page frame prints), the footer's own
// texts apart.
QStringList BelowFooterTop(const std::vector<PrintOp>& page)
{
    double footer = -1;
    for (const PrintOp& op : page)
        if (op.kind == PrintOp::Text && op.fontSize == 8) footer = std::max(footer, op.y1);
    if (footer < 0) return {QStringLiteral("no footer")};
    QStringList out;
    for (const PrintOp& op : page)
        if (op.kind == PrintOp::Text && op.y1 < footer && op.y1 + op.fontSize * 23 > footer)
            out << QStringLiteral("\"%1\" at %2").arg(op.text).arg(op.y1);
        else if (op.kind == PrintOp::Text && op.y1 > footer)
            out << QStringLiteral("\"%1\" under the footer at %2").arg(op.text).arg(op.y1);
    return out;
}

QStringList Bookmarks(const std::vector<PrintOp>& ops)
{
    QStringList out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Bookmark) out << QStringLiteral("%1 %2").arg(op.bookmarkLevel).arg(op.text);
    return out;
}

// Every zone's trim of every channel printed, on pages that keep clear of
// the footer: the summary on its own (the Predicted Level window's print)
// and the proposal's settings in its appendix, on Letter and on A4.
TEST(ProposalClient, EveryZonesTrimIsPrintedAndNothingReachesTheFooter)
{
    ASSERT_TRUE(ThirtyZonesWithTargets());
    const std::vector<acoustics::ChannelDrive> drives = Drives();
    ASSERT_EQ(drives.size(), 3u);
    QStringList trims;
    for (const acoustics::ChannelDrive& d : drives) {
        EXPECT_EQ(d.zones.size(), 10u) << "channel " << d.channel;
        for (const QString& line : acoustics::ChannelDriveLines(d)) trims << line.trimmed();
    }
    ASSERT_GE(trims.size(), 30);
    struct Case {
        const char* name;
        platform::PaperSize paper;
        bool proposal;
    };
    const Case cases[] = {{"summary, Letter", platform::PaperSize::Letter, false},
                          {"summary, A4", platform::PaperSize::A4, false},
                          {"proposal, A4", platform::PaperSize::A4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingPrinter prn;
        prn.SetPaper(c.paper);
        if (c.proposal) {
            const auto msgs = documents::PrintProposal(prn, Source());
            ASSERT_TRUE(msgs.empty()) << msgs[0].text.toStdString();
        } else {
            ASSERT_TRUE(plans::PrintLevelSummary(prn, plans::StorePlanData()).empty());
        }
        ASSERT_EQ(prn.Pages().size(), 1u);
        const auto pages = PagesOf(prn.Pages()[0]);
        // the settings flow onto pages of their own: the summary alone takes more than one
        if (!c.proposal) EXPECT_GE(pages.size(), 2u);
        const QString all = AllText(pages);
        for (const QString& t : trims) EXPECT_TRUE(all.contains(t)) << t.toStdString();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const QStringList below = BelowFooterTop(pages[i]);
            EXPECT_TRUE(below.isEmpty()) << "page " << i + 1 << ": " << below.join(", ").toStdString();
            // numbered by the engine: "Page n of N" of the whole job
            if (c.proposal)
                EXPECT_EQ(TextsOf(pages[i]).count(paper::PageOfText(int(i) + 1, int(pages.size()))), 1) << i + 1;
        }
        const QStringList faults = testsupport::LayoutFaults(prn);
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 10).join("\n").toStdString();
    }
}

// The first page after the cover says what is bought: the zones, the
// speakers, the price and each zone's level as tuned (its target), every
// zone of the 30 listed; the level table shows a zone with a target at its
// tuned level, not at full speaker output.
TEST(ProposalClient, ASummaryLeadsAndTheLevelsAreTheTunedOnes)
{
    ASSERT_TRUE(ThirtyZonesWithTargets());
    const documents::ProposalSource s = Source();
    const std::vector<ProposalSection> sections = documents::ProposalSections(s);
    ASSERT_GE(sections.size(), 2u);
    EXPECT_EQ(sections[1].kind, ProposalSection::ProjectSummary);

    platform::RecordingPrinter prn;
    ASSERT_TRUE(documents::PrintProposal(prn, s).empty());
    const auto pages = PagesOf(prn.Pages()[0]);
    const QStringList marks = Bookmarks(prn.Pages()[0]);
    EXPECT_EQ(marks.value(1), "0 Project Summary");
    // the summary's pages: those from its title up to the summary breakdown
    std::vector<std::vector<PrintOp>> summaryPages;
    for (const auto& page : pages) {
        const QStringList t = TextsOf(page);
        if (t.contains("SUMMARY PROJECT BREAKDOWN")) break;
        if (t.contains("PROJECT SUMMARY") || !summaryPages.empty()) summaryPages.push_back(page);
    }
    ASSERT_FALSE(summaryPages.empty());
    const QString summary = AllText(summaryPages);
    int speakers = 0;
    for (int z = 1; z <= store::MaxZones; ++z) speakers += store::Wk().ZoneSpkrCount[z];
    EXPECT_TRUE(summary.contains(QStringLiteral("Sound masking for 30 zones with %1 speakers.").arg(speakers)))
        << summary.toStdString();
    const int64_t base = costing::BaseCents(s.report.t);
    ASSERT_GT(base, 0);
    EXPECT_TRUE(summary.contains(QStringLiteral("Total price: ") + documents::MoneyOfCents(base))) << summary.toStdString();
    for (int z = 1; z <= store::MaxZones; ++z) {
        const QString level = QStringLiteral("%1.0 dBA").arg(42 + z % 6);
        EXPECT_TRUE(summary.contains(QStringLiteral("%1 Open office %1 %2 %3")
                                         .arg(z)
                                         .arg(store::Wk().ZoneSpkrCount[z])
                                         .arg(level)))
            << z << ": " << summary.toStdString();
    }
    EXPECT_TRUE(summary.contains("tuned on site, by measurement, to the level shown"));

    // the level table: each zone at its target (the large system's zone
    // controls leave no residual), not the louder level at full output
    std::vector<std::vector<PrintOp>> tablePages;
    for (const auto& page : pages)
        if (TextsOf(page).filter(QStringLiteral("PREDICTED MASKING LEVELS BY ZONE")).size()) tablePages.push_back(page);
    ASSERT_FALSE(tablePages.empty());
    const QString table = AllText(tablePages);
    for (int z = 1; z <= store::MaxZones; ++z) {
        const QString level = QStringLiteral("%1.0 dBA").arg(42 + z % 6);
        EXPECT_TRUE(table.contains(QStringLiteral("%1 Open office %1 %2 %2").arg(z).arg(level))) << z << table.toStdString();
    }
    EXPECT_TRUE(table.contains("shown at the level it is tuned to")) << table.toStdString();
    EXPECT_FALSE(table.contains("To reach the zones' targets")) << "the settings are the installer's";
}

// The installer's pages after the client's, under "Appendix: Installer
// Detail" with a divider naming them; left out by the project's choice (the
// Proposal Texts window) or the command line, the client's pages unchanged.
TEST(ProposalClient, TheInstallersAppendixComesLastAndCanBeLeftOut)
{
    ASSERT_TRUE(ThirtyZonesWithTargets());
    costing::SetLabourChoice(store::Prj(), {true, 10.0, std::nullopt});
    costing::SetLabourChoice(store::Wk(), {true, 10.0, std::nullopt});
    struct Case {
        const char* name;
        bool without;
    };
    QStringList withMarks, withoutMarks;
    int withPages = 0, withoutPages = 0, dividerPage = 0;
    for (const Case& c : {Case{"with the appendix", false}, Case{"without", true}}) {
        SCOPED_TRACE(c.name);
        documents::ProposalSource s = Source();
        s.texts.withoutAppendix = c.without;
        platform::RecordingPrinter prn;
        ASSERT_TRUE(documents::PrintProposal(prn, s).empty());
        const auto pages = PagesOf(prn.Pages()[0]);
        (c.without ? withoutMarks : withMarks) = Bookmarks(prn.Pages()[0]);
        (c.without ? withoutPages : withPages) = int(pages.size());
        if (!c.without)
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (TextsOf(pages[i]).contains("APPENDIX: INSTALLER DETAIL")) dividerPage = int(i) + 1;
    }
    const int appendix = int(withMarks.indexOf("0 Appendix: Installer Detail"));
    ASSERT_GT(appendix, 0) << withMarks.join(" | ").toStdString();
    EXPECT_EQ(withMarks.mid(appendix + 1),
              QStringList({"1 Labor Build-up", "1 Settings to Reach the Targets"}))
        << withMarks.join(" | ").toStdString();
    EXPECT_EQ(withMarks.value(appendix - 1), "0 Predicted Levels");
    EXPECT_EQ(withMarks.mid(0, appendix), withoutMarks) << "the client's pages as they were";
    EXPECT_GT(dividerPage, 0);
    EXPECT_LT(withoutPages, withPages);
    EXPECT_EQ(withoutPages, dividerPage - 1) << "the proposal ends where the appendix began";
}

// The appendix's pages on A4, whose frame is narrower than Letter's: every
// text inside the frame (the labor build-up's amounts too).
TEST(ProposalClient, TheAppendixStaysInsideTheFrameOnA4)
{
    ASSERT_TRUE(ThirtyZonesWithTargets());
    costing::SetLabourChoice(store::Prj(), {true, 10.0, std::nullopt});
    costing::SetLabourChoice(store::Wk(), {true, 10.0, std::nullopt});
    platform::RecordingPrinter prn;
    prn.SetPaper(platform::PaperSize::A4);
    ASSERT_TRUE(documents::PrintProposal(prn, Source()).empty());
    const auto pages = PagesOf(prn.Pages()[0]);
    int divider = 0;
    for (std::size_t i = 0; i < pages.size() && !divider; ++i)
        if (TextsOf(pages[i]).contains("APPENDIX: INSTALLER DETAIL")) divider = int(i) + 1;
    ASSERT_GT(divider, 0);
    QStringList faults;
    for (const QString& f : testsupport::LayoutFaults(prn)) {
        const int page = f.section(QLatin1Char(' '), 3, 3).chopped(1).toInt();
        if (page >= divider) faults << f;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 10).join("\n").toStdString();
}

} // namespace proposal_client_test
