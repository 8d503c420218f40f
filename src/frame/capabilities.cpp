#include "frame/capabilities.h"

#include "acoustics/room_bounds.h"
#include "arrays/plan_drawing.h"
#include "commissioning/commissioning_section.h"
#include "costing/alternates.h"
#include "costing/cable_drawing.h"
#include "costing/cable_layout.h"
#include "costing/labour_choice.h"
#include "costing/money.h"
#include "documents/revision_clouds.h"
#include "frame/batch_command.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_view.h"
#include "planfile/reader/reader_pool.h"
#include "plans/level_layer.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/proposal_texts.h"
#include "store/room_outline.h"
#include "units/units.h"

namespace frame {

void RegisterCapabilities()
{
    // Project sections (the project file's extension block).
    units::RegisterUnitsSection();       // UNITS
    costing::RegisterTaxSection();       // TAX
    store::RegisterProposalTexts();      // PROPOSAL
    floorplan::RegisterPlanSection();    // PLAN
    store::RegisterRoomOutlineSection(); // OUTLINE
    commissioning::RegisterSection();    // COMM, TARGET, CALIB and the old targets' reader
    costing::RegisterCableSection();     // CABLE
    costing::RegisterLabourSection();    // LABOUR
    store::RegisterVersionSection();     // VERSION
    costing::RegisterAlternatesSection();  // ALT
    // The check of a design as its file is read: a speaker outside its room.
    store::SetLoadCheck(acoustics::SpeakersOutsideRoomsTexts);
    // Plan layers, drawn under and over every zone plan in this order.
    arrays::RegisterPlanLayer(QStringLiteral("floor plan"), floorplan::FloorPlanLayers);
    arrays::RegisterPlanLayer(QStringLiteral("level map"), plans::LevelMapLayers);
    arrays::RegisterPlanLayer(QStringLiteral("cable runs"), costing::CableRunLayers);
    arrays::RegisterPlanLayer(QStringLiteral("revision clouds"), documents::RevisionCloudLayers);
    // The batch commands of the command line, in the order of the help text.
    RegisterBatchCommands();
    // The plans' readers started ahead, and when they are held stopped.
    floorplan::StartReaderPool();
}

} // namespace frame
