/*
 * Compares two versions of a project record. FactsOf reduces one record to VersionFacts: for each
 * zone its name and speaker count, and, where the zone has an array, the positions and array seats
 * of the speakers not deleted. It can add each zone's predicted level spread and, when the design
 * can be priced, the customer-side priced lines, base total and tax. Difference walks the facts of
 * both sides in a fixed order (zones and speakers, then priced lines, tax and evenness) and
 * appends Change records. CompareVersions fetches both versions by label and runs the two steps,
 * and KindText, AmountText and DifferenceCsv turn the changes into text.
 */
#include "documents/version_difference.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "acoustics/level_summary.h"
#include "arrays/deletion_rules.h"
#include "costing/alternates.h"
#include "costing/cost_lists.h"
#include "costing/cost_table.h"
#include "costing/equipment_walk.h"
#include "costing/money.h"
#include "costing/pricing.h"
#include "platform/csv_cell.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace documents {

namespace {

// How near a deletion mark a symbol counts as deleted (the cable runs' reach).
constexpr float DeletionReachFt = 1.0f;

// A zone counts as an array only when its shape, array speaker count, length and width are all
// positive. Otherwise its speakers are compared by count alone.
bool HasArray(const store::ProjectRecord& wk, int z)
{
    return wk.RoomShape[z] > 0 && wk.ZoneArraySpkrs[z] > 0 && wk.RoomLeng[z] > 0 && wk.RoomWidth[z] > 0;
}

QString ZoneName(const store::ProjectRecord& wk, int z)
{
    const QString d = wk.ZoneDescriptor[z].trimmed();
    if (!d.isEmpty()) return d;
    const QString f = wk.ZoneFunctionName[z].trimmed();
    // The name falls back from the descriptor to the function name, then to a number such as "Zone
    // 3" for z = 3.
    return f.isEmpty() ? QStringLiteral("Zone %1").arg(z) : f;
}

ZoneFacts zoneFacts(const store::ProjectRecord& wk, int z)
{
    ZoneFacts f;
    f.zone = z;
    f.name = ZoneName(wk, z);
    // A negative count becomes 0. For an array it is replaced below by the number of speakers
    // kept.
    f.speakerCount = std::max(0, int(wk.ZoneSpkrCount[z]));
    f.hasArray = HasArray(wk, z);
    if (!f.hasArray) return f;
    const arrays::PlanValues pv = arrays::PlanValuesOf(wk, z);
    const arrays::PlanGeometry plan = arrays::ZonePlan(wk, z, pv, 0);
    int symbol = 0;
    for (std::size_t k = 0; k < plan.items.size(); ++k) {
        if (!plan.isSymbol(k)) continue;
        // The seat number counts every symbol, including ones skipped below, so seats stay aligned
        // with plan.seats. For items [line, symbol, symbol], the second symbol takes seat 1 even
        // if the first one was deleted.
        const int seat = symbol++;
        const arrays::PlanItem& it = plan.items[k];
        // Symbols with non-finite positions are dropped.
        if (!std::isfinite(it.x1) || !std::isfinite(it.y1)) continue;
        // The reach used is half of DeletionReachFt, so a symbol within 0.5 ft of a deletion mark
        // is dropped.
        if (arrays::IsDeletedSpkr(wk, z, it.x1, it.y1, DeletionReachFt / 2.0f)) continue;
        f.speakers.emplace_back(it.x1, it.y1);
        // When the plan has fewer seats than symbols, the speaker gets a default PlanSeat.
        f.seats.push_back(std::size_t(seat) < plan.seats.size() ? plan.seats[std::size_t(seat)] : arrays::PlanSeat{});
    }
    f.speakerCount = int(f.speakers.size());
    return f;
}

// The key matches a line across two versions: equipment by row and index (row 2, index 5 gives
// "E2.5"), each wire kind and the labor by one fixed key, and services by their number.
QString LineKey(const costing::ListRow& r)
{
    switch (r.kind) {
    case costing::RowKind::Equipment: return QStringLiteral("E%1.%2").arg(int(r.row)).arg(r.index);
    case costing::RowKind::ZoneWire: return QStringLiteral("W1");
    case costing::RowKind::HomeRun: return QStringLiteral("W2");
    case costing::RowKind::InstallLabor: return QStringLiteral("L");
    case costing::RowKind::Service: return QStringLiteral("S%1").arg(int(r.service));
    }
    return QString();
}

PricedLine LineOf(const costing::ListRow& r)
{
    PricedLine l;
    l.key = LineKey(r);
    l.qty = r.qty;
    // Dollars become whole cents, for example 19.99 becomes 1999.
    l.cents = std::llround(r.ext * 100.0);
    switch (r.kind) {
    case costing::RowKind::Equipment:
        l.group = LineGroup::Equipment;
        // Trimmed at both ends so an empty model leaves no leading space.
        l.item = (r.model.trimmed() + QLatin1Char(' ') + r.name.trimmed()).trimmed();
        l.model = r.model.trimmed();
        break;
    case costing::RowKind::ZoneWire:
        l.group = LineGroup::Wire;
        l.item = QStringLiteral("Zone wire");
        break;
    case costing::RowKind::HomeRun:
        l.group = LineGroup::Wire;
        l.item = QStringLiteral("Home run wire");
        break;
    case costing::RowKind::InstallLabor:
        l.group = LineGroup::Labour;
        l.item = QStringLiteral("Installation labor");
        break;
    case costing::RowKind::Service:
        l.group = LineGroup::Service;
        l.item = costing::ServiceName(r.service);
        break;
    }
    return l;
}

QString PointText(QPointF p) { return QString::number(p.x(), 'f', 2) + QLatin1Char(' ') + QString::number(p.y(), 'f', 2); }

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

void SpeakerChanges(const ZoneFacts& a, const ZoneFacts& b, std::vector<Change>& out)
{
    const int z = a.zone;
    if (!a.hasArray || !b.hasArray) {
        // without an array on both sides only the numbers can be compared
        const int na = a.speakerCount, nb = b.speakerCount;
        // With equal counts nothing is reported, even if the positions differ.
        if (na == nb) return;
        Change c;
        c.kind = nb > na ? ChangeKind::SpeakerAdded : ChangeKind::SpeakerRemoved;
        c.zone = z;
        c.item = QStringLiteral("speakers");
        c.from = QString::number(na);
        c.to = QString::number(nb);
        c.amount = nb - na;
        out.push_back(c);
        return;
    }
    std::vector<bool> usedA(a.speakers.size(), false), usedB(b.speakers.size(), false);
    // the same speaker: within 0.1 ft, the nearest first
    for (std::size_t j = 0; j < b.speakers.size(); ++j) {
        // Greedy pass over the new speakers in order: each one takes the nearest unused old
        // speaker within MovedFt. A matched pair produces no change, so the order of the new list
        // can decide which pairs are formed.
        double best = std::numeric_limits<double>::infinity();
        std::size_t at = a.speakers.size();
        for (std::size_t i = 0; i < a.speakers.size(); ++i) {
            if (usedA[i]) continue;
            const double d = Distance(a.speakers[i], b.speakers[j]);
            if (d <= MovedFt && d < best) {
                best = d;
                at = i;
            }
        }
        if (at < a.speakers.size()) {
            usedA[at] = true;
            usedB[j] = true;
        }
    }
    // moved: the same seat of the array
    std::vector<Change> moved;
    // Second pass: a new speaker still unmatched is paired with the first unused old speaker on
    // the same seat, and the pair is reported as moved by their distance.
    for (std::size_t j = 0; j < b.speakers.size(); ++j) {
        if (usedB[j]) continue;
        for (std::size_t i = 0; i < a.speakers.size(); ++i) {
            if (usedA[i] || !(a.seats[i] == b.seats[j])) continue;
            usedA[i] = true;
            usedB[j] = true;
            Change c;
            c.kind = ChangeKind::SpeakerMoved;
            c.zone = z;
            c.item = QStringLiteral("speaker");
            c.from = PointText(a.speakers[i]);
            c.to = PointText(b.speakers[j]);
            c.fromAt = a.speakers[i];
            c.toAt = b.speakers[j];
            c.amount = Distance(a.speakers[i], b.speakers[j]);
            out.push_back(c);
            break;
        }
    }
    // Old speakers still unused were removed (amount -1), and new ones still unused were added
    // (amount +1).
    for (std::size_t i = 0; i < a.speakers.size(); ++i) {
        if (usedA[i]) continue;
        Change c;
        c.kind = ChangeKind::SpeakerRemoved;
        c.zone = z;
        c.item = QStringLiteral("speaker");
        c.from = PointText(a.speakers[i]);
        c.fromAt = a.speakers[i];
        c.amount = -1;
        out.push_back(c);
    }
    for (std::size_t j = 0; j < b.speakers.size(); ++j) {
        if (usedB[j]) continue;
        Change c;
        c.kind = ChangeKind::SpeakerAdded;
        c.zone = z;
        c.item = QStringLiteral("speaker");
        c.to = PointText(b.speakers[j]);
        c.toAt = b.speakers[j];
        c.amount = 1;
        out.push_back(c);
    }
}

// Every speaker of a zone of one version only.
void WholeZone(const ZoneFacts& f, bool added, std::vector<Change>& out)
{
    // One zone row with "N speakers" on its side, then each speaker listed by comparing against an
    // empty zone. For a zone removed with 4 speakers and no array, this gives the zone row plus
    // one speaker row from 4 to 0 with amount -4.
    Change zc;
    zc.kind = added ? ChangeKind::ZoneAdded : ChangeKind::ZoneRemoved;
    zc.zone = f.zone;
    zc.item = f.name;
    (added ? zc.to : zc.from) = QString::number(f.speakerCount) + QStringLiteral(" speakers");
    zc.amount = added ? 1 : -1;
    out.push_back(zc);
    ZoneFacts none;
    none.zone = f.zone;
    // hasArray is copied so the pair takes the same branch f would take. With an array, the empty
    // side has no speakers, so each of f's speakers is unmatched and listed.
    none.hasArray = f.hasArray;
    if (added)
        SpeakerChanges(none, f, out);
    else
        SpeakerChanges(f, none, out);
}

Change LineChange(ChangeKind kind, const PricedLine* a, const PricedLine* b)
{
    // The item and group come from the new line when there is one, else from the old. For example,
    // from 1000 cents to 1500 cents gives cents 500 and amount 5.0.
    const PricedLine& l = b ? *b : *a;
    Change c;
    c.kind = kind;
    c.group = l.group;
    c.zone = -1;
    c.item = l.item;
    c.fromQty = a ? a->qty : 0;
    c.toQty = b ? b->qty : 0;
    c.fromCents = a ? a->cents : 0;
    c.toCents = b ? b->cents : 0;
    if (a) c.from = QString::number(a->qty);
    if (b) c.to = QString::number(b->qty);
    c.cents = c.toCents - c.fromCents;
    c.amount = double(c.cents) / 100.0;
    return c;
}

QString AmountText(const Change& c)
{
    switch (c.kind) {
    case ChangeKind::LineAdded:
    case ChangeKind::LineRemoved:
    case ChangeKind::LineChanged:
    case ChangeKind::Tax: return costing::CentsText(c.cents);
    case ChangeKind::ZoneAdded:
    case ChangeKind::ZoneRemoved:
    case ChangeKind::SpeakerAdded:
    // Zone and speaker amounts are counts, so they are shown as whole numbers.
    case ChangeKind::SpeakerRemoved: return QString::number(qint64(std::llround(c.amount)));
    case ChangeKind::SpeakerMoved:
    case ChangeKind::Evenness: return QString::number(c.amount, 'f', 2);
    }
    return QString();
}

QString GroupText(LineGroup g)
{
    switch (g) {
    case LineGroup::Equipment: return QStringLiteral("equipment");
    case LineGroup::Wire: return QStringLiteral("wire");
    case LineGroup::Labour: return QStringLiteral("labour");
    case LineGroup::Service: return QStringLiteral("service");
    }
    return QString();
}

} // namespace

