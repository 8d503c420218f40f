#pragma once
// The designer's Predicted Level window, beside the designer while its
// "Predicted Level" button is down: the legend of the colour map the plan
// shows, the level under the mouse, the zone's mean, minimum, maximum,
// spread and share within +-1 dBA; the zone's predicted speech privacy
// (acoustics/zone_privacy.h) beside the legend; "What If" (the same zone with another
// speaker location or ceiling, side by side with the design); and the
// printed summary of every zone.
//
// It decides nothing: the view comes from acoustics::LevelMapOf, the
// comparison from acoustics::CompareWhatIf.
//
// It is a plain window of the designer, not a platform::Form: showing,
// hiding or clicking it never takes the designer off the front of the
// program's windows, so the designer is not activated anew (which would
// read the zone back from the project data) when the user returns to it.
#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

#include "acoustics/level_map.h"
#include "acoustics/what_if.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"

namespace acoustics {

class LevelWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTw = 6600;
    static constexpr int HeightTw = 9480;

    // A window of its own over `owner` (the designer), hidden until shown.
    explicit LevelWindow(QWidget* owner = nullptr);

    // Shows the map's view of zone z of the designer's record `wk`.
    void ShowView(LevelMapView view, const store::ProjectRecord& wk, int z);
    // The level at (xFt, yFt) of the plan, the point under the designer's
    // mouse. The point is kept: a map drawn anew (a deletion, a new
    // spacing) shows the level at the same point at once.
    void ShowLevelAt(double xFt, double yFt);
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
    platform::Label* LabPrinted;  // where Print Summary's PDF went
    platform::Label* LabPrivacy;  // the zone's predicted speech privacy, beside the legend
    platform::Label* LabScreens;  // the zone's screens: height, distance from the talker, Set
    platform::TextBox* TxtScreenHeight;
    platform::TextBox* TxtScreenDistance;
    platform::CommandButton* CmdScreens;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void drawLegend();
    void whatIfChoice();
    void printClick();
    // level_window_privacy.cpp
    void makePrivacy();
    void showPrivacy(const store::ProjectRecord& wk, int z);
    void screensClick();

    LevelMapView view_;
    std::vector<WhatIfChoice> choices_;
    int zone_ = 0;
    std::optional<QPointF> here_;
};

} // namespace acoustics
