/*
 * Writes the "Cable Schedule" worksheet of a spreadsheet export: a table of the cable layout's
 * runs with their row and column totals, then, when the project's labour is figured from units, a
 * labour build-up whose cells carry formulas that reproduce the computed figures. WriteCableSheet
 * adds the sheet and calls the two writers in order, threading one row counter through both so
 * each starts below the last row written and a failure message can name the row reached. Cells
 * come from Number, which stores the value rounded to its shown decimals, or Exact, which keeps
 * the full value so formulas over it match the rules' results.
 */
#include "export/cable_sheet.h"

#include <cmath>
#include <algorithm>
#include <exception>
#include <map>

#include "store/catalogue.h"
#include "units/units.h"

namespace exporting {

namespace {

// Rounds by scaling with 10^decimals: 3.14159 at 2 decimals becomes 314.159, rounds to 314 and is
// stored as 3.14 with format "0.00"; 0 decimals gives format "0".
NumberCell Number(double value, int decimals, const QString& formula = {})
{
    const double p = std::pow(10.0, decimals);
    NumberCell c;
    c.value = std::round(value * p) / p;
    c.format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    c.shown = QString::number(c.value, 'f', decimals);
    c.formula = formula;
    return c;
}

// A number kept whole (shown to `decimals`): what a formula of the sheet
// computes from it is what the rules computed.
NumberCell Exact(double value, int decimals, const QString& formula = {})
{
    NumberCell c = Number(value, decimals, formula);
    c.value = value;
    return c;
}

// Gives one letter for a 1-based column, 1 to "A" and 5 to "E", so it spans only columns 1 to 26;
// here it serves columns E to I.
QString Col(int c) { return QString(QChar('A' + c - 1)); }

} // namespace

QString CableSheetName() { return QStringLiteral("Cable Schedule"); }

bool HasCableSheet(const store::ProjectRecord& prj)
{
    // The sheet is written when labour comes from units or the layout has runs, either alone being
    // enough.
    return costing::LabourFromUnits(prj) || costing::HasLayoutRuns(costing::CableRunsOf(prj));
}

namespace {

// The runs of the cable layout, row by row from row 2 (`row` the last
// written), their totals and the note of estimated runs.
void WriteCableRuns(Sheet& s, const store::ProjectRecord& prj, int& row)
{
    // Lengths are held in feet and converted to metres for a metric project; the headings carry
    // the matching unit.
    const bool metric = units::ProjectSystem(prj) == units::System::Metric;
    const QString u = metric ? QStringLiteral("m") : QStringLiteral("ft");
    auto len = [&](double ft) { return metric ? units::FeetToMetres(ft) : ft; };
    const QStringList head = {QStringLiteral("Zone"),       QStringLiteral("Run"),
                              QStringLiteral("From"),       QStringLiteral("To"),
                              QStringLiteral("Horizontal ") + u, QStringLiteral("Drops ") + u,
                              QStringLiteral("Slack ") + u,      QStringLiteral("Waste ") + u,
                              QStringLiteral("Total ") + u,      QStringLiteral("Cable")};
    // One width for each of the ten headings, in column order.
    const double widths[] = {6, 40, 14, 20, 14, 10, 10, 10, 12, 12};
    for (int c = 0; c < head.size(); ++c) {
        s.writeText(1, c + 1, head[c], TextStyle::Bold);
        s.setColumnWidth(c + 1, widths[c]);
    }
    const costing::CableLayout layout = costing::CableRunsOf(prj);
    const costing::CableSettings settings = costing::CableSettingsOf(prj);
    double sum[4] = {0, 0, 0, 0}, total = 0;
    for (const costing::CableRun& r : layout.runs) {
        ++row;
        s.writeNumber(row, 1, Number(r.zone, 0));
        s.writeText(row, 2, costing::RunName(r) + (r.estimated ? QStringLiteral(" *") : QString()));
        s.writeText(row, 3, r.from);
        s.writeText(row, 4, r.to);
        const double parts[4] = {len(r.horizontalFt), len(r.dropsFt), len(r.slackFt), len(r.wasteFt)};
        double rowTotal = 0;
        for (int k = 0; k < 4; ++k) {
            // Each part is rounded to the cent before it is added, so the row total and column
            // sums equal what the sheet's SUM formulas give over the shown cells: parts 10.004 and
            // 5.004 total 15.00, not the 15.01 of the unrounded 15.008.
            const double v = std::round(parts[k] * 100) / 100;
            s.writeNumber(row, 5 + k, Number(v, 2));
            sum[k] += v;
            rowTotal += v;
        }
        s.writeNumber(row, 9, Number(rowTotal, 2, QStringLiteral("=SUM(E%1:H%1)").arg(row)));
        total += rowTotal;
        s.writeText(row, 10, costing::CableName(r, settings));
    }
    // The totals' formulas sum from row 2, the first run, to this row.
    const int last = row;
    ++row;
    s.writeText(row, 2, QStringLiteral("Total"), TextStyle::Bold);
    // k 0 to 3 are the four length columns E to H; k 4 is column I, the sum of the run totals.
    for (int k = 0; k < 5; ++k) {
        const double v = k < 4 ? sum[k] : total;
        s.writeNumber(row, 5 + k, Number(v, 2, QStringLiteral("=SUM(%1%2:%1%3)").arg(Col(5 + k)).arg(2).arg(last)));
    }

    bool estimated = false;
    // The footnote is written only when at least one run is estimated, explaining the " *" after
    // its name.
    for (const costing::CableRun& r : layout.runs) estimated = estimated || r.estimated;
    if (estimated) {
        row += 1;
        s.writeText(row, 1, QStringLiteral("* estimated by the service costs' rule: the zone has no array, or no "
                                           "place on the floor plan on the rack's page"));
    }
}

// The labour build-up below the runs (`row` the last written).
void WriteLabourBuildUp(Sheet& s, const store::ProjectRecord& prj, const store::ProductCatalogue& cat, int& row)
{
    // lu supplies the rate and percentages shown as inputs, b the hours and money they produced.
    const costing::LabourUnits lu = costing::ProjectLabourUnits(prj, cat);
    const costing::LabourBuildUp b = costing::ProjectLabour(prj, cat);
    // Leaves one blank row between the run totals and the labour heading.
    row += 2;
    s.writeText(row, 1,
                store::LabourIsPlaceholder(cat)
                    ? QStringLiteral("Labor from units (placeholder units: the firm's figures are still to be set)")
                    : QStringLiteral("Labor from units (the firm's figures)"),
                TextStyle::Bold);
    ++row;
    const QStringList lhead = {QStringLiteral("Zone"), QStringLiteral("Item"), QStringLiteral("Difficulty"),
                               QString(), QStringLiteral("Quantity"), QStringLiteral("Hours a unit"),
                               QString(), QString(), QStringLiteral("Hours")};
    // Columns D, G and H have empty headings and are left blank.
    for (int c = 0; c < lhead.size(); ++c)
        if (!lhead[c].isEmpty()) s.writeText(row, c + 1, lhead[c], TextStyle::Bold);
    const int firstLine = row + 1;
    for (const costing::LabourLine& l : b.lines) {
        ++row;
        s.writeNumber(row, 1, Number(l.zone, 0));
        s.writeText(row, 2, costing::LabourKindName(l.kind));
        s.writeText(row, 3, costing::DifficultyName(l.difficulty));
        s.writeNumber(row, 5, Exact(l.quantity, 4));
        s.writeNumber(row, 6, Exact(l.unitHours, 4));
        s.writeNumber(row, 9, Exact(l.hours, 4, QStringLiteral("=E%1*F%1").arg(row)));
    }
    const int lastLine = row;
    auto line = [&](const QString& label, double v, int decimals, const QString& formula) {
        ++row;
        s.writeText(row, 2, label, TextStyle::Bold);
        s.writeNumber(row, 9, decimals < 0 ? Exact(v, -decimals, formula) : Number(v, decimals, formula));
        return row;
    };
    // With no labour lines the hours cell gets no formula, only the value.
    const int hoursRow = line(QStringLiteral("Hours"), b.hours, -4,
                              lastLine >= firstLine ? QStringLiteral("=SUM(I%1:I%2)").arg(firstLine).arg(lastLine)
                                                    : QString());
    ++row;
    s.writeText(row, 2, QStringLiteral("Crew rate an hour"));
    s.writeNumber(row, 9, Exact(lu.crewRate, 2));
    const int rateRow = row;
    // Installation rounds hours times crew rate to the cent; management and engineering below are
    // that installation times their percentage over 100, each rounded, and the labour total adds
    // the three.
    const int instRow = line(QStringLiteral("Installation"), b.installation, 2,
                             QStringLiteral("=ROUND(I%1*I%2,2)").arg(hoursRow).arg(rateRow));
    ++row;
    s.writeText(row, 2, QStringLiteral("Project management %"));
    s.writeNumber(row, 9, Exact(lu.managementPct, 2));
    const int pmPct = row;
    const int pmRow = line(QStringLiteral("Project management"), b.management, 2,
                           QStringLiteral("=ROUND(I%1*I%2/100,2)").arg(instRow).arg(pmPct));
    ++row;
    s.writeText(row, 2, QStringLiteral("Engineering %"));
    s.writeNumber(row, 9, Exact(lu.engineeringPct, 2));
    const int engPct = row;
    const int engRow = line(QStringLiteral("Engineering"), b.engineering, 2,
                            QStringLiteral("=ROUND(I%1*I%2/100,2)").arg(instRow).arg(engPct));
    line(QStringLiteral("Labor total"), b.total, 2,
         QStringLiteral("=I%1+I%2+I%3").arg(instRow).arg(pmRow).arg(engRow));
}

} // namespace

std::optional<platform::Message> WriteCableSheet(Workbook& book, const store::ProjectRecord& prj,
                                                 const store::ProductCatalogue& cat)
{
    // Starts at the heading row, so the runs begin at row 2 and a failure names the last row
    // reached.
    int row = 1;
    try {
        Sheet& s = book.addSheet(CableSheetName());
        WriteCableRuns(s, prj, row);
        // Without labour from units the sheet ends after the runs; A1 is selected on either path.
        if (!costing::LabourFromUnits(prj)) {
            s.selectCell(1, 1);
            return std::nullopt;
        }
        WriteLabourBuildUp(s, prj, cat, row);
        s.selectCell(1, 1);
    } catch (const std::exception& e) {
        return platform::Message{QStringLiteral("The sheet \"%1\" stopped at row %2: %3")
                                     .arg(CableSheetName())
                                     .arg(row)
                                     .arg(QString::fromUtf8(e.what())),
                                 QStringLiteral("Spreadsheet"), platform::Buttons::Ok, platform::Icon::Information};
    }
    return std::nullopt;
}

} // namespace exporting
