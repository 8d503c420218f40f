#pragma once
// The versions of a job inside its one project file: the base and the
// revisions A, B, ... each the whole design and pricing at one moment, with
// its date and a note, and the mark of the version that was sold.
//
// One version is the current one: it is the design the record holds (the
// fixed lines and the rest of the extension block). Every other version
// keeps the record's text as a project file holds it (the fixed lines, then
// the extension block without the VERSION lines), so taking it up again
// restores exactly what was there.
//
// Stored in section VERSION of the extension block, one line a version in
// their order:
//
//   VERSION label="Base" date="2026-11-02" note="First estimate" sold=1 record="..."
//   VERSION label="A" date="2026-12-15" note="Walls moved" current=1
//
// label: "Base", then "A" to "Z"; date: yyyy-MM-dd; sold, current: 1 or
// absent; record: the text (not on the current one, whose text is the
// project itself). A project without versions has no VERSION lines and is
// written byte for byte as before. A damaged line (an unknown or repeated
// label, a bad date, no current version or two, a current version with a
// record, another one without one) refuses the block with its line number.
//
// A sold version is read-only: a commit that changes the design of a
// current version that is sold (CommitEditBuffer) keeps the sold design as
// it was and starts the next revision from the changed one
// (GuardSoldVersion). A change of the versions themselves (a note, the
// alternates' statuses live elsewhere) is no change of the design.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/message.h"
#include "platform/outcome.h"

namespace store {

struct ProjectRecord;

inline constexpr const char* VersionTag = "VERSION";
constexpr int MaxVersions = 27;  // the base and A to Z
constexpr int MaxVersionNoteChars = 500;

struct ProjectVersion {
    QString label;       // "Base", "A", ...
    QDate date;
    QString note;
    bool sold = false;
    bool current = false;
    QByteArray record;   // the record's text; empty for the current version
    bool operator==(const ProjectVersion&) const = default;
};

struct ProjectVersions {
    std::vector<ProjectVersion> list;
    bool operator==(const ProjectVersions&) const = default;
    // The current version's index (-1: none).
    int current() const;
    // The version labelled `label` (case does not matter), -1 none.
    int find(const QString& label) const;
};

// Registers section VERSION (once, at start-up, before a project is read).
void RegisterVersionSection();

// The versions of a record (empty: none).
ProjectVersions VersionsOf(const ProjectRecord& rec);
// Stores them (no version: the section is removed).
void SetVersions(ProjectRecord& rec, const ProjectVersions& v);

// The label after `label` ("Base" -> "A", "A" -> "B"); "" after "Z".
QString NextVersionLabel(const QString& label);

// The design of a version as a record: the current one is `rec` itself, any
// other read from its text over a copy of `rec`. Both without the VERSION
// section. Fails with the reason when the version is unknown or its text
// cannot be read.
platform::Outcome<ProjectRecord> VersionRecord(const ProjectRecord& rec, const QString& label);

// Starts versions on a record that has none: its design becomes "Base" of
// `date` with `note`, current.
void StartVersions(ProjectRecord& rec, const QDate& date, const QString& note);

// A new revision: the current design is kept as it is under its label, and
// the record goes on as the next revision (a copy of it) of `date`, current.
// Fails when there is no version yet (StartVersions first) or no label left.
platform::Outcome<QString> NewRevision(ProjectRecord& rec, const QDate& date, const QString& note);

// Makes version `label` the current one: the design in the record is kept
// under its label and `label`'s design read into the record.
platform::Outcome<QString> TakeUpVersion(ProjectRecord& rec, const QString& label);

// Marks the current version sold (read-only). Fails without versions.
platform::Outcome<QString> MarkCurrentSold(ProjectRecord& rec);

// Whether the record's current version is sold.
bool CurrentIsSold(const ProjectRecord& rec);
// The current version's label when it is sold, "" otherwise.
QString SoldVersionLabel(const ProjectRecord& rec);

// Whether two records hold the same design (everything but the versions).
bool SameDesign(const ProjectRecord& a, const ProjectRecord& b);

// The commit's guard: `before` is the record as stored, `after` the one
// about to replace it. When before's current version is sold and the
// design changed while after still has the same current version (another
// version taken up is no change of it), after keeps before's versions with the sold design kept
// as it was and a new current revision (today's date) holding the change.
// With every label taken (Z) the change is refused: after := before.
struct SoldGuard {
    QString started;       // the label of the revision it started ("" none)
    bool refused = false;  // the change was undone
    QString sold;          // the version kept as sold, when it did something
    bool operator==(const SoldGuard&) const = default;
};
// The commit's last guard that did something (a part of the session: the
// window that committed tells the user).
SoldGuard& LastSoldGuard();
SoldGuard GuardSoldVersion(const ProjectRecord& before, ProjectRecord& after, const QDate& today);

// What the user is told of what the guard did (no text when it did
// nothing):
//   "Version Base is sold: your change is kept as revision A."
//   "Version Z is sold and no revision letter is left: your change is not kept."
platform::Message SoldGuardMessage(const SoldGuard& g);
// The message of the last guard that did something and has not been told
// yet, and it is told: the window that committed (or the next Done's save
// question) shows it once.
platform::Message TakeSoldGuardMessage();

} // namespace store
