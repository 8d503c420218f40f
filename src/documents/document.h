#pragma once
// The document engine: every printed document of more than one printout
// (the proposal, the commissioning report, and later change orders and
// cable schedules) is a list of sections printed by it as one print job.
//
// The engine
//   - measures: the document is first laid out on a printer that only
//     counts pages (platform::MeasuringPrinter, the fonts and paper of the
//     printer it will print on), giving each section's first page and page
//     count and the document's total; a section known to take one page
//     (DocumentSection::onePage) is counted without being drawn;
//   - numbers: while it prints, every page frame carries "Page n of N" and,
//     when the document has them, the revision ("Rev B") and the company
//     logo in its corner (paper::PageNumbering);
//   - bookmarks: each section marks its title on its first page, a section
//     of a group under the group's title (marked once, on the group's first
//     section); the pieces of a flowing section mark their own;
//   - reports: a section whose checks refuse it is left out with its
//     message; a section that fails is reported once (the same failure of a
//     printer that has stopped is one message however many sections meet
//     it) and the next sections are still drawn; the job is ended exactly
//     once, its own failure reported unless a section reported the same.
//
// Each section starts on a page of its own. A section is either drawn by a
// routine (the one its single print button uses, which prints its own page
// frames) or flows: a list of pieces the engine sets top to bottom inside
// the page frames it prints, starting a new page when a piece does not fit.
//
//   documents::Document doc;
//   doc.title = "Change Order 3";                         // the PDF's Title
//   doc.failure = reports::PrintErrorMessage;
//   doc.sections.push_back(documents::FlowSection("Changes", pieces, documents::FlowPage{frame}));
//   for (const auto& m : documents::PrintDocument(platform::Prn(), doc)) platform::Show(m);
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "paper/page_frame.h"
#include "platform/message.h"
#include "platform/print_job.h"
#include "platform/printer.h"

namespace documents {

using Messages = std::vector<platform::Message>;

// One section of a document.
struct DocumentSection {
    QString title;   // its bookmark on its first page ("": none)
    QString group;   // "": the title at level 0; else the group's title at level 0
                     // before the group's first section, this title at level 1
    // The checks its own window runs before it prints: a message leaves the
    // section out and is reported (none: it prints). May throw: a failure.
    std::function<std::optional<platform::Message>()> check;
    // Draws the section from the top of its first page, later pages after
    // Printer::NewPage; the page frames' messages go to `frameMessages`.
    // May throw: a printer's failure (std::exception) or SectionMessage.
    std::function<void(platform::Printer&, Messages& frameMessages)> draw;
    // The message of a failure with its description (none: the document's).
    platform::PrintFailureText failure;
    // The drawing leaves the scale, pen and fill as they were (a flowing
    // section does); otherwise they are set back after it, so a routine
    // that stopped half-way leaves nothing behind for the next section.
    bool leavesPenAsFound = false;
    // A section that always takes exactly one page and leaves the printer in
    // this orientation (its routine sets the orientation, then starts with a
    // page frame, which sets the font): measuring counts its page without
    // drawing it. None: it is measured by drawing it.
    std::optional<platform::PrinterOrientation> onePage;
};

// A document to print.
struct Document {
    QString title;               // the print job's title (the PDF's Title)
    QString revision;            // on every footer ("": none)
    QImage logo;                 // in every page frame's corner (null: none)
    Messages first;              // reported before the printing's own messages
    std::vector<DocumentSection> sections;
    // The message of a printer failure with its description: a section's
    // without its own, the job's start and end.
    platform::PrintFailureText failure;
};

// A section's failure that is not the printer's, with its own message: the
// section stops and the message is reported.
struct SectionMessage : std::runtime_error {
    explicit SectionMessage(const platform::Message& m) : std::runtime_error("section"), msg(m) {}
    platform::Message msg;
};

// The document's pages as it will be printed on a printer like `like`.
struct DocumentLayout {
    int pages = 0;                     // in all
    std::vector<int> firstPage;        // per section: its first page (from 1), 0 when it is left out
    std::vector<int> pageCount;        // per section: its pages, 0 when it is left out
};
DocumentLayout MeasureDocument(platform::Printer& like, const Document& doc);

// Prints `doc` on `prn` as one print job and returns the messages to show,
// in order (none when all went well).
Messages PrintDocument(platform::Printer& prn, const Document& doc);

// One piece of a flowing section: `height` twips high, drawn with its top
// at y (the printer in twips, "Times New Roman").
struct FlowPiece {
    double height = 0;
    std::function<void(platform::Printer&, double y)> draw;
    QString bookmark;           // marked on the page it is drawn on ("": none)
    int level = 0;              // the bookmark's level
    bool keepWithNext = false;  // a heading: on the page of the piece after it
    // When set, the piece's height on the printer it is set on (a row whose
    // texts wrap within their columns), in place of `height`.
    std::function<double(platform::Printer&)> measure = {};
};

// The pages a flowing section is set on: the page frame every page starts
// with, and the band of the page the pieces fill.
struct FlowPage {
    paper::PageFrameSource frame;
    double top = 1400;
    double bottom = 14500;
};

// A section of `pieces` set on pages of `page`: each page starts with the
// page frame (a failure of it stops the section as a printer failure), a
// piece that does not fit below the last starts a new page, a heading
// (keepWithNext) with the piece after it.
DocumentSection FlowSection(const QString& title, std::vector<FlowPiece> pieces, FlowPage page);

} // namespace documents
