// The contractor's texts in the proposal: after the cover, wrapped inside
// the frame over as many pages as they need, "Page n of N" still right and
// the revision on every footer; on the recording printer and in a real PDF.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "documents/proposal.h"
#include "documents/proposal_texts_page.h"
#include "paper/page_frame.h"
#include "platform/recording_printer.h"
#include "platform/ui/qt_printer.h"
#include "report_fixture.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

namespace {

using documents::ProposalSection;
using platform::PrintOp;
using testsupport::Sample;

// A long letter (so the texts take more than one page), a word longer than
// the frame, blank lines between paragraphs.
store::ProposalTexts LongTexts()
{
    store::ProposalTexts t;
    QStringList para;
    for (int i = 1; i <= 40; ++i)
        para << QStringLiteral("Paragraph %1: we are pleased to offer the supply, installation and commissioning "
                               "of the sound masking system described in this proposal, with every speaker tuned.")
                    .arg(i);
    t.letter = "Dear Ms. Harbor,\n\n" + para.join("\n\n") + "\n\nYours sincerely,\nQuiet Works";
    t.scope = "Supply and install 120 speakers;\ttune every zone to the target spectrum.";
    t.exclusions = "Ceiling tiles, permits and " + QString(160, 'W') + " after hours work.";
    t.terms = "Net 30 days. Prices in US dollars.";
    t.validUntil = QDate(2027, 1, 31);
    t.revision = "B";
    return t;
}

std::vector<std::vector<PrintOp>> PageOps(const std::vector<PrintOp>& job)
{
    std::vector<std::vector<PrintOp>> pages(1);
    for (const PrintOp& op : job) {
        if (op.kind == PrintOp::NewPage) pages.emplace_back();
        else pages.back().push_back(op);
    }
    return pages;
}

QString PageText(const std::vector<PrintOp>& page)
{
    QStringList out;
    for (const PrintOp& op : page)
        if (op.kind == PrintOp::Text) out << op.text;
    return out.join(" ");
}

// The texts the page frame puts on a page (everything not at the texts'
// left edge).
QStringList FrameTexts(const std::vector<PrintOp>& page)
{
    QStringList out;
    for (const PrintOp& op : page)
        if (op.kind == PrintOp::Text && op.x1 != documents::TextLeft) out << op.text;
    return out;
}

// Every paragraph of `text` whole and in order in `printed` (lines joined
// by blanks; a word broken over lines is joined again).
bool Whole(const QString& text, const QString& printed)
{
    static const QRegularExpression blank("\\s");
    const QString squeeze = QString(printed).remove(blank);
    qsizetype at = 0;
    for (const QString& para : text.split('\n', Qt::SkipEmptyParts)) {
        const QString p = QString(para).remove(blank);
        if (p.isEmpty()) continue;
        at = squeeze.indexOf(p, at);
        if (at < 0) return false;
        at += p.size();
    }
    return true;
}

// The texts' own lines of the pages (at the texts' left edge).
QString BodyText(const std::vector<std::vector<PrintOp>>& pages)
{
    QStringList out;
    for (const auto& page : pages)
        for (const PrintOp& op : page)
            if (op.kind == PrintOp::Text && op.x1 == documents::TextLeft) out << op.text;
    return out.join(" ");
}

// pdftotext's lines without those that are a page frame's text.
QString WithoutFrameLines(const QString& printed, const std::vector<std::vector<PrintOp>>& pages)
{
    QSet<QString> frame;
    for (const auto& page : pages)
        for (const QString& t : FrameTexts(page)) frame.insert(t.simplified());
    QStringList kept;
    for (const QString& line : printed.split('\n'))
        if (!frame.contains(line.simplified())) kept << line;
    return kept.join('\n');
}

documents::ProposalSource SourceWith(const store::ProposalTexts& t)
{
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = QDate(2026, 12, 3);
    s.texts = t;
    return s;
}

TEST(ProposalTexts, FollowTheCoverInsideTheFrameNumberedAndRevised)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    reports_test::CountingPrinter plainRec;
    ASSERT_TRUE(documents::PrintProposal(plainRec, SourceWith({})).empty());
    const int plainPages = int(PageOps(plainRec.Pages()[0]).size());

