#pragma once
// The workbook's "Predicted Levels" sheet: one row per zone with an array
// (acoustics/level_summary.h), its figures as numbers (one decimal, the
// share as a whole percent), a zone without a prediction with its reason
// in the Note column. Added after the six lists when the project has a
// zone with an array; a project without one gets the six lists as before.
//
// Under the zones, a blank row and the drive the levels hold at
// (acoustics::ReferenceDriveText); when zones have targets, the drive that
// reaches them: a row a channel (its zones, the amplifier's output relative
// to rated in dB, the power a speaker and the tap in W, the busiest
// amplifier channel's load and rating in W, the equaliser's 20 bands in dB)
// and a text row for each zone's trim or a zone that cannot meet its target.
#include <optional>
#include <vector>

#include "acoustics/channel_drive.h"
#include "acoustics/level_summary.h"
#include "export/workbook.h"
#include "platform/message.h"

namespace exporting {

QString PredictedLevelsSheetName();  // "Predicted Levels"

// Adds the sheet to `book` and fills it; a failure gives the information
// box to show (the rows written before stay). The active sheet stays.
std::optional<platform::Message> WritePredictedLevelsSheet(Workbook& book,
                                                           const std::vector<acoustics::ZoneLevelRow>& rows,
                                                           const std::vector<acoustics::ChannelDrive>& drives = {});

} // namespace exporting
