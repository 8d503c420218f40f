#pragma once
// Default Data's paper: "paper.size" in the program settings
// (store::Settings()), "a4" or "letter"; absent when the user never chose
// one, and then the default printer's paper applies (printer_list.h).
//
//   platform::SetPaperChoice(paper::SettingsPaper());   // at startup
#include <optional>

#include "platform/paper_size.h"

namespace paper {

// The key in the program settings.
inline constexpr const char* PaperSettingKey = "paper.size";

// Default Data's paper; nullopt when none is set or the value is not one
// the program knows (a damaged file prints as if none were set).
std::optional<platform::PaperSize> SettingsPaper();
// Sets it in the settings held (the caller saves them); nullopt removes it.
void SetSettingsPaper(std::optional<platform::PaperSize> paper);

// The paper of a batch run: the command line's when given, else Default
// Data's, else Letter.
platform::PaperSize BatchPaper(std::optional<platform::PaperSize> commandLine);

} // namespace paper
