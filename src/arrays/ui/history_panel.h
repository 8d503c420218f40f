#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's history panel: Undo and Redo of the design steps, Edit
// Zone and Duplicate Zone, given the zone the designer shows, on the
// designer's panel contract (designer_panel.h). The designer hands it the
// zone after every step that changes the design (apply: one undo step), a
// zone opened afresh (reset), and asks it to show its buttons for the zone
// as it stands (show). Ctrl+Z and Ctrl+Y reach Undo and Redo wherever the
// designer's focus is, but in a text box (which undoes its own typing).
// Edit Zone opens the shape and dimensions until the designer's next
// step (apply) or Undo ends the edit. Undo and Redo put the zone of the step
// back into the edit buffer and hand it to the designer to show; Duplicate
// Zone copies the zone onto the one chosen. The steps themselves are kept by
// DesignHistory (design_history.h).
#include <QObject>
#include <QString>
#include <functional>

#include "arrays/design_history.h"
#include "arrays/design_state.h"
#include "arrays/ui/designer_panel.h"
#include "platform/ui/controls.h"

namespace arrays {

// The panel belongs to the designer (its QObject parent).
class HistoryPanel : public QObject, public DesignerPanel {
public:
    // What the panel asks of the designer.
    struct Host {
        std::function<int()> zone;
        DesignState* state = nullptr;
        // The zone of a step is back in the edit buffer: show it.
        std::function<void(const ZoneSnapshot&)> showStep;
        // Edit Zone pressed: show the shape and dimensions.
        std::function<void()> edit;
        std::function<void(const QString&)> note;  // the designer's note line
        std::function<void()> hideHelp;
    };

    HistoryPanel(QWidget* parent, Host host);

    platform::CommandButton* Undo;
    platform::CommandButton* Redo;
    platform::CommandButton* Edit;
    platform::CommandButton* Duplicate;
    platform::ComboBox* DupZone;  // the zone to copy onto, shown by Duplicate Zone

    // A new history on the zone as opened (the edit not open).
    void reset() override;
    // The zone after a step, kept as one undo step (none when it is the
    // zone as it stood: a step refused); an open edit ends with it.
    void apply() override;
    // The buttons for the zone as it stands.
    void show(const ShownZone& zone) override;

    // Edit Zone open: Undo ends it, Redo and Edit wait for Close.
    bool editing() const { return editing_; }

protected:
    // Ctrl+Z or Ctrl+Y on the designer.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showButtons();
    // Ctrl+Z (undo) or Ctrl+Y: the button's click when it can be pressed.
    void key(bool undo);
    void editClick();
    void undoClick();
    void redoClick();
    void showSnapshot(const ZoneSnapshot& snap);
    void duplicateClick();
    void duplicateChoice();

    Host host_;
    DesignHistory history_;
    bool editing_ = false;
};

} // namespace arrays
