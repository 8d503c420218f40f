#include "documents/proposal_alternates.h"

#include "documents/change_order.h"

namespace documents {

namespace {

using platform::Printer;

constexpr double AltLeft = 700;
constexpr double AltRowH = 260;
// the columns' right or left edges, in twips
constexpr double StatusX = 5600, EffectX = 7000, CountedX = 8100, AltAmountRight = 10700;

void AltText(Printer& p, double x, double y, const QString& t, double size, bool bold = false)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(x, y, t);
    p.SetFontBold(false);
}

void AltRightText(Printer& p, double right, double y, const QString& t, double size, bool bold = false)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    p.PrintAt(right - p.TextWidth(t), y, t);
    p.SetFontBold(false);
}

// A name that does not fit before the status column is cut with "..."
QString FittedName(Printer& p, const QString& name)
{
    const double room = StatusX - 200 - (AltLeft + 200);
    if (p.TextWidth(name) <= room) return name;
    QString t = name;
    while (!t.isEmpty() && p.TextWidth(t + QStringLiteral("\u2026")) > room) t.chop(1);
    return t + QStringLiteral("\u2026");
}

void Cells(Printer& p, double y, const QStringList& c, double size, bool bold)
{
    p.SetFontSize(size);
    p.SetFontBold(bold);
    AltText(p, AltLeft + 200, y, FittedName(p, c[0]), size, bold);
    AltText(p, StatusX, y, c[1], size, bold);
    AltText(p, EffectX, y, c[2], size, bold);
    AltText(p, CountedX, y, c[3], size, bold);
    AltRightText(p, AltAmountRight, y, c[4], size, bold);
}

} // namespace

AlternatesTable AlternatesTableOf(int64_t baseCents, const costing::Alternates& a)
{
    AlternatesTable t;
    t.baseCents = baseCents;
    t.contractCents = baseCents;
    for (const costing::Alternate& x : a.list) {
        AlternatesRow r;
        r.name = x.name;
        r.status = costing::StatusName(x.status);
        if (!r.status.isEmpty()) r.status[0] = r.status[0].toUpper();
        r.cents = costing::AlternateCents(x);
        r.effect = r.cents < 0 ? QStringLiteral("Deduct") : QStringLiteral("Add");
        r.counted = costing::CountsInTotal(x);
        if (r.counted) t.contractCents += r.cents;
        t.rows.push_back(r);
    }
    return t;
}

QStringList AlternatesHeadings()
{
    return {QStringLiteral("Alternate"), QStringLiteral("Status"), QStringLiteral("Add/Deduct"),
            QStringLiteral("In Total"), QStringLiteral("Amount")};
}

QStringList AlternatesCells(const AlternatesRow& r)
{
    return {r.name, r.status, r.effect, r.counted ? QStringLiteral("Yes") : QStringLiteral("No"), MoneyOfCents(r.cents)};
}

QString BaseBidText() { return QStringLiteral("Base bid"); }
QString ContractTotalText() { return QStringLiteral("Contract total (base and accepted alternates)"); }

DocumentSection AlternatesSection(const AlternatesTable& t, const paper::PageFrameSource& frame)
{
    std::vector<FlowPiece> pieces;
    const QString title = QStringLiteral("Alternates");
    const int64_t base = t.baseCents;
    pieces.push_back({AltRowH * 3.2,
                      [base](Printer& p, double y) {
                          AltText(p, AltLeft, y, QStringLiteral("ALTERNATES"), 14, true);
                          AltText(p, AltLeft, y + AltRowH * 1.6, BaseBidText(), 10, true);
                          AltRightText(p, AltAmountRight, y + AltRowH * 1.6, MoneyOfCents(base), 10, true);
                      },
                      QString(), 0, true});
    pieces.push_back({AltRowH * 1.4,
                      [](Printer& p, double y) {
                          Cells(p, y + AltRowH * 0.3, AlternatesHeadings(), 8, true);
                          p.Line(AltLeft, y + AltRowH * 1.25, AltAmountRight, y + AltRowH * 1.25);
                      },
                      QString(), 0, true});
    for (const AlternatesRow& r : t.rows) {
        const QStringList c = AlternatesCells(r);
        pieces.push_back({AltRowH, [c](Printer& p, double y) { Cells(p, y, c, 9, false); }, QString(), 0});
    }
    const int64_t contract = t.contractCents;
    pieces.push_back({AltRowH * 2, [contract](Printer& p, double y) {
                          const double y0 = y + AltRowH * 0.6;
                          p.Line(CountedX, y0 - 40, AltAmountRight, y0 - 40);
                          AltText(p, AltLeft, y0, ContractTotalText(), 10, true);
                          AltRightText(p, AltAmountRight, y0, MoneyOfCents(contract), 10, true);
                      },
                      QString(), 0});
    return FlowSection(title, std::move(pieces), FlowPage{frame});
}

} // namespace documents
