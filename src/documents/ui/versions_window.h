#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The Versions window (Project Costing/Versions...): the versions of the
// open project (the base and its revisions, the sold one marked), its
// alternates, and the difference of two versions side by side.
//
// Each button works at once on the project (through the edit buffer and
// its commit, so a sold version is kept as the other windows keep it):
// Start Versions, New Revision (with the note typed), Mark as Sold, Take Up
// (the chosen version becomes the one the windows show and change), Print
// Change Order (of the chosen revision against the version sold before it,
// on the Default Data printer). Compare lists the difference of the two
// versions chosen. Under the alternates, Status and Include apply to the
// chosen alternate, Deduct Zone adds an alternate deducting a zone; the
// panel under them (alternate_lines_panel.h) makes a new alternate and
// edits the chosen one's lines, with Undo. A change of a sold version is
// told as the guard made it (a new revision, or refused). The decisions
// are documents::versions_rules' and alternate_lines'.
#include "documents/ui/alternate_lines_panel.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class QGroupBox;

namespace documents {

class VersionsWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 15000;
    static constexpr int HeightTw = 12600;

    VersionsWindow();

    platform::ListBox* LstVersions = nullptr;
    platform::Label* LabNote = nullptr;
    platform::TextBox* TxtNote = nullptr;
    platform::CommandButton* CmdStart = nullptr;
    platform::CommandButton* CmdRevise = nullptr;
    platform::CommandButton* CmdSold = nullptr;
    platform::CommandButton* CmdTakeUp = nullptr;
    platform::CommandButton* CmdChangeOrder = nullptr;
    platform::NoteLabel* LabStatus = nullptr;

    platform::ComboBox* CboFrom = nullptr;
    platform::ComboBox* CboTo = nullptr;
    platform::CommandButton* CmdCompare = nullptr;
    platform::CommandButton* CmdPrintDifference = nullptr;
    platform::Grid* GrdChanges = nullptr;

    platform::ListBox* LstAlternates = nullptr;
    platform::ComboBox* CboStatus = nullptr;
    platform::CheckBox* ChkInclude = nullptr;
    platform::ComboBox* CboZone = nullptr;
    platform::CommandButton* CmdDeduct = nullptr;
    platform::Label* LabContract = nullptr;
    AlternateLinesPanel* PanLines = nullptr;

    platform::CommandButton* CmdClose = nullptr;

    // Fills every list from the project.
    void Refresh();

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    QGroupBox* buildVersions();
    QGroupBox* buildDifference();
    QGroupBox* buildAlternates();
    void buildLinesPanel();
    void wireVersions();
    void wireDifference();
    void wireAlternates();
    void apply();
    void commit();
    void compare();
    void alternateChosen();
    void alternateStateChanged();
    bool filling_ = false;
    bool activated_ = false;
};

void OpenVersionsWindow();

} // namespace documents
