#include "units/units.h"
#include "units/units_switch.h"

#include <cmath>
#include <vector>

#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "store/program_settings.h"
#include "store/project_extension.h"
#include "store/project_write.h"
#include "store/store.h"

namespace units {

namespace {

const QByteArray UnitsTag = "UNITS";
const QString DefaultKey = QStringLiteral("units.default");

// The UNITS section's data: only a metric project has one.
struct ProjectUnits {
    System system = System::Imperial;
    bool operator==(const ProjectUnits&) const = default;
};

ProjectUnits readUnits(const std::vector<store::ext::Item>& items)
{
    ProjectUnits u;
    for (const store::ext::Item& it : items) {
        if (it.tag() != UnitsTag) throw store::ext::ItemError(QStringLiteral("unknown item"), it.line());
        const std::optional<System> s = SystemFromName(it.text("system"));
        if (!s) throw store::ext::ItemError(QStringLiteral("\"system\" is not \"metric\" or \"imperial\""), it.line());
        u.system = *s;
    }
    return u;
}

std::vector<store::ext::Item> writeUnits(const ProjectUnits& u)
{
    if (u.system == System::Imperial) return {};
    return {store::ext::Item(UnitsTag).set("system", SystemName(u.system))};
}


bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSign(QChar c) { return c == u'.' || c == u','; }

QString refused(const QString& text, const Notation& n)
{
    return QLatin1Char('"') + text.trimmed()
           + QStringLiteral("\" is not a length in metres. Enter metres with up to centimetres, for example 12")
           + n.decimal + QStringLiteral("5.");
}

} // namespace

Notation NotationOf(const QLocale& locale)
{
    Notation n;
    const QString d = locale.decimalPoint();
    const QString g = locale.groupSeparator();
    n.decimal = d.size() == 1 ? d[0] : QLatin1Char('.');
    // A locale that groups with a blank (or none) still reads the other sign as a decimal.
    n.group = g.size() == 1 && isSign(g[0]) && g[0] != n.decimal ? g[0] : (n.decimal == u'.' ? QLatin1Char(',') : QLatin1Char('.'));
    if (!isSign(n.decimal)) n.decimal = QLatin1Char('.');
    return n;
}

Notation LocaleNotation()
{
    // A printed plan asks for every label; reading the signs makes strings,
    // so the locale's are kept until another locale is set.
    thread_local QLocale seen;
    thread_local Notation kept = NotationOf(seen);
    const QLocale now;
    if (now != seen) {
        seen = now;
        kept = NotationOf(now);
    }
    return kept;
}

QString SystemName(System s) { return s == System::Metric ? QStringLiteral("metric") : QStringLiteral("imperial"); }

std::optional<System> SystemFromName(const QString& name)
{
    if (name == QLatin1String("metric")) return System::Metric;
    if (name == QLatin1String("imperial")) return System::Imperial;
    return std::nullopt;
}

std::optional<double> ReadNumber(const QString& text, const Notation& n)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        i = 1;
    }
    // Runs of digits and the signs between them.
    std::vector<QString> runs(1);
    std::vector<QChar> signs;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) runs.back() += t[i];
        else if (isSign(t[i])) {
            signs.push_back(t[i]);
            runs.emplace_back();
        } else return std::nullopt;
    }
    QString whole, fraction;
    if (signs.empty()) {
        whole = runs[0];
    } else if (signs.size() == 1) {
        const bool grouping = signs[0] == n.group && runs[1].size() == 3 && !runs[0].isEmpty() && runs[0].size() <= 3;
        if (grouping) whole = runs[0] + runs[1];
        else {
            whole = runs[0];
            fraction = runs[1];
        }
    } else {
        // The notation's own grouping, and at most its decimal sign at the end.
        const bool decimalAtEnd = signs.back() == n.decimal;
        const std::size_t groups = decimalAtEnd ? signs.size() - 1 : signs.size();
        if (runs[0].isEmpty() || runs[0].size() > 3) return std::nullopt;
        whole = runs[0];
        for (std::size_t k = 0; k < groups; ++k) {
            if (signs[k] != n.group || runs[k + 1].size() != 3) return std::nullopt;
            whole += runs[k + 1];
        }
        if (decimalAtEnd) fraction = runs.back();
    }
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = (QStringLiteral("0") + whole + QLatin1Char('.') + fraction + QLatin1Char('0')).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

