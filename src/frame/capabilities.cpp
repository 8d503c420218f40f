#include "frame/capabilities.h"

#include "commissioning/commissioning_section.h"
#include "costing/money.h"
#include "floorplan/plan_record.h"
#include "store/proposal_texts.h"
#include "units/units.h"

namespace frame {

void RegisterCapabilities()
{
    // Project sections (the project file's extension block).
    units::RegisterUnitsSection();       // UNITS
    costing::RegisterTaxSection();       // TAX
    store::RegisterProposalTexts();      // PROPOSAL
    floorplan::RegisterPlanSection();    // PLAN
    commissioning::RegisterSection();    // COMM, TARGET, CALIB and the old targets' reader
    // Plan layers: a capability drawing under or over the zone plans
    // registers its arrays::PlanLayerSource here (none yet).
}

} // namespace frame
