#pragma once
// A picture printed fitted to the page: the screen prints use it.
#include <QImage>
#include <optional>

#include "platform/message.h"
#include "platform/printer.h"

namespace platform {

// Prints `pic` on the current page of `prn`: portrait when the picture is at
// least as high as wide, otherwise landscape (the orientation stays so);
// fitted to the printable area keeping its shape, scaled by `fraction` and
// centred. Does not end the print job. On a failure it returns the "Print
// Error" message of this routine.
std::optional<platform::Message> PrintPicture(platform::Printer& prn, const QImage& pic, float fraction);

} // namespace platform
