// The Floor Plan window: its controls, the scale and the room. The plan
// file and its page are in floor_plan_window_file.cpp; the view (drawing,
// zoom, pan, clicks and drags, the page chooser) is in
// floor_plan_window_view.cpp.
#include "floorplan/ui/floor_plan_window.h"

#include "floorplan/measured_room.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>

#include "floorplan/pdf_rooms.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_render_later.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_view.h"
#include "floorplan/plan_window_rules.h"
#include "floorplan/vector_rooms.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"
#include "units/units.h"

namespace floorplan {

using platform::PlaceTw;

namespace {

// The colour of the frames' titles.
const QColor Blue(0, 0, 255);

// Read from the edit buffer on every call, so a change of the project's units shows at the next
// refresh.
bool metricProject() { return units::ProjectSystem(store::Wk()) == units::System::Metric; }

// l, t, w, h are left, top, width and height, in the units the platform's placement takes.
platform::Frame* MakeFrame(QWidget* parent, const QString& title, int l, int t, int w, int h)
{
    return platform::NewFrame(parent, title, {l, t, w, h}, Blue);
}

platform::Label* MakeLabel(QWidget* parent, const QString& text, int l, int t, int w, int h)
{
    return platform::NewLabel(parent, text, {l, t, w, h});
}

platform::CommandButton* MakeButton(QWidget* parent, const QString& text, const QString& tip, int l, int t, int w, int h)
{
    return platform::NewButton(parent, text, {l, t, w, h}, tip);
}

// Any control type made by platform::NewControl, placed like the helpers above.
template <class W>
W* Child(QWidget* parent, int l, int t, int w, int h)
{
    return platform::NewControl<W>(parent, {l, t, w, h});
}

}  // namespace

FloorPlanWindow::FloorPlanWindow(QWidget* parent) : platform::Form(parent)
{
    setWindowTitle(QStringLiteral("Floor Plan"));
    platform::SetBackColour(this, QColor(192, 192, 192));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The controls are built before wire() gives them their handlers.
    build();
    buildDrawing();
    buildPages();
    buildZones();
    wire();
    tilesLater_.setSingleShot(true);
    tilesLater_.setInterval(16);  // a frame: tiles landing together are painted once
    // The single-shot timer restarted by each arriving tile runs renderMissing once, 16 ms after
    // the last arrival.
    connect(&tilesLater_, &QTimer::timeout, this, [this] { platform::Fire([this] { renderMissing(); }); });
}

void FloorPlanWindow::build()
{
    // Three frames stacked down the left side: Plan (file and page), Scale and Room. The note, the
    // Fit/Remove/Close row and the picture box come after them.
    FramFile = MakeFrame(this, QStringLiteral("Plan"), 60, 0, 3600, 1875);
    LabFile = MakeLabel(FramFile, QString(), 120, 270, 3360, 480);
    LabFile->setWordWrap(true);
    CmdChoose = MakeButton(FramFile, QStringLiteral("Choose Plan\u2026"), "Choose the plan: a PDF or an image", 120, 780,
                           1620, 375);
    CmdLocate = MakeButton(FramFile, QStringLiteral("Locate\u2026"), "Find the plan file that is missing or changed",
                           1800, 780, 1620, 375);
    LabPage = MakeLabel(FramFile, QStringLiteral("Page"), 120, 1290, 600, 300);
    ComboPage = Child<platform::ComboBox>(FramFile, 720, 1230, 1380, 360);
    ComboPage->setToolTip("The page this zone's room is on");
    CmdPages = MakeButton(FramFile, QStringLiteral("Pages\u2026"), "Choose the page from its picture", 2160, 1230, 1260,
                          375);

    FramScale = MakeFrame(this, QStringLiteral("Scale"), 60, 1920, 3600, 3600);
    CmdPoints = MakeButton(FramScale, QStringLiteral("Two Points"), "Click the two ends of a dimension of known length",
                           120, 270, 1620, 375);
    LabLength = MakeLabel(FramScale, QStringLiteral("Length"), 120, 720, 780, 300);
    TxtLenFeet = Child<platform::TextBox>(FramScale, 900, 690, 600, 360);
    LabFt = MakeLabel(FramScale, QStringLiteral("ft"), 1530, 720, 300, 300);
    TxtLenInches = Child<platform::TextBox>(FramScale, 1860, 690, 600, 360);
    LabIn = MakeLabel(FramScale, QStringLiteral("in"), 2490, 720, 300, 300);
    CmdSetLength = MakeButton(FramScale, QStringLiteral("Set"), "Set the scale from the two points and this length",
                              2820, 690, 660, 375);
    LabSheet = MakeLabel(FramScale, QStringLiteral("Scale printed on the sheet"), 120, 1170, 3360, 300);
    TxtSheet = Child<platform::TextBox>(FramScale, 120, 1470, 2640, 360);
    TxtSheet->setToolTip("e.g. 1/8 in = 1 ft, 1 in = 20 ft or 1:100");
    CmdSheet = MakeButton(FramScale, QStringLiteral("Set"), "Set the scale printed on the sheet", 2820, 1470, 660, 375);
    // LabWords keeps a bold font; the loop at the end of build leaves it out.
    LabWords = MakeLabel(FramScale, QString(), 120, 1950, 3360, 300);
    QFont bold = font();
    bold.setBold(true);
    LabWords->setFont(bold);
    LabPerInch = MakeLabel(FramScale, QString(), 120, 2250, 3360, 300);
    LabScaleNote = MakeLabel(FramScale, QString(), 120, 2520, 3360, 1020);
    LabScaleNote->setWordWrap(true);
    // The scale note is red; the loop at the end of build leaves its colour alone.
    platform::SetForeColour(LabScaleNote, QColor(170, 0, 0));

    FramRoom = MakeFrame(this, QStringLiteral("Room"), 60, 5565, 3600, 2700);
    CmdTakeRoom = MakeButton(FramRoom, QStringLiteral("Take Room"), "Click the room's corners on the plan", 120, 270,
                             1620, 375);
    CmdTurn = MakeButton(FramRoom, QStringLiteral("Turn 90\u00b0"), "Turn the array on the plan by a quarter turn",
                         1800, 270, 1620, 375);
    CmdClickRoom = MakeButton(FramRoom, QStringLiteral("Click Inside"),
                              "Click inside the room: its walls are found and its outline taken", 120, 690, 1620, 375);
    CmdTakeRooms = MakeButton(FramRoom, QStringLiteral("Take Rooms"),
                              "Click inside the floor's rooms one after another, each kept with its name", 1800, 690,
                              1620, 375);
    LabGap = MakeLabel(FramRoom, QStringLiteral("Close doorways up to"), 120, 1155, 1860, 300);
    TxtGap = Child<platform::TextBox>(FramRoom, 1980, 1110, 780, 360);
    TxtGap->setToolTip("The widest opening in the walls taken as a doorway (0: none)");
    LabGapUnit = MakeLabel(FramRoom, QStringLiteral("m"), 2820, 1155, 600, 300);
    LabTaken = MakeLabel(FramRoom, QString(), 120, 1575, 1620, 300);
    CmdZones = MakeButton(FramRoom, QStringLiteral("Zones from Plan\u2026"),
                          "Make the zoning's zones from the rooms taken", 1800, 1530, 1620, 375);
    LabRoomHint = MakeLabel(FramRoom, QStringLiteral("Drag the array to move it on the plan."), 120, 2010, 3360, 600);
    LabRoomHint->setWordWrap(true);

    LabNote = new platform::NoteLabel(this);
    PlaceTw(LabNote, 60, 8310, 3600, 1320);
    LabNote->setWordWrap(true);

    CmdFit = MakeButton(this, QStringLiteral("Fit"), "The whole page in the window", 60, 9720, 1140, 375);
    CmdRemove = MakeButton(this, QStringLiteral("Remove Plan"), "The project without a plan", 1230, 9720, 1200, 375);
    CmdClose = MakeButton(this, QStringLiteral("Close"), "Back to the designer", 2460, 9720, 1200, 375);
    // Close is the form's cancel button.
    SetCancelButton(CmdClose);

    PicPlan = new platform::PictureBox(this);
    PlaceTw(PicPlan, 3780, 60, 8100, 10035);
    PicPlan->SetBackColor(QColor(128, 128, 128));
    PicPlan->setMouseTracking(true);
    // Lets the pointer be moved and clicked from the keyboard, which the picking modes rely on.
    PicPlan->SetKeyboardPointer(true);

    // Frame titles are 10 point bold. The children loop then resets each control inside.
    for (QWidget* f : {static_cast<QWidget*>(FramFile), static_cast<QWidget*>(FramScale), static_cast<QWidget*>(FramRoom)}) {
        QFont title(QStringLiteral("MS Sans Serif"), 10);
        title.setBold(true);
        f->setFont(title);
        // The controls in the frames take the window's plain font and black
        // text; only the frame titles are bold and blue.
        for (QWidget* c : f->findChildren<QWidget*>()) {
            if (c != LabWords) c->setFont(font());
            if (qobject_cast<platform::Label*>(c) && c != LabScaleNote) platform::SetForeColour(c, Qt::black);
        }
    }
}

void FloorPlanWindow::wire()
{
    CmdChoose->Click = [this] { chooseClick(); };
    CmdLocate->Click = [this] { locateClick(); };
    ComboPage->Click = [this] {
        // Fires only for a real selection (index not -1) that differs from the page shown, so
        // choosing the page already shown does nothing.
        if (ComboPage->ListIndex() >= 0 && ComboPage->ListIndex() != page_) pageChosen(ComboPage->ListIndex());
    };
    CmdPages->Click = [this] { pagesClick(); };
    CmdPoints->Click = [this] { pointsClick(); };
    CmdSetLength->Click = [this] { setLengthClick(); };
    for (platform::TextBox* t : {TxtLenFeet, TxtLenInches})
        t->KeyPress = [this](int& key) {
            // Only Enter (13) acts. Setting key to 0 consumes it, so the box does not take it too.
            if (key != 13) return;
            key = 0;
            setLengthClick();
        };
    CmdSheet->Click = [this] { sheetClick(); };
    TxtSheet->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        sheetClick();
    };
    CmdTakeRoom->Click = [this] { takeRoomClick(); };
    CmdClickRoom->Click = [this] { clickRoomClick(); };
    CmdTakeRooms->Click = [this] { takeRoomsClick(); };
    CmdZones->Click = [this] { zonesClick(); };
    TxtGap->KeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        gapTyped();
    };
    CmdTurn->Click = [this] { turnClick(); };
    CmdFit->Click = [this] {
        // The view is fitted to the page, then repainted.
        fit();
        redraw();
    };
    CmdRemove->Click = [this] { removeClick(); };
    CmdClose->Click = [this] { closeClick(); };
    PicPlan->MouseDown = [this](int button, int, double x, double y) { mouseDown(button, x, y); };
    PicPlan->MouseMove = [this](int buttons, int, double x, double y) { mouseMove(buttons, x, y); };
    // The up handler ignores which button was released.
    PicPlan->MouseUp = [this](int, int, double x, double y) { mouseUp(x, y); };
    PicPlan->MouseWheel = [this](double steps, double x, double y) { zoomAt(steps, QPointF(x, y)); };
}

