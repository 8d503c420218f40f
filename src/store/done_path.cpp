#include "store/done_path.h"

#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace store {

int16_t StageAfterDone(int16_t stage, int16_t windowStage, StageRule rule, bool changed)
{
    if (stage < windowStage) return windowStage;
    if (rule == StageRule::RaiseOrReset && changed) return windowStage;
    return stage;
}

namespace {
std::function<void()>& doneListener()
{
    static std::function<void()> listener;
    return listener;
}
} // namespace

void SetDoneListener(std::function<void()> listener) { doneListener() = std::move(listener); }

void CommitDone(int16_t windowStage, StageRule rule, bool changed)
{
    const int16_t stage = StageAfterDone(St().ProjectStage, windowStage, rule, changed);
    if (stage != St().ProjectStage) St().ProjectChanged = true;
    St().ProjectStage = stage;
    CommitEditBuffer();
    if (doneListener()) doneListener()();
}

platform::Message SaveQuestion(const QString& projectFileName, const SaveTexts& texts)
{
    if (projectFileName.trimmed().isEmpty())
        return platform::Message{texts.NoFile, QStringLiteral("Save to File"), platform::Buttons::Ok,
                                 platform::Icon::Information};
    // The name as the user typed it, not the upper-case form the program keeps.
    const QString shown = ShownFileName(Run().ProjectPath, projectFileName);
    return platform::Message{texts.Ask + shown + QStringLiteral("?"), QStringLiteral("Save to File"),
                             texts.AskButtons, platform::Icon::None};
}

std::optional<platform::Message> SaveAfterAnswer(const platform::Message& question, platform::Answer answer)
{
    const bool asks = question.buttons == platform::Buttons::YesNo || question.buttons == platform::Buttons::YesNoCancel;
    if (!asks || answer != platform::Answer::Yes) return std::nullopt;
    RunState& run = Run();
    const ProjectFileResult r = SaveProjectFile(run.ProjectPath, run.ProjectFileName);
    if (!r) return r.fault().message;
    return std::nullopt;
}

std::optional<platform::Message> SaveBeforeClearQuestion()
{
    if (!St().ProjectChanged) return std::nullopt;
    SaveTexts texts;
    texts.AskButtons = platform::Buttons::YesNoCancel;
    const QString file = Run().ProjectFileName.trimmed();
    return SaveQuestion(file.isEmpty() ? QStringLiteral("a new file") : Run().ProjectFileName, texts);
}

void AskAndSave(const std::function<platform::Answer(const platform::Message&)>& ask, const SaveTexts& texts)
{
    // what the sold version's guard did with the window's work, first
    if (const platform::Message m = TakeSoldGuardMessage(); !m.text.isEmpty()) ask(m);
    const platform::Message q = SaveQuestion(Run().ProjectFileName, texts);
    const platform::Answer a = ask(q);
    if (const auto failure = SaveAfterAnswer(q, a)) ask(*failure);
}

} // namespace store
