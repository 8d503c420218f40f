#pragma once
// The document a batch command prints.
#include <vector>

#include "platform/message.h"
#include "platform/printer.h"

namespace documents {

// The document --print-pdf writes (the project's proposal), drawn onto prn
// as one print job; the messages its printouts returned (none when all went
// well). `withoutAppendix`: the installer's appendix left out whatever the
// project chose.
std::vector<platform::Message> DrawBatchDocument(platform::Printer& prn, bool withoutAppendix = false);

} // namespace documents
