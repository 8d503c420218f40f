#include "documents/alternate_lines.h"

#include <QRegularExpression>

#include "documents/change_order.h"
#include "store/session.h"
#include "store/store.h"

namespace documents {

namespace {

using costing::AlternateLine;
using costing::Alternates;
using costing::AltLineKind;

// The alternates as they were before each edit (the session's part).
struct AlternatesUndo {
    std::vector<Alternates> steps;
    bool operator==(const AlternatesUndo&) const = default;
};
AlternatesUndo& Undo() { return store::Ses().Part<AlternatesUndo>(); }

} // namespace

void PushAlternatesUndo(const Alternates& before)
{
    std::vector<Alternates>& s = Undo().steps;
    s.push_back(before);
    if (int(s.size()) > MaxAlternatesUndo) s.erase(s.begin());
}

void ForgetAlternatesUndo() { Undo().steps.clear(); }

namespace {

QString KindText(AltLineKind k)
{
    switch (k) {
    case AltLineKind::Zone: return QStringLiteral("Zone");
    case AltLineKind::Equipment: return QStringLiteral("Equipment");
    case AltLineKind::Service: return QStringLiteral("Service");
    }
    return QString();
}

using Edit = platform::Outcome<QString>;

// Checks the alternate and the line, then stores the changed alternates
// with one undo step.
Edit Store(store::ProjectRecord& wk, const Alternates& before, Alternates after, int alt, const QString& done)
{
    const QString why = costing::AlternateProblem(after.list[std::size_t(alt)]);
    if (!why.isEmpty()) return Edit::Failed(QStringLiteral("The line cannot be kept: %1.").arg(why));
    if (after == before) return Edit(done);
    PushAlternatesUndo(before);
    costing::SetAlternates(wk, after);
    return Edit(done);
}

QString NoAlternate() { return QStringLiteral("Choose an alternate first."); }
QString NoLine() { return QStringLiteral("Choose a line of the alternate first."); }

} // namespace

platform::Outcome<int64_t> UnitPriceCents(const QString& text, const platform::MoneyStyle& style)
{
    using Result = platform::Outcome<int64_t>;
    QString t = text.trimmed();
    if (!style.symbol.isEmpty() && t.startsWith(style.symbol)) t = t.mid(style.symbol.size()).trimmed();
    const QString example = QStringLiteral("1") + style.group + QStringLiteral("234") + style.decimal + QStringLiteral("00");
    const QString bad = QStringLiteral("\"%1\" is not a unit price (a sum of money like %2).").arg(text.trimmed(), example);
    if (t.isEmpty()) return Result::Failed(QStringLiteral("Type the unit price."));
    if (t.startsWith(QLatin1Char('-'))) return Result::Failed(QStringLiteral("A unit price cannot be negative: "
                                                                             "choose Deduct to take a line off."));
    // whole part with or without the group sign, then up to two decimals
    QString whole = t, fraction;
    const int dot = t.indexOf(style.decimal);
    if (dot >= 0) {
        whole = t.left(dot);
        fraction = t.mid(dot + 1);
    } else if (style.decimal != QLatin1Char('.') && t.count(QLatin1Char('.')) == 1 && style.group != QLatin1Char('.')) {
        // a point typed where the style's decimal sign is a comma
        whole = t.left(t.indexOf(QLatin1Char('.')));
        fraction = t.mid(t.indexOf(QLatin1Char('.')) + 1);
    }
    whole.remove(style.group);
    if (style.group.isSpace()) whole.remove(QLatin1Char(' '));
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(whole).hasMatch() || !digits.match(fraction).hasMatch() || (whole.isEmpty() && fraction.isEmpty()))
        return Result::Failed(bad);
    if (fraction.size() > 2) return Result::Failed(QStringLiteral("A unit price has at most two decimals."));
    if (whole.size() > 11) return Result::Failed(QStringLiteral("The unit price is too large."));
    const int64_t cents = (whole.isEmpty() ? 0 : whole.toLongLong()) * 100 +
                          (fraction.isEmpty() ? 0 : fraction.leftJustified(2, QLatin1Char('0')).toLongLong());
    if (cents > costing::MaxLineCents) return Result::Failed(QStringLiteral("The unit price is too large."));
    return Result(cents);
}

platform::Outcome<AlternateLine> LineOfEntry(const AltLineEntry& e, const platform::MoneyStyle& style)
{
    using Result = platform::Outcome<AlternateLine>;
    AlternateLine l;
    if (e.kind == AltLineKind::Zone) return Result::Failed(QStringLiteral("A zone's line is made by Deduct Zone."));
    l.kind = e.kind;
    l.item = e.item.simplified();
    if (l.item.isEmpty()) return Result::Failed(QStringLiteral("Type what the line is (the item)."));
    bool ok = false;
    const int qty = e.qty.trimmed().toInt(&ok);
    if (!ok || qty < 1 || qty > costing::MaxLineQty)
        return Result::Failed(QStringLiteral("The quantity is a whole number from 1 to %1.").arg(costing::MaxLineQty));
    l.qty = qty;
    const platform::Outcome<int64_t> unit = UnitPriceCents(e.unitPrice, style);
    if (!unit) return Result::Failed(unit.Why());
    // the bound is checked before the product, which then cannot overflow
    if (*unit > costing::MaxLineCents / qty)
        return Result::Failed(QStringLiteral("The line's amount would be above %1.").arg(MoneyOfCents(costing::MaxLineCents)));
    l.cents = (e.deduct ? -1 : 1) * *unit * qty;
    if (const QString why = costing::LineProblem(l); !why.isEmpty())
        return Result::Failed(QStringLiteral("The line cannot be kept: %1.").arg(why));
    return Result(l);
}

