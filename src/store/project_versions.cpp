#include "store/project_versions.h"

#include "store/project_extension.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"

namespace store {

namespace {

const QByteArray Tag(VersionTag);
const QByteArray LabelKey("label"), DateKey("date"), NoteKey("note"), SoldKey("sold"), CurrentKey("current"),
    RecordKey("record");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString BaseLabel = QStringLiteral("Base");

bool Flag(const ext::Item& it, const QByteArray& key)
{
    return it.has(key) && it.integer(key, 0, 1) == 1;
}

ProjectVersions ReadSection(const std::vector<ext::Item>& items)
{
    ProjectVersions out;
    for (const ext::Item& it : items) {
        if (it.tag() != Tag) throw ext::ItemError(QStringLiteral("an unknown version line"), it.line());
        if (int(out.list.size()) >= MaxVersions)
            throw ext::ItemError(QStringLiteral("more than %1 versions").arg(MaxVersions), it.line());
        ProjectVersion v;
        v.label = it.text(LabelKey);
        const QString expected = out.list.empty() ? BaseLabel : NextVersionLabel(out.list.back().label);
        if (v.label != expected)
            throw ext::ItemError(QStringLiteral("version \"%1\" where \"%2\" comes").arg(v.label, expected), it.line());
        v.date = QDate::fromString(it.text(DateKey), DateFormat);
        if (!v.date.isValid())
            throw ext::ItemError(QStringLiteral("version %1 has no valid date (yyyy-MM-dd)").arg(v.label), it.line());
        if (it.has(NoteKey)) v.note = it.text(NoteKey);
        if (v.note.size() > MaxVersionNoteChars)
            throw ext::ItemError(QStringLiteral("the note of version %1 is longer than %2 characters")
                                     .arg(v.label)
                                     .arg(MaxVersionNoteChars),
                                 it.line());
        v.sold = Flag(it, SoldKey);
        v.current = Flag(it, CurrentKey);
        if (it.has(RecordKey)) {
            const QString text = it.text(RecordKey);
            // one character a byte of the record (the writer escapes those above 127)
            for (const QChar c : text)
                if (c.unicode() > 0xFF)
                    throw ext::ItemError(QStringLiteral("the design of version %1 holds a character no record has")
                                             .arg(v.label),
                                         it.line());
            v.record = text.toLatin1();
        }
        if (v.current && !v.record.isEmpty())
            throw ext::ItemError(QStringLiteral("the current version %1 keeps a design of its own").arg(v.label),
                                 it.line());
        if (!v.current && v.record.isEmpty())
            throw ext::ItemError(QStringLiteral("version %1 keeps no design").arg(v.label), it.line());
        if (v.current && out.current() >= 0)
            throw ext::ItemError(QStringLiteral("a second current version (%1)").arg(v.label), it.line());
        out.list.push_back(std::move(v));
    }
    if (!out.list.empty() && out.current() < 0)
        throw ext::ItemError(QStringLiteral("no version is the current one"), items.front().line());
    return out;
}

std::vector<ext::Item> WriteSection(const ProjectVersions& s)
{
    std::vector<ext::Item> items;
    for (const ProjectVersion& v : s.list) {
        ext::Item it(Tag);
        it.set(LabelKey, v.label).set(DateKey, v.date.toString(DateFormat));
        if (!v.note.isEmpty()) it.set(NoteKey, v.note);
        if (v.sold) it.set(SoldKey, 1);
        if (v.current) it.set(CurrentKey, 1);
        if (!v.current) it.set(RecordKey, QString::fromLatin1(v.record));
        items.push_back(std::move(it));
    }
    return items;
}

// The record's text without its versions.
QByteArray DesignText(const ProjectRecord& rec) { return RecordBytes(rec, Tag); }

} // namespace

int ProjectVersions::current() const
{
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k].current) return int(k);
    return -1;
}

int ProjectVersions::find(const QString& label) const
{
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k].label.compare(label.trimmed(), Qt::CaseInsensitive) == 0) return int(k);
    return -1;
}

