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
// It reads the project data (store::Prj()); only the rack's place is
// written there. Without a readable plan the window says why and shows
// nothing.
#include <QPointF>
#include <QResizeEvent>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <optional>

#include "floorplan/floor_view.h"
#include "floorplan/plan_file.h"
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
    // The least size; it opens larger within the screen, and may be resized
    // and maximised.
    static constexpr int WidthTw = 16200;
    static constexpr int HeightTw = 9600;
    static constexpr int OpenWidthTw = 24000;
    static constexpr int OpenHeightTw = 15600;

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

    std::shared_ptr<const PlanFile> file_;
    TileCache tiles_;
    FloorView view_;
    ViewMap map_;
    int page_ = 0;
    int missing_ = 0;
    bool redrawSoon_ = false;
    bool placingRack_ = false;
    bool fitted_ = true;  // the whole page in view (kept so when the window is resized)
    std::optional<QPointF> dragFrom_;
};

// Opens the window (the main menu's item).
void OpenFloorView();
// Is there a plan to show (the menu item is enabled)?
bool FloorViewAvailable();

}  // namespace floorplan
