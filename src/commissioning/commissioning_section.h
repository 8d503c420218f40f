// The commissioning data in the project file's extension block:
//
//   COMM tolerance=2 tolerance_dba=1 eq_step=0.5      the project's tolerance
//   COMM ... uncalibrated=include                      readings not calibrated go into the corrections
//   COMM.TARGET zone=3 bands=40,41,...                 a zone's target, 20 bands
//   COMM.LOC name="Open plan 1" zone=3 x=12 y=30 distance=1 loss=0
//   COMM.READ round=1 bands=38.5,40,...                a round at the location above
//   COMM.READ round=2 bands=... not_valid=6300,8000    ... with bands the meter marked not valid
//   COMM.READ round=3 bands=... calibration="not calibrated"
//                                                      ... taken with an old or no calibration
//   COMM.ROUND round=2 setting="Channel 1 at ..." zones=3,4 drive=-31.2,-33.4
//                                                      the setting round 2 was measured at
//
// x and y only for a located test location; the ROUND lines after the
// locations, in the order the rounds were started (a file of a version
// without them has none, and is written back as it was read). A project
// without commissioning data writes none of these lines.
#pragma once

#include "commissioning/commissioning.h"
#include "store/project_extension.h"
#include "store/store.h"

namespace commissioning {

inline const QByteArray SectionTag = QByteArrayLiteral("COMM");

// Registers the section (and the prediction's calibration offsets,
// acoustics/ceiling_offsets.h); before any project file is read (start-up, a batch
// run, a test). Registering twice does no harm.
void RegisterSection();

std::vector<store::ext::Item> WriteItems(const Commissioning& c);
// Throws store::ext::ItemError for an item it refuses.
Commissioning ReadItems(const std::vector<store::ext::Item>& items);

// A project's commissioning data (empty when it has none), and storing them
// back (an empty one removes the section). Without a record: the open
// project's (store::Prj()).
Commissioning ProjectCommissioning(const store::ProjectRecord& project);
Commissioning ProjectCommissioning();
void StoreCommissioning(store::ProjectRecord& project, const Commissioning& c);
void StoreCommissioning(const Commissioning& c);

} // namespace commissioning
