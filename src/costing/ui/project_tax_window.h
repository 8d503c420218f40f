#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The Project Tax window (Project Costing/Project Tax...): the tax the open
// project is priced with, a name and a rate in per cent. It starts from the
// project's tax (or Default Data's, for a project not priced under a tax
// yet); "Use Defaults" puts Default Data's tax in the boxes. Done keeps what
// the rules of costing/tax_entry.h say, after checking what was typed;
// Cancel (and Esc) leave the project untouched, asking first when something
// was changed.
#include "costing/tax_entry.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace costing {

class ProjectTaxWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 5400;
    static constexpr int HeightTw = 2700;

    ProjectTaxWindow();

    platform::Label* LabName = nullptr;
    platform::ComboBox* ComboTaxName = nullptr;  // editable: VAT, GST, Sales Tax or typed
    platform::Label* LabRate = nullptr;
    platform::TextBox* TxtTaxRate = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    platform::CommandButton* CmdDefaults = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;

    TaxBoxes Shown() const;

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void fill(const TaxBoxes& b);

    bool cancelPressed_ = true;
    bool activated_ = false;
    TaxBoxes opened_;  // what the boxes held when the window opened
};

// Opens the window for the open project.
void OpenProjectTaxWindow();

} // namespace costing
