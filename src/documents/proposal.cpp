// The proposal: the cover page, then the pages of the single printouts in
// one print job, numbered "Page n of N" and bookmarked section by section.
#include "documents/proposal.h"

#include <exception>
#include <optional>

#include "costing/cost_lists.h"
#include "costing/equipment_walk.h"
#include "costing/alternates.h"
#include "documents/proposal_alternates.h"
#include "documents/proposal_summary.h"
#include "documents/proposal_texts_page.h"
#include "paper/company_logo.h"
#include "paper/page_frame.h"
#include "plans/level_pages.h"
#include "plans/plan_printouts.h"
#include "plans/floor_view_page.h"
#include "floorplan/floor_view.h"
#include "floorplan/plan_underlay.h"
#include "platform/numbers.h"
#include "units/quantities.h"
#include "platform/text_fit.h"
#include "rack/rack_drawing.h"
#include "rack/rack_elevation.h"
#include "rack/rack_rules.h"
#include "rack/schematic.h"
#include "costing/labour_choice.h"
#include "reports/cable_schedule_page.h"
#include "reports/labour_page.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "server/job_session.h"
#include "store/codes.h"
#include "store/program_settings.h"

namespace documents {

using reports::EditBufferReport;
using reports::PrintErrorMessage;

using platform::Message;
using platform::Printer;

// Gathers everything a proposal prints from the store: the report, project, names and printed file
// name. The texts are filled in after the braces because they need `s.report.today`, which the
// report gives. The logo image is set only when the read succeeded and gave a logo. Its problem
// text is kept in any case, and ProposalDocument reports a non-empty one before the printing's own
// messages.
ProposalSource StoreProposalSource()
{
    ProposalSource s{EditBufferReport(), store::Prj(), store::St().Names, paper::PrintedFileName(), {}};
    s.texts = store::EffectiveProposalTexts(store::Prj(), store::Settings(), s.report.today);
    const paper::StoredLogoRead logo = paper::ReadStoredLogo();
    if (logo && *logo) s.logo = ProposalLogoImage(**logo);
    s.logoProblem = logo.Why();
    s.priceList = server::PriceListNote();
    return s;
}

// Renders the logo at the cover's logo box size. StoreProposalSource stores the result as
// `s.logo`, which is used both on the cover and as every page frame's corner logo (`doc.logo`).
QImage ProposalLogoImage(const paper::Logo& logo)
{
    return logo.PrintImage(QSizeF(paper::CoverLogoWidth, paper::CoverLogoHeight));
}

namespace {

// Where the cover's lines stand.
constexpr int CoverTitleY = 2400;
// The y each cover block starts at. Within a block, CentredLines returns the y under its last
// line, so the lines below a heading follow on however many lines it wrapped to.
constexpr int CoverOwnerY = 3600;
constexpr int CoverClientY = 6600;
constexpr int CoverProjectY = 10200;
constexpr int CoverDateY = 12000;

// A rack elevation section is added only when the mount class is rack and at least one rack unit
// is set.
bool HasRack(const store::ProjectRecord& wk) { return wk.MountClass == store::MountClassRack && wk.RackUnits > 0; }

// A zone gets a plan section when it has speakers, its room shape has a plan body and its room
// length is at least 1. Array speakers count only for zones up to ZoneCount; the `&&` keeps higher
// zones from reading ZoneArraySpkrs.
bool HasPlan(const ProposalSource& s, int16_t z)
{
    const store::ProjectRecord& prj = s.prj;
    const bool array = prj.ZoneSpkrCount[z] > 0 || (z <= prj.ZoneCount && prj.ZoneArraySpkrs[z] > 0);
    // a zone without a room prints no page, so it gets no section either
    return array && plans::PlanBodyFor(prj.RoomShape[z]) && s.report.wk.RoomLeng[z] >= 1;
}

// Prints the lines centred on the page from y down, `step` apart; empty
// lines are left out. A line too long for the frame is set smaller (by up
// to a quarter) and wrapped onto a second line. Returns the y under the
// last one.
int CentredLines(Printer& p, int y, int step, const QStringList& lines)
{
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        // The band is two steps high, so a line the fit wraps still has room for its second line.
        // The smallest size allowed is three quarters of the current font size.
        const platform::FittedText f = platform::PrintFitted(p, paper::FrameTextBand(p, y, 2 * step), line,
                                                             platform::FitAlign::Centre, p.FontSize() * 3 / 4);
        // Each printed line moves y by one step, for example 600 for a line wrapped in two at a
        // step of 300.
        y += step * int(f.lines.size());
    }
    return y;
}

// Trims every part, drops blank ones and joins the rest with `gap`. For example, {"Springfield",
// "IL 62701"} joined by ", " gives "Springfield, IL 62701", and all-blank parts give an empty
// text, which CentredLines then skips.
QString Joined(const QStringList& parts, const QString& gap)
{
    QStringList kept;
    for (const QString& s : parts)
        if (!s.trimmed().isEmpty()) kept << s.trimmed();
    return kept.join(gap);
}

// Draws the cover, one portrait page. A page frame failure is collected in `frameMessages` rather
// than thrown, so the cover still prints. The font is set before each CentredLines call because
// fitting measures each line with the font in force.
void DrawCover(Printer& p, const ProposalSource& s, Messages& frameMessages)
{
    const store::ProjectRecord& prj = s.prj;
    // Must match the cover's `onePage` orientation in ProposalDocument, because the measuring pass
    // counts this page without drawing it.
    p.SetOrientation(platform::PrinterOrientation::Portrait);
    if (auto m = paper::PrintPageFrame(p, prj, s.fileName, s.report.today)) frameMessages.push_back(*m);
    paper::PrintLogo(p, s.logo, paper::CoverLogoBox(p));
    p.SetFontName(QStringLiteral("Times New Roman"));
    p.SetFontBold(true);
    p.SetFontSize(20);
    CentredLines(p, CoverTitleY, 480, {QStringLiteral("SOUND MASKING SYSTEM PROPOSAL")});

    p.SetFontSize(16);
    int y = CentredLines(p, CoverOwnerY, 400, {prj.OwnerData[0]});
    p.SetFontBold(false);
    p.SetFontSize(12);
    // The middle line nests Joined twice: the state and postcode are joined by a space, then that
    // result is joined to the city by a comma. The telephone line is left empty when no number is
    // given, so CentredLines skips it.
    CentredLines(p, y, 300,
                 {prj.OwnerData[1], Joined({prj.OwnerData[2], Joined({prj.OwnerData[3], prj.OwnerData[4]}, " ")}, ", "),
                  prj.OwnerData[5].trimmed().isEmpty() ? QString() : QStringLiteral("Tel: ") + prj.OwnerData[5]});

    p.SetFontBold(true);
    y = CentredLines(p, CoverClientY, 360, {QStringLiteral("PREPARED FOR")});
    p.SetFontSize(16);
    y = CentredLines(p, y, 400, {QStringLiteral("Customer: ") + prj.ClientData[1]});
    p.SetFontBold(false);
    p.SetFontSize(12);
    CentredLines(p, y, 300,
                 {prj.ClientData[7].trimmed().isEmpty() ? QString() : QStringLiteral("Attention: ") + prj.ClientData[7],
                  prj.ClientData[2],
                  Joined({prj.ClientData[3], Joined({prj.ClientData[4], prj.ClientData[5]}, " ")}, ", "),
                  prj.ClientData[6].trimmed().isEmpty() ? QString() : QStringLiteral("Phone: ") + prj.ClientData[6]});

    p.SetFontBold(true);
    y = CentredLines(p, CoverProjectY, 360, {QStringLiteral("PROJECT")});
    p.SetFontBold(false);
    // A dash stands in when there is no project name, so the PROJECT heading never stands alone.
    CentredLines(p, y, 300, {prj.ClientData[8].trimmed().isEmpty() ? QStringLiteral("-") : prj.ClientData[8]});

    p.SetFontSize(10);
    // The date is formatted by the project's own formatter. The file name and price list lines are
    // skipped when they are empty.
    CentredLines(p, CoverDateY, 300,
                 {QStringLiteral("Date: ") + units::Formatter::Of(prj).date(s.report.today),
                  s.fileName.isEmpty() ? QString() : QStringLiteral("File Name: ") + s.fileName, s.priceList});
}

// What a section's own print button reports for a failure.
Message SectionFailure(const ProposalSection& sec, const QString& description)
{
    // The message a section's own print button would give. Rack, schematic and the four plan-type
    // kinds use their window's message; the rest use the general print error. The engine uses it
    // for a throw in the section's check or drawing.
    switch (sec.kind) {
    case ProposalSection::Rack: return rack::RackPrintError(description);
    case ProposalSection::Schematic: return rack::SchematicFailure(description);
    case ProposalSection::ZonePlan:
    case ProposalSection::ZoneLevel:
    case ProposalSection::LevelSummary:
    case ProposalSection::Tuning: return plans::PlanPrintFailure(description);
    default: return PrintErrorMessage(description);
    }
}

// The checks the section's own window runs before it prints: a section
// whose data fail them is left out, with that window's message.
std::optional<Message> SectionCheck(const ProposalSource& s, const ProposalSection& sec)
{
    // Only rack, schematic and zone plan sections have checks. For a rack, the index check comes
    // first and the missing-data check is run only if it passes. The schematic is built here only
    // to read its Error; DrawSection builds it again.
    switch (sec.kind) {
    case ProposalSection::Rack:
        if (auto m = rack::CheckRackIndexes(s.report.wk, s.report.cat)) return m;
        return rack::RackPrintMissing(s.report.wk);
    case ProposalSection::Schematic: return rack::scheme::BuildSchematic(s.prj, s.report.cat).Error;
    case ProposalSection::ZonePlan:
        return plans::CheckPlanData(plans::PlanData{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt}, sec.zone);
    default: return std::nullopt;
    }
}

// Dispatches to the same routine each single printout uses; each of those prints its own page
// frames. The `levelLayers` object outlives a single pass, so maps made while measuring are reused
// when printing.
void DrawSection(Printer& p, const ProposalSource& s, const ProposalSection& sec, Messages& frameMessages,
                 plans::LevelPageLayers& levelLayers)
{
    const paper::PageFrameSource frame{s.prj, s.fileName, s.report.today};
    switch (sec.kind) {
    case ProposalSection::Cover: DrawCover(p, s, frameMessages); break;
    case ProposalSection::Texts: DrawTextPages(p, s.texts, s.prj, s.fileName, s.report.today, frameMessages); break;
    case ProposalSection::Summary:
        DrawCostBreakdown(p, costing::Side::Customer, costing::KindShort, s.report, frameMessages);
        break;
    case ProposalSection::Detailed:
        DrawCostBreakdown(p, costing::Side::Customer, costing::KindDetailed, s.report, frameMessages);
        break;
    case ProposalSection::Equipment: DrawMaterialsList(p, costing::KindShort, s.report, frameMessages); break;
    case ProposalSection::Cables: reports::DrawCableSchedule(p, frame, frameMessages); break;
    case ProposalSection::Labour: reports::DrawLabourBuildUp(p, frame, s.report.cat, frameMessages); break;
    case ProposalSection::Rack:
        // The layout is fitted to the bottom of the portrait frame box of the printer drawing it,
        // so each pass computes it from its own printer.
        rack::DrawRackPage(p, rack::BuildRackPrintLayout(s.report.wk, s.report.cat, paper::PortraitFrameBox(p).bottom()),
                           frame, frameMessages);
        break;
    case ProposalSection::Schematic: {
        const rack::scheme::SchemeResult r = rack::scheme::BuildSchematic(s.prj, s.report.cat);
        // An error that appears only at drawing time stops the section with the schematic's own
        // message, not the generic print error.
        if (r.Error) throw SectionMessage(*r.Error);
        rack::DrawSchematicPage(p, *r.Scheme, frame, frameMessages);
        break;
    }
    case ProposalSection::ZonePlan: {
        const plans::PlanData data{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt};
        plans::DrawPlanPage(p, data, sec.zone, plans::PlanBodyFor(s.prj.RoomShape[sec.zone]), frameMessages);
        break;
    }
    case ProposalSection::FloorView: {
        const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(s.prj);
        QString why;
        const auto file = plan ? floorplan::OpenedPlan(*plan, &why) : nullptr;
        // Without a plan record or an opened file, the section stops with the floor view's message
        // carrying the reason OpenedPlan gave.
        if (!file) throw SectionMessage(plans::FloorViewFailure(why));
        plans::DrawFloorViewPage(p, plans::FloorViewSource{s.prj, frame}, *plan, *file, sec.page, frameMessages);
        break;
    }
    case ProposalSection::ZoneLevel:
        plans::DrawLevelPage(p, plans::PlanData{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt}, sec.zone,
                             frameMessages, &levelLayers);
        break;
    case ProposalSection::LevelSummary:
        // The same routine serves two sections: the table of predicted levels here, and the
        // settings part for the appendix's tuning page below.
        plans::DrawLevelSummary(p, plans::PlanData{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt},
                                frameMessages, plans::SummaryParts::Table);
        break;
    case ProposalSection::Tuning:
        plans::DrawLevelSummary(p, plans::PlanData{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt},
                                frameMessages, plans::SummaryParts::Settings);
        break;
    case ProposalSection::Alternates:
    case ProposalSection::ProjectSummary:
    // These kinds are built as flowing sections by ProposalDocument and never get a draw routine
    // that reaches this switch.
    case ProposalSection::Appendix: break;  // flowing sections (ProposalDocument)
    }
}

} // namespace