SoldGuard& LastSoldGuard() { return Ses().Part<SoldGuard>(); }

void RegisterVersionSection() { ext::RegisterSection<ProjectVersions>(Tag, &ReadSection, &WriteSection); }

ProjectVersions VersionsOf(const ProjectRecord& rec)
{
    const ProjectVersions* v = rec.Extensions.find<ProjectVersions>(Tag);
    return v ? *v : ProjectVersions{};
}

void SetVersions(ProjectRecord& rec, const ProjectVersions& v)
{
    if (v.list.empty())
        rec.Extensions.erase(Tag);
    else
        rec.Extensions.put(Tag, v);
}

QString NextVersionLabel(const QString& label)
{
    if (label == BaseLabel) return QStringLiteral("A");
    if (label.size() == 1 && label[0] >= QLatin1Char('A') && label[0] < QLatin1Char('Z'))
        return QString(QChar(label[0].unicode() + 1));
    return QString();
}

platform::Outcome<ProjectRecord> VersionRecord(const ProjectRecord& rec, const QString& label)
{
    const ProjectVersions vs = VersionsOf(rec);
    const int k = vs.find(label);
    if (k < 0) {
        if (vs.list.empty()) return platform::Outcome<ProjectRecord>::Failed(QStringLiteral("The project has no versions."));
        QStringList labels;
        for (const ProjectVersion& v : vs.list) labels << v.label;
        return platform::Outcome<ProjectRecord>::Failed(
            QStringLiteral("The project has no version \"%1\" (its versions: %2).").arg(label, labels.join(", ")));
    }
    ProjectRecord out = rec;
    out.Extensions.erase(Tag);
    if (vs.list[std::size_t(k)].current) return out;
    const QString why = ReadRecordBytes(vs.list[std::size_t(k)].record, out);
    if (!why.isEmpty())
        return platform::Outcome<ProjectRecord>::Failed(
            QStringLiteral("The design of version %1 cannot be read (%2).").arg(vs.list[std::size_t(k)].label, why));
    out.Extensions.erase(Tag);
    return out;
}

void StartVersions(ProjectRecord& rec, const QDate& date, const QString& note)
{
    ProjectVersions vs;
    ProjectVersion v;
    v.label = BaseLabel;
    v.date = date;
    v.note = note.left(MaxVersionNoteChars);
    v.current = true;
    vs.list.push_back(v);
    SetVersions(rec, vs);
}

platform::Outcome<QString> NewRevision(ProjectRecord& rec, const QDate& date, const QString& note)
{
    ProjectVersions vs = VersionsOf(rec);
    const int cur = vs.current();
    if (cur < 0) return platform::Outcome<QString>::Failed(QStringLiteral("The project has no versions yet."));
    const QString next = NextVersionLabel(vs.list.back().label);
    if (next.isEmpty() || int(vs.list.size()) >= MaxVersions)
        return platform::Outcome<QString>::Failed(
            QStringLiteral("The project holds %1 versions, as many as it can: no revision after Z.").arg(vs.list.size()));
    vs.list[std::size_t(cur)].record = DesignText(rec);
    vs.list[std::size_t(cur)].current = false;
    ProjectVersion v;
    v.label = next;
    v.date = date;
    v.note = note.left(MaxVersionNoteChars);
    v.current = true;
    vs.list.push_back(v);
    SetVersions(rec, vs);
    return next;
}

platform::Outcome<QString> TakeUpVersion(ProjectRecord& rec, const QString& label)
{
    ProjectVersions vs = VersionsOf(rec);
    const int k = vs.find(label);
    const int cur = vs.current();
    if (k < 0 || cur < 0) {
        const platform::Outcome<ProjectRecord> r = VersionRecord(rec, label);
        return platform::Outcome<QString>::Failed(r ? QStringLiteral("The project has no versions.") : r.Why());
    }
    if (k == cur) return vs.list[std::size_t(k)].label;
    platform::Outcome<ProjectRecord> taken = VersionRecord(rec, label);
    if (!taken) return platform::Outcome<QString>::Failed(taken.Why());
    vs.list[std::size_t(cur)].record = DesignText(rec);
    vs.list[std::size_t(cur)].current = false;
    vs.list[std::size_t(k)].record.clear();
    vs.list[std::size_t(k)].current = true;
    rec = std::move(*taken);
    SetVersions(rec, vs);
    return vs.list[std::size_t(k)].label;
}

