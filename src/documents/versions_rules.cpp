/*
 * Turns a project record's versions and alternates into what the Versions window shows and does:
 * the version list with its enabled buttons and status line, the cells of one comparison row, the
 * alternates' rows and contract line, and two edits of the record's alternates. The read-only
 * functions derive everything afresh from store::VersionsOf or costing::AlternatesOf on each call,
 * so nothing is kept between calls. The two edits hand the prior alternates to PushAlternatesUndo
 * before costing::SetAlternates writes the new ones, and leave committing the record to the
 * caller.
 */
#include "documents/versions_rules.h"

#include "documents/alternate_lines.h"
#include "documents/change_order.h"
#include "documents/proposal_alternates.h"
#include "platform/dates.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace documents {

VersionsView VersionsViewOf(const store::ProjectRecord& wk, int selected)
{
    VersionsView v;
    const store::ProjectVersions vs = store::VersionsOf(wk);
    v.current = vs.current();
    v.start = vs.list.empty();
    for (const store::ProjectVersion& x : vs.list) {
        QStringList marks;
        if (x.current) marks << QStringLiteral("current");
        if (x.sold) marks << QStringLiteral("sold");
        v.rows << QStringLiteral("%1\t%2\t%3\t%4").arg(x.label, platform::DateBoxText(x.date), marks.join(", "), x.note);
    }
    // With no versions the view stops here, before the list is indexed at the current row.
    if (v.start) {
        v.status = QStringLiteral("The project has no versions: Start Versions keeps the design as the Base.");
        return v;
    }
    // Relies on vs.current() naming a row of the now non-empty list.
    const store::ProjectVersion& cur = vs.list[std::size_t(v.current)];
    // New Revision is enabled only while fewer than store::MaxVersions versions exist.
    v.revise = int(vs.list.size()) < store::MaxVersions;
    v.markSold = !cur.sold;
    const bool chosen = selected >= 0 && selected < int(vs.list.size());
    v.takeUp = chosen && selected != v.current;
    // Print Change Order needs a sold version among the rows before the chosen one: with row 0
    // sold, choosing row 2 enables it, while choosing row 0 never can.
    if (chosen)
        for (int i = selected - 1; i >= 0; --i)
            if (vs.list[std::size_t(i)].sold) {
                v.changeOrder = true;
                break;
            }
    v.status = cur.sold ? QStringLiteral("Version %1 is sold: a change starts the next revision.").arg(cur.label)
                        : QStringLiteral("The windows show and change version %1.").arg(cur.label);
    return v;
}

QStringList VersionLabels(const store::ProjectRecord& wk)
{
    QStringList out;
    for (const store::ProjectVersion& x : store::VersionsOf(wk).list) out << x.label;
    return out;
}

QStringList ChangeHeadings()
{
    return {QStringLiteral("Change"), QStringLiteral("Zone"), QStringLiteral("Item"), QStringLiteral("From"),
            QStringLiteral("To"), QStringLiteral("Amount")};
}

QStringList ChangeCells(const Change& c, const units::Formatter& f)
{
    QString amount;
    // from and to start as the change's own texts; only the speaker kinds below replace them with
    // formatted places.
    QString from = c.from, to = c.to;
    const auto place = [&f](QPointF at) { return f.point(units::Length::Feet(at.x()), units::Length::Feet(at.y())); };
    switch (c.kind) {
    case ChangeKind::LineAdded:
    case ChangeKind::LineRemoved:
    case ChangeKind::LineChanged:
    // Money kinds show the change in cents, not the amount field.
    case ChangeKind::Tax: amount = MoneyOfCents(c.cents); break;
    case ChangeKind::SpeakerMoved:
        from = place(c.fromAt);
        to = place(c.toAt);
        amount = f.rounded(units::Length::Feet(c.amount), 2, 2);
        break;
    // A removed speaker has only a place it left and an added one only a place it took, so the
    // other cell keeps the change's own text.
    case ChangeKind::SpeakerRemoved: from = place(c.fromAt); break;
    case ChangeKind::SpeakerAdded: to = place(c.toAt); break;
    case ChangeKind::Evenness: amount = f.level(units::Level::Decibels(c.amount), 2); break;
    // Counts such as a zone or speaker added (+1) or removed (-1) show as whole numbers: "1" or
    // "-1".
    default: amount = QString::number(qint64(c.amount)); break;
    }
    // The zone cell stays empty for changes not of a zone (zone -1).
    return {KindText(c), c.zone >= 0 ? QString::number(c.zone) : QString(), c.item, from, to, amount};
}

QStringList AlternateRows(const costing::Alternates& a)
{
    QStringList out;
    for (const costing::Alternate& x : a.list)
        out << QStringLiteral("%1\t%2\t%3\t%4")
                   .arg(x.name, costing::StatusName(x.status),
                        x.include ? QStringLiteral("included") : QStringLiteral("not included"),
                        MoneyOfCents(costing::AlternateCents(x)));
    return out;
}

QString ContractLine(int64_t baseCents, const costing::Alternates& a)
{
    return QStringLiteral("Base %1, contract total %2")
        .arg(MoneyOfCents(baseCents), MoneyOfCents(AlternatesTableOf(baseCents, a).contractCents));
}

bool SetAlternateState(store::ProjectRecord& wk, int index, costing::AltStatus status, bool include)
{
    costing::Alternates a = costing::AlternatesOf(wk);
    // Only an index outside the list returns false.
    if (index < 0 || index >= int(a.list.size())) return false;
    const costing::Alternates before = a;
    a.list[std::size_t(index)].status = status;
    a.list[std::size_t(index)].include = include;
    // An unchanged state returns true without an undo step or a write to the record.
    if (a == before) return true;
    PushAlternatesUndo(before);
    costing::SetAlternates(wk, a);
    return true;
}

platform::Outcome<QString> AddZoneDeduct(store::ProjectRecord& wk, const costing::CostTable& t, int zone)
{
    using Result = platform::Outcome<QString>;
    // The range checks come first, so ZoneSpkrCount is read only for a zone that passed them.
    if (zone < 1 || zone > store::MaxZones || zone > wk.ZoneCount || wk.ZoneSpkrCount[zone] <= 0)
        return Result::Failed(QStringLiteral("Zone %1 has no speakers to deduct.").arg(zone));
    costing::Alternates a = costing::AlternatesOf(wk);
    int number = 1;
    // The new number is one past the highest in use, so numbers 1 and 4 give 5, and an empty list
    // gives 1.
    for (const costing::Alternate& x : a.list) number = std::max(number, x.number + 1);
    // Refuses when either the next number or the number of alternates would pass
    // costing::MaxAlternates.
    if (number > costing::MaxAlternates || int(a.list.size()) >= costing::MaxAlternates)
        return Result::Failed(QStringLiteral("The project holds %1 alternates, as many as it can.").arg(a.list.size()));
    costing::Alternate x;
    x.number = number;
    x.name = QStringLiteral("Alt %1 \u2013 deduct zone %2").arg(number).arg(zone);
    // The deduct holds a single line, costing::ZoneLine of the zone priced from table t.
    x.lines.push_back(costing::ZoneLine(wk, t, zone, true));
    // The undo step gets the alternates as they were before the push below.
    PushAlternatesUndo(a);
    a.list.push_back(x);
    costing::SetAlternates(wk, a);
    return x.name;
}

platform::Message VersionsMessage(const QString& text)
{
    return platform::Message{text, QStringLiteral("Versions"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

} // namespace documents
