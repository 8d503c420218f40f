// The print job around one plan page.
#include <algorithm>
#include <exception>

#include "plans/plan_printouts.h"
#include "store/room_outline.h"
#include "platform/print_job.h"
#include "store/codes.h"

namespace plans {

using platform::Printer;

platform::Message PlanPrintFailure(const QString& description)
{
    return platform::Message{description + QStringLiteral(" error occurred."), QStringLiteral("Printer Error"),
                             platform::Buttons::Ok, platform::Icon::Critical};
}

namespace {

platform::Message PlanDataError(int16_t zone, const QString& what, const QString& remedy)
{
    return platform::Message{QStringLiteral("The plan of zone %1 cannot be printed: the project names %2. %3")
                                 .arg(zone)
                                 .arg(what, remedy),
                             QStringLiteral("Data Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

} // namespace

std::optional<platform::Message> CheckPlanData(const PlanData& d, int16_t zone)
{
    const store::ProjectRecord& wk = d.wk;
    if (!store::ZoneArr<int16_t>::inRange(zone))
        return platform::Message{QStringLiteral("There is no zone %1 to print.").arg(zone), QStringLiteral("Data Error"),
                                 platform::Buttons::Ok, platform::Icon::Critical};
    if (wk.RoomLeng[zone] < 1) return std::nullopt;  // no room: no page is drawn, nothing is read
    const QString again = QStringLiteral("Choose it again in the zoning window.");
    if (wk.SystemType == store::SysRaveVezudu2) {
        const int16_t row = wk.MaskerRow;
        if (row < 1 || row > std::min<int>(d.cat.MaskerRows, 6))
            return PlanDataError(zone, QStringLiteral("masker row %1, which the product list does not hold").arg(row),
                                 QStringLiteral("Choose the masker again in the System Size window."));
    } else {
        const int16_t model = wk.ZoneSpkrModel[zone];
        if (model < 1 || model > std::min<int>(d.cat.SpkrRows, 10))
            return PlanDataError(zone,
                                 QStringLiteral("speaker model %1, which the product list does not hold").arg(model),
                                 QStringLiteral("Choose the speaker again in the zoning window."));
    }
    const int16_t chan = wk.ZoneChan[zone];
    if (chan < 0 || chan > store::MaxGenChans)
        return PlanDataError(zone, QStringLiteral("generator channel %1, which does not exist").arg(chan), again);
    // paging speakers print their own location; the others name theirs
    const int16_t function = wk.ChanFunction[chan];
    const int16_t location = wk.ZoneSpkrLocation[zone];
    if (function != store::FuncCeilingPage && function != store::FuncHornPage &&
        !d.names.SpkrLocationNames.inRange(location))
        return PlanDataError(zone, QStringLiteral("speaker location %1, which does not exist").arg(location), again);
    const int16_t deleted = wk.DelSpkrCount[zone];
    if (deleted < 0 || deleted > store::MaxDelSpkrs)
        return PlanDataError(zone,
                             QStringLiteral("%1 deleted speakers; a zone keeps at most %2").arg(deleted).arg(store::MaxDelSpkrs),
                             QStringLiteral("Design the zone again in the array designer."));
    return std::nullopt;
}

PlanBody PlanBodyFor(int16_t shape)
{
    switch (shape) {
    case store::ShapeRect: return RectPage;
    case store::ShapeUpperLeftNotch:
    case store::ShapeUpperRightNotch:
    case store::ShapeLowerLeftNotch:
    case store::ShapeLowerRightNotch: return [shape](PlanPage& pg) { NotchPage(pg, shape); };
    case store::ShapeLeftTriangle: return [](PlanPage& pg) { TrianglePage(pg, false); };
    case store::ShapeCore: return CorePage;
    case store::ShapeRightTriangle: return [](PlanPage& pg) { TrianglePage(pg, true); };
    case store::ShapePolygon: return PolygonPage;
    default: return {};
    }
}

void DrawPlanPage(Printer& p, const PlanData& data, int16_t zone, const PlanBody& body, Messages& frameMessages)
{
    // The plan is drawn upright, whatever the printer printed before.
    p.SetOrientation(platform::PrinterOrientation::Portrait);
    PlanPage page(p, data, zone);
    try {
        if (data.wk.RoomLeng[zone] >= 1 && body) body(page);
    } catch (...) {
        frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
        p.SetFillStyle(platform::FillStyle::Transparent);
        throw;
    }
    frameMessages.insert(frameMessages.end(), page.messages.begin(), page.messages.end());
    page.Finish();
}

Messages RunPlanPage(Printer& prn, const PlanData& data, int16_t zone, const std::function<void(PlanPage&)>& body)
{
    // Data the plan cannot be drawn from: said plainly, nothing printed.
    if (auto m = CheckPlanData(data, zone)) return {*m};
    Messages frameMessages;
    Messages out = platform::RunPrintJob(
        prn, [&](Printer& p) { DrawPlanPage(p, data, zone, body, frameMessages); }, PlanPrintFailure);
    frameMessages.insert(frameMessages.end(), out.begin(), out.end());
    return frameMessages;
}

} // namespace plans
