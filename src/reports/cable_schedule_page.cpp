#include "reports/cable_schedule_page.h"

#include <map>

#include "costing/cable_runs.h"
#include "paper/page_rows.h"
#include "reports/report_page.h"
#include "units/quantities.h"

namespace reports {

namespace {

constexpr int TitleY = 1300;
constexpr int HeadY = 1800;
constexpr int RuleY = 2050;
// left edges of the texts, right edges of the numbers
constexpr int ZoneX = 800, RunX = 1350, FromX = 2700, ToX = 3900;
constexpr int HorizEdge = 6300, DropsEdge = 7200, SlackEdge = 8100, WasteEdge = 9000, TotalEdge = 10000;
constexpr int CableX = 10150;

} // namespace

bool HasCableLayout(const store::ProjectRecord& prj) { return costing::HasLayoutRuns(costing::CableRunsOf(prj)); }

void DrawCableSchedule(platform::Printer& p, const paper::PageFrameSource& frame,
                       std::vector<platform::Message>& frameMessages)
{
    const store::ProjectRecord& prj = frame.prj;
    const costing::CableLayout layout = costing::CableRunsOf(prj);
    const costing::CableSettings settings = costing::CableSettingsOf(prj);
    const units::Formatter fmt = units::Formatter::Of(prj);
    auto len = [&](double ft) { return fmt.number(units::Length::Feet(ft), units::form::TenthFt); };

    p.SetOrientation(platform::PrinterOrientation::Portrait);
    p.SetFontName(QStringLiteral("Times New Roman"));
    const auto head = [&]() {
        if (auto m = paper::PrintPageFrame(p, frame)) frameMessages.push_back(*m);
        p.SetFontSize(14);
        p.SetFontBold(true);
        PrintCentred(p, TitleCentre, TitleY, QStringLiteral("CABLE SCHEDULE"));
        p.SetFontSize(8);
        PrintLeft(p, ZoneX, HeadY, QStringLiteral("ZONE"));
        PrintLeft(p, RunX, HeadY, QStringLiteral("RUN"));
        PrintLeft(p, FromX, HeadY, QStringLiteral("FROM"));
        PrintLeft(p, ToX, HeadY, QStringLiteral("TO"));
        const QString u = QStringLiteral(" (") + fmt.unit() + QLatin1Char(')');
        PrintRight(p, HorizEdge, HeadY, QStringLiteral("HORIZONTAL") + u);
        PrintRight(p, DropsEdge, HeadY, QStringLiteral("DROPS"));
        PrintRight(p, SlackEdge, HeadY, QStringLiteral("SLACK"));
        PrintRight(p, WasteEdge, HeadY, QStringLiteral("WASTE"));
        PrintRight(p, TotalEdge, HeadY, QStringLiteral("TOTAL"));
        PrintLeft(p, CableX, HeadY, QStringLiteral("CABLE"));
        p.Line(ZoneX, RuleY, paper::FrameTextRight(p), RuleY);
        p.SetFontBold(false);
    };
    paper::PageRows rows(p, head, RuleY - 150);
    rows.Begin();

    bool estimated = false;
    std::map<QString, double> byCable;
    std::map<int, std::map<QString, double>> byZone;
    for (const costing::CableRun& r : layout.runs) {
        const int y = rows.Next();
        QString run = r.kind == costing::RunKind::Chain     ? QStringLiteral("chain")
                      : r.kind == costing::RunKind::HomeRun ? QStringLiteral("home run")
                                                            : QStringLiteral("link");
        if (r.estimated) {
            run += QStringLiteral(" *");
            estimated = true;
        }
        const QString cable = costing::CableName(r, settings);
        PrintLeft(p, ZoneX, y, QString::number(r.zone));
        PrintLeft(p, RunX, y, run);
        PrintLeft(p, FromX, y, r.from);
        PrintLeft(p, ToX, y, r.to);
        PrintRight(p, HorizEdge, y, len(r.horizontalFt));
        PrintRight(p, DropsEdge, y, len(r.dropsFt));
        PrintRight(p, SlackEdge, y, len(r.slackFt));
        PrintRight(p, WasteEdge, y, len(r.wasteFt));
        PrintRight(p, TotalEdge, y, len(r.totalFt()));
        PrintLeft(p, CableX, y, cable);
        byCable[cable] += r.totalFt();
        byZone[r.zone][cable] += r.totalFt();
    }
    if (estimated)
        PrintLeft(p, ZoneX, rows.Next(),
                  QStringLiteral("* estimated by the service costs' rule: the zone has no array, or no place on the "
                                 "floor plan on the rack's page"));
    rows.Next();
    p.SetFontBold(true);
    PrintLeft(p, ZoneX, rows.Next(), QStringLiteral("CABLE BY ZONE"));
    p.SetFontBold(false);
    for (const auto& [zone, cables] : byZone) {
        QStringList parts;
        for (const auto& [cable, ft] : cables) parts << cable + QStringLiteral(" ") + fmt.length(units::Length::Feet(ft), units::form::TenthFt).trimmed();
        PrintLeft(p, ZoneX, rows.Next(), QStringLiteral("Zone %1: ").arg(zone) + parts.join(QStringLiteral(", ")));
    }
    rows.Next();
    p.SetFontBold(true);
    for (const auto& [cable, ft] : byCable) {
        const int y = rows.Next();
        PrintLeft(p, ZoneX, y, QStringLiteral("TOTAL ") + cable);
        PrintRight(p, TotalEdge, y, len(ft));
    }
    p.SetFontBold(false);
}

} // namespace reports