platform::Outcome<QString> MarkCurrentSold(ProjectRecord& rec)
{
    ProjectVersions vs = VersionsOf(rec);
    const int cur = vs.current();
    if (cur < 0) return platform::Outcome<QString>::Failed(QStringLiteral("The project has no versions."));
    vs.list[std::size_t(cur)].sold = true;
    SetVersions(rec, vs);
    return vs.list[std::size_t(cur)].label;
}

bool CurrentIsSold(const ProjectRecord& rec)
{
    const ProjectVersions* vs = rec.Extensions.find<ProjectVersions>(Tag);
    if (!vs) return false;
    const int cur = vs->current();
    return cur >= 0 && vs->list[std::size_t(cur)].sold;
}

QString SoldVersionLabel(const ProjectRecord& rec)
{
    const ProjectVersions* vs = rec.Extensions.find<ProjectVersions>(Tag);
    if (!vs) return QString();
    const int cur = vs->current();
    return cur >= 0 && vs->list[std::size_t(cur)].sold ? vs->list[std::size_t(cur)].label : QString();
}

bool SameDesign(const ProjectRecord& a, const ProjectRecord& b)
{
    if (!a.Extensions.find<ProjectVersions>(Tag) && !b.Extensions.find<ProjectVersions>(Tag)) return a == b;
    ProjectRecord x = a, y = b;
    x.Extensions.erase(Tag);
    y.Extensions.erase(Tag);
    return x == y;
}

SoldGuard GuardSoldVersion(const ProjectRecord& before, ProjectRecord& after, const QDate& today)
{
    SoldGuard g;
    if (!CurrentIsSold(before) || SameDesign(before, after)) return g;
    ProjectVersions vs = VersionsOf(before);
    const int cur = vs.current();
    // another version taken up is no change of the sold one
    const ProjectVersions now = VersionsOf(after);
    if (now.current() < 0 || now.list[std::size_t(now.current())].label != vs.list[std::size_t(cur)].label) return g;
    const QString next = NextVersionLabel(vs.list.back().label);
    if (next.isEmpty() || int(vs.list.size()) >= MaxVersions) {
        // no label left for a revision: the sold design stays as it is
        after = before;
        g.refused = true;
        g.sold = vs.list[std::size_t(cur)].label;
        return g;
    }
    ProjectVersion& sold = vs.list[std::size_t(cur)];
    g.sold = sold.label;  // before the list grows: `sold` then points nowhere
    sold.record = DesignText(before);
    sold.current = false;
    ProjectVersion v;
    v.label = next;
    v.date = today;
    v.note = QStringLiteral("Changes after version %1 was sold").arg(sold.label);
    v.current = true;
    vs.list.push_back(v);
    SetVersions(after, vs);
    g.started = next;
    return g;
}

platform::Message TakeSoldGuardMessage()
{
    const platform::Message m = SoldGuardMessage(LastSoldGuard());
    LastSoldGuard() = SoldGuard{};
    return m;
}

platform::Message SoldGuardMessage(const SoldGuard& g)
{
    platform::Message m;
    if (g.started.isEmpty() && !g.refused) return m;
    m.title = QStringLiteral("Versions");
    if (g.refused) {
        m.text = QStringLiteral("Version %1 is sold and no revision letter is left: your change is not kept.").arg(g.sold);
        m.icon = platform::Icon::Exclamation;
    } else {
        m.text = QStringLiteral("Version %1 is sold: your change is kept as revision %2.").arg(g.sold, g.started);
        m.icon = platform::Icon::Information;
    }
    return m;
}

} // namespace store
