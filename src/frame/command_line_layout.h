#pragma once
// The layout commands of the command line (command_line.h): --print-sheet
// and --export-dxf with their --page and --tile, read on their own.
#include <QStringList>

#include <optional>

#include "frame/command_line.h"

namespace frame {

// nullopt when the arguments name neither command; else the command line,
// Invalid with its one line when something does not go with it.
std::optional<CommandLine> ParseLayoutCommand(const QStringList& arguments);

}  // namespace frame
