#pragma once
// The Floor Plan window: the architect's plan of a zone, opened from the
// designer ("Floor Plan…") for the zone it shows. The user chooses the plan
// file (a PDF, with a page chooser of thumbnails for a set of several pages,
// an image, a CAD drawing or a building model: a drawing's layers are shown
// or hidden and its rooms' layers picked in two lists of check boxes, its
// units named when it does not say them; a model's storeys are its pages), sets its scale by clicking two ends of a known dimension and
// typing its length or by typing the sheet's printed scale, takes the room
// by clicking its corners (a room of whole feet fills the designer's
// dimension boxes, checked as typed ones; any other keeps its measured size
// as the zone's outline, floorplan/measured_room.h), and moves the zone's array on the plan by dragging
// it or turns it by 90 degrees. The wheel zooms, a drag off the array (or
// with the right button) pans.
//
// Everything is kept in the edit buffer's plan record (floorplan/plan_record.h):
// the designer's Done stores it with the zone, its Cancel drops it. The
// decisions are the rules of floorplan/plan_window_rules.h; the drawing is
// floorplan/plan_view.h.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "arrays/design_state.h"
#include "arrays/plan_geometry.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_capture.h"
#include "floorplan/room_taking.h"
#include "floorplan/zones_from_plan.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_box.h"

namespace floorplan {

class PlanFile;

// What the window that opens the Floor Plan window lends it.
struct FloorPlanCaller {
    int zone = 0;
    // The zone's array as the designer shows it (room feet); the outline alone before one is made.
    std::function<arrays::PlanGeometry()> geometry;
    std::function<double()> symbolFeet;
    // The room may be taken now (the designer shows the dimension boxes).
    std::function<bool()> canTakeRoom;
    // Fills the designer's boxes with the room taken and checks them as
    // typed; false when a check refused one.
    std::function<bool(int16_t shape, const QStringList& boxTexts)> roomTaken;
    // The room found by a click inside it taken as the zone's room (the
    // designer applies it and shows it); false when refused. Without it the
    // window applies it to the edit buffer itself.
    std::function<bool(const TakenRoom& room)> outlineTaken;
    // "Zones from Plan…": the rooms taken become the zoning's zones by the
    // channel rule chosen (the window closes first when it returns true);
    // without it the button is not shown.
    std::function<bool(const ZonesFromPlanChoice& choice)> zonesFromPlan;
    // The plan, its scale or the zone's place changed.
    std::function<void()> planChanged;
    // The window is closing (before the window behind it is activated).
    std::function<void()> closing;
};

class FloorPlanWindow : public platform::Form {
    Q_OBJECT
public:
    explicit FloorPlanWindow(QWidget* parent = nullptr);

    // The least size; it opens larger (OpenWidthTw x OpenHeightTw, within the
    // screen), and the user may resize and maximise it: the plan takes the room.
    static constexpr int WidthTw = 12000;
    static constexpr int HeightTw = 10200;
    static constexpr int OpenWidthTw = 24000;
    static constexpr int OpenHeightTw = 15600;
    static constexpr int ThumbCount = 8;

    // Shows the window for the caller's zone.
    void Open(FloorPlanCaller caller);

    platform::Frame* FramFile;
    platform::Label* LabFile;
    platform::CommandButton* CmdChoose;
    platform::CommandButton* CmdLocate;
    platform::Label* LabPage;
    platform::ComboBox* ComboPage;
    platform::CommandButton* CmdPages;
    platform::Frame* FramScale;
    platform::CommandButton* CmdPoints;
    platform::Label* LabLength;
    platform::TextBox* TxtLenFeet;
    platform::Label* LabFt;
    platform::TextBox* TxtLenInches;
    platform::Label* LabIn;
    platform::CommandButton* CmdSetLength;
    platform::Label* LabSheet;
    platform::TextBox* TxtSheet;
    platform::CommandButton* CmdSheet;
    platform::Label* LabWords;
    platform::Label* LabPerInch;
    platform::Label* LabScaleNote;
    // A CAD drawing's units and layers (shown in the Scale frame in place of
    // the two points and the sheet's scale).
    platform::Label* LabUnits;
    platform::ComboBox* ComboUnits;
    platform::Label* LabLayers;
    platform::Label* LabRoomLayers;
    platform::ListBox* LstLayers;
    platform::ListBox* LstRoomLayers;
    platform::Frame* FramRoom;
    platform::CommandButton* CmdTakeRoom;
    platform::CommandButton* CmdTurn;
    platform::CommandButton* CmdClickRoom;
    platform::CommandButton* CmdTakeRooms;
    platform::Label* LabGap;
    platform::TextBox* TxtGap;
    platform::Label* LabGapUnit;
    platform::Label* LabTaken;
    platform::CommandButton* CmdTakeAll;
    platform::CommandButton* CmdZones;
    platform::Label* LabRoomHint;
    platform::NoteLabel* LabNote;
    platform::CommandButton* CmdFit;
    platform::CommandButton* CmdRemove;
    platform::CommandButton* CmdClose;
    platform::PictureBox* PicPlan;
    platform::Frame* FramPages;
    platform::ControlArray<platform::PictureBox, 1, ThumbCount> PicThumb;
    platform::ControlArray<platform::Label, 1, ThumbCount> LabThumb;
    platform::CommandButton* CmdPrevPages;
    platform::CommandButton* CmdNextPages;
    platform::CommandButton* CmdCancelPages;
    // Zones from Plan: the channel rule chosen over the plan.
    platform::Frame* FramZones;
    platform::Label* LabZonesRooms;
    platform::ControlArray<platform::OptionButton, 1, 3> OptRule;
    platform::TextBox* TxtAreaPerChan;
    platform::Label* LabAreaUnit;
    platform::Label* LabZonesNote;
    platform::CommandButton* CmdMakeZones;
    platform::CommandButton* CmdCancelZones;

