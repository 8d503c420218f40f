#pragma once
// The workbook's "Cable Schedule" sheet: one row a run of the design
// (costing/cable_runs.h) with its parts in the project's units as numbers,
// the total of each row and the sums under the table as formulas, so the
// spreadsheet computes them; then the labour build-up from units
// (costing/labour_units.h): a row a line (quantity, hours a unit, hours by
// formula), the hours, the installation at the crew rate, project
// management and engineering at their per cent and the total, each a
// formula. Added after the other sheets when the design has runs from its
// layout (costing::HasLayoutRuns) or prices its labour from units
// (costing::LabourFromUnits); the build-up only in the latter. A project
// with neither gets the workbook as before.
#include <optional>

#include "costing/cable_runs.h"
#include "costing/labour_choice.h"
#include "export/workbook.h"
#include "platform/message.h"
#include "store/store.h"

namespace exporting {

QString CableSheetName();  // "Cable Schedule"

// Whether the project's workbook has the sheet.
bool HasCableSheet(const store::ProjectRecord& prj);

std::optional<platform::Message> WriteCableSheet(Workbook& book, const store::ProjectRecord& prj,
                                                 const store::ProductCatalogue& cat);

} // namespace exporting