AltLineEntry EntryOfLine(const AlternateLine& l, const platform::MoneyStyle& style)
{
    AltLineEntry e;
    e.kind = l.kind;
    e.item = l.item;
    e.qty = QString::number(l.qty);
    e.deduct = l.cents < 0;
    const int64_t a = l.cents < 0 ? -l.cents : l.cents;
    const int64_t unit = l.qty > 0 ? (a + l.qty / 2) / l.qty : a;
    e.unitPrice = QStringLiteral("%1%2%3").arg(unit / 100).arg(style.decimal).arg(int(unit % 100), 2, 10, QLatin1Char('0'));
    return e;
}

QStringList AlternateLineHeadings()
{
    return {QStringLiteral("Kind"), QStringLiteral("Item"), QStringLiteral("Quantity"), QStringLiteral("Add/Deduct"),
            QStringLiteral("Amount")};
}

QStringList AlternateLineCells(const AlternateLine& l)
{
    return {KindText(l.kind), l.item, QString::number(l.qty),
            l.cents < 0 ? QStringLiteral("Deduct") : QStringLiteral("Add"), MoneyOfCents(l.cents)};
}

Edit NewAlternate(store::ProjectRecord& wk, const QString& name)
{
    const Alternates before = costing::AlternatesOf(wk);
    Alternates a = before;
    int number = 1;
    for (const costing::Alternate& x : a.list) number = std::max(number, x.number + 1);
    if (number > costing::MaxAlternates || int(a.list.size()) >= costing::MaxAlternates)
        return Edit::Failed(QStringLiteral("The project holds %1 alternates, as many as it can.").arg(a.list.size()));
    costing::Alternate x;
    x.number = number;
    const QString typed = name.simplified();
    x.name = typed.isEmpty() ? QStringLiteral("Alt %1").arg(number) : QStringLiteral("Alt %1 \u2013 %2").arg(number).arg(typed);
    if (const QString why = costing::AlternateProblem(x); !why.isEmpty())
        return Edit::Failed(QStringLiteral("The alternate cannot be kept: %1.").arg(why));
    a.list.push_back(x);
    PushAlternatesUndo(before);
    costing::SetAlternates(wk, a);
    return Edit(x.name);
}

Edit AddAlternateLine(store::ProjectRecord& wk, int alt, const AlternateLine& l)
{
    const Alternates before = costing::AlternatesOf(wk);
    if (alt < 0 || alt >= int(before.list.size())) return Edit::Failed(NoAlternate());
    Alternates a = before;
    std::vector<AlternateLine>& lines = a.list[std::size_t(alt)].lines;
    if (int(lines.size()) >= costing::MaxAlternateLines)
        return Edit::Failed(QStringLiteral("An alternate holds at most %1 lines.").arg(costing::MaxAlternateLines));
    lines.push_back(l);
    return Store(wk, before, a, alt, l.item);
}

Edit ChangeAlternateLine(store::ProjectRecord& wk, int alt, int line, const AlternateLine& l)
{
    const Alternates before = costing::AlternatesOf(wk);
    if (alt < 0 || alt >= int(before.list.size())) return Edit::Failed(NoAlternate());
    Alternates a = before;
    std::vector<AlternateLine>& lines = a.list[std::size_t(alt)].lines;
    if (line < 0 || line >= int(lines.size())) return Edit::Failed(NoLine());
    if (lines[std::size_t(line)].kind == AltLineKind::Zone)
        return Edit::Failed(QStringLiteral("A zone's line follows the zone's design: remove it and deduct the zone again."));
    lines[std::size_t(line)] = l;
    return Store(wk, before, a, alt, l.item);
}

Edit RemoveAlternateLine(store::ProjectRecord& wk, int alt, int line)
{
    const Alternates before = costing::AlternatesOf(wk);
    if (alt < 0 || alt >= int(before.list.size())) return Edit::Failed(NoAlternate());
    Alternates a = before;
    std::vector<AlternateLine>& lines = a.list[std::size_t(alt)].lines;
    if (line < 0 || line >= int(lines.size())) return Edit::Failed(NoLine());
    const QString item = lines[std::size_t(line)].item;
    lines.erase(lines.begin() + line);
    return Store(wk, before, a, alt, item);
}

int AlternatesUndoSteps() { return int(Undo().steps.size()); }

bool UndoAlternates(store::ProjectRecord& wk)
{
    std::vector<Alternates>& s = Undo().steps;
    if (s.empty()) return false;
    costing::SetAlternates(wk, s.back());
    s.pop_back();
    return true;
}

} // namespace documents
