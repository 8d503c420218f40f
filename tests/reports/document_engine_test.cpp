// The document engine: sections on pages of their own, numbered and
// bookmarked, measured before they print; refused and failing sections
// reported once; a flowing section set on pages; the proposal measured
// section by section.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "documents/document.h"
#include "documents/proposal.h"
#include "paper/page_frame.h"
#include "platform/recording_printer.h"
#include "report_fixture.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/printed_pages.h"

namespace {

using documents::Document;
using documents::DocumentSection;
using documents::FlowPiece;
using documents::Messages;
using platform::Message;
using platform::PrintOp;
using platform::Printer;

// A fixed date, so every page frame prints the same text.
const QDate Day(2026, 1, 2);

// The operations of the one job, page by page.
using testsupport::PagesOf;
using testsupport::TextsOf;

// Per page, its bookmarks as "level title".
std::vector<QStringList> BookmarksPerPage(const std::vector<PrintOp>& job)
{
    // Each page gets an entry even when it has no bookmarks, so the list's indices are page
    // numbers minus one.
    std::vector<QStringList> out;
    for (const auto& page : PagesOf(job)) {
        out.emplace_back();
        for (const PrintOp& op : page)
            if (op.kind == PrintOp::Bookmark) out.back() << QStringLiteral("%1 %2").arg(op.bookmarkLevel).arg(op.text);
    }
    return out;
}

QStringList TextsOfMessages(const Messages& msgs)
{
    QStringList out;
    for (const Message& m : msgs) out << m.text;
    return out;
}

// A section drawn by a routine as a single printout's: `pages` pages, each
// in its page frame with "<title> <n>" on it.
DocumentSection Routine(const store::ProjectRecord& prj, const QString& title, int pages, const QString& group = {})
{
    // The section keeps a reference to the project record, which must outlive the section's
    // drawing.
    DocumentSection s;
    s.title = title;
    s.group = group;
    s.draw = [&prj, title, pages](Printer& p, Messages& frameMessages) {
        // The engine starts each section's first page, so the routine only asks for a new page
        // from its second on.
        for (int i = 1; i <= pages; ++i) {
            if (i > 1) p.NewPage();
            // A frame problem is collected into the frame messages rather than stopping the
            // drawing.
            if (auto m = paper::PrintPageFrame(p, prj, QStringLiteral("A.RCK"), Day)) frameMessages.push_back(*m);
            p.PrintAt(700, 1400, QStringLiteral("%1 %2").arg(title).arg(i));
        }
    };
    return s;
}

// The document's failure wording: the failure's text followed by " error occurred.", as the
// expected "Paper jam error occurred." shows.
Message PrinterFailure(const QString& d) { return Message{d + QStringLiteral(" error occurred."), "Print Error"}; }

TEST(DocumentEngine, SectionsStartOnPagesOfTheirOwnNumberedAndBookmarked)
{
    const store::ProjectRecord& prj = store::Prj();
    Document doc;
    doc.title = QStringLiteral("Test Document");
    doc.revision = QStringLiteral("B");
    doc.failure = PrinterFailure;
    // Worked layout: pages 1, 2, 1 and 1 give first pages 1, 2, 4 and 5 and 5 pages in all.
    doc.sections = {Routine(prj, "Cover", 1), Routine(prj, "Zone 1", 2, "Array Plans"),
                    Routine(prj, "Zone 2", 1, "Array Plans"), Routine(prj, "Summary", 1)};

    platform::RecordingPrinter rec;
    const documents::DocumentLayout layout = documents::MeasureDocument(rec, doc);
    EXPECT_EQ(layout.pages, 5);
    EXPECT_EQ(layout.firstPage, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(layout.pageCount, (std::vector<int>{1, 2, 1, 1}));
    // Measuring left no finished or open page on the same printer that then prints.
    EXPECT_TRUE(rec.Pages().empty() && rec.OpenPage().empty()) << "measuring draws nothing on the printer";

    EXPECT_TRUE(documents::PrintDocument(rec, doc).empty());
    ASSERT_EQ(rec.Pages().size(), 1u);
    EXPECT_EQ(rec.EndDocCount(), 1);
    const auto pages = PagesOf(rec.Pages()[0]);
    ASSERT_EQ(pages.size(), 5u);
    const char* bodies[] = {"Cover 1", "Zone 1 1", "Zone 1 2", "Zone 2 1", "Summary 1"};
    for (int i = 0; i < 5; ++i) {
        const QStringList texts = TextsOf(pages[size_t(i)]);
        EXPECT_TRUE(texts.contains(bodies[i])) << i;
        EXPECT_TRUE(texts.contains(paper::PageOfText(i + 1, 5))) << texts.join("|").toStdString();
        EXPECT_TRUE(texts.contains(paper::RevisionText("B"))) << i;
    }
    // A group's title is a level-0 bookmark on its first member's first page, and its members are
    // level 1. The second page of Zone 1 has none.
    const std::vector<QStringList> marks{
        {"0 Cover"}, {"0 Array Plans", "1 Zone 1"}, {}, {"1 Zone 2"}, {"0 Summary"}};
    EXPECT_EQ(BookmarksPerPage(rec.Pages()[0]), marks);
}

// A section known to take one page is counted without being drawn while the
// document is measured, and leaves the measuring printer in its orientation,
// so the sections after it are measured as they print; a refused one is
// still left out.
TEST(DocumentEngine, AOnePageSectionIsCountedWithoutBeingDrawnWhenMeasured)
{
    const store::ProjectRecord& prj = store::Prj();
    int coverDrawn = 0;
    std::vector<platform::PrinterOrientation> seenByNext;
    DocumentSection cover = Routine(prj, "Cover", 1);
    cover.onePage = platform::PrinterOrientation::Portrait;
    cover.draw = [&prj, &coverDrawn](Printer& p, Messages& frameMessages) {
        ++coverDrawn;
        p.SetOrientation(platform::PrinterOrientation::Portrait);
        if (auto m = paper::PrintPageFrame(p, prj, QStringLiteral("A.RCK"), Day)) frameMessages.push_back(*m);
        p.PrintAt(700, 1400, QStringLiteral("Cover 1"));
    };
    DocumentSection refused = Routine(prj, "Refused", 1);
    refused.onePage = platform::PrinterOrientation::Landscape;
    refused.check = [] { return std::optional<Message>(Message{QStringLiteral("Not this one."), "Data Error"}); };
    DocumentSection next = Routine(prj, "Next", 2);
    const auto draw = next.draw;
    next.draw = [&seenByNext, draw](Printer& p, Messages& frameMessages) {
        seenByNext.push_back(p.Orientation());
        draw(p, frameMessages);
    };
    Document doc;
    doc.failure = PrinterFailure;
    doc.sections = {cover, refused, next, Routine(prj, "Zone 1", 1)};
    doc.sections.back().onePage = platform::PrinterOrientation::Portrait;

    platform::RecordingPrinter rec;
    // Measuring starts in landscape, so only the cover's portrait orientation explains why Next is
    // seen in portrait.
    rec.SetOrientation(platform::PrinterOrientation::Landscape);
    const documents::DocumentLayout layout = documents::MeasureDocument(rec, doc);
    EXPECT_EQ(coverDrawn, 0);
    EXPECT_EQ(layout.pages, 4);
    // The refused section is given first page 0 and no pages; the last section, also one page, is
    // counted at page 4.
    EXPECT_EQ(layout.firstPage, (std::vector<int>{1, 0, 2, 4}));
    EXPECT_EQ(layout.pageCount, (std::vector<int>{1, 0, 2, 1}));

    rec.SetOrientation(platform::PrinterOrientation::Landscape);
    // Printing starts in landscape again; the only message is the refusal's.
    EXPECT_EQ(TextsOfMessages(documents::PrintDocument(rec, doc)), QStringList{"Not this one."});
    EXPECT_EQ(coverDrawn, 1);  // printed once, never measured
    // measured (alone, then by the print) and printed alike: after the cover's portrait page
    EXPECT_EQ(seenByNext, std::vector<platform::PrinterOrientation>(3, platform::PrinterOrientation::Portrait));
    ASSERT_EQ(rec.Pages().size(), 1u);
    const auto pages = PagesOf(rec.Pages()[0]);
    ASSERT_EQ(pages.size(), 4u);
    const char* bodies[] = {"Cover 1", "Next 1", "Next 2", "Zone 1 1"};
    for (int i = 0; i < 4; ++i) {
        const QStringList texts = TextsOf(pages[size_t(i)]);
        EXPECT_TRUE(texts.contains(bodies[i])) << i;
        EXPECT_TRUE(texts.contains(paper::PageOfText(i + 1, 4))) << texts.join("|").toStdString();
    }
}

TEST(DocumentEngine, ARefusedOrFailingSectionIsReportedOnceAndTheNextStillPrint)
{
    const store::ProjectRecord& prj = store::Prj();
    Document doc;
    doc.failure = PrinterFailure;
    DocumentSection refused = Routine(prj, "Rack", 1);
    refused.check = [] { return std::optional<Message>(Message{"The rack has no cabinet."}); };
    DocumentSection ownMessage = Routine(prj, "Floor Plan", 1);
    ownMessage.draw = [](Printer&, Messages&) {
        throw documents::SectionMessage(Message{"The plan file cannot be read."});
    };
    // the same printer failure met by two sections: one message, the first's
    DocumentSection stopped = Routine(prj, "Schematic", 1);
    // The frame is drawn before the failure, so this section does take a page.
    stopped.draw = [&prj](Printer& p, Messages& frameMessages) {
        if (auto m = paper::PrintPageFrame(p, prj, QStringLiteral("A.RCK"), Day)) frameMessages.push_back(*m);
        throw platform::PrinterError("Out of paper");
    };
    stopped.failure = [](const QString& d) { return Message{"Schematic: " + d}; };
    DocumentSection stoppedAgain = Routine(prj, "Zone 1", 1);
    stoppedAgain.draw = stopped.draw;
    DocumentSection checkFails = Routine(prj, "Zone 2", 1);
    // An exception thrown by a check becomes the document's failure message, made from its text.
    checkFails.check = []() -> std::optional<Message> { throw std::out_of_range("zone 31"); };
    doc.first = {Message{"The logo cannot be read."}};
    doc.sections = {Routine(prj, "Cover", 1), refused, ownMessage, stopped, stoppedAgain, checkFails,
                    Routine(prj, "Summary", 1)};

    platform::RecordingPrinter rec;
    // The end of the job fails with the same "Out of paper" as the sections; the expected list
    // holds no message for it.
    rec.FailAtEndDoc("Out of paper");
    const Messages msgs = documents::PrintDocument(rec, doc);
    EXPECT_EQ(TextsOfMessages(msgs),
              (QStringList{"The logo cannot be read.", "The rack has no cabinet.", "The plan file cannot be read.",
                           "Schematic: Out of paper", "zone 31 error occurred."}));
    // When ending the job fails, the whole job remains in the printer's open page, which is what
    // is inspected below.
    ASSERT_TRUE(rec.Pages().empty()) << "a failed end of the job keeps its pages open";
    const std::vector<PrintOp>& job = rec.OpenPage();
    const QStringList all = TextsOf(job);
    EXPECT_TRUE(all.contains("Cover 1"));
    EXPECT_TRUE(all.contains("Summary 1")) << "the section after the failures still prints";
    EXPECT_FALSE(all.contains("Rack 1"));
    EXPECT_FALSE(all.contains("Zone 2 1"));
    // the refused sections take no page, nor does one that failed before
    // drawing anything: cover, schematic, zone 1, summary
    EXPECT_EQ(PagesOf(job).size(), 4u);
}

TEST(DocumentEngine, TheEndOfTheJobFailingIsOneMessage)
{
    const store::ProjectRecord& prj = store::Prj();
    Document doc;
    doc.failure = PrinterFailure;
    doc.sections = {Routine(prj, "Cover", 1)};
    platform::RecordingPrinter rec;
    rec.FailAtEndDoc("Paper jam");
    EXPECT_EQ(TextsOfMessages(documents::PrintDocument(rec, doc)), QStringList{"Paper jam error occurred."});
}

TEST(DocumentEngine, AFlowingSectionFillsPagesAndKeepsAHeadingWithThePieceAfterIt)
{
    const store::ProjectRecord& prj = store::Prj();
    // Each piece prints its name at x = 700 and the y the flow gives it.
    const auto piece = [](double height, const QString& name, int level, bool heading) {
        return FlowPiece{height, [name](Printer& p, double y) { p.PrintAt(700, y, name); }, name, level, heading};
    };
    // 1400 to 14500: "Two" alone would fit under "One", with "Three" it does not
    Document doc;
    doc.failure = PrinterFailure;
    doc.sections = {documents::FlowSection(
        "Report", {piece(6000, "One", 0, false), piece(6000, "Two", 0, true), piece(3000, "Three", 1, false)},
        documents::FlowPage{paper::PageFrameSource{prj, "A.RCK", Day}, 1400, 14500})};
    platform::RecordingPrinter rec;
    EXPECT_TRUE(documents::PrintDocument(rec, doc).empty());
    ASSERT_EQ(rec.Pages().size(), 1u);
    const auto pages = PagesOf(rec.Pages()[0]);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<QStringList> marks{{"0 Report", "0 One"}, {"0 Two", "1 Three"}};
    EXPECT_EQ(BookmarksPerPage(rec.Pages()[0]), marks);
    // The y of the named text on a page, or -1 when it is not there.
    const auto at = [&](size_t page, const QString& text) {
        for (const PrintOp& op : pages[page])
            if (op.kind == PrintOp::Text && op.text == text) return op.y1;
        return -1.0;
    };
    EXPECT_EQ(at(0, "One"), 1400);
    EXPECT_EQ(at(1, "Two"), 1400);
    EXPECT_EQ(at(1, "Three"), 7400);
    for (size_t i = 0; i < 2; ++i) {
        // Bookmarks may come first, but the first drawn operation must be the frame's box.
        const auto firstDrawn = std::find_if(pages[i].begin(), pages[i].end(),
                                             [](const PrintOp& op) { return op.kind != PrintOp::Bookmark; });
        ASSERT_NE(firstDrawn, pages[i].end());
        EXPECT_EQ(firstDrawn->kind, PrintOp::Box) << "the page frame first";
        EXPECT_TRUE(TextsOf(pages[i]).contains(paper::PageOfText(int(i) + 1, 2)));
    }
}

// A page frame that cannot be printed stops the flow with the frame's own
// message, said once.
TEST(DocumentEngine, AFlowingSectionWhoseFrameFailsGivesThePrintersMessageOnce)
{
    const store::ProjectRecord& prj = store::Prj();
    Document doc;
    doc.failure = PrinterFailure;
    doc.sections = {documents::FlowSection(
        QString(), {FlowPiece{100, [](Printer& p, double y) { p.PrintAt(700, y, "x"); }}},
        documents::FlowPage{paper::PageFrameSource{prj, "A.RCK", Day}})};
    platform::RecordingPrinter rec;
    // The printer fails at operation 1, so the page frame itself cannot be drawn.
    rec.FailAtOperation(1, "Disk full");
    EXPECT_EQ(TextsOfMessages(documents::PrintDocument(rec, doc)), QStringList{"Disk full error occurred."});
    // The job is still ended once after the frame fails.
    EXPECT_EQ(rec.EndDocCount(), 1);
}

// The proposal's sections measured one by one add up to its pages, each
// starting where its bookmark is printed.
TEST(DocumentEngine, TheProposalsSectionsAddUpToItsPages)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(testsupport::Sample::LargeDesign));
    const documents::ProposalSource s = documents::StoreProposalSource();
    const auto sections = documents::ProposalSections(s);
    const Document doc = documents::ProposalDocument(s, sections);
    platform::RecordingPrinter rec;
    const documents::DocumentLayout layout = documents::MeasureDocument(rec, doc);
    // Every section gets a layout entry, so indices match between sections and layout.
    ASSERT_EQ(layout.pageCount.size(), sections.size());
    EXPECT_EQ(std::accumulate(layout.pageCount.begin(), layout.pageCount.end(), 0), layout.pages);
    EXPECT_TRUE(documents::PrintProposal(rec, s).empty());
    ASSERT_EQ(rec.Pages().size(), 1u);
    const std::vector<QStringList> marks = BookmarksPerPage(rec.Pages()[0]);
    ASSERT_EQ(int(marks.size()), layout.pages);
    for (size_t i = 0; i < sections.size(); ++i) {
        // A first page of 0 would mean the section was refused, so every proposal section must
        // print.
        ASSERT_GE(layout.firstPage[i], 1);
        // The bookmarks on a section's measured first page must include its title, tying the
        // measurement to the real print.
        EXPECT_TRUE(marks[size_t(layout.firstPage[i] - 1)].join("|").contains(sections[i].title))
            << sections[i].title.toStdString();
    }
}

} // namespace
