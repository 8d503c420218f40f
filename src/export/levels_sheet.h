#pragma once
// The workbook's "Predicted Levels" sheet: one row per zone with an array
// (acoustics/level_summary.h), its figures as numbers (one decimal, the
// share as a whole percent), a zone without a prediction with its reason
// in the Note column. Added after the six lists when the project has a
// zone with an array; a project without one gets the six lists as before.
#include <optional>
#include <vector>

#include "acoustics/level_summary.h"
#include "export/workbook.h"
#include "platform/message.h"

namespace exporting {

QString PredictedLevelsSheetName();  // "Predicted Levels"

// Adds the sheet to `book` and fills it; a failure gives the information
// box to show (the rows written before stay). The active sheet stays.
std::optional<platform::Message> WritePredictedLevelsSheet(Workbook& book,
                                                           const std::vector<acoustics::ZoneLevelRow>& rows);

} // namespace exporting
