#pragma once
// The Done step every editing window ends with, in two steps around the one
// question the window asks:
//   1. CommitDone: the project stage follows the window's stage, the edit
//      buffer becomes the project data;
//   2. SaveQuestion gives the "Save to File" box; the window shows it and
//      hands the answer to SaveAfterAnswer, which saves the project file on
//      a Yes and returns the failure box to show, if any.
// AskAndSave runs step 2 with the window's way of asking.
//
// -------- The Done path --------
// Every editing window's Done runs the same two steps. `store::CommitDone(windowStage,
// rule, changed)` sets `ProjectStage` (`StageRule::RaiseOnly`: raised to the window's
// stage when lower; `RaiseOrReset`: also set to it when the data changed) and commits
// the edit buffer. Then the window asks the "Save to File" question:
// `store::AskAndSave(ask, texts)` builds it (`SaveQuestion`; no file yet gives the
// information box), asks through the window's callback and saves on a Yes
// (`SaveAfterAnswer`), showing a failed save through the same callback. Rules that
// only build the box (rack, costing) return `store::SaveQuestion(...)`.
//
// `Store::ProjectChanged` says the project data hold work no file holds: a commit
// that changes the project data (`CommitEditBuffer`) or the stage (`CommitDone`)
// sets it; a successful `SaveProjectFile` or `LoadProjectFile` and `ClearProject`
// clear it (so does the single-array window as it closes: its array is never
// saved). Before anything clears or leaves the open project (File/New, File/Exit,
// the main window's close box, Create a Single Array, Default Data's Done),
// `store::SaveBeforeClearQuestion()` gives the save question with Yes, No and
// Cancel ("Save results to <file>?", or "... a new file?" when none is named) and
// `MainWindow::SaveBeforeClearing` asks it: Yes saves (Save As without a file), No
// goes on, Cancel (or a save that did not happen) changes nothing. The end of the
// program (`EndProgram`) asks nothing more: File/Exit asked before it. Default
// Data's Done passes the answer on (`defaults::OpenProject`): the open file is
// saved as before only when nothing unsaved was asked about.
//
// File/Delete (`frame/project_delete`): `DeleteFileQuestion` names the file (and
// says when it is the open project's), `DeleteProjectFile` moves it to the
// desktop's trash (`QFile::moveToTrash`) and deletes it only where there is no
// trash for its folder; its message says which happened (the file window's note
// for a listed file, a box for a file of another folder).
//
// A project file that cannot be loaded is named in the user's terms
// (`ProjectFileFault::problem`): an empty file "is empty, not a project file";
// otherwise where the file breaks off, or which item of which line of the file
// (counted as an editor counts them) holds what, and in which part of the project
// ("item 3 of line 30, in zone 1, is not a number"). The batch commands give the
// same text.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/message.h"

namespace store {

// How a window's Done sets ProjectStage.
enum class StageRule {
    RaiseOnly,        // raised to the window's stage when lower
    RaiseOrReset,     // also set to the window's stage when the data changed,
                      // so later stages built on the old data no longer hold
};

// ProjectStage after a Done of a window whose stage is windowStage.
int16_t StageAfterDone(int16_t stage, int16_t windowStage, StageRule rule, bool changed);

// Step 1: ProjectStage := StageAfterDone(...), then the edit buffer is committed
// (a sold version's guard: what it did and nobody told yet, AskAndSave tells
// before its question: TakeSoldGuardMessage).
void CommitDone(int16_t windowStage, StageRule rule, bool changed);

// Runs after every CommitDone, once the project data hold the window's
// work (the automatic recovery keeps a copy then); one listener, none by
// default, an empty function removes it.
void SetDoneListener(std::function<void()> listener);

// The texts of the "Save to File" box: the information shown when the
// project has no file yet, and the start of the question ("Save results to "
// + file name + "?").
struct SaveTexts {
    QString NoFile = QStringLiteral("You may save these data to a file with File/Save As.");
    QString Ask = QStringLiteral("Save results to ");
    // The question's buttons: Yes/No, or Yes/No/Cancel where Cancel keeps
    // the window open.
    platform::Buttons AskButtons = platform::Buttons::YesNo;
};

// Step 2: the box for projectFileName ("" or blanks: the information box).
platform::Message SaveQuestion(const QString& projectFileName, const SaveTexts& texts = SaveTexts{});

// The answer to the SaveQuestion box (or a Yes/No/Cancel form of it): a Yes
// to the question saves the project to its file; returns the failure box
// when the save failed.
std::optional<platform::Message> SaveAfterAnswer(const platform::Message& question, platform::Answer answer);

// Before the open project is cleared for another (a new single array): the
// save question when the project holds changes no file holds (ProjectChanged),
// std::nullopt when there is nothing to lose. With a project file it is
// "Save results to <file>?", otherwise "Save results to a new file?"; both
// with Yes, No and Cancel under "Save to File". Yes saves (to the file, or
// through Save As), No lets the project go, Cancel keeps it and everything
// shown as it is.
std::optional<platform::Message> SaveBeforeClearQuestion();

// Step 2 whole: asks through `ask`, saves on a Yes, shows a failure through `ask`.
void AskAndSave(const std::function<platform::Answer(const platform::Message&)>& ask,
                const SaveTexts& texts = SaveTexts{});

} // namespace store
