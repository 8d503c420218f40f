#pragma once
// One print job: the page is drawn, then the document is ended exactly once,
// also after a failure, so what was drawn still reaches the printer and the
// program never loops on a failed end of document.
//
//   auto msgs = platform::RunPrintJob(platform::Prn(),
//       [&](platform::Printer& p) { DrawMyReport(p); },
//       [](const QString& d) { return platform::Message{d + " error occurred.", "Printer Error"}; });
//   for (const auto& m : msgs) platform::Show(m);   // in the window
//
// `draw` may throw (a printer failure, a bad index, an overflow): the job is
// ended and `failure` turns the error's description into the message. A
// failure to end the document is reported through `failure` too, unless the
// drawing already failed: one failure, one message. A printer that cannot
// start a job (Printer::CannotStart) gives that one message; nothing is
// drawn and the document is not ended.
#include <QString>
#include <functional>
#include <vector>

#include "platform/message.h"
#include "platform/printer.h"

namespace platform {

using PrintFailureText = std::function<Message(const QString& description)>;

std::vector<Message> RunPrintJob(Printer& prn, const std::function<void(Printer&)>& draw,
                                 const PrintFailureText& failure);

} // namespace platform
