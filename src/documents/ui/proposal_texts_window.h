#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The Proposal Texts window (Project Costing/Proposal Texts...): the open
// project's own cover letter, scope of work, exclusions, terms, the date the
// proposal is valid until, its revision letter (none, A to Z) and whether it
// ends with the installer's appendix (cable schedule, labor build-up, tuning
// settings; on unless the contractor clears it). It starts
// from the project's texts, else the company's of Default Data; "Use
// Defaults" puts the company's texts back and clears the date. Done keeps
// in the project what differs from the company's (documents::
// ProjectTextsToKeep); Cancel (and Esc) leave the project untouched, asking
// first when something was changed.
#include "documents/ui/proposal_texts_editor.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace documents {

class ProposalTextsWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 8400;
    static constexpr int HeightTw = 7200;

    ProposalTextsWindow();

    ProposalTextsEditor* Editor = nullptr;
    platform::Label* LabRev = nullptr;
    platform::ComboBox* CboRev = nullptr;  // "(none)", A to Z
    // checked: the proposal ends with the installer's appendix
    platform::CheckBox* ChkAppendix = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::CommandButton* CmdDefaults = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;

    // What the window shows now (texts, date and revision); nullopt and the
    // message shown when the date is no date.
    std::optional<store::ProposalTexts> Shown(bool report);

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void useDefaults();
    QString revision() const;

    bool cancelPressed_ = true;
    bool activated_ = false;
    store::ProposalTexts opened_;  // what the window showed when it opened
};

// Opens the window for the open project.
void OpenProposalTextsWindow();

} // namespace documents
