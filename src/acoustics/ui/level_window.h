#pragma once
// The designer's Predicted Level window, beside the designer while its
// "Predicted Level" button is down: the legend of the colour map the plan
// shows, the level under the mouse, the zone's mean, minimum, maximum,
// spread and share within +-1 dBA; "What If" (the same zone with another
// speaker location or ceiling, side by side with the design); and the
// printed summary of every zone.
//
// It decides nothing: the view comes from acoustics::LevelMapOf, the
// comparison from acoustics::CompareWhatIf.
#include <functional>
#include <vector>

#include "acoustics/level_map.h"
#include "acoustics/what_if.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

namespace acoustics {

class LevelWindow : public platform::Form {
    Q_OBJECT
public:
    static constexpr int WidthTw = 6600;
    static constexpr int HeightTw = 8700;

    explicit LevelWindow(QWidget* parent = nullptr);

    // Shows the map's view of zone z of the designer's record `wk`.
    void ShowView(const LevelMapView& view, const store::ProjectRecord& wk, int z);
    // The level under the designer's mouse ("" off the room).
    void ShowLevelHere(const QString& text);
    const LevelMapView& View() const { return view_; }

    // Told when the window is closed by its own button or close box.
    std::function<void()> Closed;

    platform::Label* LabTitle;
    platform::Label* LabHere;
    platform::ControlArray<platform::Label, 1, 5> LabFig;
    platform::NoteLabel* LabNote;
    platform::PictureBox* PicLegend;
    platform::Frame* FramWhatIf;
    platform::ComboBox* ComboWhatIf;
    platform::Label* LabDesign;
    platform::Label* LabOther;
    platform::Label* LabDiff;
    platform::CommandButton* CmdPrint;
    platform::CommandButton* CmdClose;

protected:
    void onUnload(bool& cancel) override;

private:
    void drawLegend();
    void whatIfChoice();
    void printClick();

    LevelMapView view_;
    std::vector<WhatIfChoice> choices_;
    int zone_ = 0;
};

} // namespace acoustics