ZoneFacts ZoneFactsOf(const store::ProjectRecord& rec, int zone) { return zoneFacts(rec, zone); }

std::vector<Change> ZoneSpeakerChanges(const ZoneFacts& from, const ZoneFacts& to)
{
    std::vector<Change> out;
    SpeakerChanges(from, to, out);
    return out;
}

VersionFacts FactsOf(const store::ProjectRecord& rec, bool evenness)
{
    VersionFacts f;
    // ZoneCount is clamped to 0 to MaxZones. Zone 0 is included only when it has speakers, while
    // zones 1 to N are always included.
    const int zones = std::clamp(int(rec.ZoneCount), 0, store::MaxZones);
    if (rec.ZoneSpkrCount[0] > 0) f.zones[0] = zoneFacts(rec, 0);
    for (int z = 1; z <= zones; ++z) f.zones[z] = zoneFacts(rec, z);
    if (evenness) {
        // Rows that are not ok, or that belong to zones missing from the facts, leave the zone
        // unpredicted.
        for (const acoustics::ZoneLevelRow& r : acoustics::ZoneLevelRows(rec)) {
            const auto it = f.zones.find(r.zone);
            if (it == f.zones.end() || !r.ok) continue;
            it->second.predicted = true;
            it->second.spreadDb = r.stats.spread;
        }
    }
    // rec is const, so pricing runs on a copy.
    store::ProjectRecord wk = rec;
    costing::CostTable t;
    const costing::PricingResult p = costing::ComputeCostsAndPrices(t, wk, store::Cat(), rec.PriceLevel);
    // The tax is read even when pricing fails, but Difference uses it only when both sides are
    // priced.
    f.tax = costing::ProjectTax(rec);
    if (!p.ok) {
        // An unpriced version keeps no lines, so in Difference every line of the other version
        // appears as added or removed.
        f.pricingProblem = p.message ? p.message->text : QStringLiteral("the design cannot be priced");
        return f;
    }
    f.priced = true;
    for (const costing::ListRow& r : costing::WalkRows(t, wk, store::Cat(), costing::Side::Customer))
        f.lines.push_back(LineOf(r));
    f.totalCents = costing::BaseCents(t);
    return f;
}

