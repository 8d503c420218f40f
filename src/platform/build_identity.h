#pragma once
// What tells this build of the program from every other: the build's own
// identifier, which the linker writes into the executable (the GNU build-id
// note, a hash of the linked program). A file the program keeps for itself
// (a cache) carries it and is not trusted by another build, whose rules for
// making it may differ.
#include <QByteArray>

namespace platform {

// The build-id bytes of the executable or library this code is linked
// into; empty when it was linked without one (then nothing may be cached).
QByteArray BuildIdentity();

} // namespace platform
