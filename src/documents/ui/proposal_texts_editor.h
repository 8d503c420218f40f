#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The editor of the proposal's four texts and its validity, shared by
// Default Data's "Proposal" tab (the company's texts, validity in days) and
// the Proposal Texts window (a project's texts, validity as a date): a list
// choosing the text shown, one box for it (Tab leaves the box, Enter starts
// a new line) and the validity box.
#include <QPlainTextEdit>
#include <QWidget>

#include "documents/proposal_texts_edit.h"
#include "platform/ui/controls.h"

namespace documents {

class ProposalTextsEditor : public QWidget {
    Q_OBJECT
public:
    enum class Validity { Days, Date };
    ProposalTextsEditor(Validity validity, QWidget* parent = nullptr);

    platform::Label* LabText = nullptr;
    platform::ComboBox* CboText = nullptr;   // which text the box shows
    QPlainTextEdit* TxtText = nullptr;
    platform::Label* LabValid = nullptr;
    platform::TextBox* TxtValid = nullptr;
    platform::Label* LabValidUnit = nullptr;

    // The texts shown (the box's text taken in) and put in the editor
    // (the first text shown).
    store::ProposalTexts Texts() const;
    void SetTexts(const store::ProposalTexts& t);
    // Shows text i (0 to 3) in the box.
    void ShowText(int i);
    int Shown() const { return shown_; }

private:
    void keepShown();
    store::ProposalTexts texts_;
    int shown_ = 0;
    bool filling_ = false;
};

} // namespace documents