LengthEntry ReadMetres(const QString& text, const Notation& n)
{
    LengthEntry e;
    QString t = text.trimmed();
    if (t.isEmpty()) {
        e.ok = e.empty = true;
        return e;
    }
    double scale = 1;  // metres per unit typed
    if (t.endsWith(QLatin1String("cm"), Qt::CaseInsensitive)) {
        scale = 0.01;
        t.chop(2);
    } else if (t.endsWith(QLatin1Char('m'), Qt::CaseInsensitive)) {
        t.chop(1);
    }
    const std::optional<double> v = ReadNumber(t, n);
    if (!v) {
        e.message = refused(text, n);
        return e;
    }
    e.ok = true;
    e.feet = MetresToFeet(*v * scale);
    return e;
}

LengthEntry ReadLength(const QString& text, System s, const Notation& n)
{
    if (s == System::Metric) return ReadMetres(text, n);
    LengthEntry e;
    e.ok = true;
    e.empty = text.trimmed().isEmpty();
    e.feet = platform::Val(text);
    return e;
}

QString NumberText(double v, int decimals, const Notation& n, bool grouped)
{
    QString c = platform::FixedText(v, decimals, grouped, n.decimal, n.group);
    // "-0,00": a length that rounds to nothing has no sign.
    if (c.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (int i = 1; i < c.size(); ++i) zero = zero && !(c[i] >= u'1' && c[i] <= u'9');
        if (zero) c.remove(0, 1);
    }
    return c;
}

double LengthValue(double feet, System s) { return s == System::Metric ? FeetToMetres(feet) : feet; }

QString LengthBoxText(double feet, System s, const Notation& n)
{
    return s == System::Metric ? NumberText(FeetToMetres(feet), 2, n) : NumberText(feet, 0, n);
}

QString LengthText(double feet, System s, const Notation& n)
{
    return s == System::Metric ? NumberText(FeetToMetres(feet), 2, n, true) + QStringLiteral(" m")
                               : NumberText(feet, 0, n, true) + QStringLiteral(" ft");
}

QString AreaText(double squareFeet, System s, const Notation& n)
{
    return s == System::Metric ? NumberText(SquareFeetToSquareMetres(squareFeet), 1, n, true) + QStringLiteral(" m²")
                               : NumberText(squareFeet, 0, n, true) + QStringLiteral(" sq ft");
}

double PerLengthPrice(double perFoot, System s) { return s == System::Metric ? PricePerMetre(perFoot) : perFoot; }
double PerFootPrice(double perLength, System s) { return s == System::Metric ? PricePerFoot(perLength) : perLength; }

QString LengthUnit(System s) { return s == System::Metric ? QStringLiteral("m") : QStringLiteral("ft"); }
QString LengthUnitWord(System s) { return s == System::Metric ? QStringLiteral("metres") : QStringLiteral("feet"); }
QString AreaUnit(System s) { return s == System::Metric ? QStringLiteral("m²") : QStringLiteral("sq ft"); }
QString PerLengthUnit(System s) { return s == System::Metric ? QStringLiteral("per m") : QStringLiteral("per ft"); }

QString KilogramsText(double pounds, const Notation& n) { return NumberText(PoundsToKilograms(pounds), 1, n); }
QString WeightUnit(System s) { return s == System::Metric ? QStringLiteral("kg") : QStringLiteral("lbs"); }

System ProjectSystem(const store::ProjectRecord& p)
{
    const ProjectUnits* u = p.Extensions.find<ProjectUnits>(UnitsTag);
    return u ? u->system : System::Imperial;
}

void SetProjectSystem(store::ProjectRecord& p, System s)
{
    if (s == System::Imperial) p.Extensions.erase(UnitsTag);
    else p.Extensions.put(UnitsTag, ProjectUnits{s});
}

bool ChangeProjectSystem(System s)
{
    store::Store& st = store::St();
    if (ProjectSystem(st.Prj) == s && ProjectSystem(st.Wk) == s) return false;
    const store::SoldGuard g = store::WriteProjectData([s](store::ProjectRecord& p) { SetProjectSystem(p, s); }, true);
    if (g.refused) return false;
    st.ProjectChanged = true;
    return true;
}

void UseSystemForOutput(System s)
{
    SetProjectSystem(store::Prj(), s);
    SetProjectSystem(store::Wk(), s);
}

QString UnitsMenuCaption() { return QStringLiteral("&Metric Units"); }

void StartInDefaultSystem()
{
    SetProjectSystem(store::Prj(), DefaultSystem());
}

System DefaultSystem()
{
    return SystemFromName(store::Settings().Text(DefaultKey)).value_or(System::Imperial);
}

void SetDefaultSystem(System s)
{
    if (s == System::Imperial) store::Settings().Remove(DefaultKey);
    else store::Settings().Set(DefaultKey, SystemName(s));
}

void RegisterUnitsSection()
{
    store::ext::RegisterSection<ProjectUnits>(UnitsTag, readUnits, writeUnits);
}

} // namespace units
