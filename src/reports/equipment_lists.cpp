// The printed equipment lists: one page layout over the equipment rows of
// the one walk, with or without the dealer costs.
#include "reports/equipment_lists.h"

#include "costing/cable_runs.h"
#include "costing/cost_lists.h"
#include "costing/equipment_walk.h"
#include "costing/line_units.h"
#include "platform/numbers.h"
#include "paper/page_frame.h"
#include "reports/report_texts.h"
#include "units/quantities.h"

namespace reports {

using costing::ListRow;
using platform::Format;
using platform::Message;
using platform::Printer;
using store::EquipRow;

namespace {

constexpr int ListTitleY = 1500;
constexpr int ListHeading1Y = 2100;
constexpr int ListHeading2Y = 2400;
constexpr int ListRuleY = 2700;  // the first row stands RowStep below

const QString ListMoneyPattern = QStringLiteral("#####.00");

RowCells ListCells(const ListRow& r, bool reseller)
{
    RowCells c;
    c.qty = Format(r.qty, PrintedQtyPattern(r.row));
    c.model = r.model;
    c.name = r.name;
    if (r.row == EquipRow::AmplifierA || r.row == EquipRow::AmplifierB) c.name += QLatin1Char('*');
    if (reseller) {
        c.unit = costing::RowUnitText(r, units::System::Imperial, ListMoneyPattern);
        c.ext = costing::MoneyText(r.ext, ListMoneyPattern);
    }
    return c;
}

void DrawList(Printer& p, std::vector<Message>& frameMessages, bool reseller, const ReportSource& s)
{
    // The pages are drawn upright, whatever the printer printed before.
    p.SetOrientation(platform::PrinterOrientation::Portrait);
    const auto head = [&]() {
        if (auto m = paper::PrintPageFrame(p, s.today)) frameMessages.push_back(*m);
        p.SetFontSize(14);
        p.SetFontBold(true);
        PrintCentred(p, TitleCentre, ListTitleY,
                     reseller ? QStringLiteral("RESELLER EQUIPMENT LIST") : QStringLiteral("CUSTOMER EQUIPMENT LIST"));
        p.SetFontSize(10);
        p.SetFontBold(false);
        PrintColumnHeadings(p, ListHeading1Y, ListHeading2Y, ListRuleY, reseller ? QStringLiteral("COST") : QString());
    };
    PageRows rows(p, head, ListRuleY);
    rows.Begin();

    for (const ListRow& r : costing::WalkRows(s.t, s.wk, s.cat, costing::Side::Reseller, costing::RowSet::Equipment)) {
        const RowCells c = ListCells(r, reseller);
        const QStringList name = NameLines(p, c.name, reseller);
        PrintRowCells(p, rows.NextLines(int(name.size())), c, reseller, name);
    }
    // The cable of the runs from the layout, by type (none without them).
    for (const CableLine& l : CableLines(s.wk)) {
        RowCells c;
        c.model = l.cable;
        c.name = l.text;
        const QStringList name = NameLines(p, c.name, reseller);
        PrintRowCells(p, rows.NextLines(int(name.size())), c, reseller, name);
    }
    if (!reseller) return;

    // The total (the sum of the rows' cents) and its note stay on one page.
    const double total = s.t.EquipmentSubCost;
    const bool note = total < costing::FreightLimit;
    const QString noteText = FreightNoteText(s.currency);
    const double noteDown = p.TextHeight(noteText);
    const int y = rows.Next(note ? noteDown : 0.0);
    PrintRight(p, LabelEdge, y, QStringLiteral("TOTAL US"));
    PrintRight(p, SubEdge, y, costing::MoneyTotal(total, s.currency));
    if (note) PrintRight(p, UnitEdge, y + noteDown, noteText);
}

} // namespace

void DrawMaterialsList(Printer& p, int16_t kind, const ReportSource& s, std::vector<Message>& frameMessages)
{
    DrawList(p, frameMessages, kind == costing::KindDetailed, s);
}

QString FreightNoteText(const QString& currency)
{
    return costing::FreightNote1Text(currency) + QStringLiteral(". ") + costing::FreightNote2;
}

std::vector<Message> PrintMaterialsList(int16_t kind, const ReportSource& s, Printer& prn)
{
    const bool reseller = kind == costing::KindDetailed;
    return RunReport(prn, [&](Printer& p, std::vector<Message>& frameMessages) {
        DrawList(p, frameMessages, reseller, s);
    });
}

std::vector<Message> PrintMaterialsList(int16_t kind, Printer& prn)
{
    return PrintMaterialsList(kind, EditBufferReport(), prn);
}

} // namespace reports