// For example, project "West Wing" and customer "City Library" give "Sound Masking System Proposal
// – West Wing – City Library". A blank project, or one reading "UNK", is left out; `simplified`
// collapses runs of spaces.
QString ProposalTitle(const store::ProjectRecord& prj)
{
    QString title = QStringLiteral("Sound Masking System Proposal");
    const QString project = prj.ClientData[8].simplified();
    const QString customer = prj.ClientData[1].simplified();
    if (!project.isEmpty() && project != QLatin1String("UNK")) title += QStringLiteral(" \u2013 ") + project;
    if (!customer.isEmpty()) title += QStringLiteral(" \u2013 ") + customer;
    return title;
}

QString ZoneSectionTitle(const store::ProjectRecord& prj, int16_t zone)
{
    const QString name = prj.ZoneDescriptor[zone].simplified();
    const QString title = QStringLiteral("Zone %1").arg(zone);
    return name.isEmpty() ? title : title + QStringLiteral(" \u2013 ") + name;
}

// Lists the sections in print order, each title becoming its bookmark. Texts, alternates, rack,
// schematic, floor plan pages, zone plans, level pages and the appendix are included only when
// their data call for them.
std::vector<ProposalSection> ProposalSections(const ProposalSource& s)
{
    std::vector<ProposalSection> out{
        {ProposalSection::Cover, 0, QStringLiteral("Cover")},
    };
    if (HasTextPages(s.texts)) out.push_back({ProposalSection::Texts, 0, QStringLiteral("Letter and Terms")});
    out.push_back({ProposalSection::ProjectSummary, 0, QStringLiteral("Project Summary")});
    out.insert(out.end(), {
        {ProposalSection::Summary, 0, QStringLiteral("Summary Breakdown")},
        {ProposalSection::Detailed, 0, QStringLiteral("Detailed Breakdown")},
    });
    if (!costing::AlternatesOf(s.report.wk).list.empty())
        out.push_back({ProposalSection::Alternates, 0, QStringLiteral("Alternates")});
    out.push_back({ProposalSection::Equipment, 0, QStringLiteral("Equipment List")});
    if (HasRack(s.report.wk)) out.push_back({ProposalSection::Rack, 0, QStringLiteral("Rack Elevation")});
    if (s.prj.SystemType == store::SysLarge)
        out.push_back({ProposalSection::Schematic, 0, QStringLiteral("System Schematic")});
    if (const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(s.prj))
        if (const auto file = floorplan::OpenedPlan(*plan)) {
            const std::vector<int> pages = floorplan::FloorViewPages(*plan, file->PageCount());
            // One section per floor view page. The title counts pages from 1 only when there are
            // several; for example, pages {0, 2} give "Floor Plan, page 1" and "Floor Plan, page
            // 3".
            for (int page : pages)
                out.push_back({ProposalSection::FloorView, 0,
                               pages.size() == 1 ? QStringLiteral("Floor Plan")
                                                 : QStringLiteral("Floor Plan, page %1").arg(page + 1),
                               page});
        }
    bool levels = false;
    for (int16_t z = 1; z <= store::MaxZones; ++z) {
        // A zone without a plan skips both its plan and its level page, so a level page never
        // appears without its zone's plan before it.
        if (!HasPlan(s, z)) continue;
        out.push_back({ProposalSection::ZonePlan, z, ZoneSectionTitle(s.prj, z)});
        if (!plans::HasLevelPage(s.report.wk, z)) continue;
        out.push_back({ProposalSection::ZoneLevel, z, QStringLiteral("Predicted Level \u2013 Zone %1").arg(z)});
        levels = true;
    }
    if (levels) out.push_back({ProposalSection::LevelSummary, 0, QStringLiteral("Predicted Levels")});
    // The appendix, with its divider, is left out entirely on request.
    if (s.texts.withoutAppendix) return out;
    // the installer's pages, after the client's
    std::vector<ProposalSection> appendix;
    if (reports::HasCableLayout(s.prj)) appendix.push_back({ProposalSection::Cables, 0, QStringLiteral("Cable Schedule")});
    if (costing::LabourFromUnits(s.prj))
        appendix.push_back({ProposalSection::Labour, 0, QStringLiteral("Labor Build-up")});
    if (levels && plans::HasTuningSettings(plans::PlanData{s.report.wk, s.prj, s.report.cat, s.names, std::nullopt}))
        appendix.push_back({ProposalSection::Tuning, 0, QStringLiteral("Settings to Reach the Targets")});
    // The divider is added only when at least one installer's page follows it.
    if (appendix.empty()) return out;
    out.push_back({ProposalSection::Appendix, 0, AppendixTitle()});
    out.insert(out.end(), appendix.begin(), appendix.end());
    return out;
}

