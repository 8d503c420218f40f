#include "reports/cable_schedule_page.h"

#include <map>

#include "costing/cable_runs.h"
#include "paper/page_rows.h"
#include "reports/report_page.h"
#include "reports/table_page.h"
#include "units/quantities.h"

namespace reports {

namespace {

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

    const QString u = QStringLiteral(" (") + fmt.unit() + QLatin1Char(')');
    TablePage table(p, frame, frameMessages, QStringLiteral("CABLE SCHEDULE"),
                    {{ZoneX, false, QStringLiteral("ZONE")},
                     {RunX, false, QStringLiteral("RUN")},
                     {FromX, false, QStringLiteral("FROM")},
                     {ToX, false, QStringLiteral("TO")},
                     {HorizEdge, true, QStringLiteral("HORIZONTAL") + u},
                     {DropsEdge, true, QStringLiteral("DROPS")},
                     {SlackEdge, true, QStringLiteral("SLACK")},
                     {WasteEdge, true, QStringLiteral("WASTE")},
                     {TotalEdge, true, QStringLiteral("TOTAL")},
                     {CableX, false, QStringLiteral("CABLE")}});
    paper::PageRows& rows = table.Rows();

    bool estimated = false;
    std::map<QString, double> byCable;
    std::map<int, std::map<QString, double>> byZone;
    for (const costing::CableRun& r : layout.runs) {
        QString run = r.kind == costing::RunKind::Chain     ? QStringLiteral("chain")
                      : r.kind == costing::RunKind::HomeRun ? QStringLiteral("home run")
                                                            : QStringLiteral("link");
        if (r.estimated) {
            run += QStringLiteral(" *");
            estimated = true;
        }
        const QString cable = costing::CableName(r, settings);
        table.Row({QString::number(r.zone), run, r.from, r.to, len(r.horizontalFt), len(r.dropsFt), len(r.slackFt),
                   len(r.wasteFt), len(r.totalFt()), cable});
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
