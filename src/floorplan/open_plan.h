#pragma once
// The project's plan file, opened once and shared by everything that shows
// it: the designer's underlay and the Floor Plan window, the floor view, the
// printed zone plans and the proposal's floor view pages.
//
//   QString why;
//   std::shared_ptr<const PlanFile> f = floorplan::OpenedPlan(record, &why);  // nullptr: why
//
// The open file is a part of the session (store/session.h): File/New and
// the tests' fresh session close it. It is kept while the same file is asked
// for (the same path, with the size and time of change it had when opened)
// and opened again when the file on disk has changed; it is shown only while
// its SHA-256 is the one the record keeps (the file the scale and rooms were
// taken from).
#include <QString>

#include <memory>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"

namespace floorplan {

// The record's plan file, opened (or kept from before) when it is there and
// the same as when its scale was set; nullptr otherwise, with the reason:
// the designer's note for a file missing, not a file or changed
// (CheckPlanLink), else why it cannot be read.
std::shared_ptr<const PlanFile> OpenedPlan(const PlanRecord& plan, QString* reason = nullptr);

// A file being chosen (no record yet): opened and kept as the open plan;
// nullptr with the reason when it cannot be used.
std::shared_ptr<const PlanFile> OpenPlanFile(const QString& path, QString* reason);

}  // namespace floorplan