void FloorPlanWindow::Open(FloorPlanCaller caller)
{
    // Every open starts in Look mode, with no clicks, no pending room and no file, whatever was
    // left by an earlier opening.
    caller_ = std::move(caller);
    mode_ = Mode::Look;
    clicks_.clear();
    pending_.reset();
    file_.reset();
    // (the window may be opened again: what it asked of the rooms before lands nowhere)
    roomsAsked_.reset();
    roomsUnderWay_ = roomsAfterView_ = false;
    // Fresh tokens for the background room and word readers.
    roomsAlive_ = std::make_shared<int>();
    wordsAlive_ = std::make_shared<int>();
    FramPages->hide();
    FramZones->hide();
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    // (the single array, zone 0, is no zone of the project's)
    setWindowTitle(caller_.zone >= 1 ? QStringLiteral("Floor Plan for Zone %1").arg(caller_.zone)
                                     : QStringLiteral("Floor Plan"));
    if (plan) {
        QString why;
        // The plan's file is reopened from the record. On failure the reason becomes the note, and
        // the window still opens without a file.
        file_ = OpenedPlan(*plan, &why);
        if (!file_) LabNote->setText(why);
        const auto at = plan->zones.find(caller_.zone);
        // The zone's own placement gives its page, else the plan's page. A page the file lacks
        // falls back to the first.
        page_ = at != plan->zones.end() ? at->second.page : plan->page;
        if (file_ && !file_->HasPage(page_)) page_ = 0;
    } else {
        page_ = 0;
        LabNote->setText(QStringLiteral("Choose the architect's plan of this zone: a PDF, a CAD drawing (DXF), a "
                                        "building model (IFC) or an image (PNG, JPEG, TIFF, BMP)."));
    }
    // a click right after opening finds the clicks' reader loading already,
    // beside the view's first drawings, and the page's words read (by the
    // reader that opened the plan, free now: before the view asks it for
    // its first tile; a click's drawing and its words then need not wait
    // one for the other)
    if (file_ && plan && plan->feetPerUnit > 0) {
        ReadWordsLater(file_, page_, wordsAlive_);
        PrepareClickReaderLater(file_);
    }
    // The form is shown and laid out before fit(), then refreshed, drawn, and the rooms prepared.
    platform::ShowFormResizable(*this, OpenWidthTw, OpenHeightTw, WidthTw, HeightTw);
    layOut();
    showFile();
    fit();
    refresh();
    redraw();
    prepareRooms();
    // An opened plan with no scale gets a prompt in place of any earlier note. For a vector
    // drawing the prompt asks for its drawing units.
    if (file_ && plan && !(plan->feetPerUnit > 0))
        LabNote->setText(file_->Vector() ? DrawingUnitsQuestion().text
                                         : QStringLiteral("Set the plan's scale: click Two Points on a known "
                                                          "dimension, or type the scale printed on the sheet."));
}

