#pragma once
// The page frame across a landscape page. FrameBox (page_frame.h) keeps the
// border of every printout within Letter's portrait width, so a page laid
// out in portrait columns prints the same on a page turned across; a page
// drawn for a landscape sheet (the floor view) asks for the border across
// the whole page while a WideFrame lives.
//
//   const paper::WideFrame wide;
//   paper::PrintPageFrame(prn, frame);   // the border across a landscape page
#include "paper/page_frame.h"

namespace paper {

// On a page wider than high the right edge is measured against Letter in
// landscape: (500, 720)-(14600, 11400) on Letter, (500, 720)-(14600, 11060)
// on A4; a page higher than wide keeps FrameBox's border.
QRectF WideFrameBox(double width, double height);

// While one lives, FrameBox(prn) is WideFrameBox of the printer's page.
class WideFrame {
public:
    WideFrame();
    ~WideFrame();
    WideFrame(const WideFrame&) = delete;
    WideFrame& operator=(const WideFrame&) = delete;
};

} // namespace paper
