// The print job around one plan page.
#include <exception>

#include "plans/plan_printouts.h"
#include "platform/print_job.h"

namespace plans {

using platform::Printer;

platform::Message PlanPrintFailure(const QString& description)
{
    return platform::Message{description + QStringLiteral(" error occurred."), QStringLiteral("Printer Error"),
                             platform::Buttons::Ok, platform::Icon::Critical};
}

Messages RunPlanPage(Printer& prn, const PlanData& data, int16_t zone, const std::function<void(PlanPage&)>& body)
{
    Messages frameMessages;
    Messages out = platform::RunPrintJob(
        prn,
        [&](Printer& p) {
            PlanPage page(p, data, zone);
            try {
                if (data.wk.RoomLeng[zone] >= 1) body(page);
            } catch (...) {
                frameMessages = page.messages;
                p.SetFillStyle(platform::FillStyle::Transparent);
                throw;
            }
            frameMessages = page.messages;
            page.Finish();
        },
        PlanPrintFailure);
    frameMessages.insert(frameMessages.end(), out.begin(), out.end());
    return frameMessages;
}

} // namespace plans
