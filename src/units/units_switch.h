#pragma once
// Switching the open project's system of units. units::ChangeProjectSystem
// (units.h) is a change of the project and held by a sold version's guard
// (store::WriteProjectData): the switch starts a revision, or is refused
// (false) when no revision letter is left; store::LastSoldGuard() says which.
#include "units/units.h"

namespace units {

// A batch command's output in another system: the project and the edit
// buffer show it, nothing else changes (the project file is not written,
// no revision is started).
void UseSystemForOutput(System s);

} // namespace units
