#include "reports/labour_page.h"

#include "costing/cost_lists.h"
#include "costing/labour_choice.h"
#include "costing/money.h"
#include "paper/page_rows.h"
#include "reports/report_page.h"

namespace reports {

namespace {

constexpr int LTitleY = 1300;
constexpr int LHeadY = 1800;
constexpr int LRuleY = 2050;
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

    p.SetOrientation(platform::PrinterOrientation::Portrait);
    p.SetFontName(QStringLiteral("Times New Roman"));
    const auto head = [&]() {
        if (auto m = paper::PrintPageFrame(p, frame)) frameMessages.push_back(*m);
        p.SetFontSize(14);
        p.SetFontBold(true);
        PrintCentred(p, TitleCentre, LTitleY, QStringLiteral("LABOR BUILD-UP"));
        p.SetFontSize(8);
        PrintLeft(p, LZoneX, LHeadY, QStringLiteral("ZONE"));
        PrintLeft(p, LItemX, LHeadY, QStringLiteral("ITEM"));
        PrintLeft(p, LDifficultyX, LHeadY, QStringLiteral("DIFFICULTY"));
        PrintRight(p, LQtyEdge, LHeadY, QStringLiteral("QUANTITY"));
        PrintRight(p, LUnitEdge, LHeadY, QStringLiteral("HOURS A UNIT"));
        PrintRight(p, LHoursEdge, LHeadY, QStringLiteral("HOURS"));
        p.Line(LZoneX, LRuleY, paper::FrameTextRight(p), LRuleY);
        p.SetFontBold(false);
    };
    paper::PageRows rows(p, head, LRuleY - 150);
    rows.Begin();
    for (const costing::LabourLine& l : b.lines) {
        const int y = rows.Next();
        PrintLeft(p, LZoneX, y, l.zone == 0 ? QStringLiteral("rack") : QString::number(l.zone));
        PrintLeft(p, LItemX, y, costing::LabourKindName(l.kind));
        PrintLeft(p, LDifficultyX, y, costing::DifficultyName(l.difficulty));
        PrintRight(p, LQtyEdge, y, l.kind == costing::LabourKind::Cable100Ft ? QString::number(l.quantity, 'f', 4)
                                                                            : QString::number(l.quantity, 'f', 0));
        PrintRight(p, LUnitEdge, y, Hours(l.unitHours));
        PrintRight(p, LHoursEdge, y, QString::number(l.hours, 'f', 4));
    }
    rows.Next();
    auto total = [&](const QString& label, const QString& value, bool bold = false) {
        const int y = rows.Next();
        p.SetFontBold(bold);
        PrintLeft(p, LItemX, y, label);
        PrintRight(p, LMoneyEdge, y, value);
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
