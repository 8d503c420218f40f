/*
 * Turns a project's labour choice and its catalogue into what the Service Costs labour controls
 * show, and takes the method and the two per cents back into the project. LabourMethodViewOf reads
 * the units in force through ProjectLabourUnits and the method through LabourFromUnits.
 * ChooseLabourFromUnits and EnterLabourPercent each read the project's LabourChoice, change one
 * field and write it back with SetLabourChoice, so the other fields keep their values. PercentText
 * formats the per cents both in the view and in the refusal message.
 */
#include "costing/labour_service.h"

#include <cmath>

#include "costing/money.h"

namespace costing {

QString PercentText(double v)
{
    // Two decimals, then trailing zeros and a bare point are chopped: 7.50 gives "7.5" and 5.00
    // gives "5". The point test stops the loop once the point is gone, so "10" is not chopped to
    // "1".
    QString t = QString::number(v, 'f', 2);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.'))) t.chop(1);
    return t;
}

LabourMethodView LabourMethodViewOf(const store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                    const LaborRows& rows)
{
    LabourMethodView v;
    const LabourUnits u = ProjectLabourUnits(wk, cat);
    v.fromUnits = LabourFromUnits(wk);
    v.managementText = PercentText(u.managementPct);
    v.engineeringText = PercentText(u.engineeringPct);
    // The per cent boxes take input only under labour from units, and the rate box is hidden there
    // instead.
    v.percentsEnabled = v.fromUnits;
    v.rateShown = !v.fromUnits;
    // The hours row needs both the rows' own flag and a method other than labour from units.
    v.hoursShown = rows.HoursShown && !v.fromUnits;
    if (v.fromUnits) {
        v.installCaption = QStringLiteral("Labor, Install (units)");
        // %1 is the currency symbol, %2 the crew rate with two decimals, and %3 either the
        // placeholder sentence or nothing.
        v.note = QStringLiteral("Installation from the labor units at %1%2 an hour, with project management and "
                                "engineering.%3")
                     .arg(CurrencySymbol(), MoneyText(float(u.crewRate), QStringLiteral("0.00")),
                          store::LabourIsPlaceholder(cat)
                              ? QStringLiteral(" The units are placeholders for your firm to set.")
                              : QString());
    }
    return v;
}

void ChooseLabourFromUnits(store::ProjectRecord& wk, bool fromUnits)
{
    LabourChoice c = LabourChoiceOf(wk);
    c.fromUnits = fromUnits;
    SetLabourChoice(wk, c);
}

std::optional<platform::Message> EnterLabourPercent(store::ProjectRecord& wk, const store::ProductCatalogue& cat,
                                                    LabourPercent which, const QString& text)
{
    const QString name = which == LabourPercent::Management ? QStringLiteral("Project management")
                                                             : QStringLiteral("Engineering");
    bool ok = false;
    // An empty or non-numeric text leaves ok false and is refused below.
    const double v = text.trimmed().toDouble(&ok);
    LabourChoice c = LabourChoiceOf(wk);
    const LabourUnits now = ProjectLabourUnits(wk, cat);
    // The value in force before this entry, from the same units the view shows; the refusal
    // message quotes it.
    const double was = which == LabourPercent::Management ? now.managementPct : now.engineeringPct;
    if (!ok || !std::isfinite(v) || v < 0 || v > 100)
        return platform::Message{QStringLiteral("%1 is a per cent of the installation from 0 to 100. It stays %2 %.")
                                     .arg(name, PercentText(was)),
                                 QStringLiteral("Project Costs"), platform::Buttons::Ok, platform::Icon::Exclamation};
    // The value is kept to hundredths: 7.456 becomes 7.46.
    const double kept = std::round(v * 100) / 100;
    // A value equal to the one in force, after rounding, writes nothing, so the project is left
    // untouched.
    if (kept == was) return std::nullopt;
    (which == LabourPercent::Management ? c.managementPct : c.engineeringPct) = kept;
    SetLabourChoice(wk, c);
    return std::nullopt;
}

} // namespace costing
