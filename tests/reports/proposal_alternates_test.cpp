// The proposal's "Alternates" part: the base bid, each alternate with its
// status, add or deduct and its own total, and the contract total of the
// base with the accepted alternates; the total equals the sum of the lines
// to the cent for every set of accepted alternates; a project without
// alternates prints no such part; printed through the document engine
// (recording-printer golden, the amounts checked as a client adds them,
// and a PDF read back by pdftotext).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "costing/alternates.h"
#include "costing/cost_table.h"
#include "documents/change_order.h"
#include "documents/proposal.h"
#include "documents/proposal_alternates.h"
#include "frame/capabilities.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "report_fixture.h"
#include "support/golden.h"
#include "support/pdf_check.h"
#include "support/printed_pages.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace proposal_alternates_test {

using costing::AltLineKind;
using costing::AltStatus;
using testsupport::Sample;

namespace {

// Assigned as the report's today in Source, so every proposal built in this file carries this one
// date and not the date of the run.
const QDate ProposalDay(2026, 12, 3);

// The line's cents are its whole amount, not a unit price: LinesOf adds cents alone, so qty never
// enters the totals checked here.
costing::AlternateLine Line(AltLineKind k, const char* item, int qty, int64_t cents)
{
    costing::AlternateLine l;
    l.kind = k;
    l.item = QString::fromUtf8(item);
    l.qty = qty;
    l.cents = cents;
    return l;
}

// Three alternates: paging added (two lines), zones deducted, a service
// added; their lines' amounts chosen so a rounding would show.
costing::Alternates ThreeAlternates()
{
    // The alternates' sums are 84001 + 28503 = 112504 for paging, -312077 - 48001 = -360078 for
    // the deduct, and 19999 for the service.
    costing::Alternates a;
    costing::Alternate paging;
    paging.number = 1;
    paging.name = QStringLiteral("Alt 1 \u2013 paging in the cafeteria");
    paging.lines = {Line(AltLineKind::Equipment, "Paging amplifier", 1, 84001),
                    Line(AltLineKind::Service, "Paging labor", 3, 28503)};
    costing::Alternate deduct;
    deduct.number = 2;
    deduct.name = QStringLiteral("Alt 2 \u2013 deduct zones 9\u201312");
    deduct.lines = {Line(AltLineKind::Equipment, "Speakers of zones 9-12", 24, -312077),
                    Line(AltLineKind::Service, "Their installation", 24, -48001)};
    costing::Alternate service;
    service.number = 3;
    service.name = QStringLiteral("Alt 3 \u2013 after-hours tuning");
    service.lines = {Line(AltLineKind::Service, "After-hours tuning", 1, 19999)};
    a.list = {paging, deduct, service};
    return a;
}

// The alternate's own total, e.g. -360078 for alternate 2, which is the -$3,600.78 that Cents
// reads back.
int64_t LinesOf(const costing::Alternate& a)
{
    int64_t s = 0;
    for (const costing::AlternateLine& l : a.lines) s += l.cents;
    return s;
}

// A money text as printed ("-$3,600.78") in cents.
std::optional<int64_t> Cents(QString t)
{
    // Trace "-$3,600.78": the sign is noted and removed, then the "$" and the commas, leaving
    // "3600.78", which matches; the result is -360078. "Yes", "$12" or "12.5" fail the pattern and
    // give nullopt.
    t = t.trimmed();
    const bool negative = t.startsWith(u'-');
    if (negative) t.remove(0, 1);
    if (t.startsWith(u'$')) t.remove(0, 1);
    t.remove(u',');
    static const QRegularExpression money(QStringLiteral("^\\d+\\.\\d\\d$"));
    if (!money.match(t).hasMatch()) return std::nullopt;
    // Rounding, not truncation, because 3600.78 * 100 in binary can fall just below 360078.
    const int64_t v = std::llround(t.toDouble() * 100);
    return negative ? -v : v;
}

// Built from the store on each call, so it reflects whatever alternates the store holds at that
// moment.
documents::ProposalSource Source()
{
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = ProposalDay;
    return s;
}

TEST(ProposalAlternates, TheContractTotalIsTheBaseAndTheAcceptedAlternatesLinesToTheCent)
{
    struct Case {
        const char* name;
        AltStatus status[3];
        bool include[3];
        bool counted[3];
    };
    using S = AltStatus;
    // Counted is true exactly where status is Accepted and include is true; Proposed, Rejected or
    // not included leave the alternate out of the contract total.
    const Case cases[] = {
        {"all proposed", {S::Proposed, S::Proposed, S::Proposed}, {true, true, true}, {false, false, false}},
        {"paging accepted", {S::Accepted, S::Proposed, S::Rejected}, {true, true, true}, {true, false, false}},
        {"paging and deduct", {S::Accepted, S::Accepted, S::Proposed}, {true, true, false}, {true, true, false}},
        {"all accepted", {S::Accepted, S::Accepted, S::Accepted}, {true, true, true}, {true, true, true}},
        {"accepted, not included", {S::Accepted, S::Accepted, S::Accepted}, {false, true, false}, {false, true, false}},
        {"rejected though included", {S::Rejected, S::Rejected, S::Rejected}, {true, true, true}, {false, false, false}},
    };
    // Worked for "all accepted": 4812345 + 112504 - 360078 + 19999 = 4584770.
    const int64_t base = 4'812'345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so no status or include flag carries over from the previous
        // one.
        costing::Alternates a = ThreeAlternates();
        int64_t expected = base;
        for (int i = 0; i < 3; ++i) {
            a.list[std::size_t(i)].status = c.status[i];
            a.list[std::size_t(i)].include = c.include[i];
            if (c.counted[i]) expected += LinesOf(a.list[std::size_t(i)]);
        }
        const documents::AlternatesTable t = documents::AlternatesTableOf(base, a);
        EXPECT_EQ(t.baseCents, base);
        EXPECT_EQ(t.contractCents, expected);
        EXPECT_EQ(costing::ContractCents(base, a), expected) << "the Versions window's total is the same";
        // One row per alternate whether counted or not; each row's cents are the full sum of its
        // lines even when it is left out.
        ASSERT_EQ(t.rows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.rows[std::size_t(i)].cents, LinesOf(a.list[std::size_t(i)]));
            EXPECT_EQ(t.rows[std::size_t(i)].counted, c.counted[i]);
            // Cell 2 holds Add or Deduct, cell 3 the Yes/No of counted, and cell 4 the amount
            // text.
            const QStringList cells = documents::AlternatesCells(t.rows[std::size_t(i)]);
            EXPECT_EQ(cells[3], c.counted[i] ? "Yes" : "No");
            EXPECT_EQ(Cents(cells[4]), LinesOf(a.list[std::size_t(i)]));
        }
        // Alternate 2 (-360078) reads Deduct and alternate 1 (+112504) reads Add in every case,
        // whatever their status.
        EXPECT_EQ(documents::AlternatesCells(t.rows[1])[2], "Deduct");
        EXPECT_EQ(documents::AlternatesCells(t.rows[0])[2], "Add");
    }
}

