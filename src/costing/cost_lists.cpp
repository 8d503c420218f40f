// The on-screen lists: column policies over the equipment walk.
#include "costing/labour_choice.h"
#include "costing/cost_lists.h"

#include "costing/cable_runs.h"
#include "costing/line_units.h"

#include "costing/wire_units.h"
#include "costing/money.h"
#include "platform/numbers.h"

namespace costing {

using platform::Format;

namespace {

const QString Blank = QStringLiteral(" ");
const QString Empty;

QString Pad(int blanks, const char* text) { return QString(blanks, u' ') + QLatin1String(text); }

void Add(ListColumns& c, const QString& a, const QString& b, const QString& n, const QString& u, const QString& s)
{
    c.col[1] << a;
    c.col[2] << b;
    c.col[3] << n;
    c.col[4] << u;
    c.col[5] << s;
}

// The three heading lines of a detailed list ("COST" or "PRICE" under UNIT).
void DetailedHeading(ListColumns& c, const char* unitWord)
{
    Add(c, Empty, Empty, Empty, QStringLiteral(" UNIT"), QStringLiteral(" SUB"));
    Add(c, QStringLiteral(" QTY "), QStringLiteral("   MODEL  "), Pad(21, "NAME"), QLatin1String(unitWord),
        QStringLiteral("TOTAL"));
    Add(c, QString(7, u'='), QString(15, u'='), QString(38, u'='), QString(9, u'='), QString(12, u'='));
}

// The two heading lines of a short list, with its title in the NAME column.
void ShortHeading(ListColumns& c, const QString& title)
{
    Add(c, Empty, Empty, title, Empty, Empty);
    Add(c, QString(7, u'='), QString(15, u'='), QString(38, u'='), QString(9, u'='), QString(12, u'='));
}

QString UnitPattern(const ListRow& r)
{
    switch (r.kind) {
    case RowKind::ZoneWire:
    case RowKind::HomeRun: return QStringLiteral("#0.000");
    case RowKind::InstallLabor: return QStringLiteral("###.00");
    case RowKind::Service:
        return r.service == ServiceLine::Subcontract ? QStringLiteral("#####.00") : QStringLiteral("####.00");
    case RowKind::Equipment: break;
    }
    return r.line == CostLine::BlankPanel ? QStringLiteral("###.00") : QStringLiteral("####.00");
}

QString ExtPattern(const ListRow& r) { return r.kind == RowKind::Service ? UnitPattern(r) : QStringLiteral("#####.00"); }

// The cost and price lists differ in a few texts only.
struct PricePolicy {
    Side side;
    const char* unitWord;      // second heading item of UNIT
    QString shortTitle;        // first NAME item of the short list
    QString zoneWireName;
    QString laborRowName;
    QString totalName;
    bool shortHidesModel;      // the customer short list shows no model codes
};

ListColumns PriceList(const ListSource& s, int16_t kind, const PricePolicy& p)
{
    const bool detailed = kind == KindDetailed;
    const units::System sys = ListSystem(s.wk);
    ListColumns c;
    if (detailed) DetailedHeading(c, p.unitWord);
    else ShortHeading(c, p.shortTitle);

    for (const ListRow& r : WalkRows(s.t, s.wk, s.cat, p.side)) {
        QString qty, model, name;
        switch (r.kind) {
        case RowKind::Equipment:
            qty = Format(r.qty, QtyPattern(r.row));
            model = (!detailed && p.shortHidesModel) ? Blank : r.model;
            name = r.name;
            break;
        case RowKind::ZoneWire:
        case RowKind::HomeRun:
            qty = WireLengthText(r.qty, sys, QStringLiteral("###0"));
            model = WireLengthWord(sys);
            name = WithCurrency(WireRowName(r.kind == RowKind::ZoneWire ? p.zoneWireName
                                                                        : QStringLiteral("Home Run Wiring - Unit is $/Ft"),
                                            sys),
                                s.currency);
            break;
        case RowKind::InstallLabor:
            qty = Format(r.qty, QStringLiteral("###0"));
            model = QStringLiteral("Speakers");
            name = InstallLaborName(InstallLaborMethod(s.wk), s.currency);
            break;
        case RowKind::Service:
            qty = QStringLiteral(" 1 Lot");
            name = ServiceName(r.service);
            break;
        }
        // the unit the total was priced from, with the decimals qty x unit = total needs
        const QString unit = RowUnitText(r, sys, UnitPattern(r));
        if (detailed) Add(c, qty, model, name, unit, MoneyText(r.ext, ExtPattern(r)));
        else Add(c, qty, model, name, Blank, Blank);
    }

    const bool reseller = p.side == Side::Reseller;
    if (detailed) {
        const double materials = reseller ? s.t.MaterialsSubCost : s.t.MaterialsSubPrice;
        const double labour = reseller ? s.t.LaborSubCost : s.t.LaborSubPrice;
        const double other = reseller ? s.t.OtherSubCost : s.t.OtherSubPrice;
        if (materials > 0) Add(c, Empty, Empty, Pad(22, "MATERIALS "), Empty, MoneyTotal(materials, s.currency));
        if (labour > 0) Add(c, Empty, Empty, p.laborRowName, Empty, MoneyTotal(labour, s.currency));
        if (other > 0) Add(c, Empty, Empty, Pad(16, "OTHER COSTS"), Empty, MoneyTotal(other, s.currency));
    }
    // The total line has no UNIT item.
    c.col[1] << Empty;
    c.col[2] << Empty;
    c.col[3] << p.totalName;
    c.col[5] << MoneyTotal(reseller ? s.t.TotalCost : s.t.TotalPrice, s.currency);
    // The customer's tax and the total with it, like the total without UNIT items.
    if (!reseller) {
        for (const TaxLine& line : TaxLines(s.t.TotalPrice, ProjectTax(s.wk))) {
            c.col[1] << Empty;
            c.col[2] << Empty;
            c.col[3] << line.label.rightJustified(p.totalName.size(), u' ');
            c.col[5] << MoneyTotal(line.amount, s.currency);
        }
    }
    return c;
}

} // namespace

QString ServiceName(ServiceLine s)
{
    switch (s) {
    case ServiceLine::Design: return QStringLiteral("Design Labor");
    case ServiceLine::Removal: return QStringLiteral("Removal Labor");
    case ServiceLine::Subcontract: return QStringLiteral("Subcontract Labor");
    case ServiceLine::Equalization: return QStringLiteral("System Equalization Labor");
    case ServiceLine::Travel: return QStringLiteral("Labor Travel Expenses");
    case ServiceLine::PerDiem: return QStringLiteral("Labor Per diem Expenses");
    case ServiceLine::Cleanup: return QStringLiteral("Cleanup Labor");
    case ServiceLine::Consultant: return QStringLiteral("Consultant Services");
    case ServiceLine::ShopDrawing: return QStringLiteral("Shop Drawing Labor");
    case ServiceLine::Freight: return QStringLiteral("Freight Costs");
    case ServiceLine::Permit: return QStringLiteral("Permit Costs");
    case ServiceLine::Taxes: return QStringLiteral("Taxes");
    case ServiceLine::Rental: return QStringLiteral("Equipment Rentals");
    case ServiceLine::ServiceContract: return QStringLiteral("Service Contract");
    case ServiceLine::Misc: return QStringLiteral("Miscellaneous Costs");
    }
    return {};
}

QString InstallLaborName(int16_t laborMethod, const QString& currency)
{
    if (laborMethod == LaborFromUnitsCode) return QStringLiteral("Installation Labor from labor units, a speaker");
    return QStringLiteral("Installation Labor-Unit is ") + currency +
           (laborMethod == store::LaborPerSpkr ? QStringLiteral("/Spkr") : QStringLiteral("/Hr and Hrs/Spkr"));
}

QString MoneyTotal(double v, const QString& currency) { return currency + MoneyText(v, QStringLiteral("#,###,###.00")); }

QString WithCurrency(const QString& text, const QString& currency)
{
    if (currency == QLatin1String("$")) return text;
    return QString(text).replace(u'$', currency);
}

std::vector<TaxLine> TaxLines(double total, const std::optional<Tax>& tax)
{
    if (!tax) return {};
    const double amount = TaxAmount(total, tax->rate);
    // The grand total of the two amounts as shown, to the cent.
    const double grand = double(CentsOf(total) + CentsOf(amount)) / 100.0;
    return {{TaxLineLabel(*tax, Money()), amount}, {GrandTotalLabel(), grand}};
}

QString QtyPattern(EquipRow row)
{
    switch (row) {
    case EquipRow::ZoneControl:
    case EquipRow::BlankPanel: return QStringLiteral("#0");
    case EquipRow::Speaker:
    case EquipRow::RackAccessory: return QStringLiteral("###0");
    default: return QStringLiteral("0");
    }
}

ListSource EditBufferSource() { return {Costs(), store::Wk(), store::Cat(), CurrencySymbol()}; }

QString FreightNote1Text(const QString& currency)
{
    return QStringLiteral("Product cost is less than ") + currency + MoneyText(FreightLimit, QStringLiteral("0.00"));
}

ListColumns ResellerListColumns(const ListSource& s, int16_t kind)
{
    static const PricePolicy p{Side::Reseller,
                               "COST",
                               Pad(15, "COST SUMMARY"),
                               QStringLiteral("Zone Wiring - Unit is $/Ft"),
                               Pad(30, "LABOR"),
                               Pad(34, "TOTAL COST"),
                               false};
    return PriceList(s, kind, p);
}

ListColumns CustomerListColumns(const ListSource& s, int16_t kind)
{
    static const PricePolicy p{Side::Customer,
                               "PRICE",
                               Pad(6, "CUSTOMER COST SUMMARY"),
                               QStringLiteral("Zone Wiring- Unit is $/Ft"),
                               Pad(30, "LABOR "),
                               Pad(38, "TOTAL PRICE"),
                               true};
    return PriceList(s, kind, p);
}

ListColumns MaterialsListColumns(const ListSource& s, int16_t kind)
{
    const bool reseller = kind == KindDetailed;
    ListColumns c;
    if (reseller) DetailedHeading(c, "COST");
    else ShortHeading(c, Pad(16, "MATERIALS LIST"));

    for (const ListRow& r : WalkRows(s.t, s.wk, s.cat, Side::Reseller, RowSet::Equipment)) {
        const QString qty = Format(r.qty, r.row == EquipRow::RackCabinet ? QStringLiteral("#") : QtyPattern(r.row));
        if (reseller) {
            Add(c, qty, r.model, r.name, RowUnitText(r, units::System::Imperial, UnitPattern(r)),
                MoneyText(r.ext, QStringLiteral("#####.00")));
        } else {
            Add(c, qty, r.model, r.name, Blank, Blank);
        }
    }
    // the cable of the runs from the layout, by type, as the printed lists show it
    for (const CableLine& l : CableLines(s.wk)) Add(c, Blank, l.cable, l.text, Blank, Blank);
    if (reseller) {
        c.col[1] << Empty;
        c.col[2] << Empty;
        c.col[3] << Pad(34, "TOTAL COST");
        const double total = s.t.EquipmentSubCost;
        c.col[5] << MoneyTotal(total, s.currency);
        if (total < FreightLimit) c.col[3] << FreightNote1Text(s.currency) << FreightNote2;
    }
    return c;
}

} // namespace costing
