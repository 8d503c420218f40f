#pragma once
// The one way into the project data outside the edit buffer's copy: every
// change of Prj() passes through WriteProjectData (the edit buffer's commit,
// store::CommitEditBuffer, too), so a sold version is held the same way
// whichever window or command writes.
#include <functional>

#include "store/project_versions.h"

namespace store {

struct ProjectRecord;

// `write` changes the project data, then the sold guard (GuardSoldVersion)
// keeps a sold current version as it was sold, starting the next revision
// from the change or, with no label left, undoing it. `alsoEditBuffer`: the
// same write is made on the edit buffer when the change is kept (a setting
// both hold, like the units). The edit buffer always follows the versions,
// so a later commit keeps the revision. A change sets ProjectChanged; what
// the guard did is returned and kept as the session's LastSoldGuard() when
// it did something (SoldGuardMessage tells the user).
SoldGuard WriteProjectData(const std::function<void(ProjectRecord&)>& write, bool alsoEditBuffer = false);

} // namespace store
