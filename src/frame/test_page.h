#pragma once
// The printer test page of the Default Data window: one line of text in the
// middle of the page, then the end of the print job.
#include <optional>

#include "platform/message.h"
#include "platform/printer.h"

namespace frame {

// The text of the test page.
QString TestPageText();  // "This is a test print to check printer connection."

// Prints the test page on `prn` at 14 point in the printer's current font
// name: the text centred on the printable area (half its width and half its
// height, each rounded to whole twips, to the left of and above the middle),
// then ends the print job (platform::RunPrintJob). On a failure it ends the
// print job all the same (a failure of that end is not reported again) and
// returns the "Print Error" message.
std::optional<platform::Message> PrintTestPage(platform::Printer& prn);

} // namespace frame
