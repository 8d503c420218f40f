// The print job around one plan page.
#include <exception>

#include "plans/plan_printouts.h"
#include "platform/print_job.h"
#include "store/codes.h"

namespace plans {

using platform::Printer;

platform::Message PlanPrintFailure(const QString& description)
{
    return platform::Message{description + QStringLiteral(" error occurred."), QStringLiteral("Printer Error"),
                             platform::Buttons::Ok, platform::Icon::Critical};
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
    Messages frameMessages;
    Messages out = platform::RunPrintJob(
        prn, [&](Printer& p) { DrawPlanPage(p, data, zone, body, frameMessages); }, PlanPrintFailure);
    frameMessages.insert(frameMessages.end(), out.begin(), out.end());
    return frameMessages;
}

} // namespace plans
