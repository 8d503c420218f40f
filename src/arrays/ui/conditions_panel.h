#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// The designer's conditions panel: the speaker location options and the
// condition frames below them (the suspended ceiling's lists and batts, the
// open ceiling's structural height and insulation, the floor cavity), given
// the zone the designer shows. A location or a condition chosen goes to the
// rules (location_rules.h, condition_choices.h), which write the zone; the
// panel shows the frames, rows, questions and notes they return and tells
// the designer when the array made from the old conditions must go
// (Host::changed) and when the conditions are complete (Host::complete).
// The designer records the step once the array is made again. On the
// designer's panel contract (designer_panel.h): show puts the zone's stage
// on the panel, apply takes the conditions into the array made, reset
// clears them for a zone started afresh.
#include <QObject>
#include <QString>
#include <functional>

#include "arrays/design_state.h"
#include "arrays/designer_help.h"
#include "arrays/location_rules.h"
#include "arrays/ui/designer_panel.h"
#include "platform/ui/controls.h"

namespace arrays {

struct ConditionChoice;

// The panel belongs to the designer (its QObject parent).
class ConditionsPanel : public QObject, public DesignerPanel {
public:
    // What the panel asks of the designer.
    struct Host {
        std::function<int()> zone;
        DesignState* state = nullptr;
        std::function<bool()> ready;  // the designer takes choices (not while it fills its controls)
        std::function<void()> hideHelp;
        std::function<void(const QString&)> note;
        // A location clicked: the results' lines go, and the array when the
        // conditions differ from those it was made with.
        std::function<void()> locationStarted;
        // A condition chosen: the array goes when the conditions differ.
        std::function<void()> changed;
        // The conditions complete: their lines shown, Create Array on, this note.
        std::function<void(const QString&)> complete;
        // The results panel as a location's view has it.
        std::function<void(const LocationView&)> showResults;
        // The focus to Create Array when it can take it.
        std::function<void()> focusCalculate;
        // A frame's title clicked: its help under it.
        std::function<void(platform::Frame*, HelpAnchor)> help;
    };

    ConditionsPanel(QWidget* parent, Host host);

    platform::Frame* FramMasking;
    platform::ControlArray<platform::OptionButton, 1, 4> OptMask;
    platform::Frame* FramCeiling;
    platform::Label* LabCeilHtList;
    platform::ListBox* ListCeilHt;
    platform::Label* LabPlenList;
    platform::ListBox* ListPlenum;
    platform::Label* LabCeil;
    platform::ListBox* ListCeil;
    platform::CheckBox* ChkBatts;
    platform::Frame* FramCeilHt;
    platform::ControlArray<platform::Label, 0, 1> LabCeilHt;
    platform::ListBox* ListOpen;
    platform::CheckBox* ChkBattsOpen;
    platform::Label* LabHangHt;
    platform::Frame* FramCavity;
    platform::Label* LabCavHt;
    platform::ListBox* ListCavity;

    // Opened: the captions and lists in the project's units, and the
    // locations the zone's function offers (a paging zone the in-ceiling
    // one only). Designed: the zone's stored location, frames and rows
    // (chosen without running the rules), and the question over a stored
    // speaker that breaks the low-profile rule. Shape: no conditions shown.
    // Location: the location options, the focus on the chosen or first one.
    void show(const ShownZone& zone) override;
    // The array made: the frame of the location's conditions goes.
    void apply() override;
    // No location chosen (every option offered again), the boxes of a
    // design started afresh cleared, no frame shown.
    void reset() override;

private:
    void wire();
    void showCaptions();
    void fillLists();
    void showStored(const StoredZoneView& v);
    void showLocations();
    void hideFrames(const ConditionFrames& f);
    void showFrames(const ConditionFrames& f);
    // The focus to the next suspended-ceiling list still to choose; with
    // toCalculate, to Create Array once all are chosen.
    void nextCeilingList(bool toCalculate);
    int conditionTop() const;
    void locationClick(int i);
    void applyLocationView(const LocationView& v);
    void battsClick(bool open);
    void plenumClick();
    void ceilClick();
    void ceilHtClick();
    void openClick();
    void cavityClick();
    void showChoice(const ConditionChoice& c);
    // After a plenum, ceiling material or ceiling height choice: complete
    // conditions take `value` as the recorded one, and a click goes on to
    // the first of the three lists still without a choice.
    void suspendedCeilingChosen(int16_t* recorded, int16_t value);
    void whenComplete(int16_t* recorded, int16_t value, const QString& note);

    Host host_;
    // True while a key is at work in a suspended-ceiling list (its choice
    // then keeps the focus in the list); set by the lists' key watch.
    bool ceilingListKey_ = false;
};

} // namespace arrays
