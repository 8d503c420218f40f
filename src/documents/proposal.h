#pragma once
// The proposal: one document a contractor sends to the client, printed as
// one print job on any printer (the Default Data printer from the System
// Costs window's "Print Proposal", the PDF printer from a batch command).
//
// Its sections, in order, each starting on a page of its own:
//   1. the cover page: the owner's company name and address, the customer,
//      the project, the phone, the date and the project file name;
//      then the contractor's texts when there are any (proposal_texts_page.h);
//      then the project summary: what the client buys and the level each
//      zone is tuned to (proposal_summary.h);
//   2. the customer summary breakdown;
//   3. the customer detailed breakdown, then the alternates when the
//      project has any: the base bid, each alternate's status and amount
//      and the contract total (proposal_alternates.h);
//   4. the customer equipment list;
//   5. the rack elevation, when the design has a rack;
//   6. the system schematic, for a large system;
//   7. when the project has a floor plan that can be read, the floor view
//      of each of its pages that the zones are placed on (the plan's first
//      page too), in portrait like every other page;
//   8. the plan of every zone that has an array (zones 1 to 30 whose
//      committed speaker count is above 0, by the project's room shape),
//      each followed by the zone's predicted-level page when its array
//      can be modelled (plans/level_pages.h);
//   9. the summary table of the predicted levels, after the plans (a zone
//      with a target at the level it is tuned to);
//  10. unless the contractor leaves it out (ProposalTexts::withoutAppendix),
//      the installer's appendix: its divider page, then the cable schedule
//      when a run of the design comes from its layout on the floor plan
//      (reports/cable_schedule_page.h), the labour build-up when labour is
//      worked out from units, and the settings that bring the zones to their
//      targets (each channel's drive, each zone's trim) when a zone has one.
// Every page is drawn by the same routine the section's single print
// button uses, in portrait, and carries "Page n of N" in its page frame's
// footer. Each section, and each zone under the plans, marks a bookmark on
// its first page: the PDF printer turns them into the file's outline.
//
// The document engine (document.h) measures, numbers, bookmarks and reports.
// A failure in one section is reported once (the same failure of a printer
// that has stopped is one message however many sections meet it), the
// next sections are still drawn, and the job is ended exactly once.
//
// Use from a window (the record is the edit buffer the window priced):
//   const auto msgs = documents::PrintProposal(platform::Prn(), documents::StoreProposalSource());
//   for (const auto& m : msgs) platform::Show(m);
// Use from a batch command, with no window: load the project file, copy it
// into the edit buffer (store::CopyToEditBuffer) and price it
// (costing::PriceEditBuffer), then call the same two functions with the
// printer the command writes to (platform::QtPrinter::Pdf()).
#include <QDate>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "documents/document.h"
#include "paper/company_logo.h"
#include "platform/message.h"
#include "platform/printer.h"
#include "reports/report_page.h"
#include "store/catalogue.h"
#include "store/proposal_texts.h"
#include "store/store.h"

namespace documents {

// What the proposal reads; none of it is changed.
struct ProposalSource {
    reports::ReportSource report;               // the priced record (edit buffer), cost table, catalogue, currency, client, date
    const store::ProjectRecord& prj;   // the project data: owner, client, zones, room shapes, system type
    const store::NameTables& names;    // for the plans' texts
    QString fileName;                  // the project file's name, on the cover and in the page frame
    // The contractor's texts (printed after the cover) and the revision
    // (on every footer); none: the proposal as without them.
    store::ProposalTexts texts = {};
    // The company logo as printed (paper::Logo::PrintImage for the cover's
    // box): on the cover and in every page frame's corner; null: none.
    QImage logo = {};
    // Why the logo set in Default Data could not be read ("": no problem);
    // the proposal is then printed without it and says so first.
    QString logoProblem = {};
    // The price list the prices come from, under the date on the cover, for
    // a job of the shared database ("Prices: price list 3, published Dec 15
    // 2026"); "": none (the product database in the program folder).
    QString priceList = {};
};

// The program's store: EditBufferReport(), the project data, the name
// tables, the open project file's name, the proposal's texts (the
// project's own, else the company's of the settings), the company logo and
// the price list of a job from the shared database.
ProposalSource StoreProposalSource();
// The picture of a logo the proposal prints (sized for the cover's box;
// the page frames print the same picture smaller).
QImage ProposalLogoImage(const paper::Logo& logo);

// One section of the proposal as it will be printed.
struct ProposalSection {
    enum Kind : int16_t {
        Cover, Summary, Detailed, Equipment, Rack, Schematic, ZonePlan, Texts, FloorView, ZoneLevel, LevelSummary,
        Cables, Labour, Alternates, ProjectSummary, Appendix, Tuning
    };
    Kind kind = Cover;
    int16_t zone = 0;   // ZonePlan, ZoneLevel: the zone (1 to 30)
    QString title;      // the bookmark's title
    int page = 0;       // FloorView: the plan's page (0 the first)
};

// The sections `s` gives, in print order (a design without a rack, of
// another system type or without arrays leaves those sections out).
std::vector<ProposalSection> ProposalSections(const ProposalSource& s);

// The document's title (the PDF's Title): "Sound Masking System Proposal",
// then the project and the customer when the project names them.
QString ProposalTitle(const store::ProjectRecord& prj);

// A zone's bookmark: "Zone 1 – <its description>", or "Zone 1" without one.
QString ZoneSectionTitle(const store::ProjectRecord& prj, int16_t zone);

// The proposal as the document engine prints it, of `sections` (from
// ProposalSections(s)); `s` must outlive it.
Document ProposalDocument(const ProposalSource& s, const std::vector<ProposalSection>& sections);

// Prints the proposal on `prn` as one print job and returns the messages to
// show, in order (none when all went well).
std::vector<platform::Message> PrintProposal(platform::Printer& prn, const ProposalSource& s);

} // namespace documents
