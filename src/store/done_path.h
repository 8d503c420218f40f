#pragma once
// The Done step every editing window ends with, in two steps around the one
// question the window asks:
//   1. CommitDone: the project stage follows the window's stage, the edit
//      buffer becomes the project data;
//   2. SaveQuestion gives the "Save to File" box; the window shows it and
//      hands the answer to SaveAfterAnswer, which saves the project file on
//      a Yes and returns the failure box to show, if any.
// AskAndSave runs step 2 with the window's way of asking.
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

// Step 1: ProjectStage := StageAfterDone(...), then the edit buffer is committed.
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
