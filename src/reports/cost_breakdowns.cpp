// The printed project breakdowns: one page layout, two column policies (the
// reseller's costs and the customer's prices) over the one equipment walk.
#include "reports/cost_breakdowns.h"

#include <algorithm>
#include <cmath>

#include "costing/labour_choice.h"
#include "costing/line_units.h"
#include "costing/cost_lists.h"
#include "costing/wire_units.h"
#include "platform/numbers.h"
#include "paper/page_frame.h"
#include "reports/report_texts.h"

namespace reports {

using costing::ListRow;
using costing::RowKind;
using costing::Side;
using costing::MoneyText;
using platform::Format;
using platform::Message;
using platform::Printer;

namespace {

// Where the breakdown's lines stand.
constexpr int Title1Y = 1500;
constexpr int Title2Y = 1800;
constexpr int Title3Y = 2100;
constexpr int Heading1Y = 2700;
constexpr int Heading2Y = 3000;
constexpr int RuleY = 3300;  // the first row stands RowStep below

// What differs between the reseller's and the customer's breakdown.
struct BreakdownPolicy {
    Side side;
    QString sideTitle;        // first title line
    QString unitWord;         // under "UNIT"
    QString zoneWireName;
    QString wireUnitPattern;  // unit value of the two wiring rows
    QString totalLabel;
};

const BreakdownPolicy& PolicyFor(Side side)
{
    static const BreakdownPolicy reseller{Side::Reseller,
                                          QStringLiteral("RESELLER"),
                                          QStringLiteral("COST"),
                                          QStringLiteral("Zone Wiring - Unit is $/Ft"),
                                          QStringLiteral("#0.00"),
                                          QStringLiteral("TOTAL COST")};
    static const BreakdownPolicy customer{Side::Customer,
                                          QStringLiteral("CUSTOMER"),
                                          QStringLiteral("PRICE"),
                                          QStringLiteral("ZoneWiring - Unit is $/Ft"),
                                          QStringLiteral("#0.000"),
                                          QStringLiteral("TOTAL PRICE")};
    return side == Side::Reseller ? reseller : customer;
}

const QString MoneyPattern = QStringLiteral("#####.00");
const QString FeetPattern = QStringLiteral("####0");

// The reseller's home-run feet as the page shows them: the raw length
// rounded to a whole foot, an exact half away from zero.
QString RawHomeRunFeet(float feet, units::System sys)
{
    const double whole = feet < 0 ? -std::floor(-double(feet) + 0.5) : std::floor(double(feet) + 0.5);
    return costing::WireLengthText(whole, sys, FeetPattern);
}

// The reseller's home run: its unit for the raw feet shown (the total was
// priced on the raw length).
QString RawHomeRunUnit(const ListRow& r, float feet, units::System sys, const QString& pattern)
{
    const double whole = feet < 0 ? -std::floor(-double(feet) + 0.5) : std::floor(double(feet) + 0.5);
    const double shown = sys == units::System::Metric ? std::round(units::FeetToMetres(whole) * 100.0) / 100.0 : whole;
    const int least = costing::PatternDecimals(pattern);
    const costing::ShownUnit u = costing::UnitForTotal(shown, costing::WireUnitPrice(r.unit, sys), r.ext, least);
    return costing::MoneyText(u.value, costing::PatternWithDecimals(pattern, std::max(least, u.decimals)));
}

// The texts of one walked row.
RowCells BreakdownCells(const ListRow& r, const BreakdownPolicy& pol, const ReportSource& s)
{
    RowCells c;
    const units::System sys = costing::ListSystem(s.wk);
    switch (r.kind) {
    case RowKind::Equipment:
        c.qty = Format(r.qty, PrintedQtyPattern(r.row));
        c.model = r.model;
        c.name = r.name;
        c.unit = costing::RowUnitText(r, sys, MoneyPattern);
        break;
    case RowKind::ZoneWire:
        c.qty = costing::WireLengthText(r.qty, sys, FeetPattern);
        c.model = costing::WireLengthWord(sys);
        c.name = costing::WithCurrency(costing::WireRowName(pol.zoneWireName, sys), s.currency);
        c.unit = costing::RowUnitText(r, sys, pol.wireUnitPattern);
        break;
    case RowKind::HomeRun:
        c.qty = pol.side == Side::Reseller ? RawHomeRunFeet(s.t.HomeRunCostFeet, sys)
                                           : costing::WireLengthText(r.qty, sys, FeetPattern);
        c.model = costing::WireLengthWord(sys);
        c.name = costing::WithCurrency(costing::WireRowName(HomeRunName(), sys), s.currency);
        c.unit = pol.side == Side::Reseller ? RawHomeRunUnit(r, s.t.HomeRunCostFeet, sys, pol.wireUnitPattern)
                                            : costing::RowUnitText(r, sys, pol.wireUnitPattern);
        break;
    case RowKind::InstallLabor:
        c.qty = Format(r.qty, QStringLiteral("0"));
        c.model = r.qty == 1 ? QStringLiteral("Speaker") : QStringLiteral("Speakers");
        c.name = costing::InstallLaborName(costing::InstallLaborMethod(s.wk), s.currency);
        c.unit = costing::RowUnitText(r, sys, MoneyPattern);
        break;
    case RowKind::Service:
        c.qty = QStringLiteral("1 Lot");
        c.name = PrintedServiceName(r.service, pol.side);
        c.unit = MoneyText(r.unit, MoneyPattern);
        break;
    }
    c.ext = MoneyText(r.ext, MoneyPattern);
    return c;
}

void DrawBreakdown(Printer& p, std::vector<Message>& frameMessages, const BreakdownPolicy& pol, int16_t kind,
                   const ReportSource& s)
{
    const bool detailed = kind == costing::KindDetailed;
    // The pages are drawn upright, whatever the printer printed before.
    p.SetOrientation(platform::PrinterOrientation::Portrait);
    const auto head = [&]() {
        if (auto m = paper::PrintPageFrame(p, s.today)) frameMessages.push_back(*m);
        p.SetFontSize(14);
        p.SetFontBold(true);
        PrintCentred(p, TitleCentre, Title1Y, pol.sideTitle);
        PrintCentred(p, TitleCentre, Title2Y,
                     detailed ? QStringLiteral("DETAILED PROJECT BREAKDOWN") : QStringLiteral("SUMMARY PROJECT BREAKDOWN"));
        // a long client name takes two lines, clear of the headings
        PrintCentred(p, TitleCentre, Title3Y, QStringLiteral("FOR ") + s.client, Heading1Y - 100 - Title3Y);
        p.SetFontSize(10);
        p.SetFontBold(false);
        PrintColumnHeadings(p, Heading1Y, Heading2Y, RuleY, detailed ? pol.unitWord : QString());
    };
    PageRows rows(p, head, RuleY);
    rows.Begin();

    for (const ListRow& r : costing::WalkRows(s.t, s.wk, s.cat, pol.side)) {
        const RowCells c = BreakdownCells(r, pol, s);
        const QStringList name = NameLines(p, c.name, detailed);
        PrintRowCells(p, rows.NextLines(int(name.size())), c, detailed, name);
    }

    const bool reseller = pol.side == Side::Reseller;
    const auto sumRow = [&](const QString& label, double value) {
        const int y = rows.Next();
        PrintRight(p, LabelEdge, y, label);
        PrintRight(p, SubEdge, y, costing::MoneyTotal(value, s.currency));
    };
    if (detailed) {
        const double materials = reseller ? s.t.MaterialsSubCost : s.t.MaterialsSubPrice;
        const double labour = reseller ? s.t.LaborSubCost : s.t.LaborSubPrice;
        const double other = reseller ? s.t.OtherSubCost : s.t.OtherSubPrice;
        if (materials > 0) sumRow(QStringLiteral("MATERIALS SUBTOTAL"), materials);
        if (labour > 0) sumRow(QStringLiteral("LABOR SUBTOTAL"), labour);
        if (other > 0) sumRow(QStringLiteral("OTHER COSTS SUBTOTAL"), other);
    }
    sumRow(pol.totalLabel, reseller ? s.t.TotalCost : s.t.TotalPrice);
    // The customer's tax and the total with it.
    if (!reseller)
        for (const costing::TaxLine& line : costing::TaxLines(s.t.TotalPrice, costing::ProjectTax(s.wk)))
            sumRow(line.label, line.amount);
}

} // namespace

void DrawCostBreakdown(Printer& p, Side side, int16_t kind, const ReportSource& s, std::vector<Message>& frameMessages)
{
    DrawBreakdown(p, frameMessages, PolicyFor(side), kind, s);
}

std::vector<Message> PrintCostBreakdown(Side side, int16_t kind, const ReportSource& s, Printer& prn)
{
    const BreakdownPolicy& pol = PolicyFor(side);
    return RunReport(prn, [&](Printer& p, std::vector<Message>& frameMessages) {
        DrawBreakdown(p, frameMessages, pol, kind, s);
    });
}

std::vector<Message> PrintResellerList(int16_t kind, const ReportSource& s, Printer& prn)
{
    return PrintCostBreakdown(Side::Reseller, kind, s, prn);
}

std::vector<Message> PrintCustomerList(int16_t kind, const ReportSource& s, Printer& prn)
{
    return PrintCostBreakdown(Side::Customer, kind, s, prn);
}

std::vector<Message> PrintCostBreakdown(Side side, int16_t kind, Printer& prn)
{
    return PrintCostBreakdown(side, kind, EditBufferReport(), prn);
}

} // namespace reports