std::vector<Change> Difference(const VersionFacts& from, const VersionFacts& to)
{
    std::vector<Change> out;
    std::map<int, int> zones;  // zone -> 1 old, 2 new, 3 both
    for (const auto& [z, f] : from.zones) zones[z] |= 1;
    for (const auto& [z, f] : to.zones) zones[z] |= 2;
    // The map is ordered by zone number, so zone changes come out in ascending zone order.
    for (const auto& [z, sides] : zones) {
        if (sides == 1) {
            WholeZone(from.zones.at(z), false, out);
            continue;
        }
        if (sides == 2) {
            WholeZone(to.zones.at(z), true, out);
            continue;
        }
        const ZoneFacts& a = from.zones.at(z);
        const ZoneFacts& b = to.zones.at(z);
        SpeakerChanges(a, b, out);
    }
    // the priced lines in list order: the old version's, then those only the new has
    std::map<QString, const PricedLine*> oldLines, newLines;
    // Keyed by LineKey; if two lines share a key, the later one is kept.
    for (const PricedLine& l : from.lines) oldLines[l.key] = &l;
    for (const PricedLine& l : to.lines) newLines[l.key] = &l;
    for (const PricedLine& l : from.lines) {
        const auto it = newLines.find(l.key);
        if (it == newLines.end()) {
            out.push_back(LineChange(ChangeKind::LineRemoved, &l, nullptr));
        } else if (it->second->model != l.model) {
            // another product in the same place (a cabinet for a cabinet):
            // what left and what came, each at its own amount
            out.push_back(LineChange(ChangeKind::LineRemoved, &l, nullptr));
            out.push_back(LineChange(ChangeKind::LineAdded, nullptr, it->second));
        } else if (it->second->qty != l.qty || it->second->cents != l.cents) {
            out.push_back(LineChange(ChangeKind::LineChanged, &l, it->second));
        }
    }
    // Lines only the new version has follow all of the old version's lines, in the new version's
    // order.
    for (const PricedLine& l : to.lines)
        if (!oldLines.count(l.key)) out.push_back(LineChange(ChangeKind::LineAdded, nullptr, &l));
    // the tax, after the lines it is levied on
    if (from.priced && to.priced) {
        // Tax is compared only when both sides are priced. A change of rule text alone is reported
        // even when the amounts are equal.
        const int64_t a = TaxCentsOf(from), b = TaxCentsOf(to);
        const QString ruleA = TaxRuleText(from), ruleB = TaxRuleText(to);
        if (a != b || ruleA != ruleB) {
            Change c;
            c.kind = ChangeKind::Tax;
            c.zone = -1;
            c.item = QStringLiteral("tax");
            c.from = ruleA;
            c.to = ruleB;
            c.fromCents = a;
            c.toCents = b;
            c.cents = b - a;
            c.amount = double(c.cents) / 100.0;
            out.push_back(c);
        }
    }
    // the predicted evenness
    for (const auto& [z, sides] : zones) {
        if (sides != 3) continue;
        const ZoneFacts& a = from.zones.at(z);
        const ZoneFacts& b = to.zones.at(z);
        if (!a.predicted || !b.predicted) continue;
        // Spreads are rounded to 0.01 dB before comparing, so 3.004 and 3.001 both read 3.00 and
        // no change is reported.
        const double fa = std::round(a.spreadDb * 100.0) / 100.0, fb = std::round(b.spreadDb * 100.0) / 100.0;
        if (fa == fb) continue;
        Change c;
        c.kind = ChangeKind::Evenness;
        c.zone = z;
        c.item = QStringLiteral("spread dB");
        c.from = QString::number(fa, 'f', 2);
        c.to = QString::number(fb, 'f', 2);
        c.amount = fb - fa;
        out.push_back(c);
    }
    return out;
}

