// The rows of the six sheets: one walk per side, one column policy per sheet;
// every cell is made by the cell makers of sheet_texts.h, which decide its
// kind from the walk's data (a quantity or an amount is a number, any other
// text is text).
#include "export/sheet_rows.h"

#include "costing/cable_runs.h"
#include "costing/labour_choice.h"
#include "costing/money.h"
#include "costing/cost_lists.h"
#include "costing/equipment_walk.h"
#include "costing/line_units.h"
#include "costing/wire_units.h"
#include "acoustics/target_levels.h"
#include "export/cable_sheet.h"
#include "export/sheet_texts.h"
#include "platform/numbers.h"
#include "store/codes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace exporting {

using costing::ListRow;
using costing::RowKind;
using costing::Side;
using store::EquipRow;

namespace {

const QString Blank = QStringLiteral(" ");
const QString Empty = QString();

QString Pad(int blanks, const char* text) { return QString(blanks, u' ') + QLatin1String(text); }

// Column letters of a row's cells.
constexpr int ColA = 1, ColB = 2, ColC = 3, ColD = 4, ColE = 5;

// A row's unit in column D: the unit its total was priced from, with the
// decimals quantity x unit = total needs (costing/line_units.h).
CellText UnitCell(const ListRow& r, units::System s, const QString& pattern)
{
    const int least = costing::PatternDecimals(pattern);
    const costing::ShownUnit u = costing::RowUnit(r, s, least);
    return PatternCell(ColD, u.value, costing::PatternWithDecimals(pattern, std::max(least, u.decimals)));
}

// The shelf kinds that name a catalogue row.
constexpr int16_t ClosedShelfKind = 1;
constexpr int16_t OpenShelfKind = 2;

// What the sheets are made of, taken once from the priced project.
struct PricedLists {
    std::vector<ListRow> customer;  // the customer side of the walk, all rows
    std::vector<ListRow> reseller;  // the reseller side
    costing::CostTable table;       // the sums
    QString currency;
    std::optional<costing::Tax> tax;  // the customer sheets' tax, when the project has one
    int16_t laborMethod = 0;
    units::System system = units::System::Imperial;  // the wiring rows' units
    bool shelfNamed = true;         // the shelf kind names a shelf of the catalogue
    std::vector<costing::CableLine> cable;  // the cable of the runs from the layout, by type

