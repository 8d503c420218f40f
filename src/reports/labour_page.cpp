#include "reports/labour_page.h"

#include <algorithm>

#include "paper/page_frame.h"

#include "costing/cost_lists.h"
#include "costing/labour_choice.h"
#include "costing/money.h"
#include "paper/page_rows.h"
#include "reports/report_page.h"
#include "reports/table_page.h"

namespace reports {

namespace {

constexpr int LZoneX = 800, LItemX = 1500, LDifficultyX = 4000;
constexpr int LQtyEdge = 6800, LUnitEdge = 8000, LHoursEdge = 9200, LMoneyEdge = 10800;

QString Hours(double h) { return QString::number(h, 'f', 2); }

} // namespace

void DrawLabourBuildUp(platform::Printer& p, const paper::PageFrameSource& frame, const store::ProductCatalogue& cat,
                       std::vector<platform::Message>& frameMessages)
{
    const store::ProjectRecord& prj = frame.prj;
    const costing::LabourUnits u = costing::ProjectLabourUnits(prj, cat);
    const costing::LabourBuildUp b = costing::ProjectLabour(prj, cat);
    const QString currency = costing::CurrencySymbol();
    auto money = [&](double v) { return costing::MoneyTotal(v, currency); };

    TablePage table(p, frame, frameMessages, QStringLiteral("LABOR BUILD-UP"),
                    {{LZoneX, false, QStringLiteral("ZONE")},
                     {LItemX, false, QStringLiteral("ITEM")},
                     {LDifficultyX, false, QStringLiteral("DIFFICULTY")},
                     {LQtyEdge, true, QStringLiteral("QUANTITY")},
                     {LUnitEdge, true, QStringLiteral("HOURS A UNIT")},
                     {LHoursEdge, true, QStringLiteral("HOURS")}});
    paper::PageRows& rows = table.Rows();
    for (const costing::LabourLine& l : b.lines)
        table.Row({l.zone == 0 ? QStringLiteral("rack") : QString::number(l.zone), costing::LabourKindName(l.kind),
                   costing::DifficultyName(l.difficulty),
                   l.kind == costing::LabourKind::Cable100Ft ? QString::number(l.quantity, 'f', 4)
                                                            : QString::number(l.quantity, 'f', 0),
                   Hours(l.unitHours), QString::number(l.hours, 'f', 4)});
    rows.Next();
    auto total = [&](const QString& label, const QString& value, bool bold = false) {
        const int y = rows.Next();
        p.SetFontBold(bold);
        PrintLeft(p, LItemX, y, label);
        // inside the frame on any paper (A4's is narrower than Letter's)
        PrintRight(p, int(std::min<double>(LMoneyEdge, paper::FrameTextRight(p) - 100)), y, value);
        p.SetFontBold(false);
    };
    total(QStringLiteral("Hours"), QString::number(b.hours, 'f', 4));
    total(QStringLiteral("Installation at %1 an hour").arg(money(u.crewRate)), money(b.installation));
    total(QStringLiteral("Project management, %1 %").arg(QString::number(u.managementPct, 'g', 6)), money(b.management));
    total(QStringLiteral("Engineering, %1 %").arg(QString::number(u.engineeringPct, 'g', 6)), money(b.engineering));
    total(QStringLiteral("LABOR TOTAL"), money(b.total), true);
    if (store::LabourIsPlaceholder(cat)) {
        rows.Next();
        PrintLeft(p, LZoneX, rows.Next(),
                  QStringLiteral("The labor units are placeholders for the firm to set from its own records."));
    }
}

} // namespace reports
