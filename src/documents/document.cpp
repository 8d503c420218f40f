// The document engine: measuring, numbering, bookmarking and reporting for
// every document printed as one job of several sections.
#include "documents/document.h"

#include <exception>
#include <memory>
#include <set>

#include "platform/measuring_printer.h"

namespace documents {

using platform::Message;
using platform::Printer;

namespace {

Message Failure(const Document& doc, const DocumentSection& sec, const QString& description)
{
    if (sec.failure) return sec.failure(description);
    if (doc.failure) return doc.failure(description);
    return Message{description, QString(), platform::Buttons::Ok, platform::Icon::Critical};
}

QString PrinterFailureText(const Document& doc, const QString& description)
{
    return doc.failure ? doc.failure(description).text : description;
}

// Adds `m` unless its text, or `sameFailure` (the text the page frame
// gives the same printer failure), was reported already.
void Report(Messages& out, std::set<QString>& reported, const Message& m, const QString& sameFailure)
{
    if (reported.count(m.text) || reported.count(sameFailure)) return;
    reported.insert(m.text);
    reported.insert(sameFailure);
    out.push_back(m);
}

// What a printer is left with after a section drawn by a routine.
void SetPenBack(Printer& p)
{
    p.ScaleTwips();
    p.SetDrawStyle(platform::DrawStyle::Solid);
    p.SetDrawWidth(1);
    p.SetFillStyle(platform::FillStyle::Transparent);
}

// Draws every section on `p`, each from a page of its own, and collects
// the messages: the page frames' and one per refused or failed section, a
// failure already reported (the same description) not again. With
// `measured` (a measuring printer) each section's pages are noted.
void DrawSections(Printer& p, const Document& doc, Messages& out, std::set<QString>& reported,
                  platform::MeasuringPrinter* measuring, DocumentLayout* layout)
{
    QString groupMarked;
    bool first = true;
    for (size_t i = 0; i < doc.sections.size(); ++i) {
        const DocumentSection& sec = doc.sections[i];
        try {
            if (sec.check)
                if (const std::optional<Message> refused = sec.check()) {
                    Report(out, reported, *refused, refused->text);
                    continue;
                }
        } catch (const std::exception& e) {
            const Message m = Failure(doc, sec, QString::fromUtf8(e.what()));
            Report(out, reported, m, m.text);
            continue;
        }
        Messages frameMessages;
        std::optional<Message> failure;
        QString description;
        int before = 0;
        try {
            if (!first) p.NewPage();
            first = false;
            before = measuring ? measuring->Pages() : 0;
            if (measuring && sec.onePage) {
                // its one page counted, the printer left as the drawing would leave it
                p.SetOrientation(*sec.onePage);
                measuring->CountPage();
            } else {
                if (!sec.group.isEmpty()) {
                    if (groupMarked != sec.group) p.Bookmark(sec.group, 0);
                    groupMarked = sec.group;
                    if (!sec.title.isEmpty()) p.Bookmark(sec.title, 1);
                } else if (!sec.title.isEmpty()) {
                    p.Bookmark(sec.title, 0);
                }
                if (sec.draw) sec.draw(p, frameMessages);
            }
        } catch (const SectionMessage& e) {
            failure = e.msg;
            description = e.msg.text;
        } catch (const std::exception& e) {
            description = QString::fromUtf8(e.what());
            failure = Failure(doc, sec, description);
        }
        if (layout && measuring) {
            layout->firstPage[i] = before + 1;
            layout->pageCount[i] = measuring->Pages() - before;
        }
        if (!sec.leavesPenAsFound) SetPenBack(p);
        for (const Message& m : frameMessages) Report(out, reported, m, m.text);
        if (failure) Report(out, reported, *failure, PrinterFailureText(doc, description));
    }
}

} // namespace

DocumentLayout MeasureDocument(Printer& like, const Document& doc)
{
    DocumentLayout layout;
    layout.firstPage.assign(doc.sections.size(), 0);
    layout.pageCount.assign(doc.sections.size(), 0);
    platform::MeasuringPrinter count(like);
    Messages ignored;
    std::set<QString> seen;
    DrawSections(count, doc, ignored, seen, &count, &layout);
    layout.pages = count.Pages();
    return layout;
}

Messages PrintDocument(Printer& prn, const Document& doc)
{
    // First the pages are laid out on a printer that only counts them, with
    // the fonts and paper of `prn`, so each footer can say "of N".
    const int pages = MeasureDocument(prn, doc).pages;

    Messages out = doc.first;
    std::set<QString> reported;
    const paper::PageNumbering numbering(pages, doc.revision, doc.logo);
    prn.SetDocumentTitle(doc.title);
    const platform::PrintFailureText jobFailure = [&doc](const QString& d) {
        return doc.failure ? doc.failure(d) : Message{d, QString(), platform::Buttons::Ok, platform::Icon::Critical};
    };
    // The end of the job failing the way a section did is one failure.
    const Messages job = platform::RunPrintJob(
        prn, [&](Printer& p) { DrawSections(p, doc, out, reported, nullptr, nullptr); }, jobFailure);
    for (const Message& m : job) Report(out, reported, m, m.text);
    return out;
}

DocumentSection FlowSection(const QString& title, std::vector<FlowPiece> pieces, FlowPage page)
{
    DocumentSection sec;
    sec.title = title;
    sec.leavesPenAsFound = true;
    // the pieces are shared by the measuring and the printing pass
    const auto shared = std::make_shared<const std::vector<FlowPiece>>(std::move(pieces));
    sec.draw = [shared, page](Printer& prn, Messages&) {
        const std::vector<FlowPiece>& list = *shared;
        const auto heightOf = [&prn](const FlowPiece& piece) {
            return piece.measure ? piece.measure(prn) : piece.height;
        };
        double y = page.bottom;  // no page yet
        bool started = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const FlowPiece& piece = list[i];
            const double height = heightOf(piece);
            const double needed = height + (piece.keepWithNext && i + 1 < list.size() ? heightOf(list[i + 1]) : 0);
            if (!started || y + needed > page.bottom) {
                if (started) prn.NewPage();
                started = true;
                // a page without its frame would print nothing right: the section stops
                if (auto m = paper::PrintPageFrame(prn, page.frame)) throw SectionMessage(*m);
                prn.SetFontName(QStringLiteral("Times New Roman"));
                y = page.top;
            }
            if (!piece.bookmark.isEmpty()) prn.Bookmark(piece.bookmark, piece.level);
            if (piece.draw) piece.draw(prn, y);
            y += height;
        }
    };
    return sec;
}

} // namespace documents
