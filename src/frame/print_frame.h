#pragma once
// The shared pieces of the printouts: the page frame every report page starts
// with, the screen prints (a window captured as a picture and printed fitted
// to the page), and the cross over a deleted speaker on a printed array plan.
//
// Nothing here opens a dialog: a failure comes back as the message the
// caller shows, and the caller goes on as the comments say.
//
//   std::vector<platform::Message> msgs;
//   platform::Printer& prn = platform::Prn();
//   if (auto m = frame::PrintPageFrame(prn)) msgs.push_back(*m);
//   ... the report's own drawing ...
//   prn.EndDoc();
#include <QDate>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/printer.h"

class QWidget;

namespace frame {

// Starts a report page on `prn` (neither starts nor ends the print job): the
// border box (500, 720)-(11000, 15000), the owner's company name 14 point
// bold centred on the printable width at y 900, the date line at (600, 1020)
// - "PRINT DATE: " and `today` as "mmm d yyyy", and when the project has a
// design date "  FILE NAME: ", the project file name, "  FILE DATE: " and
// the design date - and the owner's address footer 8 point centred with its
// bottom at 15000. Leaves "Times New Roman" 8 point, not bold, fill style
// transparent. On a printer failure it returns the "Printer Error" message
// (the caller shows it and goes on drawing).
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn, const QDate& today);
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn);  // today
std::optional<platform::Message> PrintPageFrame();                        // Prn(), today

// The date line of the page frame.
QString PageFrameDateLine(const QDate& today);

// A picture of the whole window of `frm`, frame and title bar included, at
// screen resolution (a null image for a null window).
QImage CopyFormImage(QWidget* frm);

// Prints `pic` on the current page of `prn`: portrait when the picture is at
// least as high as wide, otherwise landscape (the orientation stays so);
// fitted to the printable area keeping its shape, scaled by `fraction` and
// centred. Does not end the print job. On a failure it returns the "Print
// Error" message of this routine.
std::optional<platform::Message> PrintPicture(platform::Printer& prn, const QImage& pic, float fraction);

// A screen print of the window of `frm`: CopyFormImage, PrintPicture at
// `fraction`, then the end of the print job, also after a failure. Returns
// the messages to show in order (PrintPicture's own, and " occurred during
// printing." for a failure of the capture or of the end of the job). The
// caller shows the busy pointer around it.
std::vector<platform::Message> PrintScreen(QWidget* frm, platform::Printer& prn, float fraction);

// The cross over a deleted speaker on a printed plan. Left and Top are the
// plan's top left corner, DrawLeng and DrawWidth the printed length and width
// of the room, (X, Y) the centre of the speaker symbol just drawn (all in
// twips). When a deleted position of `zone` in the edit buffer lies within
// 100 twips of (X, Y) in x and in y, draws one X of line width 8 over the
// symbol; otherwise draws nothing. Errors (a zone outside 0 to 30, a room
// length or width of 0, an overflow) throw to the caller's handler.
void MarkDeletedSpkr(platform::Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng,
                     int32_t drawWidth, int32_t x, int32_t y);

// Half of a printer length as the layouts take it: rounded to a whole
// number (halves to even), then halved dropping the remainder.
int32_t HalfTwips(double v);

} // namespace frame
