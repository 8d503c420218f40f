#include "costing/alternates.h"

#include <cmath>
#include <set>

#include "costing/cost_table.h"
#include "store/project_extension.h"
#include "store/store.h"

namespace costing {

namespace {

const QByteArray Tag("ALT"), LineTag("ALT.LINE");
const QByteArray NumberKey("n"), NameKey("name"), StatusKey("status"), IncludeKey("include"), KindKey("kind"),
    ZoneKey("zone"), ItemKey("item"), QtyKey("qty"), CentsKey("cents");
constexpr int MaxNameChars = 120;

int64_t ReadCents(const store::ext::Item& it)
{
    const double v = it.number(CentsKey);
    if (!(std::fabs(v) <= double(MaxLineCents)) || v != std::floor(v))
        throw store::ext::ItemError(QStringLiteral("cents is not a whole number of at most %1").arg(MaxLineCents),
                                    it.line());
    return int64_t(v);
}

Alternates ReadSection(const std::vector<store::ext::Item>& items)
{
    Alternates out;
    std::set<int> numbers;
    for (const store::ext::Item& it : items) {
        if (it.tag() == Tag) {
            if (int(out.list.size()) >= MaxAlternates)
                throw store::ext::ItemError(QStringLiteral("more than %1 alternates").arg(MaxAlternates), it.line());
            Alternate a;
            a.number = it.integer(NumberKey, 1, MaxAlternates);
            if (!numbers.insert(a.number).second)
                throw store::ext::ItemError(QStringLiteral("a second alternate %1").arg(a.number), it.line());
            a.name = it.text(NameKey);
            const std::optional<AltStatus> s = StatusNamed(it.text(StatusKey));
            if (!s) throw store::ext::ItemError(QStringLiteral("an unknown status of alternate %1").arg(a.number), it.line());
            a.status = *s;
            a.include = it.has(IncludeKey) && it.integer(IncludeKey, 0, 1) == 1;
            const QString p = AlternateProblem(a);
            if (!p.isEmpty()) throw store::ext::ItemError(p, it.line());
            out.list.push_back(std::move(a));
        } else if (it.tag() == LineTag) {
            if (out.list.empty()) throw store::ext::ItemError(QStringLiteral("a line before any alternate"), it.line());
            Alternate& a = out.list.back();
            if (int(a.lines.size()) >= MaxAlternateLines)
                throw store::ext::ItemError(QStringLiteral("more than %1 lines in alternate %2").arg(MaxAlternateLines).arg(a.number),
                                            it.line());
            AlternateLine l;
            const std::optional<AltLineKind> k = LineKindNamed(it.text(KindKey));
            if (!k) throw store::ext::ItemError(QStringLiteral("an unknown kind of line"), it.line());
            l.kind = *k;
            l.zone = it.has(ZoneKey) ? it.integer(ZoneKey, 0, store::MaxZones) : 0;
            l.item = it.text(ItemKey);
            l.qty = it.integer(QtyKey, 0, MaxLineQty);
            l.cents = ReadCents(it);
            const QString p = LineProblem(l);
            if (!p.isEmpty()) throw store::ext::ItemError(p, it.line());
            a.lines.push_back(std::move(l));
        } else {
            throw store::ext::ItemError(QStringLiteral("an unknown alternate line"), it.line());
        }
    }
    return out;
}

std::vector<store::ext::Item> WriteSection(const Alternates& s)
{
    std::vector<store::ext::Item> items;
    for (const Alternate& a : s.list) {
        store::ext::Item it(Tag);
        it.set(NumberKey, a.number).set(NameKey, a.name).set(StatusKey, StatusName(a.status));
        if (a.include) it.set(IncludeKey, 1);
        items.push_back(std::move(it));
        for (const AlternateLine& l : a.lines) {
            store::ext::Item li(LineTag);
            li.set(KindKey, LineKindName(l.kind));
            if (l.kind == AltLineKind::Zone) li.set(ZoneKey, l.zone);
            li.set(ItemKey, l.item).set(QtyKey, l.qty).set(CentsKey, double(l.cents));
            items.push_back(std::move(li));
        }
    }
    return items;
}

} // namespace

void RegisterAlternatesSection() { store::ext::RegisterSection<Alternates>(Tag, &ReadSection, &WriteSection); }

Alternates AlternatesOf(const store::ProjectRecord& p)
{
    const Alternates* a = p.Extensions.find<Alternates>(Tag);
    return a ? *a : Alternates{};
}

void SetAlternates(store::ProjectRecord& p, const Alternates& a)
{
    if (a.list.empty())
        p.Extensions.erase(Tag);
    else
        p.Extensions.put(Tag, a);
}

QString StatusName(AltStatus s)
{
    switch (s) {
    case AltStatus::Proposed: return QStringLiteral("proposed");
    case AltStatus::Accepted: return QStringLiteral("accepted");
    case AltStatus::Rejected: return QStringLiteral("rejected");
    }
    return QString();
}

QString LineKindName(AltLineKind k)
{
    switch (k) {
    case AltLineKind::Zone: return QStringLiteral("zone");
    case AltLineKind::Equipment: return QStringLiteral("equipment");
    case AltLineKind::Service: return QStringLiteral("service");
    }
    return QString();
}

std::optional<AltStatus> StatusNamed(const QString& name)
{
    for (AltStatus s : {AltStatus::Proposed, AltStatus::Accepted, AltStatus::Rejected})
        if (StatusName(s) == name) return s;
    return std::nullopt;
}

std::optional<AltLineKind> LineKindNamed(const QString& name)
{
    for (AltLineKind k : {AltLineKind::Zone, AltLineKind::Equipment, AltLineKind::Service})
        if (LineKindName(k) == name) return k;
    return std::nullopt;
}

int64_t AlternateCents(const Alternate& a)
{
    int64_t sum = 0;
    for (const AlternateLine& l : a.lines) sum += l.cents;
    return sum;
}

bool CountsInTotal(const Alternate& a) { return a.status == AltStatus::Accepted && a.include; }

int64_t ContractCents(int64_t baseCents, const Alternates& a)
{
    int64_t sum = baseCents;
    for (const Alternate& x : a.list)
        if (CountsInTotal(x)) sum += AlternateCents(x);
    return sum;
}

int64_t BaseCents(const CostTable& t) { return std::llround(t.TotalPrice * 100.0); }

QString LineProblem(const AlternateLine& l)
{
    if (l.item.trimmed().isEmpty()) return QStringLiteral("a line has no item");
    if (l.item.size() > MaxNameChars) return QStringLiteral("an item is longer than %1 characters").arg(MaxNameChars);
    if (l.kind == AltLineKind::Zone && (l.zone < 1 || l.zone > store::MaxZones))
        return QStringLiteral("a zone line's zone is not 1 to %1").arg(store::MaxZones);
    if (l.qty < 0 || l.qty > MaxLineQty) return QStringLiteral("a quantity is not 0 to %1").arg(MaxLineQty);
    if (l.cents < -MaxLineCents || l.cents > MaxLineCents)
        return QStringLiteral("an amount is beyond %1").arg(CentsText(MaxLineCents));
    return QString();
}

QString AlternateProblem(const Alternate& a)
{
    if (a.number < 1 || a.number > MaxAlternates) return QStringLiteral("an alternate's number is not 1 to %1").arg(MaxAlternates);
    if (a.name.trimmed().isEmpty()) return QStringLiteral("alternate %1 has no name").arg(a.number);
    if (a.name.size() > MaxNameChars)
        return QStringLiteral("the name of alternate %1 is longer than %2 characters").arg(a.number).arg(MaxNameChars);
    for (const AlternateLine& l : a.lines) {
        const QString p = LineProblem(l);
        if (!p.isEmpty()) return QStringLiteral("alternate %1: ").arg(a.number) + p;
    }
    return QString();
}

AlternateLine ZoneLine(const store::ProjectRecord& wk, const CostTable& t, int zone, bool deduct)
{
    AlternateLine l;
    l.kind = AltLineKind::Zone;
    l.zone = zone;
    if (zone < 1 || zone > store::MaxZones) return l;
    const QString name = wk.ZoneDescriptor[zone].trimmed();
    l.item = name.isEmpty() ? QStringLiteral("Zone %1").arg(zone) : QStringLiteral("Zone %1 %2").arg(zone).arg(name);
    l.qty = std::max(0, int(wk.ZoneSpkrCount[zone]));
    const int model = wk.ZoneSpkrModel[zone];
    const double unit = model >= 1 && model <= 10 ? double(t.SpkrUnitPrice[model]) : 0.0;
    // the installation labour of a speaker: the line's amount over the speakers it priced
    const double labour = wk.TotalSpkrs > 0 ? t.ExtPrice[CostLine::InstallLabor] / double(wk.TotalSpkrs) : 0.0;
    const int64_t cents = std::llround(double(l.qty) * (unit + labour) * 100.0);
    l.cents = deduct ? -cents : cents;
    return l;
}

QString CentsText(int64_t cents)
{
    const int64_t a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace costing