// The routine sections' lambdas hold `s` by reference, so `s` must outlive the returned document
// and its printing. Each section is copied into its own lambdas.
Document ProposalDocument(const ProposalSource& s, const std::vector<ProposalSection>& sections)
{
    Document doc;
    doc.title = ProposalTitle(s.prj);
    doc.revision = s.texts.revision;
    doc.logo = s.logo;
    if (!s.logoProblem.isEmpty())
        doc.first.push_back(Message{s.logoProblem + QStringLiteral(" The proposal is printed without it."),
                                    QStringLiteral("Company Logo"), platform::Buttons::Ok,
                                    platform::Icon::Exclamation});
    doc.failure = PrintErrorMessage;
    // the level pages' maps made once for the measuring and the printing pass
    const auto levelLayers = std::make_shared<plans::LevelPageLayers>();
    const paper::PageFrameSource frame{s.prj, s.fileName, s.report.today};
    // Collected before the main loop because the divider comes before the pages it lists.
    QStringList appendix;  // the appendix's sections, for its divider
    for (const ProposalSection& sec : sections)
        if (sec.kind == ProposalSection::Cables || sec.kind == ProposalSection::Labour ||
            sec.kind == ProposalSection::Tuning)
            appendix << sec.title;
    for (const ProposalSection& sec : sections) {
        if (sec.kind == ProposalSection::ProjectSummary) {
            // The alternates table is computed here only to supply the base and the contract total
            // for the project summary.
            const AlternatesTable t =
                AlternatesTableOf(costing::BaseCents(s.report.t), costing::AlternatesOf(s.report.wk));
            ProjectSummary summary = ProjectSummaryOf(s.report.wk, t.baseCents);
            summary.contractCents = t.contractCents;
            DocumentSection d = ProjectSummarySection(summary, frame);
            d.title = sec.title;
            doc.sections.push_back(std::move(d));
            continue;
        }
        if (sec.kind == ProposalSection::Appendix) {
            DocumentSection d = AppendixDividerSection(appendix, frame);
            // The divider shares the appendix pages' group, so the engine marks the group title
            // once, at the divider, and puts the appendix pages under it at level 1.
            d.group = AppendixTitle();
            doc.sections.push_back(std::move(d));
            continue;
        }
        if (sec.kind == ProposalSection::Alternates) {
            // a flowing table: the engine sets it on its pages
            const AlternatesTable t =
                AlternatesTableOf(costing::BaseCents(s.report.t), costing::AlternatesOf(s.report.wk));
            DocumentSection d = AlternatesSection(t, paper::PageFrameSource{s.prj, s.fileName, s.report.today});
            d.title = sec.title;
            doc.sections.push_back(std::move(d));
            continue;
        }
        DocumentSection d;
        d.title = sec.title;
        // Zone plans and level pages are grouped, so "Array Plans" is marked once, before the
        // first of them.
        if (sec.kind == ProposalSection::ZonePlan || sec.kind == ProposalSection::ZoneLevel)
            d.group = QStringLiteral("Array Plans");
        if (sec.kind == ProposalSection::Cables || sec.kind == ProposalSection::Labour ||
            sec.kind == ProposalSection::Tuning)
            d.group = AppendixTitle();
        d.check = [&s, sec] { return SectionCheck(s, sec); };
        d.draw = [&s, sec, levelLayers](Printer& p, Messages& frameMessages) {
            DrawSection(p, s, sec, frameMessages, *levelLayers);
        };
        // Each routine section reports its failures with its own window's message, so the
        // document's `failure` applies here only to the job's start and end.
        d.failure = [sec](const QString& description) { return SectionFailure(sec, description); };
        // the cover, a zone's plan (HasPlan: it has a room and a drawing) and
        // its level page are one portrait page each, whatever they hold
        if (sec.kind == ProposalSection::Cover || sec.kind == ProposalSection::ZonePlan ||
            sec.kind == ProposalSection::ZoneLevel)
            d.onePage = platform::PrinterOrientation::Portrait;
        doc.sections.push_back(std::move(d));
    }
    return doc;
}

Messages PrintProposal(Printer& prn, const ProposalSource& s)
{
    std::vector<ProposalSection> sections;
    try {
        // Sections are listed inside the try so that a damaged record stops the proposal before
        // any page is drawn.
        sections = ProposalSections(s);
    } catch (const std::exception& e) {
        // a damaged record (a room shape or zone out of range): nothing drawn
        return {PrintErrorMessage(QString::fromUtf8(e.what()))};
    }
    // the zones' plan pictures drawn side by side while the first pages are laid out
    std::vector<int> zones;
    // Zones are listed in section order, so a zone with a level page appears twice.
    for (const ProposalSection& sec : sections)
        if (sec.kind == ProposalSection::ZonePlan || sec.kind == ProposalSection::ZoneLevel) zones.push_back(sec.zone);
    floorplan::PrepareUnderlays(s.report.wk, zones);
    // `s` is the caller's argument, so it outlives PrintDocument and the lambdas' references to
    // it.
    return PrintDocument(prn, ProposalDocument(s, sections));
}

} // namespace documents
