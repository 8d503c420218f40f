#include "frame/capabilities.h"

#include "acoustics/room_bounds.h"
#include "commissioning/commissioning_section.h"
#include "costing/money.h"
#include "floorplan/plan_record.h"
#include "store/project_file.h"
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
    // The check of a design as its file is read: a speaker outside its room.
    store::SetLoadCheck(acoustics::SpeakersOutsideRoomsTexts);
    // Plan layers: a capability drawing under or over the zone plans
    // registers its arrays::PlanLayerSource here (none yet).
}

} // namespace frame
