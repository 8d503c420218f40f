#include "floorplan/plan_scale.h"

#include <QLineF>
#include <QRegularExpression>

#include <cmath>
#include <numeric>

#include "units/units.h"

namespace floorplan {

namespace {

platform::Message refusal(const QString& text)
{
    return platform::Message{text, QStringLiteral("Plan Scale"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

// A number as the scale texts show it: up to `decimals`, no trailing zeros.
QString shortNumber(double v, int decimals)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// Inches of paper in the architect's way: "1/8", "1-1/2", "3".
QString paperInches(int sixteenths)
{
    const int whole = sixteenths / 16;
    int num = sixteenths % 16, den = 16;
    if (num == 0) return QString::number(whole);
    const int g = std::gcd(num, den);
    num /= g;
    den /= g;
    const QString frac = QStringLiteral("%1/%2").arg(num).arg(den);
    return whole > 0 ? QStringLiteral("%1-%2").arg(whole).arg(frac) : frac;
}

// One side of a typed scale: a length in feet and inches. Numbers without
// a unit are in `bareUnit` ('"' inches, '\'' feet). Returns inches.
std::optional<double> lengthInches(QString text, QChar bareUnit)
{
    text = text.trimmed().toLower();
    text.replace(QRegularExpression(QStringLiteral("\\b(feet|foot|ft)\\b\\.?")), QStringLiteral("'"));
    text.replace(QRegularExpression(QStringLiteral("\\b(inches|inch|in)\\b\\.?")), QStringLiteral("\""));
    text.replace(QChar(0x2032), QLatin1Char('\'')).replace(QChar(0x2033), QLatin1Char('"'));
    text.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x201D), QLatin1Char('"'));
    static const QRegularExpression part(
        QStringLiteral("(?:(\\d+)\\s*/\\s*(\\d+)|(\\d+(?:\\.\\d+)?)(?:[\\s-]+(\\d+)\\s*/\\s*(\\d+))?)\\s*(['\"])?"));
    double inches = 0;
    int parts = 0;
    int at = 0;
    auto it = part.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Only blanks and one dash may stand between the parts.
        const QString gap = text.mid(at, m.capturedStart() - at).trimmed();
        if (!(gap.isEmpty() || (gap == QLatin1String("-") && parts > 0))) return std::nullopt;
        double v = 0;
        if (m.capturedLength(1) > 0) {  // a fraction alone: 1/8
            const double den = m.captured(2).toDouble();
            if (!(den > 0)) return std::nullopt;
            v = m.captured(1).toDouble() / den;
        } else {  // a number with a fraction or not: 1-1/2, 20
            v = m.captured(3).toDouble();
            if (m.capturedLength(4) > 0) {
                const double den = m.captured(5).toDouble();
                if (!(den > 0)) return std::nullopt;
                v += m.captured(4).toDouble() / den;
            }
        }
        const QChar unit = m.capturedLength(6) > 0 ? m.captured(6).at(0) : bareUnit;
        inches += unit == QLatin1Char('\'') ? v * 12 : v;
        ++parts;
        at = m.capturedEnd();
    }
    if (parts == 0 || !text.mid(at).trimmed().isEmpty()) return std::nullopt;
    if (!(inches > 0) || !std::isfinite(inches)) return std::nullopt;
    return inches;
}

}  // namespace

CalibrationResult CalibrateByPoints(QPointF a, QPointF b, double screenPixels, double feet, double inches)
{
    CalibrationResult r;
    const double length = feet + inches / 12.0;
    if (!std::isfinite(length) || !(feet >= 0) || !(inches >= 0) || !(length > 0)) {
        r.message = refusal(QStringLiteral("Type the length between the two points, in feet and inches; "
                                           "a length of zero cannot set the scale."));
        return r;
    }
    if (!(screenPixels >= MinCalibrationPixels)) {
        r.message = refusal(QStringLiteral("The two points are less than %1 pixels apart on the screen. Zoom in, "
                                           "or click the ends of a longer dimension, and try again.")
                                .arg(int(MinCalibrationPixels)));
        return r;
    }
    const double units = QLineF(a, b).length();
    if (!(units > 0) || !std::isfinite(units)) {
        r.message = refusal(QStringLiteral("The two points are the same point. Click the two ends of a dimension."));
        return r;
    }
    r.feetPerUnit = length / units;
    return r;
}

std::optional<double> ParseSheetScale(const QString& text, QString* reason)
{
    const QString t = text.trimmed();
    static const QRegularExpression ratio(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*:\\s*(\\d+(?:\\.\\d+)?)$"));
    const QRegularExpressionMatch m = ratio.match(t);
    if (m.hasMatch()) {
        const double paper = m.captured(1).toDouble(), real = m.captured(2).toDouble();
        if (paper > 0 && real > 0) return real / paper / 12.0;
    } else {
        const QStringList sides = t.split(QLatin1Char('='));
        if (sides.size() == 2) {
            const std::optional<double> paper = lengthInches(sides[0], QLatin1Char('"'));
            const std::optional<double> real = lengthInches(sides[1], QLatin1Char('\''));
            if (paper && real) return *real / 12.0 / *paper;
        }
    }
    if (reason)
        *reason = QStringLiteral("\"%1\" is not a scale this program reads. Type it as printed on the sheet, "
                                 "e.g. 1/8 in = 1 ft, 1/4\" = 1'-0\", 1 in = 20 ft or 1:100.")
                      .arg(t);
    return std::nullopt;
}

double FeetPerUnit(double feetPerInch, double unitsPerInch)
{
    return unitsPerInch > 0 ? feetPerInch / unitsPerInch : 0;
}

QString ScaleInWords(double feetPerInch, bool metric)
{
    if (!(feetPerInch > 0) || !std::isfinite(feetPerInch)) return QStringLiteral("no scale");
    if (metric) {
        const double n = feetPerInch * 12;
        const double whole = std::round(n);
        return QStringLiteral("1 : %1").arg(std::abs(n - whole) <= n * 0.0005 ? shortNumber(whole, 0) : shortNumber(n, 1));
    }
    // Architect's scales: paper sixteenths of an inch to one foot.
    static const int architect[] = {48, 24, 16, 12, 8, 6, 4, 3, 2};  // 3 in .. 1/8 in
    for (int s : architect) {
        const double fpi = 16.0 / s;
        if (std::abs(feetPerInch - fpi) <= fpi * 0.005) return QStringLiteral("%1 in = 1 ft").arg(paperInches(s));
    }
    // 3/32 in and 1/16 in, 1/32 in.
    static const std::pair<const char*, double> small[] = {{"3/32", 32.0 / 3}, {"1/16", 16}, {"1/32", 32}};
    for (const auto& [name, fpi] : small)
        if (std::abs(feetPerInch - fpi) <= fpi * 0.005) return QStringLiteral("%1 in = 1 ft").arg(QLatin1String(name));
    static const int engineer[] = {10, 20, 30, 40, 50, 60, 100, 200};
    for (int e : engineer)
        if (std::abs(feetPerInch - e) <= e * 0.005) return QStringLiteral("1 in = %1 ft").arg(e);
    return QStringLiteral("1 in = %1 ft").arg(shortNumber(feetPerInch, 2));
}

QString FeetPerInchText(double feetPerInch) { return QStringLiteral("%1 ft per inch").arg(shortNumber(feetPerInch, 3)); }

QString MetresPerCentimetreText(double feetPerInch)
{
    // metres of building per centimetre of paper: ft/in x 0.3048 m/ft / 2.54 cm/in
    return QStringLiteral("%1 m per cm of paper").arg(shortNumber(units::FeetToMetres(feetPerInch) / 2.54, 3));
}

QString PlanScaleNote(double calibratedFeetPerInch, double sheetFeetPerInch)
{
    if (!(calibratedFeetPerInch > 0) || !(sheetFeetPerInch > 0)) return {};
    const double diff = std::abs(calibratedFeetPerInch - sheetFeetPerInch) / sheetFeetPerInch;
    if (!(diff > ScaleTolerance + 1e-9)) return {};
    return QStringLiteral("The measured scale (%1) differs from the sheet's printed scale (%2) by %3 %: the plan may "
                          "be marked not to scale or printed at another size. The measured scale is used.")
        .arg(ScaleInWords(calibratedFeetPerInch), ScaleInWords(sheetFeetPerInch), shortNumber(diff * 100, 1));
}

DrawingReference DrawingReferenceFor(double feetPerInch)
{
    DrawingReference best;
    if (!(feetPerInch > 0) || !std::isfinite(feetPerInch)) return best;
    // An architect's scale: sixteenths of an inch to one foot.
    const double perFoot = 16.0 / feetPerInch;
    if (std::abs(perFoot - std::round(perFoot)) < 1e-9 && perFoot >= 1 && perFoot <= 16.0 * 999)
        return {float(std::floor(std::round(perFoot) / 16)), float(std::fmod(std::round(perFoot), 16.0) / 16), 1};
    // An engineer's scale: one inch to whole feet.
    if (std::abs(feetPerInch - std::round(feetPerInch)) < 1e-9 && feetPerInch <= 9999)
        return {1, 0, float(std::round(feetPerInch))};
    double bestError = 1e300;
    for (int feet = 1; feet <= 9999; ++feet) {
        const double sixteenths = std::round(16.0 * feet / feetPerInch);
        if (sixteenths < 1) continue;
        if (sixteenths > 16.0 * 999) break;  // at most 999 inches of drawing
        const double error = std::abs(16.0 * feet / sixteenths - feetPerInch) / feetPerInch;
        if (error < bestError - 1e-12) {
            bestError = error;
            best.feet = float(feet);
            best.inches = float(std::floor(sixteenths / 16));
            best.fraction = float(std::fmod(sixteenths, 16.0) / 16.0);
        }
        if (bestError < 1e-9 || (bestError < 1e-4 && feet >= 10)) break;
    }
    return best;
}

double FeetPerInchOf(const DrawingReference& r)
{
    const double inches = double(r.inches) + double(r.fraction);
    return r.feet > 0 && inches > 0 ? double(r.feet) / inches : 0;
}

}  // namespace floorplan