    // The page shown (0 the first) and the part of it in view (plan units).
    int Page() const { return page_; }
    QRectF Visible() const;
    // Device pixels of the view a plan unit.
    double Zoom() const { return zoom_; }
    // What is drawn over the plan (the zone's array at its place, the
    // clicked points) on a surface whose scale is plan units.
    void DrawOverlay(platform::Drawing& d) const;
    // The points clicked so far for the scale or the room.
    const std::vector<QPointF>& Clicks() const { return clicks_; }
    // The view drawn whole from sharp tiles, nothing asked of the plan
    // reader for it and nothing left to mend (for tests and benchmarks).
    bool Sharp() const;
    // A PDF page with its scale is made ready for clicks inside rooms off
    // the window's thread, once its view is sharp: true while that is under
    // way (for tests and benchmarks).
    bool PreparingRooms() const { return roomsUnderWay_ || roomsAfterView_; }

protected:
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Mode { Look, Points, Corners, Inside, Rooms };
    enum class Drag { None, Pan, Move };

    void build();
    void buildPages();
    void buildZones();
    void makeZonesClick();
    void wire();

    // The plan record of the edit buffer, and storing it back.
    void keep(const PlanRecord& r);
    void refresh();            // every text and button from the record
    void showFile();           // the open file's pages in the list
    void chooseClick();
    void locateClick();
    void pageChosen(int page);
    void pagesClick();
    void showThumbs(int first);
    void thumbClick(int k);
    void pointsClick();
    void setLengthClick();
    void sheetClick();
    void takeRoomClick();
    void clickRoomClick();
    void takeRoomsClick();
    void zonesClick();
    // A drawing or model as the plan (floor_plan_window_drawing.cpp).
    void buildDrawing();
    void arrangeForKind();     // the Scale frame's controls for the open file's kind
    void showLayers();         // the drawing's layers in the two lists, checked from the record
    void layerChecked(bool roomsList);
    void unitsChosen();
    void takeAllClick();
    bool drawingOpen() const;  // a drawing or model is the open plan
    bool gapTyped();           // the door gap box read; false (its message shown) when refused
    // The page shown made ready for clicks inside rooms (a PDF page with its
    // scale), off this thread; after the view is sharp when it is not yet.
    void prepareRooms();
    void insideClicked(QPointF p);
    void roomTaken(const TakenRoom& room);
    void turnClick();
    void removeClick();
    void closeClick();
    void scaleChanged();

    // The view.
    void layOut();             // the picture and the page chooser over the window's room
    void fit();
    void redraw();
    void renderMissing();
    void zoomAt(double steps, QPointF at);
    void mouseDown(int button, double x, double y);
    void mouseMove(int buttons, double x, double y);
    void mouseUp(double x, double y);
    void cornerClicked(QPointF p);
    bool zonePlacedHere(Placement* p = nullptr) const;

    FloorPlanCaller caller_;
    std::shared_ptr<const PlanFile> file_;
    int page_ = 0;
    int firstThumb_ = 0;
    double zoom_ = 1;          // device pixels a plan unit
    QPointF topLeft_;          // plan units at the view's top left corner
    bool fitted_ = true;       // the whole page in view (kept so when the window is resized)
    Mode mode_ = Mode::Look;
    std::vector<QPointF> clicks_;
    std::optional<TakenRoom> pending_;  // the room found, shown while the user is asked
    double clickPixels_ = 0;   // the two points' distance on the screen
    // The two points the scale was last set from, and their distance on the
    // screen: a length typed again and Set corrects the scale without new clicks.
    std::vector<QPointF> scalePoints_;
    double scalePixels_ = 0;
    Drag drag_ = Drag::None;
    QPointF grab_;
    QPointF moveStart_;
    QTimer tilesLater_;
    std::vector<QRectF> patches_;  // parts of the view (plan units) to mend from the tile cache
    QImage viewPixels_;            // the view drawn from the cache, before what is drawn over it
    // The page made ready for clicks: what was asked last (plan, page,
    // metres a unit, door gap), whether it is under way, or waits for the view.
    std::optional<std::tuple<QByteArray, int, double, double>> roomsAsked_;
    bool roomsUnderWay_ = false;
    bool roomsAfterView_ = false;
    bool clicking_ = false;  // a click inside a room is being answered: the page's preparation waits
    std::shared_ptr<int> roomsAlive_ = std::make_shared<int>();
    std::shared_ptr<int> wordsAlive_ = std::make_shared<int>();  // the words read ahead land while it lives
};

// Opens the Floor Plan window for a zone (a fresh window each time).
FloorPlanWindow* OpenFloorPlanWindow(FloorPlanCaller caller);

// Choosing a plan file with its page: the file dialog, the file opened and
// checked (its message on a bad file); nullptr when cancelled or refused.
// The file is read off the window's thread (the windows are painted, the
// pointer busy); `reading` is told its path first (the window's note).
std::shared_ptr<const PlanFile> ChoosePlanFile(const QString& startFolder,
                                               const std::function<void(const QString& path)>& reading = {});

// "Locate…" for the edit buffer's plan that is missing or changed: the file
// dialog, the question when the file chosen is another one, the messages;
// true when the plan is found and opened again.
bool LocateMissingPlan();

}  // namespace floorplan
