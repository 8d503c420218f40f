#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's history panel: Undo and Redo of the design steps, Edit
// Zone and Duplicate Zone, given the zone the designer shows. The designer
// hands it the zone after every step that changes the design (apply: one
// undo step), a zone opened afresh (reset), and asks it to show its buttons
// for the zone as it stands (show). Undo and Redo put the zone of the step
// back into the edit buffer and hand it to the designer to show; Duplicate
// Zone copies the zone onto the one chosen. The steps themselves are kept by
// DesignHistory (design_history.h).
#include <QObject>
#include <QString>
#include <functional>

#include "arrays/design_history.h"
#include "arrays/design_state.h"
#include "platform/ui/controls.h"

namespace arrays {

// The panel belongs to the designer (its QObject parent).
class HistoryPanel : public QObject {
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
    void reset();
    // The zone after a step, kept as one undo step (none when it is the
    // zone as it stood: a step refused).
    void apply();
    // The buttons for the zone as it stands.
    void show();

    // Edit Zone open: Undo ends it, Redo and Edit wait for Close.
    void setEditing(bool on);
    bool editing() const { return editing_; }

    // Ctrl+Z (undo) or Ctrl+Y: the button's click when it can be pressed.
    void key(bool undo);

private:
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
