/*
 * Reads and writes a project's floor-plan section and checks the plan file it names. readPlan
 * turns the stored items (one PLAN head line, one PLAN.ZONE line per placed zone, at most one
 * PLAN.RACK line) into a PlanRecord, throwing an ItemError for any malformed, duplicate or
 * out-of-range value. writePlan turns a record back into those items, and RegisterPlanSection
 * hands both to the project store under the same tag. The file's name is kept relative to the
 * project file in use and resolved against it again on reading. CheckPlanLink and LocatePlan
 * compare a file on disk with the stored SHA-256 hex to tell a found, missing or changed plan, or
 * to take a new location.
 */
#include "floorplan/plan_record.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "planfile/plan_file.h"
#include "platform/folder_lock.h"
#include "store/project_extension.h"

namespace floorplan {

namespace {

// The head line's tag; the zone and rack lines append ".ZONE" and ".RACK" to it, and the record is
// filed under it among the project's extensions.
const QByteArray Tag = "PLAN";
constexpr double MaxUnits = 1e7;  // plan units a coordinate may reach

// An optional key that is absent reads as 0, which writePlan treats as unset (it writes sheet and
// measured only above 0). The negated comparisons also reject NaN, since NaN >= 0 is false; 999999
// passes, 1e6 throws.
double checkedScale(const store::ext::Item& it, const QByteArray& key, bool required)
{
    if (!required && !it.has(key)) return 0;
    const double v = it.number(key);
    if (!(v >= 0) || !(v < 1e6)) throw store::ext::ItemError("the plan's " + QString::fromLatin1(key) + " is out of range", it.line());
    return v;
}

constexpr int MaxLayers = 4096;
constexpr int MaxLayerName = 255;

// A list of layer names joined by "|": each a name a drawing can have.
QStringList checkedLayers(const store::ext::Item& it, const QByteArray& key)
{
    if (!it.has(key)) return {};
    // Empty parts are dropped, so "a||b|" reads as the two names a and b.
    const QStringList names = it.text(key).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (names.size() > MaxLayers)
        throw store::ext::ItemError(QStringLiteral("the plan names too many layers"), it.line());
    for (const QString& n : names) {
        if (n.size() > MaxLayerName)
            throw store::ext::ItemError(QStringLiteral("a layer's name on the plan is too long"), it.line());
        // Code units below 32 are refused, so a tab or a line break in a name throws.
        for (const QChar c : n)
            if (c.unicode() < 32)
                throw store::ext::ItemError(QStringLiteral("a layer's name on the plan holds a control character"), it.line());
    }
    return names;
}

PlanRecord readPlan(const std::vector<store::ext::Item>& items)
{
    PlanRecord p;
    // Set by the first PLAN line: a second one throws, and items with no head at all (an empty
    // list included) throw after the loop.
    bool head = false;
    for (const store::ext::Item& it : items) {
        if (it.tag() == Tag) {
            if (head) throw store::ext::ItemError(QStringLiteral("a second PLAN line"), it.line());
            head = true;
            p.storedFile = it.text("file");
            // A NUL is refused along with an empty name, so the stored name is always a usable
            // path string.
            if (p.storedFile.isEmpty() || p.storedFile.contains(QChar(0)))
                throw store::ext::ItemError(QStringLiteral("the plan has no file name"), it.line());
            p.sha256Hex = it.text("sha256").toLatin1();
            p.page = it.integer("page", 0, 99999);
            // Only the scale is required; sheet and measured read as 0 when absent.
            p.feetPerUnit = checkedScale(it, "scale", true);
            p.sheetFeetPerInch = checkedScale(it, "sheet", false);
            p.measuredFeetPerUnit = checkedScale(it, "measured", false);
            p.hiddenLayers = checkedLayers(it, "hidden");
            p.roomLayers = checkedLayers(it, "rooms");
            // The project file in use at read time decides the path: a relative stored name is
            // placed under that project's folder, an absolute one is only cleaned.
            const QString project = store::ext::ProjectFileInUse();
            p.path = ResolveFromProject(project, p.storedFile);
        } else if (it.tag() == Tag + ".ZONE") {
            Placement z;
            const int zone = it.integer("zone", 1, store::MaxZones);
            z.page = it.integer("page", 0, 99999);
            const double x = it.number("x"), y = it.number("y");
            // Written negated so a NaN coordinate fails too; ±1e7 itself is out of range.
            if (!(std::abs(x) < MaxUnits) || !(std::abs(y) < MaxUnits))
                throw store::ext::ItemError(QStringLiteral("a zone's place on the plan is out of range"), it.line());
            z.origin = QPointF(x, y);
            // The range check alone would let 45 through; the quarter-turn test leaves only 0, 90,
            // 180 and 270.
            z.turn = it.integer("turn", 0, 270);
            if (z.turn % 90 != 0) throw store::ext::ItemError(QStringLiteral("a zone's turn is not a quarter turn"), it.line());
            // A zone listed twice throws rather than the later line replacing the earlier one.
            if (p.zones.count(zone)) throw store::ext::ItemError(QStringLiteral("a zone placed twice"), it.line());
            p.zones[zone] = z;
        } else if (it.tag() == Tag + ".RACK") {
            if (p.rack) throw store::ext::ItemError(QStringLiteral("a second rack place"), it.line());
            Placement r;
            r.page = it.integer("page", 0, 99999);
            const double x = it.number("x"), y = it.number("y");
            if (!(std::abs(x) < MaxUnits) || !(std::abs(y) < MaxUnits))
                throw store::ext::ItemError(QStringLiteral("the rack's place on the plan is out of range"), it.line());
            r.origin = QPointF(x, y);
            p.rack = r;
        } else {
            throw store::ext::ItemError(QStringLiteral("an unknown plan line"), it.line());
        }
    }
    if (!head) throw store::ext::ItemError(QStringLiteral("zone places without a PLAN line"));
    return p;
}

std::vector<store::ext::Item> writePlan(const PlanRecord& p)
{
    const QString project = store::ext::ProjectFileInUse();
    QString file = p.storedFile;
    // The stored name is written back unchanged only when the plan was never resolved to a path;
    // with no project in use the path itself is kept, with forward slashes.
    if (!p.path.isEmpty()) file = project.isEmpty() ? QDir::fromNativeSeparators(p.path) : RelativeToProject(project, p.path);
    std::vector<store::ext::Item> items;
    store::ext::Item head(Tag);
    // The hash is written even when empty, and an empty hash later skips the change check in
    // CheckPlanLink.
    head.set("file", file).set("sha256", QString::fromLatin1(p.sha256Hex)).set("page", p.page).set("scale", p.feetPerUnit);
    if (p.sheetFeetPerInch > 0) head.set("sheet", p.sheetFeetPerInch);
    if (p.measuredFeetPerUnit > 0) head.set("measured", p.measuredFeetPerUnit);
    if (!p.hiddenLayers.isEmpty()) head.set("hidden", p.hiddenLayers.join(QLatin1Char('|')));
    if (!p.roomLayers.isEmpty()) head.set("rooms", p.roomLayers.join(QLatin1Char('|')));
    items.push_back(head);
    for (const auto& [zone, z] : p.zones) {
        store::ext::Item it(Tag + ".ZONE");
        it.set("zone", zone).set("page", z.page).set("x", z.origin.x()).set("y", z.origin.y()).set("turn", z.turn);
        items.push_back(it);
    }
    if (p.rack) {
        store::ext::Item it(Tag + ".RACK");
        it.set("page", p.rack->page).set("x", p.rack->origin.x()).set("y", p.rack->origin.y());
        items.push_back(it);
    }
    return items;
}

}  // namespace

void RegisterPlanSection() { store::ext::RegisterSection<PlanRecord>(Tag, &readPlan, &writePlan); }

std::optional<PlanRecord> PlanOf(const store::ProjectRecord& wk)
{
    const PlanRecord* p = wk.Extensions.find<PlanRecord>(Tag);
    // The record is copied out, so changing the result does not touch the project until SetPlan
    // puts it back.
    if (!p) return std::nullopt;
    return *p;
}

void SetPlan(store::ProjectRecord& wk, const std::optional<PlanRecord>& plan)
{
    // nullopt removes the section, so the next save writes no PLAN lines.
    if (!plan) wk.Extensions.erase(Tag);
    else wk.Extensions.put(Tag, *plan);
}

QString RelativeToProject(const QString& projectFile, const QString& planPath)
{
    // With no project file there is nothing to be relative to, so the plan's absolute path is
    // kept.
    if (projectFile.isEmpty()) return QDir::fromNativeSeparators(QFileInfo(planPath).absoluteFilePath());
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    // For example, project /a/b/p.proj and plan /a/c/f.pdf give "../c/f.pdf".
    return QDir::fromNativeSeparators(folder.relativeFilePath(QFileInfo(planPath).absoluteFilePath()));
}

QString ResolveFromProject(const QString& projectFile, const QString& relative)
{
    // The reverse of RelativeToProject: "../c/f.pdf" under /a/b/p.proj resolves to /a/c/f.pdf.
    if (QDir::isAbsolutePath(relative) || projectFile.isEmpty()) return QDir::cleanPath(relative);
    return QDir::cleanPath(QFileInfo(projectFile).absoluteDir().filePath(relative));
}

QByteArray HexOf(const QByteArray& raw) { return raw.toHex(); }

bool PlanIsDrawing(const PlanRecord& plan)
{
    // The resolved path is preferred and the stored name used only before resolution; both DXF and
    // model kinds count as drawings.
    const std::optional<PlanKind> k = KindOfName(plan.path.isEmpty() ? plan.storedFile : plan.path);
    return k == PlanKind::Dxf || k == PlanKind::Model;
}

QString PlanChangedSince(const PlanRecord& plan)
{
    return PlanIsDrawing(plan) ? QStringLiteral("since it was chosen") : QStringLiteral("since its scale was set");
}

QString PlanChangedNote(const PlanRecord& plan)
{
    const QString name = QFileInfo(plan.path.isEmpty() ? plan.storedFile : plan.path).fileName();
    return QStringLiteral("The floor plan \"%1\" has changed %2. The project opened without "
                          "it; use Locate… to take it again or to find the original.")
        .arg(name, PlanChangedSince(plan));
}

PlanLinkState CheckPlanLink(const PlanRecord& plan)
{
    PlanLinkState s;
    const QString name = QFileInfo(plan.path.isEmpty() ? plan.storedFile : plan.path).fileName();
    const QString problem = PathProblem(plan.path);
    const QString where = plan.storedFile.isEmpty() ? plan.path : plan.storedFile;
    if (!problem.isEmpty()) {
        // A path that does not exist, and is not a link loop, is Missing; any other problem
        // PathProblem reports counts as NotAFile, and its own text leads the note.
        const bool missing = !QFileInfo::exists(plan.path) && !platform::IsLinkLoop(plan.path);
        s.link = missing ? PlanLink::Missing : PlanLink::NotAFile;
        s.note = missing ? QStringLiteral("The floor plan \"%1\" (%2) is missing. The project opened without it; "
                                          "use Locate… to find it.")
                               .arg(name, where)
                         : problem + QStringLiteral(" The project opened without the plan; use Locate… to find it.");
        return s;
    }
    // A plan with no stored hash is never reported as changed.
    if (!plan.sha256Hex.isEmpty() && HexOf(FileSha256(plan.path)) != plan.sha256Hex) {
        s.link = PlanLink::Changed;
        s.note = PlanChangedNote(plan);
        return s;
    }
    s.link = PlanLink::Found;
    return s;
}

LocateResult LocatePlan(PlanRecord& plan, const QString& chosen, bool acceptDifferent)
{
    LocateResult r;
    const QString problem = PathProblem(chosen);
    if (!problem.isEmpty()) {
        r.error = platform::Message{problem, QStringLiteral("Locate Floor Plan"), platform::Buttons::Ok,
                                    platform::Icon::Exclamation};
        return r;
    }
    const QByteArray hex = HexOf(FileSha256(chosen));
    // A different file is not taken yet: the question is returned with the plan left untouched,
    // and calling again with acceptDifferent true takes it.
    if (hex != plan.sha256Hex && !acceptDifferent) {
        r.question = platform::Message{
            (PlanIsDrawing(plan)
                 ? QStringLiteral("\"%1\" is not the same file as the drawing the rooms were taken from. Use it "
                                  "anyway, keeping every zone's place?")
                 : QStringLiteral("\"%1\" is not the same file as the plan the scale and rooms were taken from. Use "
                                  "it anyway, keeping the scale and every zone's place?"))
                .arg(QFileInfo(chosen).fileName()),
            QStringLiteral("Locate Floor Plan"), platform::Buttons::YesNo, platform::Icon::Question};
        return r;
    }
    plan.path = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    // The chosen file's hash replaces the stored one, so the next CheckPlanLink finds the plan
    // unchanged.
    plan.sha256Hex = hex;
    r.taken = true;
    return r;
}

}  // namespace floorplan
