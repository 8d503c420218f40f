#pragma once
// The project file ("*.RCK"): SaveProjectFile writes the project data into
// it, LoadProjectFile reads it back, item for item, in the fixed layout of
// project_layout.h. Neither routine shows anything: on a failure the result
// carries the message box the window layer shows.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/message.h"
#include "platform/outcome.h"

namespace store {

// What a load tells beside its success (a save tells nothing here).
struct ProjectFileNotes {
    // A load that refused the file's damaged extension block, or whose
    // design the load check faults: the box to show (text "" otherwise).
    platform::Message warning;
    // The load check's faults, one a text (LoadCheck), for a batch command's
    // warning lines.
    QStringList checkFaults;
    // The damaged extension block a load refused, for a batch command's
    // warning line: "line 812 holds damaged extension data (...)" ("" none).
    QString extensionFault;
};

// Where and why a read or write failed.
struct ProjectFileFault {
    platform::Message message;  // the box to show; its text is the outcome's Why()
    // The report number the message names and the running index (loads
    // only), and the error's description.
    int report = 0;
    int index = 0;
    QString description;
    // Nothing was written: another copy of the program saved the file after
    // this copy read or wrote it (project_file_guard.h); message says so.
    bool changedOnDisk = false;
    // A load's fault in the user's terms: "" when the file could not be read
    // at all; for an empty file "is empty, not a project file"; otherwise
    // where the file breaks off or which item of which line holds what
    // ("item 3 of line 30 (zone 1) is not a number").
    QString problem;
    bool empty = false;  // a load found no project data at all in the file
};

// A save or load: its notes, or the failure with its message box.
using ProjectFileResult = platform::Outcome<ProjectFileNotes, ProjectFileFault>;

struct ProjectRecord;

// A check of the design just read that needs rules above the store (where
// the speakers of a zone lie): set once at start-up with the capabilities.
// Each text it returns is one fault ("zone 3 places a speaker at ...,
// outside its room of ..."). The load still succeeds and keeps every value
// as read (a save writes the file as it was); the notes' `warning` names
// the faults.
using LoadCheck = std::function<QStringList(const ProjectRecord&)>;
void SetLoadCheck(LoadCheck check);

// Writes the project data to path, and after the fixed lines the extension
// block when Prj().Extensions holds anything (project_extension.h). On
// success fileName := FileNameOfPath(path). The old file is replaced only
// when the whole file was written, and only when it is still the file this
// copy read or wrote (unless replaceChanged: the user chose to replace it).
ProjectFileResult SaveProjectFile(const QString& path, QString& fileName, bool replaceChanged = false);

// Reads path into the project data, storing each item as it is read (a
// failure leaves what was read before it), then the extension block after
// the fixed lines into Prj().Extensions (a damaged block is refused with
// the notes' `warning`, and the load still succeeds). On success fileName :=
// FileNameOfPath(path), ExportAllowed := true, CurrencySymbol := "$".
ProjectFileResult LoadProjectFile(const QString& path, QString& fileName);

// The project file's bytes as SaveProjectFile writes them into `asFile`
// (paths the extension block keeps are made relative to it; "" leaves them
// as the sections hold them). Throws platform::RecordError or ext::ItemError
// for a value no file can hold.
QByteArray ProjectFileBytes(const QString& asFile = QString());

// The bytes of any record as a project file holds them (the store's own
// members as the open project has them), its extension block without the
// section `leaveOut` ("" none). Throws as ProjectFileBytes does.
QByteArray RecordBytes(const ProjectRecord& rec, const QByteArray& leaveOut = QByteArray());
// Reads such bytes into rec (the fixed lines over what rec holds, then its
// extension block); the open project's own members are left as they are.
// "" when all was read, else where and why not ("line 30 is not a number").
QString ReadRecordBytes(QByteArray data, ProjectRecord& rec);

// LoadProjectFile's reading of bytes already read: `path` names the file
// in the messages and gives fileName. The file guard is not told (the
// bytes may not be that file's, as with a recovered project).
ProjectFileResult LoadProjectData(QByteArray data, const QString& path, QString& fileName);

// The part of path after its last separator ("\" or "/"), upper-cased.
QString FileNameOfPath(const QString& path);

// The project's file name as messages and captions show it: as it is spelled on
// disk (the last part of `path`) when `upperName` is that name upper-cased;
// otherwise `upperName` as given ("" stays "").
QString ShownFileName(const QString& path, const QString& upperName);

} // namespace store
