/*
 * Holds the Floor Plan window's rules and wording that need no window of their own. It makes a
 * project's plan record from an opened file, decides what the file still needs, and builds from
 * that the questions, notes and refusals shown to the user. NeedsOf drives most of the texts: a
 * file with no vector part needs a scale; a vector source that is a model, or that names its
 * units, needs nothing; any other vector source needs units. A scale is set either from two
 * clicked points and a typed length, or from a sheet scale for images that record their
 * resolution. Both write feetPerUnit into the record and return a message only when they refuse.
 * The remaining helpers move a placement within bounds, format the room's box texts and prompt for
 * corner clicks.
 */
#include "floorplan/plan_window_rules.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "planfile/plan_file.h"
#include "planfile/vector_plan.h"
#include "floorplan/vector_rooms.h"
#include "floorplan/plan_scale.h"
#include "floorplan/room_capture.h"
#include "store/codes.h"
#include "units/units.h"

namespace floorplan {

namespace {

// Refusals are Ok boxes with a warning icon; the title defaults to the scale dialog's.
platform::Message rulesRefusal(const QString& text, const QString& title = QStringLiteral("Plan Scale"))
{
    return platform::Message{text, title, platform::Buttons::Ok, platform::Icon::Exclamation};
}

// Four decimals, then trailing zeros and a bare point are cut: 2.5 gives "2.5000" and then "2.5",
// and 3 gives "3.0000" and then "3". The check for a point stops whole numbers such as "100" from
// losing their zeros.
QString trimmedNumber(double v)
{
    QString s = QString::number(v, 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s;
}

// A box of whole or decimal feet or inches: empty is 0, anything else must be
// one plain number of at most 7 digits before the point.
std::optional<double> plainNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    // Matches up to 7 digits, optionally followed by a point and up to 4 decimals: "12." and
    // "12.25" pass, while ".5", "-1" and "1e3" fail.
    static const QRegularExpression number(QStringLiteral("^\\d{1,7}(\\.\\d{0,4})?$"));
    if (!number.match(t).hasMatch()) return std::nullopt;
    return t.toDouble();
}

}  // namespace

PlanRecord NewPlanRecord(const PlanFile& file, int page)
{
    PlanRecord r;
    // The path is stored absolute so that IsTheProjectsPlan can compare it with another file's
    // absolute path.
    r.path = QFileInfo(file.Path()).absoluteFilePath();
    r.sha256Hex = HexOf(file.Sha256());
    // A page the file does not have falls back to page 0.
    r.page = file.HasPage(page) ? page : 0;
    // A drawing or model that says its units is to scale at once.
    if (const VectorPlan* v = file.Vector(); v && v->SourceMetres() > 0)
        r.feetPerUnit = VectorFeetPerUnit(file, v->SourceMetres());
    return r;
}

PlanNeeds NeedsOf(const PlanFile& file)
{
    const VectorPlan* v = file.Vector();
    if (!v) return PlanNeeds::Scale;
    if (v->Kind() == VectorPlan::Source::Model || v->SourceMetres() > 0) return PlanNeeds::Nothing;
    return PlanNeeds::Units;
}

std::optional<platform::Message> ReplacePlanQuestion(const PlanRecord& old, const PlanFile& chosen)
{
    // No question is asked when the old record has neither a scale nor placed zones, since
    // replacing it loses nothing.
    if (!(old.feetPerUnit > 0) && old.zones.empty()) return std::nullopt;
    const bool zones = !old.zones.empty();
    QString after;
    switch (NeedsOf(chosen)) {
    case PlanNeeds::Scale: after = QStringLiteral("Its scale and the place of every zone on it have to be set again."); break;
    case PlanNeeds::Units:
        after = zones ? QStringLiteral("Its units have to be named and the place of every zone on it set again.")
                      : QStringLiteral("Its units have to be named.");
        break;
    case PlanNeeds::Nothing:
        after = chosen.Kind() == PlanKind::Model ? QStringLiteral("The model is to scale")
                                                 : QStringLiteral("It is to scale from its units");
        after += zones ? QStringLiteral("; the place of every zone on it has to be set again.") : QStringLiteral(".");
        break;
    }
    // The old plan's name comes from its path, or from its stored file when the path is empty.
    return platform::Message{
        QStringLiteral("The project's plan is \"%1\". Take \"%2\" in its place? %3")
            .arg(QFileInfo(old.path.isEmpty() ? old.storedFile : old.path).fileName(),
                 QFileInfo(chosen.Path()).fileName(), after),
        QStringLiteral("Floor Plan"), platform::Buttons::YesNo, platform::Icon::Question};
}

bool IsTheProjectsPlan(const PlanRecord& plan, const PlanFile& chosen)
{
    // The same plan needs both the same absolute path and the same content hash; an empty stored
    // path never matches.
    return !plan.path.isEmpty() && plan.path == QFileInfo(chosen.Path()).absoluteFilePath() &&
           plan.sha256Hex == HexOf(chosen.Sha256());
}

QString SamePlanNote(const PlanFile& chosen)
{
    return QStringLiteral("\"%1\" is the project's plan already: its scale and the places of the zones on it stay.")
        .arg(QFileInfo(chosen.Path()).fileName());
}

platform::Message RemovePlanQuestion(const PlanRecord& plan)
{
    return platform::Message{
        PlanIsDrawing(plan) ? QStringLiteral("Remove the plan from the project? The place of every zone on it is "
                                             "removed too; the plan file stays where it is.")
                            : QStringLiteral("Remove the plan from the project? Its scale and the place of every zone "
                                             "on it are removed too; the plan file stays where it is."),
        QStringLiteral("Floor Plan"), platform::Buttons::YesNo, platform::Icon::Question};
}

QString ScaleFirstText(const PlanFile& file, const QString& what)
{
    switch (NeedsOf(file)) {
    case PlanNeeds::Scale: break;
    case PlanNeeds::Units:
        return QStringLiteral("Name the drawing's units under Scale in the Floor Plan window before %1.").arg(what);
    case PlanNeeds::Nothing:
        return QStringLiteral("Open the plan in the Floor Plan window before %1: its scale is taken from its units "
                              "there.")
            .arg(what);
    }
    return QStringLiteral("Set the plan's scale before %1.").arg(what);
}

std::optional<platform::Message> LeftOutOfPlanMessage(const PlanFile& file)
{
    const VectorPlan* v = file.Vector();
    if (!v || v->Notes().isEmpty()) return std::nullopt;
    // The first few, a line each: the box stays on the screen.
    constexpr int Shown = 8;
    QStringList lines = v->Notes().mid(0, Shown);
    // For example, 11 notes give 8 lines followed by "(3 more)".
    if (v->Notes().size() > Shown) lines << QStringLiteral("(%1 more)").arg(v->Notes().size() - Shown);
    return platform::Message{QStringLiteral("Not everything of \"%1\" can be shown; these are left out of the plan "
                                            "and cannot be taken as rooms:\n\n%2")
                                 .arg(QFileInfo(file.Path()).fileName(), lines.join(QLatin1Char('\n'))),
                             QStringLiteral("Floor Plan"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

QString ReadingPlanNote(const QString& path)
{
    return QStringLiteral("Reading \"%1\"\u2026 A large drawing or model takes a while; the plan is shown when it "
                          "is read.")
        .arg(QFileInfo(path).fileName());
}

QString SingleArrayPlanNote(const PlanFile& file)
{
    const QString name = QFileInfo(file.Path()).fileName();
    switch (NeedsOf(file)) {
    case PlanNeeds::Scale: break;
    case PlanNeeds::Units:
        return QStringLiteral("The array will be laid on \"%1\": name the drawing's units and take the room with "
                              "Floor Plan\u2026 in the designer.")
            .arg(name);
    case PlanNeeds::Nothing:
        return (file.Kind() == PlanKind::Model
                    ? QStringLiteral("The array will be laid on \"%1\", a model to scale: take the room from its "
                                     "spaces with Floor Plan\u2026 in the designer.")
                    : QStringLiteral("The array will be laid on \"%1\", to scale from its units: take the room with "
                                     "Floor Plan\u2026 in the designer."))
            .arg(name);
    }
    return QStringLiteral("The array will be laid on \"%1\": set its scale and take the room with "
                          "Floor Plan\u2026 in the designer.")
        .arg(name);
}

double FeetPerInchOf(const PlanRecord& plan, const PlanFile& file)
{
    const std::optional<double> upi = file.UnitsPerInch();
    if (!upi || !(plan.feetPerUnit > 0)) return 0;
    // Gives 0 when the file records no units per inch or the scale is unset. For example,
    // feetPerUnit 0.1 at 96 units per inch gives 9.6 feet per inch.
    return plan.feetPerUnit * *upi;
}

ScaleView ScaleViewOf(const PlanRecord& plan, const PlanFile& file, bool metric)
{
    ScaleView v;
    const std::optional<double> upi = file.UnitsPerInch();
    v.sheetScaleAllowed = upi.has_value();
    if (const VectorPlan* drawn = file.Vector()) {
        // A drawing's or model's scale is its units'.
        v.sheetScaleAllowed = false;
        const double m = SourceMetresInUse(plan, file);
        if (!(m > 0)) {
            v.words = QStringLiteral("not set: choose the drawing's units");
            return v;
        }
        QString unit;
        for (const DrawingUnit& u : DrawingUnits())
            if (u.code == DrawingUnitsInUse(plan, file)) unit = u.name;
        v.words = drawn->Kind() == VectorPlan::Source::Model ? QStringLiteral("true size (model in metres)")
                  : unit.isEmpty()                            ? QStringLiteral("true size")
                                                              : QStringLiteral("true size (drawing in %1)").arg(unit);
        return v;
    }
    if (!(plan.feetPerUnit > 0)) {
        v.words = QStringLiteral("not set");
        return v;
    }
    // An image that records no resolution can only show its scale per pixel, which is how the
    // two-point scale measures it.
    if (!upi) {
        v.words = QStringLiteral("by two points");
        v.perInch = metric ? QStringLiteral("%1 m per pixel").arg(trimmedNumber(units::FeetToMetres(plan.feetPerUnit)))
                           : QStringLiteral("%1 ft per pixel").arg(trimmedNumber(plan.feetPerUnit));
        return v;
    }
    const double fpi = plan.feetPerUnit * *upi;
    v.words = ScaleInWords(fpi, metric);
    v.perInch = metric ? MetresPerCentimetreText(fpi) : FeetPerInchText(fpi);
    // The note is given only when both a measured and a sheet scale exist, comparing the two in
    // feet per inch.
    if (plan.measuredFeetPerUnit > 0 && plan.sheetFeetPerInch > 0)
        v.note = PlanScaleNote(plan.measuredFeetPerUnit * *upi, plan.sheetFeetPerInch);
    return v;
}

std::optional<platform::Message> SetScaleByPoints(PlanRecord& plan, QPointF a, QPointF b, double screenPixels,
                                                  const QString& first, const QString& second, bool metric)
{
    double feet = 0, inches = 0;
    // In metric only the first box is read, as metres; the second box is not used.
    if (metric) {
        const units::LengthEntry e = units::ReadMetres(first);
        if (!e.ok || e.empty)
            return rulesRefusal(e.message.isEmpty() ? QStringLiteral("Type the length between the two points in metres.")
                                               : e.message);
        feet = e.feet;
    } else {
        // In imperial both boxes must be plain numbers, and empty counts as 0: "100" and "" give
        // 100 ft 0 in.
        const std::optional<double> f = plainNumber(first), i = plainNumber(second);
        if (!f || !i)
            return rulesRefusal(QStringLiteral("Type the length between the two points as feet and inches, "
                                          "e.g. 100 ft 0 in."));
        if (*i >= 12) return rulesRefusal(QStringLiteral("The inches of the length must be less than 12."));
        feet = *f;
        inches = *i;
    }
    const CalibrationResult r = CalibrateByPoints(a, b, screenPixels, feet, inches);
    // On a refusal the record is left as it was; on success both the measured and the working
    // scale take the new value.
    if (r.message) return r.message;
    plan.measuredFeetPerUnit = *r.feetPerUnit;
    plan.feetPerUnit = *r.feetPerUnit;
    return std::nullopt;
}

std::optional<platform::Message> SetSheetScale(PlanRecord& plan, const PlanFile& file, const QString& text)
{
    const std::optional<double> upi = file.UnitsPerInch();
    // Without a resolution the sheet's inches cannot be turned into pixels, so the sheet scale is
    // refused.
    if (!upi)
        return rulesRefusal(QStringLiteral("This image does not record its resolution, so the sheet's scale cannot be "
                                      "used. Click the two ends of a known dimension instead."));
    QString why;
    const std::optional<double> fpi = ParseSheetScale(text, &why);
    if (!fpi) return rulesRefusal(why);
    // The sheet scale is kept apart so that ScaleViewOf can compare it with a measured one later.
    plan.sheetFeetPerInch = *fpi;
    plan.feetPerUnit = FeetPerUnit(*fpi, *upi);
    return std::nullopt;
}

void TakeDrawingReference(store::ProjectRecord& wk, const PlanRecord& plan, const PlanFile& file)
{
    const double fpi = FeetPerInchOf(plan, file);
    // The project's reference drawing fields are changed only when a positive scale and a positive
    // reference length come out.
    if (!(fpi > 0)) return;
    const DrawingReference r = DrawingReferenceFor(fpi);
    if (!(r.feet > 0)) return;
    wk.RefInches = r.inches;
    wk.RefFraction = r.fraction;
    wk.RefFeet = r.feet;
}

Placement MovedBy(const Placement& p, QPointF delta, const QSizeF& pageUnits)
{
    Placement q = p;
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y())) return q;
    // Page sizes below 1 are taken as 1, and the origin is kept within one page beyond either
    // edge: a page 1000 wide allows x from -1000 to 2000. A non-finite move returns the placement
    // unchanged.
    const double w = std::max(1.0, pageUnits.width()), h = std::max(1.0, pageUnits.height());
    q.origin = QPointF(std::clamp(p.origin.x() + delta.x(), -w, 2 * w), std::clamp(p.origin.y() + delta.y(), -h, 2 * h));
    return q;
}

QStringList RoomBoxTexts(const CapturedRoom& r, bool metric)
{
    QStringList t = FeetBoxTexts(r);
    if (!metric) return t;
    // In metric the six length boxes are rewritten in metric units; boxes that FeetBoxTexts left
    // empty stay empty.
    const double feet[6] = {r.length, r.width, r.exclLength, r.exclWidth, r.corePosLength, r.corePosWidth};
    for (int k = 0; k < 6; ++k)
        if (!t[k].isEmpty()) t[k] = units::LengthBoxText(feet[k], units::System::Metric);
    return t;
}

QString CornerPrompt(int16_t shape, int clicked)
{
    const int need = ClicksNeeded(shape);
    // A shape that needs no clicks gets a prompt to choose a shape instead.
    if (need == 0) return QStringLiteral("Choose the room's shape in the designer first.");
    QString what;
    if (shape == store::ShapeRect) what = QStringLiteral("two opposite corners of the room");
    else if (shape == store::ShapeCore)
        what = clicked < 2 ? QStringLiteral("two opposite corners of the room")
                           : QStringLiteral("two opposite corners of the core");
    else if (shape == store::ShapeLeftTriangle || shape == store::ShapeRightTriangle)
        what = QStringLiteral("the three corners of the triangle");
    else
        what = QStringLiteral("the six corners of the notched room's outline");
    // The corner number is capped at the count, so once every click is in, the prompt still names
    // the last corner rather than one past it.
    return QStringLiteral("Click corner %1 of %2: %3.").arg(std::min(clicked + 1, need)).arg(need).arg(what);
}

}  // namespace floorplan