int64_t TaxCentsOf(const VersionFacts& f)
{
    // Tax is 0 without a rule or with a rate of 0 or less. Otherwise it is computed on the total
    // in dollars and rounded back to cents.
    if (!f.tax || f.tax->rate <= 0) return 0;
    return std::llround(costing::TaxAmount(double(f.totalCents) / 100.0, f.tax->rate) * 100.0);
}

QString TaxRuleText(const VersionFacts& f)
{
    // This is the rule text that Difference compares; "none" stands for no positive rate.
    if (!f.tax || f.tax->rate <= 0) return QStringLiteral("none");
    return costing::TaxLineLabel(*f.tax, costing::Money());
}

QString KindText(const Change& c)
{
    switch (c.kind) {
    case ChangeKind::ZoneAdded: return QStringLiteral("zone added");
    case ChangeKind::ZoneRemoved: return QStringLiteral("zone removed");
    case ChangeKind::SpeakerAdded: return QStringLiteral("speaker added");
    case ChangeKind::SpeakerRemoved: return QStringLiteral("speaker removed");
    case ChangeKind::SpeakerMoved: return QStringLiteral("speaker moved");
    case ChangeKind::LineAdded: return GroupText(c.group) + QStringLiteral(" added");
    case ChangeKind::LineRemoved: return GroupText(c.group) + QStringLiteral(" removed");
    case ChangeKind::LineChanged: return GroupText(c.group) + QStringLiteral(" changed");
    case ChangeKind::Evenness: return QStringLiteral("evenness");
    case ChangeKind::Tax: return QStringLiteral("tax changed");
    }
    return QString();
}