    const std::vector<ListRow>& rows(Side s) const { return s == Side::Customer ? customer : reseller; }
};

enum class Closing {
    None,       // the customer equipment sheet ends with its wiring rows
    Totals,     // subtotals on the detail sheets, then the grand total
    Materials,  // one total row: the reseller's cost of the materials
};

// The column policy of one sheet.
struct SheetPolicy {
    Side side;
    bool amounts;      // D and E carry the side's unit and extended amounts; else " "
    bool models;       // B holds the model code; else " ", or "" on the rows below
    std::vector<EquipRow> emptyModelRows;
    bool nameFirst;    // an equipment row writes C before B
    bool services;     // installation labour and the service rows are listed
    QString zoneWireName;
    Closing closing;
    QString materialsText, laborText, otherText;  // the subtotal rows (amounts only)
    QString totalText;
    bool cable = false;  // the cable lines of the layout after the walk's rows (the equipment sheets)
};

void Cell(std::vector<CellText>& cells, int col, const QString& text) { cells.push_back(TextCell(col, text)); }

void EquipmentRow(RowWriter& w, const PricedLists& s, const SheetPolicy& p, const ListRow& r)
{
    // A shelf kind that names no shelf leaves the model and the name unwritten.
    const bool named = r.row != EquipRow::Shelf || s.shelfNamed;
    std::vector<CellText> cells;
    cells.push_back(QtyCell(ColA, r.qty));
    auto model = [&] {
        if (p.models) {
            if (named) Cell(cells, ColB, r.model);
        } else {
            const bool empty = std::find(p.emptyModelRows.begin(), p.emptyModelRows.end(), r.row) !=
                               p.emptyModelRows.end();
            Cell(cells, ColB, empty ? Empty : Blank);
        }
    };
    auto name = [&] {
        if (named) Cell(cells, ColC, r.name);
    };
    if (p.nameFirst) {
        name();
        model();
    } else {
        model();
        name();
    }
    if (p.amounts) {
        cells.push_back(UnitCell(r, units::System::Imperial, AmountPattern));
        cells.push_back(AmountCell(ColE, r.ext));
    } else {
        Cell(cells, ColD, Blank);
        Cell(cells, ColE, Blank);
    }
    w.writeRow(cells);
}

void WiringRow(RowWriter& w, const PricedLists& s, const SheetPolicy& p, const ListRow& r)
{
    const QString name = r.kind == RowKind::ZoneWire ? p.zoneWireName
                                                     : QStringLiteral("Home Run Wiring - Unit is $/Ft");
    const bool metric = s.system == units::System::Metric;
    w.writeRow({metric ? MetresCell(ColA, costing::WireLength(r.qty, s.system)) : QtyCell(ColA, r.qty),
                TextCell(ColB, costing::WireLengthWord(s.system)),
                TextCell(ColC, costing::WithCurrency(costing::WireRowName(name, s.system), s.currency)),
                !p.amounts ? TextCell(ColD, Blank) : UnitCell(r, s.system, PerFootPattern),
                p.amounts ? AmountCell(ColE, r.ext) : TextCell(ColE, Blank)});
}

void LaborRow(RowWriter& w, const PricedLists& s, const SheetPolicy& p, const ListRow& r)
{
    w.writeRow({QtyCell(ColA, r.qty),
                TextCell(ColB, r.qty == 1 ? QStringLiteral("Speaker") : QStringLiteral("Speakers")),
                TextCell(ColC, costing::InstallLaborName(s.laborMethod, s.currency)),
                p.amounts ? UnitCell(r, units::System::Imperial, AmountPattern) : TextCell(ColD, Blank),
                p.amounts ? AmountCell(ColE, r.ext) : TextCell(ColE, Blank)});
}

void ServiceRow(RowWriter& w, const SheetPolicy& p, const ListRow& r)
{
    // One lot: the unit and the extended amount are the same.
    w.writeRow({TextCell(ColA, QStringLiteral(" 1 Lot")),
                TextCell(ColB, Empty),
                TextCell(ColC, costing::ServiceName(r.service)),
                p.amounts ? AmountCell(ColD, r.unit) : TextCell(ColD, Blank),
                p.amounts ? AmountCell(ColE, r.ext) : TextCell(ColE, Blank)});
}

// A rate in a formula: C notation, at most 3 decimals.
QString RateFormulaText(double rate)
{
    QString t = QString::number(platform::RoundHalfEven(rate, 3), 'f', 3);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

void ClosingRows(RowWriter& w, const PricedLists& s, const SheetPolicy& p)
{
    const costing::CostTable& t = s.table;
    const bool reseller = p.side == Side::Reseller;
    auto money = [&](double v) { return MoneyCell(ColE, v, s.currency); };
    switch (p.closing) {
    case Closing::None: return;
    case Closing::Totals: {
        if (p.amounts) {
            // A subtotal of 0 has no row; the next one takes its place.
            const std::pair<const QString*, double> subtotals[] = {
                {&p.materialsText, reseller ? t.MaterialsSubCost : t.MaterialsSubPrice},
                {&p.laborText, reseller ? t.LaborSubCost : t.LaborSubPrice},
                {&p.otherText, reseller ? t.OtherSubCost : t.OtherSubPrice},
            };
            for (const auto& [text, amount] : subtotals) {
                if (!(amount > 0)) continue;
                w.writeRow({TextCell(ColA, Empty), TextCell(ColB, Empty), TextCell(ColC, *text), TextCell(ColD, Empty),
                            money(amount)});
            }
        }
        const std::vector<CellText> total{TextCell(ColA, Empty), TextCell(ColB, Empty), TextCell(ColC, p.totalText),
                                          money(reseller ? t.TotalCost : t.TotalPrice)};
        if (reseller || !s.tax) {
            w.writeLastRow(total);
            return;
        }
        // The tax and the grand total compute from the total's cell.
        const QString totalCell = QStringLiteral("E%1").arg(w.row());
        w.writeRow(total);
        const std::vector<costing::TaxLine> lines = costing::TaxLines(t.TotalPrice, s.tax);
        const QString taxCell = QStringLiteral("E%1").arg(w.row());
        const auto label = [&](const QString& text) { return TextCell(ColC, text.rightJustified(p.totalText.size(), u' ')); };
        w.writeRow({TextCell(ColA, Empty), TextCell(ColB, Empty), label(lines[0].label),
                    MoneyFormulaCell(ColE, lines[0].amount, s.currency,
                                     QStringLiteral("=ROUND(%1*%2/100,2)").arg(totalCell, RateFormulaText(s.tax->rate)))});
        w.writeLastRow({TextCell(ColA, Empty), TextCell(ColB, Empty), label(lines[1].label),
                        MoneyFormulaCell(ColE, lines[1].amount, s.currency, QStringLiteral("=%1+%2").arg(totalCell, taxCell))});
        return;
    }
    case Closing::Materials:
        w.writeLastRow({TextCell(ColA, Empty), TextCell(ColB, Empty), TextCell(ColC, p.totalText),
                        money(t.MaterialsSubCost)});
        return;
    }
}

// The rows of one sheet, in the walk's order, then its closing rows.

void WriteSheetRows(RowWriter& w, const PricedLists& s, const SheetPolicy& p)
{
    for (const ListRow& r : s.rows(p.side)) {
        switch (r.kind) {
        case RowKind::Equipment: EquipmentRow(w, s, p, r); break;
        case RowKind::ZoneWire:
        case RowKind::HomeRun: WiringRow(w, s, p, r); break;
        case RowKind::InstallLabor:
            if (p.services) LaborRow(w, s, p, r);
            break;
        case RowKind::Service:
            if (p.services) ServiceRow(w, p, r);
            break;
        }
    }
    // as the printed equipment lists show them: the cable's name and its length in words
    if (p.cable)
        for (const costing::CableLine& l : s.cable)
            w.writeRow({TextCell(ColA, Blank), TextCell(ColB, l.cable), TextCell(ColC, l.text), TextCell(ColD, Blank),
                        TextCell(ColE, Blank)});
    ClosingRows(w, s, p);
}

const QString CustomerZoneWire = QStringLiteral("Zone Wiring- Unit is $/Ft");
const QString ResellerZoneWire = QStringLiteral("Zone Wiring - Unit is $/Ft");

// The policies of the six sheets, by position.
const SheetPolicy& PolicyOf(int sheet)
{
    static const SheetPolicy policies[] = {
        // 1 Customer Detail List
        {Side::Customer, true, true, {}, true, true, CustomerZoneWire, Closing::Totals, CustomerMaterialsText(),
         CustomerLaborText(), CustomerOtherText(), TotalPriceText()},
        // 2 Customer Short List: no models, no amounts, no subtotals
        {Side::Customer, false, false, {EquipRow::Scheduler}, true, true, CustomerZoneWire, Closing::Totals, {}, {},
         {}, TotalPriceText()},
        // 3 Reseller Detail List
        {Side::Reseller, true, true, {}, false, true, ResellerZoneWire, Closing::Totals, CustomerMaterialsText(),
         ResellerLaborText(), ResellerOtherText(), TotalCostText()},
        // 4 Reseller Short List: models, no amounts, no subtotals
        {Side::Reseller, false, true, {}, false, true, ResellerZoneWire, Closing::Totals, {}, {}, {},
         TotalCostText()},
        // 5 Customer Equipment List: equipment and wiring, names only
        {Side::Customer, false, false, {EquipRow::Scheduler, EquipRow::RearSupport}, true, false, CustomerZoneWire,
         Closing::None, {}, {}, {}, {}, true},
        // 6 Reseller Equipment List: equipment and wiring at cost
        {Side::Reseller, true, true, {}, true, false, CustomerZoneWire, Closing::Materials, {}, {}, {},
         EquipmentTotalCostText(), true},
    };
    if (sheet < store::SheetCustomerDetail || sheet > store::SheetResellerEquip) throw platform::SubscriptError();
    return policies[sheet - 1];
}

int SheetOf(int16_t firstSheet, int16_t kind)
{
    // Kind 1 the detail sheet, any other the short one.
    return kind == store::ListDetail ? firstSheet : firstSheet + 1;
}

} // namespace

QString CustomerMaterialsText() { return Pad(22, "MATERIALS "); }
QString CustomerLaborText() { return Pad(30, "LABOR "); }
QString ResellerLaborText() { return Pad(30, "LABOR"); }
QString CustomerOtherText() { return Pad(14, "OTHER COSTS"); }
QString ResellerOtherText() { return Pad(15, "OTHER COSTS"); }
QString TotalPriceText() { return Pad(38, "TOTAL PRICE"); }
QString TotalCostText() { return Pad(34, "TOTAL COST"); }
QString EquipmentTotalCostText() { return Pad(38, "TOTAL COST"); }

ListRows RowsFromCostTable(const costing::CostTable& table, const store::ProjectRecord& record,
                           const store::ProductCatalogue& catalogue, const QString& currency)
{
    auto s = std::make_shared<PricedLists>();
    s->customer = costing::WalkRows(table, record, catalogue, Side::Customer);
    s->reseller = costing::WalkRows(table, record, catalogue, Side::Reseller);
    s->table = table;
    s->currency = currency;
    s->tax = costing::ProjectTax(record);
    s->laborMethod = costing::InstallLaborMethod(record);
    s->system = costing::ListSystem(record);
    s->shelfNamed = record.ShelfKind == ClosedShelfKind || record.ShelfKind == OpenShelfKind;
    s->cable = costing::CableLines(record);
    std::shared_ptr<const PricedLists> lists = std::move(s);

    ListRows rows;
    rows.customer = [lists](RowWriter& w, int16_t kind) {
        WriteSheetRows(w, *lists, PolicyOf(SheetOf(store::SheetCustomerDetail, kind)));
    };
    rows.reseller = [lists](RowWriter& w, int16_t kind) {
        WriteSheetRows(w, *lists, PolicyOf(SheetOf(store::SheetResellerDetail, kind)));
    };
    rows.customerEquip = [lists](RowWriter& w) { WriteSheetRows(w, *lists, PolicyOf(store::SheetCustomerEquip)); };
    rows.resellerEquip = [lists](RowWriter& w) { WriteSheetRows(w, *lists, PolicyOf(store::SheetResellerEquip)); };
    rows.levels = acoustics::ZoneLevelRows(record);
    if (HasCableSheet(record)) {
        auto kept = std::make_shared<const store::ProjectRecord>(record);
        auto cat = std::make_shared<const store::ProductCatalogue>(catalogue);
        rows.cables = [kept, cat](Workbook& book) { return WriteCableSheet(book, *kept, *cat); };
    }
    if (const acoustics::ZoneTargets targets = acoustics::ProjectTargets(record); !rows.levels.empty() && !targets.isEmpty())
        rows.drives = acoustics::DrivesOf(acoustics::ZoneFigures(record, targets), acoustics::EquipmentOf(record, catalogue));
    return rows;
}

ListRows ProjectListRows()
{
    return RowsFromCostTable(costing::Costs(), store::Wk(), store::Cat(), costing::CurrencySymbol());
}

} // namespace exporting