TEST(ProposalAlternates, ThePartFollowsTheDetailedBreakdownOnlyWhenThereAreAlternates)
{
    frame::RegisterCapabilities();
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    // Rebuilds the source on each call, so each list of titles follows the alternates in the store
    // at the time of the call.
    auto titles = [] {
        const documents::ProposalSource s = Source();
        QStringList out;
        for (const documents::ProposalSection& sec : documents::ProposalSections(s)) out << sec.title;
        return out;
    };
    const QStringList without = titles();
    EXPECT_FALSE(without.contains("Alternates"));
    costing::SetAlternates(store::Wk(), ThreeAlternates());
    const QStringList with = titles();
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_EQ(with.indexOf("Alternates"), with.indexOf("Detailed Breakdown") + 1);
    // Clears the alternates again: the part must go away, and later tests on the same store start
    // without it.
    costing::SetAlternates(store::Wk(), {});
    EXPECT_EQ(titles(), without);
}

TEST(ProposalAlternates, PrintedAsTheClientAddsItUpAndAsAPdf)
{
    frame::RegisterCapabilities();
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    // Alternates 1 and 2 are counted; 3 is rejected, so it prints a row but adds nothing to the
    // total.
    costing::Alternates a = ThreeAlternates();
    a.list[0].status = AltStatus::Accepted;
    a.list[0].include = true;
    a.list[1].status = AltStatus::Accepted;
    a.list[1].include = true;
    a.list[2].status = AltStatus::Rejected;
    costing::SetAlternates(store::Wk(), a);
    const documents::ProposalSource s = Source();
    // Only the Alternates section is printed, so the golden transcript covers this part alone.
    std::vector<documents::ProposalSection> only;
    for (const documents::ProposalSection& sec : documents::ProposalSections(s))
        if (sec.kind == documents::ProposalSection::Alternates) only.push_back(sec);
    ASSERT_EQ(only.size(), 1u);
    platform::RecordingPrinter rec;
    EXPECT_TRUE(documents::PrintDocument(rec, documents::ProposalDocument(s, only)).empty());
    testsupport::ExpectGoldenText(rec.Transcript(), "golden/versions/proposal_alternates.txt");

    // the base, the amounts marked "Yes" and the contract total as printed
    const QStringList texts = testsupport::TextsOf(rec.Pages()[0]);
    // Each amount is printed right after its label, so the base's amount is the text that follows
    // the base bid label.
    const int baseAt = int(texts.indexOf(documents::BaseBidText()));
    ASSERT_GE(baseAt, 0);
    std::optional<int64_t> sum = Cents(texts[baseAt + 1]);
    ASSERT_TRUE(sum);
    EXPECT_EQ(*sum, costing::BaseCents(s.report.t));
    int rows = 0;
    // Each Yes/No cell is followed by its row's amount; adding the Yes amounts to the base repeats
    // the client's own sum, and all three rows, the rejected one included, must appear.
    for (int i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i] != "Yes" && texts[i] != "No") continue;
        ++rows;
        const std::optional<int64_t> amount = Cents(texts[i + 1]);
        ASSERT_TRUE(amount) << texts[i + 1].toStdString();
        if (texts[i] == "Yes") *sum += *amount;
    }
    EXPECT_EQ(rows, 3);
    const int totalAt = int(texts.indexOf(documents::ContractTotalText()));
    ASSERT_GE(totalAt, 0);
    EXPECT_EQ(Cents(texts[totalAt + 1]), sum) << "the total is what the client adds up";
    // Ties the printed total to the numbers: the base + 112504 - 360078.
    EXPECT_EQ(*sum, costing::BaseCents(s.report.t) + LinesOf(a.list[0]) + LinesOf(a.list[1]));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The PDF goes into the temporary folder; the folder setting is cleared again once the file
    // name has been taken.
    platform::SetPdfFolder(dir.path());
    {
        auto pdf = platform::QtPrinter::Pdf();
        EXPECT_TRUE(documents::PrintProposal(*pdf, s).empty());
    }
    const QString file = platform::LastPdfFile();
    platform::SetPdfFolder(QString());
    ASSERT_TRUE(testsupport::HasPdfHeader(file)) << file.toStdString();
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    // A null text means pdftotext could not be run; the PDF header has already been checked by
    // then.
    if (text.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    // The part's title is in capitals; the amount -360078 is looked for in the same money format
    // the proposal prints.
    for (const QString& t : {QStringLiteral("ALTERNATES"), QStringLiteral("Base bid"), a.list[0].name, a.list[1].name,
                             a.list[2].name, QStringLiteral("Accepted"), QStringLiteral("Rejected"),
                             QStringLiteral("Deduct"), documents::ContractTotalText(), documents::MoneyOfCents(*sum),
                             documents::MoneyOfCents(LinesOf(a.list[1]))})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
}

} // namespace

}  // namespace proposal_alternates_test
