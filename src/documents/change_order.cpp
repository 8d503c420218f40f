#include "documents/change_order.h"

#include <algorithm>
#include <cmath>

#include "costing/cost_lists.h"
#include "costing/money.h"
#include "documents/versions_rules.h"
#include "paper/page_frame.h"
#include "platform/dates.h"
#include "platform/text_fit.h"
#include "reports/report_page.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace documents {

namespace {

using platform::Printer;

constexpr double Left = 700;
constexpr double ContentTop = 1400, ContentBottom = 14500;
constexpr double RowH = 240;
constexpr double QtyRight = 8000, AmountRight = 10700;
// room kept for the amount right of a totals label
constexpr double TotalsAmountRoom = 1500;

void Text(Printer& p, double x, double y, const QString& t, double size = 9, bool bold = false)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(x, y, t);
    p.SetFontBold(false);
}

void RightText(Printer& p, double right, double y, const QString& t, double size = 9, bool bold = false)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(right - p.TextWidth(t), y, t);
    p.SetFontBold(false);
}

// The gap kept between a text and the next column's.
constexpr double ColumnGap = 150;

// A cell of a row: its text left-aligned from `left` and wrapped at blanks
// within `right` (a long item's name takes more lines rather than running
// into the next column), or right-aligned on `right` on one line.
struct RowCell {
    QString text;
    double left = 0, right = 0;
    bool rightAligned = false;
};

std::vector<QStringList> CellLines(Printer& p, const std::vector<RowCell>& cells, double size, bool bold)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    std::vector<QStringList> out;
    for (const RowCell& c : cells) {
        QStringList lines = c.rightAligned || c.text.isEmpty()
                                ? QStringList{c.text}
                                : platform::WrapToWidth(p, c.text, std::max(1.0, c.right - c.left));
        if (lines.isEmpty()) lines << QString();
        out.push_back(lines);
    }
    p.SetFontBold(false);
    return out;
}

// The row's height: RowH a line of its tallest cell.
double RowHeight(Printer& p, const std::vector<RowCell>& cells, double size, bool bold)
{
    int most = 1;
    for (const QStringList& l : CellLines(p, cells, size, bold)) most = std::max<int>(most, int(l.size()));
    return RowH * most;
}

void DrawRow(Printer& p, double y, const std::vector<RowCell>& cells, double size, bool bold)
{
    const std::vector<QStringList> lines = CellLines(p, cells, size, bold);
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (int k = 0; k < lines[c].size(); ++k) {
            if (lines[c][k].isEmpty()) continue;
            if (cells[c].rightAligned) RightText(p, cells[c].right, y + RowH * k, lines[c][k], size, bold);
            else Text(p, cells[c].left, y + RowH * k, lines[c][k], size, bold);
        }
}

QString QtyText(const ChangeOrderLine& l)
{
    if (l.fromQty == l.toQty) return QString::number(l.toQty);
    return QStringLiteral("%1 \u2192 %2").arg(l.fromQty).arg(l.toQty);
}

void Rows(std::vector<FlowPiece>& out, const QString& heading, const std::vector<ChangeOrderLine>& lines)
{
    if (lines.empty()) return;
    out.push_back({RowH * 1.6, [heading](Printer& p, double y) {
                       Text(p, Left, y + RowH * 0.4, heading, 10, true);
                       RightText(p, QtyRight, y + RowH * 0.4, QStringLiteral("Quantity"), 8, true);
                       RightText(p, AmountRight, y + RowH * 0.4, QStringLiteral("Amount"), 8, true);
                   },
                   QString(), 0, true});
    for (const ChangeOrderLine& l : lines) {
        // the item's name wraps before the quantity's column
        const auto cells = [l](Printer& p) {
            p.SetFontSize(9);
            const QString qty = QtyText(l);
            const double qtyLeft = std::min(QtyRight - p.TextWidth(qty), QtyRight - 1000);
            return std::vector<RowCell>{{l.item, Left + 200, qtyLeft - ColumnGap, false},
                                        {qty, 0, QtyRight, true},
                                        {MoneyOfCents(l.cents), 0, AmountRight, true}};
        };
        FlowPiece row{RowH, [cells](Printer& p, double y) { DrawRow(p, y, cells(p), 9, false); }, QString(), 0};
        row.measure = [cells](Printer& p) { return RowHeight(p, cells(p), 9, false); };
        out.push_back(std::move(row));
    }
}