void FloorPlanWindow::keep(const PlanRecord& r)
{
    // Every scale or placement change is stored in the edit buffer through here, and the caller is
    // told.
    SetPlan(store::Wk(), r);
    if (caller_.planChanged) caller_.planChanged();
}

// Enables and fills every control from three facts: whether a plan is recorded, whether its file
// opened, and whether it has a scale.
void FloorPlanWindow::refresh()
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    const bool haveFile = file_ != nullptr;
    // Recorded but not opened, so the name shows "(not found)" and Locate appears.
    const bool missing = plan && !haveFile;
    if (plan) {
        const QString name = QFileInfo(plan->path.isEmpty() ? plan->storedFile : plan->path).fileName();
        LabFile->setText(missing ? QStringLiteral("%1 (not found)").arg(name) : name);
    } else {
        LabFile->setText(QStringLiteral("No plan chosen"));
    }
    CmdLocate->setVisible(missing);
    CmdLocate->setEnabled(missing);
    // Page choice is only offered for files with more than one page.
    const bool pages = haveFile && file_->PageCount() > 1;
    ComboPage->setEnabled(pages);
    CmdPages->setEnabled(pages);
    for (QWidget* w : {static_cast<QWidget*>(CmdPoints), static_cast<QWidget*>(TxtLenFeet),
                       static_cast<QWidget*>(TxtLenInches), static_cast<QWidget*>(CmdSetLength)})
        w->setEnabled(haveFile);
    const bool m = metricProject();
    LabFt->setText(m ? QStringLiteral("m") : QStringLiteral("ft"));
    // A metric project types one length in metres, so the inches box and label are hidden.
    TxtLenInches->setVisible(!m);
    LabIn->setVisible(!m);
    ScaleView v;
    // Without a file, the default ScaleView leaves the sheet-scale controls and the words empty.
    if (haveFile && plan) v = ScaleViewOf(*plan, *file_, m);
    for (QWidget* w : {static_cast<QWidget*>(TxtSheet), static_cast<QWidget*>(CmdSheet), static_cast<QWidget*>(LabSheet)})
        w->setEnabled(v.sheetScaleAllowed);
    LabWords->setText(haveFile ? QStringLiteral("Scale: %1").arg(v.words) : QString());
    LabPerInch->setText(v.perInch);
    LabScaleNote->setText(v.note);
    // Every way of taking a room, and the door gap, needs feetPerUnit above 0.
    const bool scaled = haveFile && plan && plan->feetPerUnit > 0;
    CmdTakeRoom->setEnabled(scaled);
    CmdClickRoom->setEnabled(scaled);
    CmdTakeRooms->setEnabled(scaled);
    for (QWidget* w : {static_cast<QWidget*>(LabGap), static_cast<QWidget*>(TxtGap), static_cast<QWidget*>(LabGapUnit)})
        w->setEnabled(scaled);
    // The gap box is not overwritten while it has focus, so a value being typed survives a
    // refresh.
    if (!TxtGap->hasFocus()) TxtGap->setText(DoorGapText(m));
    LabGapUnit->setText(m ? QStringLiteral("m") : QStringLiteral("ft"));
    const std::size_t taken = RoomsTaken().rooms.size();
    LabTaken->setText(taken == 0   ? QStringLiteral("No rooms taken")
                      : taken == 1 ? QStringLiteral("1 room taken")
                                   : QStringLiteral("%1 rooms taken").arg(taken));
    CmdZones->setVisible(bool(caller_.zonesFromPlan));
    // Zones from Plan is shown only when the caller gives it a handler, and enabled only once a
    // room is taken.
    CmdZones->setEnabled(taken > 0);
    // Turning also needs zonePlacedHere() to be true.
    CmdTurn->setEnabled(scaled && zonePlacedHere());
    CmdRemove->setEnabled(plan.has_value());
    CmdFit->setEnabled(haveFile);
    arrangeForKind();
}

