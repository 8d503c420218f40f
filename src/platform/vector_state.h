#pragma once
// The processor's wide vector registers between library code and ours.
//
// Some library code (Qt's painting of an ellipse, for one) returns with the
// upper halves of the 256-bit vector registers still in use. Code compiled
// for the baseline instruction set (128-bit vector instructions, as our
// number crunching is) then runs several times slower on processors that
// keep those halves merged into every instruction, until the halves are
// cleared. A long loop of sums that may follow a drawing (the predicted
// level map after the plan of the zone was drawn) clears them first, as
// the sound field's sums do on entry.
//
// Costs a few cycles; does nothing on processors without 256-bit vectors
// and on other architectures.
namespace platform {

void ClearWideVectorUpperHalves();

} // namespace platform
