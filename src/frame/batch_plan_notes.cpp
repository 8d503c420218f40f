// The floor plan's warnings of a batch printout (batch.h).
#include "frame/batch.h"

#include <QFileInfo>

#include "floorplan/open_plan.h"
#include "floorplan/plan_record.h"
#include "store/store.h"

namespace frame {

std::vector<BatchFailure> PlanPrintNotes()
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(store::Prj());
    if (!plan) return {};
    const QString file = plan->path.isEmpty() ? plan->storedFile : plan->path;
    const QString without = QStringLiteral("the printout is without the floor plan (open the project and use "
                                           "Locate\u2026 in the array designer to find it)");
    const floorplan::PlanLinkState link = floorplan::CheckPlanLink(*plan);
    switch (link.link) {
    case floorplan::PlanLink::Missing: return {{file, QStringLiteral("the floor plan is missing; ") + without}};
    case floorplan::PlanLink::NotAFile: return {{file, QStringLiteral("the floor plan is not a file; ") + without}};
    case floorplan::PlanLink::Changed:
        return {{file, QStringLiteral("the floor plan has changed since its scale was set; ") + without}};
    case floorplan::PlanLink::Found: break;
    }
    QString why;
    const std::shared_ptr<const floorplan::PlanFile> opened = floorplan::OpenedPlan(*plan, &why);
    if (!opened) return {{file, why}};
    std::vector<BatchFailure> out;
    for (const QString& refused : opened->Refusals()) out.push_back({file, refused});
    return out;
}

}  // namespace frame