void FloorPlanWindow::pointsClick()
{
    mode_ = Mode::Points;
    // The earlier clicks are dropped, so the two points picked now are the scale's.
    clicks_.clear();
    LabNote->setText(QStringLiteral("Click the two ends of a dimension whose length you know."));
    PicPlan->SetMousePointer(platform::MousePointer::Crosshair);
    PicPlan->setFocus();  // the keys may point and click too
    redraw();
}

void FloorPlanWindow::setLengthClick()
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan || !file_) return;
    // Two points just clicked, or else the two the scale was set from (the
    // length typed again to correct it).
    const bool clicked = clicks_.size() == 2 && mode_ == Mode::Look;
    // Refused while a picking mode is still on, or when there is neither a fresh pair nor a stored
    // pair.
    if (mode_ != Mode::Look || (!clicked && scalePoints_.size() != 2)) {
        platform::Show(QStringLiteral("Click Two Points first: the two ends of a dimension whose length you know."),
                       QStringLiteral("Plan Scale"), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const std::vector<QPointF> points = clicked ? clicks_ : scalePoints_;
    const double pixels = clicked ? clickPixels_ : scalePixels_;
    // A message comes back on refusal (such as a bad length). The plan is then neither kept nor
    // changed.
    if (const auto m = SetScaleByPoints(*plan, points[0], points[1], pixels, TxtLenFeet->text(),
                                        TxtLenInches->text(), metricProject())) {
        platform::Show(*m);
        return;
    }
    // The pair and its pixel size are kept, so a length typed again later rescales from the same
    // points.
    scalePoints_ = points;
    scalePixels_ = pixels;
    clicks_.clear();
    keep(*plan);
    scaleChanged();
    // The success note is shown only when no scale note warns that two scales differ.
    if (LabScaleNote->text().isEmpty())
        LabNote->setText(QStringLiteral("The scale is set from the two points. A length mistyped: type it again and "
                                        "press Set. Then Take Room: click the room's corners on the plan."));
}

void FloorPlanWindow::sheetClick()
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan || !file_) return;
    // As with two points: a message means refused and nothing is kept.
    if (const auto m = SetSheetScale(*plan, *file_, TxtSheet->text())) {
        platform::Show(*m);
        return;
    }
    keep(*plan);
    scaleChanged();
}

