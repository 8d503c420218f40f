// Long names on the printed breakdowns and equipment lists: a name wider
// than its column goes on on further lines inside the column, the rows
// below move down, and the pages still break before the footer.
#include <gtest/gtest.h>

#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"
#include "report_fixture.h"

using namespace reports_test;
using platform::PrintOp;
using platform::RecordingPrinter;

namespace {

// 118 characters: at the recording printer's 100 twips a 10-point
// character, three lines in the 4700-twip column of a priced list, two in
// the 7100-twip column of a list without money.
const QString LongRackName = QStringLiteral(
    "Wall rack cabinet with two pairs of vented side panels, locking smoked glass front door and 24 rack units of steel rails");

std::vector<const PrintOp*> TextsFrom(const std::vector<PrintOp>& ops, double x)
{
    std::vector<const PrintOp*> out;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.x1 == x) out.push_back(&op);
    return out;
}

double RightEnd(const PrintOp& op) { return op.x1 + double(op.text.size()) * op.fontSize * 10; }

} // namespace

TEST(NameWrap, TextBreaksAtBlanksAndInsideAWordOnlyWhenItMust)
{
    RecordingPrinter p;
    p.SetFontSize(10);  // 100 twips a character
    struct Case {
        QString text;
        double width;
        QStringList lines;
    } cases[] = {
        {"Short name", 1000, {"Short name"}},
        {"", 500, {""}},
        {"two pairs of inputs", 1000, {"two pairs", "of inputs"}},
        {"Amplifier  with  blanks", 1000, {"Amplifier", "with", "blanks"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 1000, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}},
        {"ab ABCDEFGHIJKLMN cd", 1000, {"ab", "ABCDEFGHIJ", "KLMN cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(reports::WrapText(p, c.text, c.width), c.lines);
    }
}

TEST(NameWrap, ALongNameStaysInItsColumnAndMovesTheRowsBelowDown)
{
    ASSERT_TRUE(SetUpStore());
    struct Case {
        const char* name;
        std::function<std::vector<platform::Message>(const reports::ReportSource&, platform::Printer&)> print;
        int nameEdge;
        int lines;
    } cases[] = {
        {"customer detailed",
         [](const reports::ReportSource& s, platform::Printer& p) {
             return reports::PrintCostBreakdown(costing::Side::Customer, 1, s, p);
         },
         reports::NameEdgeMoney, 3},
        {"reseller summary",
         [](const reports::ReportSource& s, platform::Printer& p) {
             return reports::PrintCostBreakdown(costing::Side::Reseller, 2, s, p);
         },
         reports::NameEdgeText, 2},
        {"reseller equipment",
         [](const reports::ReportSource& s, platform::Printer& p) { return reports::PrintMaterialsList(1, s, p); },
         reports::NameEdgeMoney, 3},
        {"customer equipment",
         [](const reports::ReportSource& s, platform::Printer& p) { return reports::PrintMaterialsList(2, s, p); },
         reports::NameEdgeText, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PricedDesign shortName, longName;
        FullLargeDesign(shortName.wk);
        shortName.Price();
        FullLargeDesign(longName.wk);
        longName.wk.RackName = LongRackName;
        longName.Price();
        RecordingPrinter before, after;
        ASSERT_TRUE(c.print(shortName.Source(), before).empty());
        ASSERT_TRUE(c.print(longName.Source(), after).empty());
        ASSERT_EQ(after.Pages().size(), 1u);
        const auto& ops = after.Pages()[0];

        // the name's lines, one under the other in the NAME column
        const auto names = TextsFrom(ops, reports::NameX);
        int first = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (LongRackName.startsWith(names[i]->text) && names[i]->text.size() > 10) first = int(i);
        ASSERT_GE(first, 0);
        QStringList parts;
        for (int k = 0; k < c.lines; ++k) {
            const PrintOp& line = *names[size_t(first + k)];
            parts << line.text;
            EXPECT_EQ(line.y1, names[size_t(first)]->y1 + k * reports::RowStep);
            EXPECT_LE(RightEnd(line), c.nameEdge) << line.text.toStdString();
        }
        EXPECT_EQ(parts.join(' '), LongRackName);  // nothing lost

        // the rows before the rack stand where they stood; the next row
        // (the door) stands below the name's last line
        const auto model = [](const std::vector<PrintOp>& o, const QString& text) -> const PrintOp* {
            for (const PrintOp& op : o)
                if (op.kind == PrintOp::Text && op.x1 == reports::ModelX && op.text == text) return &op;
            return nullptr;
        };
        const auto& plainOps = before.Pages()[0];
        for (const char* m : {"DLV-KR36", "WRC-24"}) {
            ASSERT_TRUE(model(ops, m) && model(plainOps, m)) << m;
            EXPECT_EQ(model(ops, m)->y1, model(plainOps, m)->y1) << m;
        }
        ASSERT_TRUE(model(ops, "WRD-24") && model(plainOps, "WRD-24"));
        EXPECT_EQ(model(ops, "WRD-24")->y1, model(ops, "WRC-24")->y1 + c.lines * reports::RowStep);
        EXPECT_EQ(model(ops, "WRD-24")->y1, model(plainOps, "WRD-24")->y1 + (c.lines - 1) * reports::RowStep);
        // no text of the row runs into the money columns
        for (const PrintOp& op : ops)
            if (op.kind == PrintOp::Text && op.x1 == reports::NameX) {
                EXPECT_LE(RightEnd(op), c.nameEdge);
            }
    }
}

TEST(NameWrap, LongNamesStillBreakPagesBeforeTheFooter)
{
    ASSERT_TRUE(SetUpStore());
    PricedDesign d;
    FullLargeDesign(d.wk);
    d.Price();
    // every catalogue name long: the list runs over further pages
    store::ProductCatalogue cat = store::Cat();
    const QString more = QStringLiteral(" with a long description of what it does");
    for (int i = 1; i <= 6; ++i) cat.GenTable[i].Name += more;
    for (int i = 1; i <= 10; ++i) cat.AmpTable[i].Name += more;
    for (int i = 1; i <= 4; ++i) cat.Panel1Table[i].Name += more, cat.ZoneCtrlTable[i].Name += more;
    for (int i = 1; i <= 11; ++i) cat.MiscTable[i].Name += more;
    for (int i = 1; i <= 10; ++i) cat.SpkrTable[i].Name += more;
    for (int i = 1; i <= 4; ++i) cat.MonitorTable[i].Name += more;
    const reports::ReportSource s{d.t, d.wk, cat, QStringLiteral("$"), QStringLiteral("NORTHWIND"), PrintDay};
    RecordingPrinter prn;
    ASSERT_TRUE(reports::PrintCostBreakdown(costing::Side::Customer, 1, s, prn).empty());
    ASSERT_EQ(prn.Pages().size(), 1u);
    int pages = 1;
    for (const PrintOp& op : prn.Pages()[0]) {
        if (op.kind == PrintOp::NewPage) ++pages;
        if (op.kind == PrintOp::Text && op.fontSize == 10 && op.y1 > 3300) {
            EXPECT_LE(op.y1 + reports::RowStep, reports::RowsBottom) << op.text.toStdString();
        }
    }
    EXPECT_GE(pages, 2);
    // each page starts with its frame, titles and headings
    int heads = 0;
    for (const PrintOp& op : prn.Pages()[0])
        if (op.kind == PrintOp::Text && op.text == "DETAILED PROJECT BREAKDOWN") ++heads;
    EXPECT_EQ(heads, pages);
}
