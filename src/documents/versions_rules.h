#pragma once
// What the Versions window (Project Costing/Versions...) decides: the
// lines of its list of versions, which buttons are enabled, the texts of
// its alternates, and each button's work on the edit buffer, as plain
// functions. The window applies them and commits the buffer (a sold
// version's guard in store::CommitEditBuffer covers it like every window).
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "costing/alternates.h"
#include "documents/version_difference.h"
#include "platform/message.h"
#include "platform/outcome.h"
#include "units/quantities.h"

namespace store {
struct ProjectRecord;
}

namespace documents {

struct VersionsView {
    QStringList rows;       // "Base   2 Nov 2026   sold   First estimate"
    int current = -1;       // the row of the current version
    bool start = false;     // "Start Versions": the project has none
    bool revise = false;    // "New Revision"
    bool markSold = false;  // "Mark as Sold": the current version is not sold yet
    bool takeUp = false;    // "Take Up": a version other than the current one is chosen
    bool changeOrder = false;  // "Print Change Order": a version after a sold one is chosen
    QString status;         // the line under the list
};

// The view with row `selected` chosen (-1 none).
VersionsView VersionsViewOf(const store::ProjectRecord& wk, int selected);

// The labels of the versions, for the comparison's two boxes.
QStringList VersionLabels(const store::ProjectRecord& wk);

// One row of the comparison side by side: kind, zone, item, from, to, amount;
// a speaker's places and the distance it moved in the project's units.
QStringList ChangeCells(const Change& c, const units::Formatter& f);
QStringList ChangeHeadings();

// The alternates' lines: "Alt 1 - paging   accepted   included   $1,325.03"
// and the contract total's line.
QStringList AlternateRows(const costing::Alternates& a);
QString ContractLine(int64_t baseCents, const costing::Alternates& a);

// The status and include switch of alternate `index` (from 0) of the record;
// false when there is no such alternate.
bool SetAlternateState(store::ProjectRecord& wk, int index, costing::AltStatus status, bool include);
// A new alternate deducting zone `zone` (its speakers and their labour at
// the table's prices), proposed and not included: "Alt 3 - deduct zone 9".
// Fails when the zone has no speakers or no alternate number is left.
platform::Outcome<QString> AddZoneDeduct(store::ProjectRecord& wk, const costing::CostTable& t, int zone);

// The messages of the window.
platform::Message VersionsMessage(const QString& text);

} // namespace documents
