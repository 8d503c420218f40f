// The Floor Plan window: rooms taken by a click inside them, one as the
// zone's room ("Click Inside") or several in a row ("Take Rooms"), the door
// gap, and Zones from Plan.
#include "floorplan/ui/floor_plan_window.h"

#include <QPointer>

#include "floorplan/pdf_rooms.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_render_later.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_view.h"
#include "floorplan/room_taking.h"
#include "floorplan/vector_rooms.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"
#include "units/quantities.h"
#include "units/units.h"

namespace floorplan {

namespace {
bool roomsMetricProject() { return units::ProjectSystem(store::Wk()) == units::System::Metric; }
using units::MetresPerFoot;
// Title of every message box in this file except Zones from Plan's.
const QString RoomsTitle = QStringLiteral("Room from Plan");
}  // namespace

// A non-empty message from SetDoorGap means the text was refused. The box is then reset to the gap
// in use, and false stops the caller's action. An accepted gap returns true.
bool FloorPlanWindow::gapTyped()
{
    if (const auto m = SetDoorGap(TxtGap->text(), roomsMetricProject())) {
        platform::Show(*m);
        TxtGap->setText(DoorGapText(roomsMetricProject()));
        return false;
    }
    prepareRooms();  // another gap: the walls are prepared again
    return true;
}

// Only PDF plans with a positive scale in a visible window have their rooms made ready ahead of
// clicks.
void FloorPlanWindow::prepareRooms()
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!file_ || file_->Kind() != PlanKind::Pdf || !plan || !(plan->feetPerUnit > 0) || !isVisible()) return;
    // The record keeps feet per plan unit. Room finding works in metres, so a scale of 0.5 ft per
    // unit becomes 0.5 × MetresPerFoot metres per unit.
    const double metresPerUnit = plan->feetPerUnit * MetresPerFoot;
    const double gap = DoorGapInUse();
    // The key names one request: file hash, page, scale and gap. The same four values asked again
    // return at the check below.
    const auto key = std::make_tuple(file_->Sha256(), page_, metresPerUnit, gap);
    // the page's words read ahead of the first click, whatever the view is doing (a single quick answer)
    ReadWordsLater(file_, page_, wordsAlive_);
    if (roomsAsked_ == key || RoomsAreReady(*file_, page_, metresPerUnit, gap)) {
        // (asked already, or made ready meanwhile: by a click that drew the whole page)
        roomsAfterView_ = false;
        return;
    }
    // a click before the page is ready finds its reader loaded
    PrepareClickReaderLater(file_);
    // The view's tiles come first: the plan's readers draw them before the
    // page's rooms; and a click being answered before both.
    if (PlanTiles().Pending() > 0 || clicking_) {
        // Held back: renderMissing (when no tiles are pending) or the end of a click calls
        // prepareRooms again.
        roomsAfterView_ = true;
        return;
    }
    roomsAfterView_ = false;
    // The key is recorded before the request goes out, so calls that repeat it return early.
    roomsAsked_ = key;
    roomsUnderWay_ = true;
    // Only the last page asked for is kept when it lands: one asked before
    // (another scale or gap) that lands later would push it out of the session.
    roomsAlive_ = std::make_shared<int>();
    const QPointer<FloorPlanWindow> self(this);
    // Only the answer for the latest key clears roomsUnderWay_. An older request's answer that
    // lands late changes nothing.
    MakeRoomsReadyLater(file_, page_, metresPerUnit, gap, roomsAlive_, [self, key](const QString&) {
        // (a page that could not be made ready is not asked again: its clicks draw round themselves)
        if (self && self->roomsAsked_ == key) self->roomsUnderWay_ = false;
    });
}