// The document's heading: its title, the client and the project under it,
// and below them the versions it compares when there is such a line.
FlowPiece Heading(const QString& title, const store::ProjectRecord& rec, const QString& versions)
{
    const QString client = rec.ClientData[1].trimmed();
    const QString project = rec.ClientData[8].trimmed();
    return {versions.isEmpty() ? 1000.0 : 1300.0,
            [=](Printer& p, double y) {
                Text(p, Left, y, title, 16, true);
                double line = y + 450;
                if (!client.isEmpty()) {
                    Text(p, Left, line, client, 10);
                    line += 260;
                }
                if (!project.isEmpty()) Text(p, Left, line, project, 10);
                if (!versions.isEmpty()) Text(p, Left, y + 1000, versions, 9);
            },
            title, 0};
}

std::vector<FlowPiece> Layout(const ChangeOrder& co, const store::ProjectRecord& rec)
{
    std::vector<FlowPiece> out;
    const QString versions =
        QStringLiteral("Revision %1 of %2 against version %3, sold, of %4")
            .arg(co.revisionLabel, platform::DateTextFull(co.revisionDate), co.soldLabel,
                 platform::DateTextFull(co.soldDate));
    out.push_back(Heading(co.title(), rec, versions));
    Rows(out, QStringLiteral("Added"), co.added);
    Rows(out, QStringLiteral("Removed"), co.removed);
    Rows(out, QStringLiteral("Labor"), co.labour);
    if (co.added.empty() && co.removed.empty() && co.labour.empty())
        out.push_back({RowH * 2, [](Printer& p, double y) {
                           Text(p, Left, y + RowH * 0.5, QStringLiteral("No priced line changes."), 9);
                       },
                       QString(), 0});
    const ChangeOrder c = co;
    const double totalsH = RowH * (3.2 + double(c.taxRows.size()));
    out.push_back({totalsH, [c](Printer& p, double y) {
                       // the labels' column: where the amounts' column begins,
                       // or further left for a long label of the tax
                       p.SetFontSize(9);
                       double labelX = QtyRight - 1500;
                       for (const ChangeOrder::TaxRow& t : c.taxRows)
                           labelX = std::min(labelX, AmountRight - TotalsAmountRoom - p.TextWidth(t.label));
                       labelX = std::max(labelX, Left);
                       const double y0 = y + RowH * 0.5;
                       p.Line(labelX, y0 - 40, AmountRight, y0 - 40);
                       Text(p, labelX, y0, QStringLiteral("Subtotal"), 9);
                       RightText(p, AmountRight, y0, MoneyOfCents(c.subtotalCents), 9);
                       double yy = y0 + RowH;
                       for (const ChangeOrder::TaxRow& t : c.taxRows) {
                           Text(p, labelX, yy, t.label, 9);
                           RightText(p, AmountRight, yy, MoneyOfCents(t.cents), 9);
                           yy += RowH;
                       }
                       Text(p, labelX, yy, c.credit() ? QStringLiteral("Net credit") : QStringLiteral("Net amount"), 10,
                            true);
                       RightText(p, AmountRight, yy, MoneyOfCents(c.netCents), 10, true);
                   },
                   QString(), 0});
    out.push_back({2300, [](Printer& p, double y) {
                       Text(p, Left, y + 200, QStringLiteral("Approved"), 10, true);
                       const double cols[2] = {Left, Left + 5200};
                       const QString who[2] = {QStringLiteral("Contractor"), QStringLiteral("Client")};
                       for (int i = 0; i < 2; ++i) {
                           Text(p, cols[i], y + 600, who[i], 9, true);
                           for (int k = 0; k < 3; ++k) {
                               const double ly = y + 1150 + k * 400;
                               Text(p, cols[i], ly - 180,
                                    k == 0   ? QStringLiteral("Name")
                                    : k == 1 ? QStringLiteral("Signature")
                                             : QStringLiteral("Date"),
                                    8);
                               p.Line(cols[i] + 900, ly, cols[i] + 4700, ly);
                           }
                       }
                   },
                   QString(), 0});
    return out;
}

// The columns of the printed difference: the left of each text, or its right
// edge for the zone and the amount.
constexpr double DiffX[6] = {Left, 3000, 3150, 6100, 8000, AmountRight};
constexpr bool DiffRight[6] = {false, true, false, false, false, true};