    const store::ProposalTexts t = LongTexts();
    const documents::ProposalSource s = SourceWith(t);
    const std::vector<ProposalSection> sections = documents::ProposalSections(s);
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(sections[1].kind, ProposalSection::Texts);
    reports_test::CountingPrinter rec;
    const auto msgs = documents::PrintProposal(rec, s);
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    const auto pages = PageOps(rec.Pages()[0]);
    const int n = int(pages.size());
    const int textPages = n - plainPages;
    EXPECT_GE(textPages, 2) << "the long letter runs on";

    const QStringList faults = testsupport::LayoutFaults(rec);
    for (const QString& f : faults)  // the texts' pages have no known fault at all
        for (int i = 2; i <= 1 + textPages; ++i)
            EXPECT_FALSE(f.contains(QStringLiteral("page %1:").arg(i))) << f.toStdString();

    for (int i = 0; i < n; ++i) {
        const QString text = PageText(pages[i]);
        EXPECT_TRUE(text.contains(paper::PageOfText(i + 1, n))) << i + 1;
        EXPECT_TRUE(text.contains("Rev B")) << i + 1;
    }
    const QString texts = BodyText(pages);
    EXPECT_FALSE(PageText(pages[0]).contains("Paragraph 1:")) << "the cover stays as it was";
    for (const QString& whole : {t.letter, t.scope, t.exclusions, t.terms, documents::ValidityLine(t.validUntil),
                                 QString("SCOPE OF WORK"), QString("EXCLUSIONS"), QString("TERMS AND CONDITIONS")})
        EXPECT_TRUE(Whole(whole, texts)) << whole.left(60).toStdString();
    EXPECT_TRUE(PageText(pages[1 + textPages]).contains("SUMMARY")) << "the breakdown follows the texts";
}

TEST(ProposalTexts, OnlyTheTextsGivenAndNoneWithoutThem)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    EXPECT_FALSE(documents::HasTextPages({}));
    for (const auto& s : documents::ProposalSections(SourceWith({}))) EXPECT_NE(s.kind, ProposalSection::Texts);
    store::ProposalTexts terms;
    terms.terms = "Net 30.";
    EXPECT_TRUE(documents::HasTextPages(terms));
    reports_test::CountingPrinter rec;
    ASSERT_TRUE(documents::PrintProposal(rec, SourceWith(terms)).empty());
    const QString page2 = PageText(PageOps(rec.Pages()[0])[1]);
    EXPECT_TRUE(page2.contains("TERMS AND CONDITIONS Net 30.")) << page2.toStdString();
    EXPECT_FALSE(page2.contains("SCOPE OF WORK"));
    EXPECT_FALSE(page2.contains("valid until"));
    EXPECT_FALSE(page2.contains("Rev ")) << "no revision set";
}

TEST(ProposalTexts, InARealPdf)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    const store::ProposalTexts t = LongTexts();
    const documents::ProposalSource s = SourceWith(t);
    platform::RecordingPrinter rec;
    ASSERT_TRUE(documents::PrintProposal(rec, s).empty());
    const int pages = int(PageOps(rec.Pages()[0]).size());

    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    const auto msgs = documents::PrintProposal(*pdf, s);
    platform::SetPdfFolder(QString());
    EXPECT_TRUE(msgs.empty()) << (msgs.empty() ? "" : msgs[0].text.toStdString());
    const QString file = platform::LastPdfFile();
    ASSERT_TRUE(testsupport::HasPdfHeader(file));
    const QString all = testsupport::PopplerOutput("pdftotext", file);
    if (all.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    const QStringList texts = all.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), pages);
    for (int i = 0; i < pages; ++i) {
        EXPECT_TRUE(texts[i].contains(paper::PageOfText(i + 1, pages))) << i + 1;
        EXPECT_TRUE(texts[i].contains("Rev B")) << i + 1;
    }
    const QString joined = WithoutFrameLines(texts.join("\n"), PageOps(rec.Pages()[0]));
    for (const QString& whole : {t.letter, t.scope, t.exclusions, t.terms, documents::ValidityLine(t.validUntil)})
        EXPECT_TRUE(Whole(whole, joined)) << whole.left(60).toStdString();
}

} // namespace