void FloorPlanWindow::clickRoomClick()
{
    // A caller without canTakeRoom always lets the room be taken.
    if (caller_.canTakeRoom && !caller_.canTakeRoom()) {
        platform::Show(QStringLiteral("The room can be taken while the designer shows the zone's dimensions. Press "
                                      "Edit Zone in the designer first."),
                       RoomsTitle, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    // A refused gap stops here and leaves the mode as it was.
    if (!gapTyped()) return;  // (the page made ready for clicks, when it is not yet)
    mode_ = Mode::Inside;
    clicks_.clear();
    PicPlan->SetMousePointer(platform::MousePointer::Crosshair);
    PicPlan->setFocus();  // the keys may point and click too
    LabNote->setText(QStringLiteral("Click inside the zone's room: its walls are found and its outline shown."));
    redraw();
}

void FloorPlanWindow::takeRoomsClick()
{
    if (!gapTyped()) return;
    // A second press while taking rooms stops. The note reports the count from LabTaken.
    if (mode_ == Mode::Rooms) {
        mode_ = Mode::Look;
        PicPlan->SetMousePointer(platform::MousePointer::Default);
        LabNote->setText(RoomsTaken().rooms.empty()
                             ? QStringLiteral("No rooms are taken.")
                             : QStringLiteral("%1 taken. Zones from Plan makes the zoning's zones of them.")
                                   .arg(LabTaken->text()));
        refresh();
        redraw();
        return;
    }
    mode_ = Mode::Rooms;
    clicks_.clear();
    PicPlan->SetMousePointer(platform::MousePointer::Crosshair);
    PicPlan->setFocus();  // the keys may point and click too
    LabNote->setText(QStringLiteral("Click inside each room of the floor in turn; each is shown and asked. A click "
                                    "on a room taken offers to drop it. Press Take Rooms again to stop."));
    redraw();
}

void FloorPlanWindow::insideClicked(QPointF p)
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    // A room can't be measured without a positive scale, so the click does nothing then.
    if (!plan || !file_ || !(plan->feetPerUnit > 0)) return;
    const bool several = mode_ == Mode::Rooms;
    if (several) {
        // In Take Rooms mode, a click on a room already taken on this page offers to drop it by
        // its index. No room is looked for then.
        const int k = TakenRoomAt(RoomsTaken().rooms, page_, p);
        if (k >= 0) {
            const TakenRoom& r = RoomsTaken().rooms[std::size_t(k)];
            const QString name = r.name.isEmpty() ? QStringLiteral("the room without a name") : "\"" + r.name + "\"";
            if (platform::Show(QStringLiteral("Drop %1 from the rooms taken?").arg(name), RoomsTitle,
                               platform::Buttons::YesNo, platform::Icon::Question) == platform::Answer::Yes) {
                RoomsTaken().rooms.erase(RoomsTaken().rooms.begin() + k);
                refresh();
                redraw();
            }
            return;
        }
    }
    // clicking_ makes prepareRooms hold back while the room is found. The self check after it
    // covers a window closed meanwhile.
    clicking_ = true;
    const QPointer<FloorPlanWindow> self(this);
    // Vector files use their drawn outlines. PDF pages are searched at the scale in metres, with
    // the door gap in use.
    const platform::Outcome<FoundRoom> found =
        file_->Vector() ? FindDrawnRoom(*file_, *plan, page_, p)
                        : FindPdfRoom(*file_, page_, plan->feetPerUnit * MetresPerFoot, p, DoorGapInUse());
    if (!self) return;  // closed while the room was found
    clicking_ = false;
    // Any room preparation held back for this click runs now, if no tiles are pending.
    if (roomsAfterView_ && PlanTiles().Pending() == 0) prepareRooms();  // held back for the click
    // The two failure notes differ: vector plans point to a room's outline, PDF plans to the door
    // gap.
    if (!found && file_->Vector()) {
        LabNote->setText(QStringLiteral("No room found there: %1. Click inside a room's outline.").arg(found.Why()));
        return;
    }
    if (!found) {
        LabNote->setText(QStringLiteral("No room found there: %1. Click inside a room, or change the widest doorway "
                                        "closed.")
                             .arg(found.Why()));
        return;
    }
    const platform::Outcome<TakenRoom> taken = TakeFoundRoom(*found, plan->feetPerUnit, page_);
    if (!taken) {
        platform::Show(taken.FailureMessage(RoomsTitle));
        return;
    }
    // The outline stays drawn while the question is asked.
    pending_ = *taken;
    redraw();
    const bool yes = platform::Show(TakeRoomQuestion(*taken, store::Wk(), several)) == platform::Answer::Yes;
    // Cleared before either answer is acted on. A No redraws without the outline; a Yes redraws
    // through the paths below.
    pending_.reset();
    if (!yes) {
        redraw();
        LabNote->setText(QStringLiteral("The room is not taken. Click inside another room, or change the widest "
                                        "doorway closed and click again."));
        return;
    }
    // In Take Rooms mode the room is added and the mode stays, so the next click takes another
    // room.
    if (several) {
        RoomsTaken().rooms.push_back(*taken);
        refresh();
        redraw();
        LabNote->setText(QStringLiteral("%1. Click inside the next room, or press Zones from Plan\u2026 when the "
                                        "floor is done.")
                             .arg(LabTaken->text()));
        return;
    }
    roomTaken(*taken);
}

// The caller's outlineTaken, when set, decides alone. Otherwise the room is applied to the
// caller's zone in the store. Either way Look mode is set first, and planChanged is called only on
// success.
void FloorPlanWindow::roomTaken(const TakenRoom& room)
{
    mode_ = Mode::Look;
    PicPlan->SetMousePointer(platform::MousePointer::Default);
    if (caller_.outlineTaken) {
        if (!caller_.outlineTaken(room)) {
            redraw();
            LabNote->setText(QStringLiteral("The designer refused the room: see its message."));
            return;
        }
    } else {
        const platform::Outcome<store::RoomOutline> r = ApplyTakenRoom(store::Wk(), caller_.zone, room);
        if (!r) {
            platform::Show(r.FailureMessage(RoomsTitle));
            redraw();
            return;
        }
    }
    if (caller_.planChanged) caller_.planChanged();
    refresh();
    redraw();
    LabNote->setText(QStringLiteral("The room is the zone's, its outline as measured. Drag the array to move it; "
                                    "then press Close below, and Close in the designer to go on."));
}

// Placed in twips. The option rows stand 480 apart (1680, 2160, 2640). The text box at top 2130
// sits on the second row, and that option is narrowed to 3900 so the box at left 4320 fits beside
// it.
void FloorPlanWindow::buildZones()
{
    FramZones = new platform::Frame(QStringLiteral("Zones from Plan"), this);
    platform::PlaceTw(FramZones, 3780, 60, 8100, 10035);
    FramZones->setTitleColour(QColor(0, 0, 255));
    platform::SetBackColour(FramZones, QColor(192, 192, 192));
    FramZones->setAutoFillBackground(true);
    auto label = [this](const QString& text, int l, int t, int w, int h) {
        auto* lab = new platform::Label(text, FramZones);
        platform::PlaceTw(lab, l, t, w, h);
        lab->setWordWrap(true);
        platform::SetForeColour(lab, Qt::black);
        return lab;
    };
    LabZonesRooms = label(QString(), 240, 360, 7500, 600);
    label(QStringLiteral("Each room taken becomes a zone of the zoning with its name and outline, its array "
                         "designed at the default spacing for its ceiling. The generator's masking channels:"),
          240, 1020, 7500, 600);
    const QString captions[3] = {
        QStringLiteral("By room size: small rooms, mid-sized rooms and large rooms each on a channel"),
        QStringLiteral("By floor area per channel, up to"),
        QStringLiteral("By hand: each zone's channel typed in the zoning"),
    };
    for (int k = 1; k <= 3; ++k) {
        auto* o = OptRule.set(k, new platform::OptionButton(captions[k - 1], FramZones));
        platform::SetForeColour(o, Qt::black);
        platform::PlaceTw(o, 360, 1680 + (k - 1) * 480, k == 2 ? 3900 : 7380, 360);
    }
    TxtAreaPerChan = new platform::TextBox(FramZones);
    platform::PlaceTw(TxtAreaPerChan, 4320, 2130, 1200, 360);
    LabAreaUnit = label(QStringLiteral("m\u00b2"), 5580, 2175, 1200, 300);
    LabZonesNote = label(QString(), 240, 3240, 7500, 900);
    CmdMakeZones = new platform::CommandButton(QStringLiteral("Make Zones"), FramZones);
    platform::PlaceTw(CmdMakeZones, 240, 4260, 1620, 375);
    CmdCancelZones = new platform::CommandButton(QStringLiteral("Cancel"), FramZones);
    platform::PlaceTw(CmdCancelZones, 1980, 4260, 1620, 375);
    QFont title(QStringLiteral("MS Sans Serif"), 10);
    title.setBold(true);
    FramZones->setFont(title);
    // The frame's bold font passes to its children. Resetting them to the window's font leaves
    // only the frame's title bold.
    for (QWidget* c : FramZones->findChildren<QWidget*>()) c->setFont(font());
    OptRule[1].setValue(true);
    // Any option click re-reads option 2, so the area box is enabled only while By floor area is
    // chosen.
    for (int k = 1; k <= 3; ++k) OptRule[k].Click = [this] { TxtAreaPerChan->setEnabled(OptRule[2].value()); };
    TxtAreaPerChan->setEnabled(false);
    CmdMakeZones->Click = [this] { makeZonesClick(); };
    CmdCancelZones->Click = [this] { FramZones->hide(); };
    FramZones->hide();
}

void FloorPlanWindow::zonesClick()
{
    // This needs the caller's zonesFromPlan and at least one room taken. The summed area is shown
    // in the project's units.
    if (!caller_.zonesFromPlan || RoomsTaken().rooms.empty()) return;
    mode_ = Mode::Look;
    PicPlan->SetMousePointer(platform::MousePointer::Default);
    const bool m = roomsMetricProject();
    double area = 0;
    for (const TakenRoom& r : RoomsTaken().rooms) area += TakenArea(r);
    LabZonesRooms->setText(QStringLiteral("%1: %2 of floor in all.").arg(LabTaken->text(), AreaShown(store::Wk(), area)));
    LabAreaUnit->setText(m ? QStringLiteral("m\u00b2") : QStringLiteral("square feet"));
    LabZonesNote->setText(QString());
    // The frame covers the picture box exactly.
    FramZones->setGeometry(PicPlan->geometry());
    FramZones->show();
    FramZones->raise();
}

void FloorPlanWindow::makeZonesClick()
{
    ZonesFromPlanChoice c;
    c.rule = OptRule[2].value() ? ChannelRule::ByArea : OptRule[3].value() ? ChannelRule::ByHand : ChannelRule::BySize;
    if (c.rule == ChannelRule::ByArea) {
        // The area is read only for By floor area. A refused value keeps the frame open with the
        // box focused.
        const platform::Outcome<double> a = ReadAreaPerChannel(TxtAreaPerChan->text(), roomsMetricProject());
        if (!a) {
            platform::Show(a.FailureMessage(QStringLiteral("Zones from Plan")));
            TxtAreaPerChan->setFocus();
            return;
        }
        c.areaPerChannelM2 = *a;
    }
    if (!caller_.zonesFromPlan) return;
    // The window goes first: the designer hands the zones to the zoning.
    const std::function<bool(const ZonesFromPlanChoice&)> go = caller_.zonesFromPlan;
    FramZones->hide();
    Unload();
    go(c);
}

}  // namespace floorplan
