#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The Versions window's panel of an alternate's own lines: a new
// alternate by its name; the chosen alternate's lines (kind, item,
// quantity, add or deduct, amount) with Add Line, Change Line and Remove
// Line from the boxes under them; Undo takes the last edit of the
// alternates back. Each edit is one change of the project: the window
// copies the project into the edit buffer, the rule (alternate_lines.h)
// edits it, the panel's apply has the window commit it (one undo step of
// the alternates). On the window panel contract (platform/ui/panel.h).
#include <QGroupBox>

#include <functional>

#include "costing/alternates.h"
#include "platform/ui/controls.h"
#include "platform/ui/panel.h"

namespace documents {

// The alternates as the Versions window shows them, and the one chosen in
// its list (-1: none).
struct ShownAlternate {
    const costing::Alternates& alternates;
    int alt = -1;
};

class AlternateLinesPanel : public QGroupBox, public platform::Panel<ShownAlternate> {
    Q_OBJECT

public:
    explicit AlternateLinesPanel(QWidget* parent);

    platform::TextBox* TxtAltName = nullptr;
    platform::CommandButton* CmdNewAlt = nullptr;
    platform::ListBox* LstLines = nullptr;
    platform::ComboBox* CboKind = nullptr;
    platform::TextBox* TxtItem = nullptr;
    platform::TextBox* TxtQty = nullptr;
    platform::TextBox* TxtPrice = nullptr;
    platform::ComboBox* CboEffect = nullptr;
    platform::CommandButton* CmdAddLine = nullptr;
    platform::CommandButton* CmdChangeLine = nullptr;
    platform::CommandButton* CmdRemoveLine = nullptr;
    platform::CommandButton* CmdUndo = nullptr;

    // The host: the alternate chosen in its list (-1 none), and the commit
    // of the edit buffer after an edit (it refreshes the window, this panel
    // too); `chooseAlternate` makes the new one the chosen one.
    std::function<int()> chosenAlternate;
    std::function<void()> commit;
    std::function<void(int)> chooseAlternate;

    using QGroupBox::show;  // the widget shown, beside the contract's show
    // Shows the lines of the chosen alternate.
    void show(const ShownAlternate& shown) override;
    // The edit made in the edit buffer committed by the window: one change
    // of the project, which Undo takes back.
    void apply() override;
    // No alternate shown, the boxes emptied.
    void reset() override;

private:
    void lineChosen();
    void newAlternate();
    void addLine();
    void changeLine();
    void removeLine();
    void undo();
    bool entryLine(costing::AlternateLine& out);
    void enable();
    costing::Alternates shown_;
    int alt_ = -1;
};

} // namespace documents