void FloorPlanWindow::scaleChanged()
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (plan && file_) {
        // The drawing reference is taken from the new scale before the caller hears of the change.
        TakeDrawingReference(store::Wk(), *plan, *file_);
        if (caller_.planChanged) caller_.planChanged();
    }
    refresh();
    redraw();
    // The rooms are prepared again, since finding rooms depends on the scale.
    prepareRooms();
    LabNote->setText(LabScaleNote->text().isEmpty()
                         ? QStringLiteral("The scale is set. Take Room: click the room's corners on the plan.")
                         : QStringLiteral("The scale is set; the two scales differ (see the note above)."));
}

void FloorPlanWindow::takeRoomClick()
{
    // Without a canTakeRoom callback the check is skipped and the room may be taken.
    if (caller_.canTakeRoom && !caller_.canTakeRoom()) {
        platform::Show(QStringLiteral("The room can be taken while the designer shows the zone's dimensions. Press "
                                      "Edit Zone in the designer first."),
                       QStringLiteral("Room from Plan"), platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    const int16_t shape = store::Wk().RoomShape[caller_.zone];
    // A shape needing no clicks cannot be taken by corners. Its prompt for click 0 is shown as the
    // message.
    if (ClicksNeeded(shape) == 0) {
        platform::Show(CornerPrompt(shape, 0), QStringLiteral("Room from Plan"), platform::Buttons::Ok,
                       platform::Icon::Exclamation);
        return;
    }
    mode_ = Mode::Corners;
    clicks_.clear();
    PicPlan->SetMousePointer(platform::MousePointer::Crosshair);
    PicPlan->setFocus();  // the keys may point and click too
    LabNote->setText(CornerPrompt(shape, 0));
    redraw();
}

void FloorPlanWindow::cornerClicked(QPointF p)
{
    clicks_.push_back(p);
    const int16_t shape = store::Wk().RoomShape[caller_.zone];
    // Until the shape's count is reached, each click asks for the next corner, by the number of
    // clicks so far.
    if (int(clicks_.size()) < ClicksNeeded(shape)) {
        LabNote->setText(CornerPrompt(shape, int(clicks_.size())));
        redraw();
        return;
    }
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    // The clicks are copied and cleared, and the window returns to Look, before any message, so a
    // refusal does not leave the window picking corners.
    const std::vector<QPointF> clicks = clicks_;
    clicks_.clear();
    mode_ = Mode::Look;
    PicPlan->SetMousePointer(platform::MousePointer::Default);
    redraw();
    if (!plan) return;
    const RoomCapture captured = RoomFromClicks(shape, clicks, plan->feetPerUnit);
    if (!captured) {
        platform::Show(captured.FailureMessage(QStringLiteral("Room from Plan")));
        return;
    }
    CapturedRoom room = *captured;
    // A room not whole feet every way keeps its measured size as the zone's outline.
    // what two screen pixels stand for: a click tells no finer
    const double clickFeet = zoom_ > 0 ? 2 / zoom_ * plan->feetPerUnit : 0;
    // When MeasuredRoom gives a room, it is taken as an exact outline on this page, and the
    // designer's boxes are not used.
    if (std::optional<TakenRoom> exact = MeasuredRoom(room, metricProject(), plan->feetPerUnit, clickFeet)) {
        exact->place.page = page_;
        roomTaken(*exact);
        return;
    }
    // Otherwise the room goes to the designer as its shape and dimension texts. A refusal there
    // stops here with the placement unchanged.
    if (caller_.roomTaken && !caller_.roomTaken(room.shape, RoomBoxTexts(room, metricProject()))) {
        LabNote->setText(QStringLiteral("The designer refused the room's dimensions: see its message."));
        return;
    }
    room.place.page = page_;
    plan = PlanOf(store::Wk());  // the designer may have changed the reference
    if (!plan) return;
    // The zone's placement becomes the captured room's, on the page shown.
    plan->zones[caller_.zone] = room.place;
    keep(*plan);
    refresh();
    redraw();
    LabNote->setText(QStringLiteral("The room is in the designer's dimension boxes. Drag the array to move it, or "
                                    "turn it; then press Close below, and Close in the designer to go on."));
}

void FloorPlanWindow::turnClick()
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    Placement place;
    // Only a zone already placed here can turn. Its placement comes back through place.
    if (!plan || !zonePlacedHere(&place)) return;
    const arrays::PlanValues room = arrays::PlanValuesOf(store::Wk(), caller_.zone);
    // The turn uses the zone's length and width from the project and the plan's feet per unit.
    plan->zones[caller_.zone] = TurnedBy90(place, plan->feetPerUnit, room.RoomLeng, room.RoomWidth);
    keep(*plan);
    redraw();
}

void FloorPlanWindow::closeClick() { Unload(); }

void FloorPlanWindow::onUnload(bool&)
{
    // Pending tile paints are dropped as the window goes.
    tilesLater_.stop();
    roomsAlive_ = std::make_shared<int>();  // a page made ready after the window closed is not kept
    roomsUnderWay_ = roomsAfterView_ = false;
    // The caller is told last, after the window's own state is reset.
    if (caller_.closing) caller_.closing();
}

FloorPlanWindow* OpenFloorPlanWindow(FloorPlanCaller caller)
{
    // One window instance is reused: each call reopens it with the new caller.
    FloorPlanWindow* w = platform::FormInstance<FloorPlanWindow>();
    w->Open(std::move(caller));
    return w;
}

}  // namespace floorplan