// The cells of a row of the difference: each left-aligned text wraps before
// the next cell's start (the amount's, right-aligned, for the last).
std::vector<RowCell> DiffCells(Printer& p, const QStringList& cells, double size, bool bold)
{
    const int n = std::min<int>(6, int(cells.size()));
    double lefts[6] = {};
    p.SetFontSize(size);
    p.SetFontBold(bold);
    for (int c = 0; c < n; ++c) lefts[c] = DiffRight[c] ? DiffX[c] - p.TextWidth(cells[c]) : DiffX[c];
    p.SetFontBold(false);
    std::vector<RowCell> out;
    for (int c = 0; c < n; ++c) {
        if (DiffRight[c]) {
            out.push_back({cells[c], 0, DiffX[c], true});
            continue;
        }
        const double next = c + 1 < n ? std::min(lefts[c + 1], DiffX[c + 1]) : AmountRight;
        out.push_back({cells[c], DiffX[c], next - ColumnGap, false});
    }
    return out;
}

void DiffRow(Printer& p, double y, const QStringList& cells, double size, bool bold)
{
    DrawRow(p, y, DiffCells(p, cells, size, bold), size, bold);
}

std::vector<FlowPiece> DifferenceLayout(const std::vector<Change>& changes, const QString& title,
                                        const store::ProjectRecord& rec)
{
    std::vector<FlowPiece> out;
    out.push_back(Heading(title, rec, QString()));
    if (changes.empty()) {
        out.push_back({RowH * 2, [](Printer& p, double y) {
                           Text(p, Left, y + RowH * 0.5, QStringLiteral("No difference."), 9);
                       },
                       QString(), 0});
        return out;
    }
    out.push_back({RowH * 1.6, [](Printer& p, double y) {
                       DiffRow(p, y + RowH * 0.4, ChangeHeadings(), 8, true);
                       p.Line(Left, y + RowH * 1.4, AmountRight, y + RowH * 1.4);
                   },
                   QString(), 0, true});
    for (const Change& c : changes) {
        const QStringList cells = ChangeCells(c, units::Formatter::Of(rec));
        FlowPiece row{RowH, [cells](Printer& p, double y) { DiffRow(p, y, cells, 8, false); }, QString(), 0};
        row.measure = [cells](Printer& p) { return RowHeight(p, DiffCells(p, cells, 8, false), 8, false); };
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace

Document DifferenceDocument(const std::vector<Change>& changes, const QString& fromLabel, const QString& toLabel,
                            const store::ProjectRecord& rec, const QString& fileName, const QDate& today)
{
    Document doc;
    doc.title = QStringLiteral("Difference of Versions %1 and %2").arg(fromLabel, toLabel);
    doc.failure = reports::PrintErrorMessage;
    doc.sections.push_back(FlowSection(QString(), DifferenceLayout(changes, doc.title, rec),
                                       FlowPage{paper::PageFrameSource{rec, fileName, today}, ContentTop, ContentBottom}));
    return doc;
}

std::vector<platform::Message> PrintDifference(Printer& prn, const std::vector<Change>& changes,
                                               const QString& fromLabel, const QString& toLabel,
                                               const store::ProjectRecord& rec, const QString& fileName,
                                               const QDate& today)
{
    return PrintDocument(prn, DifferenceDocument(changes, fromLabel, toLabel, rec, fileName, today));
}

QString ChangeOrder::title() const
{
    return (credit() ? QStringLiteral("Credit Memo %1") : QStringLiteral("Change Order %1")).arg(number);
}

QString MoneyOfCents(int64_t cents)
{
    const QString currency = costing::CurrencySymbol();
    const int64_t a = cents < 0 ? -cents : cents;
    const QString t = costing::MoneyTotal(double(a) / 100.0, currency);
    return cents < 0 ? QStringLiteral("-") + t : t;
}

ChangeOrder MakeChangeOrder(const VersionFacts& sold, const VersionFacts& revision, const QString& soldLabel,
                            const QString& revisionLabel)
{
    ChangeOrder co;
    for (const Change& c : Difference(sold, revision)) {
        if (c.kind != ChangeKind::LineAdded && c.kind != ChangeKind::LineRemoved && c.kind != ChangeKind::LineChanged)
            continue;
        if (c.cents == 0) continue;
        const ChangeOrderLine l{c.item, c.group, c.fromQty, c.toQty, c.cents};
        if (c.group == LineGroup::Labour)
            co.labour.push_back(l);
        else if (c.cents > 0)
            co.added.push_back(l);
        else
            co.removed.push_back(l);
        co.subtotalCents += c.cents;
    }
    const int64_t soldTax = TaxCentsOf(sold), revisionTax = TaxCentsOf(revision);
    co.taxCents = revisionTax - soldTax;
    const std::optional<costing::Tax>& tax = revision.tax ? revision.tax : sold.tax;
    if (tax && tax->rate > 0) co.taxLabel = costing::TaxLineLabel(*tax, costing::Money());
    const QString soldRule = TaxRuleText(sold), revisionRule = TaxRuleText(revision);
    const auto taxOf = [](const QString& rule, const VersionFacts& f) {
        // "none", or "VAT 8.25 % of $19,121.77": the total it is levied on
        return f.tax && f.tax->rate > 0 ? QStringLiteral("%1 of %2").arg(rule, MoneyOfCents(f.totalCents)) : rule;
    };
    if (soldRule == revisionRule) {
        if (!co.taxLabel.isEmpty())
            co.taxRows.push_back({QStringLiteral("%1 on the change").arg(revisionRule), co.taxCents});
    } else {
        co.taxRows.push_back({QStringLiteral("Tax of version %1, sold: %2").arg(soldLabel, taxOf(soldRule, sold)), soldTax});
        co.taxRows.push_back(
            {QStringLiteral("Tax of revision %1: %2").arg(revisionLabel, taxOf(revisionRule, revision)), revisionTax});
        co.taxRows.push_back({QStringLiteral("Change of tax"), co.taxCents});
    }
    co.netCents = co.subtotalCents + co.taxCents;
    return co;
}

platform::Outcome<ChangeOrder> ChangeOrderOf(const store::ProjectRecord& rec, const QString& label)
{
    using Result = platform::Outcome<ChangeOrder>;
    const store::ProjectVersions vs = store::VersionsOf(rec);
    const int k = vs.find(label);
    if (k < 0) {
        const platform::Outcome<store::ProjectRecord> r = store::VersionRecord(rec, label);
        return Result::Failed(r ? QStringLiteral("The project has no version \"%1\".").arg(label) : r.Why());
    }
    int sold = -1;
    for (int i = k - 1; i >= 0; --i)
        if (vs.list[std::size_t(i)].sold) {
            sold = i;
            break;
        }
    if (sold < 0)
        return Result::Failed(QStringLiteral("No version before %1 was sold: a change order needs the sold version.")
                                  .arg(vs.list[std::size_t(k)].label));
    const platform::Outcome<store::ProjectRecord> a = store::VersionRecord(rec, vs.list[std::size_t(sold)].label);
    if (!a) return Result::Failed(a.Why());
    const platform::Outcome<store::ProjectRecord> b = store::VersionRecord(rec, vs.list[std::size_t(k)].label);
    if (!b) return Result::Failed(b.Why());
    const VersionFacts fa = FactsOf(*a, false), fb = FactsOf(*b, false);
    for (const VersionFacts* f : {&fa, &fb})
        if (!f->priced)
            return Result::Failed(QStringLiteral("Version %1 cannot be priced (%2).")
                                      .arg(vs.list[std::size_t(f == &fa ? sold : k)].label, f->pricingProblem));
    ChangeOrder co = MakeChangeOrder(fa, fb, vs.list[std::size_t(sold)].label, vs.list[std::size_t(k)].label);
    co.number = k - sold;
    co.soldLabel = vs.list[std::size_t(sold)].label;
    co.soldDate = vs.list[std::size_t(sold)].date;
    co.revisionLabel = vs.list[std::size_t(k)].label;
    co.revisionDate = vs.list[std::size_t(k)].date;
    return co;
}

Document ChangeOrderDocument(const ChangeOrder& co, const store::ProjectRecord& rec, const QString& fileName,
                             const QDate& today)
{
    Document doc;
    doc.title = co.title();
    doc.revision = co.revisionLabel;
    doc.failure = reports::PrintErrorMessage;
    doc.sections.push_back(FlowSection(QString(), Layout(co, rec),
                                       FlowPage{paper::PageFrameSource{rec, fileName, today}, ContentTop, ContentBottom}));
    return doc;
}

std::vector<platform::Message> PrintChangeOrder(Printer& prn, const ChangeOrder& co, const store::ProjectRecord& rec,
                                                const QString& fileName, const QDate& today)
{
    return PrintDocument(prn, ChangeOrderDocument(co, rec, fileName, today));
}

} // namespace documents