QByteArray DifferenceCsv(const std::vector<Change>& changes)
{
    // One row per change. The zone cell is blank for changes that have zone -1 (lines and tax),
    // and text cells go through CsvTextCell.
    QByteArray out("kind,zone,item,from,to,amount\n");
    for (const Change& c : changes) {
        out += platform::CsvTextCell(KindText(c)) + ',';
        out += (c.zone >= 0 ? QByteArray::number(c.zone) : QByteArray()) + ',';
        out += platform::CsvTextCell(c.item) + ',';
        out += platform::CsvTextCell(c.from) + ',';
        out += platform::CsvTextCell(c.to) + ',';
        out += AmountText(c).toLatin1() + '\n';
    }
    return out;
}

platform::Outcome<std::vector<Change>> CompareVersions(const store::ProjectRecord& rec, const QString& fromLabel,
                                                      const QString& toLabel, bool evenness)
{
    const platform::Outcome<store::ProjectRecord> a = store::VersionRecord(rec, fromLabel);
    // A failure to fetch either version returns that version's reason, and the From version is
    // checked first.
    if (!a) return platform::Outcome<std::vector<Change>>::Failed(a.Why());
    const platform::Outcome<store::ProjectRecord> b = store::VersionRecord(rec, toLabel);
    if (!b) return platform::Outcome<std::vector<Change>>::Failed(b.Why());
    return Difference(FactsOf(*a, evenness), FactsOf(*b, evenness));
}

} // namespace documents
