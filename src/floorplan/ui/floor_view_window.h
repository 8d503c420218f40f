#pragma once
// "Speaker Arrays"/"Floor View": one page of the project's floor plan with
// every zone placed on it (floorplan/floor_view.h). The wheel zooms about
// the pointer, dragging pans, "Fit" shows the whole page, the page chooser
// offers the pages the zones lie on; "Place Rack" takes the rack's place
// from the next click (kept in the project's PLAN section); "Print" prints
// the page (plans/floor_view_page.h); "Print on Sheet…" the layout on the
// sheet at its own scale (plans/sheet_print.h) and "Export Layout DXF…" the
// layout as a CAD drawing (plans/layout_dxf.h). The plan's pictures come from a tile
// cache (floorplan/plan_tiles.h): a step shows the tiles it has, drawing the
// others from the page's overview, and has them drawn off the window's
// thread, painting again as they land.
//
// The cable controls (costing/cable_edit.h): "Add Point" adds, at the next
// click near a run to the rack, a point that run passes; a point is moved
// by dragging it and removed by "Remove Point" and a click on it; "Plenum
// Region" marks the rectangle dragged next as an air-handling plenum (a
// click inside a region unmarks it); "Plenum Zone" marks or unmarks the
// zone clicked next. Each is one step of "Undo" and "Redo" (Ctrl+Z,
// Ctrl+Y); the runs and the note's lengths follow at once.
//
// It reads the project data (store::Prj()); only the rack's place and the
// cable settings are written there. Without a readable plan the window says why and shows
// nothing.
#include <QPointF>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <optional>

#include "costing/cable_layout.h"
#include "floorplan/floor_view.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_tiles.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

namespace floorplan {

// The picture of the floor view: a picture box that also reports the wheel
// (the steps as the mouse gives them, 120 a notch, at the pointer in user units).
class FloorCanvas : public platform::PictureBox {
    Q_OBJECT
public:
    using platform::PictureBox::PictureBox;
    std::function<void(int angleDelta, double x, double y)> Wheel;

protected:
    void wheelEvent(QWheelEvent* e) override;
};

class FloorViewWindow : public platform::Form {
    Q_OBJECT

public:
    // The least size (the first row of buttons; Done goes to the second row
    // when the first has no room for it); it opens larger within the screen,
    // and may be resized and maximised.
    static constexpr int WidthTw = 14160;
    static constexpr int HeightTw = 7200;
    // the first row with Done at its end
    static constexpr int FullRowTw = 16200;
    static constexpr int OpenWidthTw = 24000;
    static constexpr int OpenHeightTw = 15600;
    // the picture's top: under the two rows of buttons
    static constexpr int PicTopTw = 1080;

    FloorViewWindow();

    platform::Label* LabPage = nullptr;
    platform::ComboBox* CboPage = nullptr;
    platform::CommandButton* CmdFit = nullptr;
    platform::CommandButton* CmdZoomIn = nullptr;
    platform::CommandButton* CmdZoomOut = nullptr;
    platform::CommandButton* CmdRack = nullptr;
    platform::CommandButton* CmdPrint = nullptr;
    platform::CommandButton* CmdSheet = nullptr;  // "Print on Sheet…": the layout at the sheet's own scale
    platform::CommandButton* CmdDxf = nullptr;    // "Export Layout DXF…"
    platform::CommandButton* CmdDone = nullptr;
    platform::CommandButton* CmdAddPoint = nullptr;
    platform::CommandButton* CmdRemovePoint = nullptr;
    platform::CommandButton* CmdRegion = nullptr;
    platform::CommandButton* CmdZone = nullptr;
    platform::CommandButton* CmdUndo = nullptr;
    platform::CommandButton* CmdRedo = nullptr;
    platform::NoteLabel* LabNote = nullptr;
    FloorCanvas* PicFloor = nullptr;

    // What is shown (for tests): the page, the map from plan units to the
    // picture's pixels, the view, the tiles still to render.
    int Page() const { return page_; }
    const ViewMap& Map() const { return map_; }
    const FloorView& View() const { return view_; }
    bool HasPlan() const { return file_ != nullptr; }
    // Waits for the tiles being drawn to land, then redraws (tests, the walk).
    void FinishTiles();
    int MissingTiles() const { return missing_; }

protected:
    void onActivate() override;
    // The picture takes the window's room; the note under it, Done at the right.
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadPlan();
    void showPage(int page);
    void redraw();
    QRectF area() const;
    void zoomBy(double factor, QPointF at);
    void placeRack(QPointF planPoint);
    void printPage();
    void printOnSheet();
    void exportDxf();

    // what the next click on the picture does
    enum class Tool { Pan, Rack, AddPoint, RemovePoint, Region, Zone };
    void choose(Tool t, const QString& note);
    void pictureDown(double x, double y);
    void pictureMove(double x, double y);
    void pictureUp(double x, double y);
    // a cable step: kept as one undo step, the view and the buttons again, its note
    void applyCable(bool changed, const QString& note, const costing::CableSettings& before,
                    const costing::CableSettings& after);
    void undoCable(bool undo);
    void refreshView();
    void drawCableMarks();
    void showCableButtons();
    double reach() const;
    QRectF pageRect() const { return QRectF(QPointF(0, 0), view_.pageUnits); }
    std::shared_ptr<const PlanFile> file_;
    TileCache tiles_;
    FloorView view_;
    ViewMap map_;
    int page_ = 0;
    int missing_ = 0;
    bool redrawSoon_ = false;
    Tool tool_ = Tool::Pan;
    // a point being dragged: its index, the settings when it was taken and
    // whether the project held them then
    int movingPoint_ = -1;
    costing::CableSettings moveBefore_;
    bool moveStored_ = false;
    std::optional<QPointF> regionFrom_, regionTo_;  // a plenum region being dragged (plan units)
    bool fitted_ = true;  // the whole page in view (kept so when the window is resized)
    std::optional<QPointF> dragFrom_;
};

// Opens the window (the main menu's item).
void OpenFloorView();
// Is there a plan to show (the menu item is enabled)?
bool FloorViewAvailable();

}  // namespace floorplan
