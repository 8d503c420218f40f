// The Floor Plan window with a CAD drawing or a building model as the plan:
// the drawing's units and its layers (shown, and those whose closed
// polylines are rooms), and "Take All" of a page's rooms or a storey's spaces.
#include <QListWidgetItem>
#include <QSignalBlocker>

#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/room_taking.h"
#include "floorplan/ui/floor_plan_window.h"
#include "planfile/vector_plan.h"
#include "floorplan/vector_rooms.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"

namespace floorplan {

using platform::PlaceTw;

namespace {
const QString Title = QStringLiteral("Room from Plan");
}  // namespace

// Makes the drawing's controls inside the Scale and Room frames (places in twips) and wires them.
// Every one starts hidden, and arrangeForKind later shows those the open file's kind uses. It must
// run before arrangeForKind, showLayers or unitsChosen, which use these controls.
void FloorPlanWindow::buildDrawing()
{
    LabUnits = platform::NewLabel(FramScale, QStringLiteral("Drawing units"), {120, 750, 1380, 300});
    ComboUnits = platform::NewControl<platform::ComboBox>(FramScale, {1560, 690, 1200, 360});
    ComboUnits->setToolTip("The units the drawing is in");
    // Each unit is listed by its name and carries its code as item data; arrangeForKind and
    // unitsChosen find the unit by that code, not by its place in the list.
    for (const DrawingUnit& u : DrawingUnits()) ComboUnits->AddItem(u.name, u.code);
    LabLayers = platform::NewLabel(FramScale, QStringLiteral("Layers shown"), {120, 1140, 1680, 300});
    LabRoomLayers = platform::NewLabel(FramScale, QStringLiteral("Layers of rooms"), {1860, 1140, 1620, 300});
    LstLayers = platform::NewControl<platform::ListBox>(FramScale, {120, 1440, 1680, 2040});
    LstLayers->setToolTip("Clear a layer's box to hide it");
    LstRoomLayers = platform::NewControl<platform::ListBox>(FramScale, {1860, 1440, 1620, 2040});
    LstRoomLayers->setToolTip("The layers whose closed outlines are offered as rooms");
    CmdTakeAll = platform::NewButton(FramRoom, QStringLiteral("Take All Rooms"), {120, 1110, 3300, 375},
                                     "Take every room of this page, each kept with its name");
    // The new controls take the window's font, their labels are drawn black, and all stay hidden
    // until a drawing is open.
    for (QWidget* w : {static_cast<QWidget*>(LabUnits), static_cast<QWidget*>(ComboUnits),
                       static_cast<QWidget*>(LabLayers), static_cast<QWidget*>(LabRoomLayers),
                       static_cast<QWidget*>(LstLayers), static_cast<QWidget*>(LstRoomLayers),
                       static_cast<QWidget*>(CmdTakeAll)}) {
        w->setFont(font());
        if (qobject_cast<platform::Label*>(w)) platform::SetForeColour(w, Qt::black);
        w->hide();
    }
    ComboUnits->Click = [this] { unitsChosen(); };
    // itemChanged also fires when showLayers adds items and sets their checks, which is why
    // showLayers blocks these signals while it fills the lists.
    connect(LstLayers, &QListWidget::itemChanged, this, [this] { layerChecked(false); });
    connect(LstRoomLayers, &QListWidget::itemChanged, this, [this] { layerChecked(true); });
    CmdTakeAll->Click = [this] { takeAllClick(); };
}

// True only when a file is open and that file has a vector form.
bool FloorPlanWindow::drawingOpen() const { return file_ && file_->Vector(); }

// A PDF or image keeps the two points and the sheet's scale. Any drawing or model hides them, and
// only a DXF drawing shows the units and the two layer lists, so a model shows neither set.
void FloorPlanWindow::arrangeForKind()
{
    const bool drawn = drawingOpen();
    const bool dxf = drawn && file_->Kind() == PlanKind::Dxf;
    for (QWidget* w : {static_cast<QWidget*>(CmdPoints), static_cast<QWidget*>(LabLength),
                       static_cast<QWidget*>(TxtLenFeet), static_cast<QWidget*>(LabFt),
                       static_cast<QWidget*>(CmdSetLength), static_cast<QWidget*>(LabSheet),
                       static_cast<QWidget*>(TxtSheet), static_cast<QWidget*>(CmdSheet),
                       static_cast<QWidget*>(LabPerInch), static_cast<QWidget*>(LabScaleNote)})
        w->setVisible(!drawn);
    // The inch box and its label are only hidden here; for a file that is not a drawing their
    // visibility is left as it is.
    if (drawn) {
        TxtLenInches->hide();
        LabIn->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(LabUnits), static_cast<QWidget*>(ComboUnits),
                       static_cast<QWidget*>(LabLayers), static_cast<QWidget*>(LabRoomLayers),
                       static_cast<QWidget*>(LstLayers), static_cast<QWidget*>(LstRoomLayers)})
        w->setVisible(dxf);
    // The words of the scale head the frame for a drawing, below the sheet's scale for a PDF.
    PlaceTw(LabWords, 120, drawn ? 300 : 1950, 3360, 300);
    // A model's storeys are named with their elevations: the list takes the
    // width of the page chooser, which a model has no use for.
    const bool model = drawn && file_->Kind() == PlanKind::Model;
    // For a model the storey list widens from 1380 to 2700 twips, taking the room of the Pages
    // button that is hidden below it.
    PlaceTw(ComboPage, 720, 1230, model ? 2700 : 1380, 360);
    CmdPages->setVisible(!model);
    for (QWidget* w : {static_cast<QWidget*>(LabGap), static_cast<QWidget*>(TxtGap), static_cast<QWidget*>(LabGapUnit)})
        w->setVisible(!drawn);
    CmdTakeAll->setVisible(drawn);
    CmdTakeAll->setText(drawn && file_->Kind() == PlanKind::Model ? QStringLiteral("Take All on This Storey")
                                                                  : QStringLiteral("Take All Rooms"));
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    // Take All needs a scale: each found room is turned into feet with feetPerUnit, so with no
    // scale (0) the button stays disabled.
    CmdTakeAll->setEnabled(drawn && plan && plan->feetPerUnit > 0);
    // The combo is set to the units in use with its signals blocked, so this does not call
    // unitsChosen and store the record again. When no item has that code the index stays -1 and
    // nothing is selected.
    if (dxf && plan) {
        const QSignalBlocker block(ComboUnits);
        const int code = DrawingUnitsInUse(*plan, *file_);
        int index = -1;
        for (int i = 0; i < ComboUnits->count(); ++i)
            if (ComboUnits->ItemData(i) == code) index = i;
        ComboUnits->SetListIndex(index);
    }
}

// Rebuilds both lists from the file's layers and the record, with signals blocked so that setting
// the checks does not run layerChecked. For a file that is not a DXF drawing both lists are left
// empty.
void FloorPlanWindow::showLayers()
{
    const QSignalBlocker a(LstLayers), b(LstRoomLayers);
    LstLayers->Clear();
    LstRoomLayers->Clear();
    if (!drawingOpen() || file_->Kind() != PlanKind::Dxf) return;
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    const QStringList hidden = plan ? plan->hiddenLayers : QStringList();
    const QStringList rooms = plan ? plan->roomLayers : QStringList();
    for (const QString& layer : file_->Vector()->Layers()) {
        LstLayers->AddItem(layer);
        LstRoomLayers->AddItem(layer);
        QListWidgetItem* shown = LstLayers->item(LstLayers->count() - 1);
        shown->setFlags(shown->flags() | Qt::ItemIsUserCheckable);
        // A layer is shown unless it is named among the record's hidden layers, matched with case.
        shown->setCheckState(hidden.contains(layer) ? Qt::Unchecked : Qt::Checked);
        QListWidgetItem* room = LstRoomLayers->item(LstRoomLayers->count() - 1);
        room->setFlags(room->flags() | Qt::ItemIsUserCheckable);
        // An empty roomLayers means every layer holds rooms, so all boxes are checked. Otherwise a
        // layer is checked when named there, ignoring case.
        room->setCheckState(rooms.isEmpty() || rooms.contains(layer, Qt::CaseInsensitive) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
}

// Reads the whole list that changed, not only the item clicked, and stores its checked and
// unchecked names in the record.
void FloorPlanWindow::layerChecked(bool roomsList)
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan || !drawingOpen()) return;
    platform::ListBox* list = roomsList ? LstRoomLayers : LstLayers;
    QStringList on, off;
    for (int i = 0; i < list->count(); ++i)
        (list->item(i)->checkState() == Qt::Checked ? on : off) << list->item(i)->text();
    if (roomsList) {
        // At least one room layer must stay checked. The refused uncheck is undone by rebuilding
        // the lists from the record, which was not changed.
        if (on.isEmpty()) {
            platform::Show(QStringLiteral("Keep at least one layer of rooms: the closed outlines on the layers "
                                          "checked are offered as rooms."),
                           Title, platform::Buttons::Ok, platform::Icon::Exclamation);
            showLayers();
            return;
        }
        // Every layer checked is kept as none named: the rooms of every layer.
        plan->roomLayers = off.isEmpty() ? QStringList() : on;
    } else {
        // The hidden layers go both into the record and to the open file, so the redraw below
        // leaves them out.
        plan->hiddenLayers = off;
        file_->SetHiddenLayers(off);
    }
    keep(*plan);
    redraw();
}

// Stores the units chosen in the combo. A message from SetDrawingUnits means the change was
// refused: it is shown and nothing is kept.
void FloorPlanWindow::unitsChosen()
{
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    const int i = ComboUnits->ListIndex();
    if (!plan || !drawingOpen() || i < 0) return;
    if (const auto m = SetDrawingUnits(*plan, *file_, ComboUnits->ItemData(i))) {
        platform::Show(*m);
        return;
    }
    // refresh is called as well as redraw, so the texts and buttons read the record again with the
    // new scale.
    keep(*plan);
    refresh();
    redraw();
    LabNote->setText(QStringLiteral("The drawing is measured in %1. Click Inside or Take Rooms: click inside a "
                                    "room of the room layers.")
                         .arg(ComboUnits->List(i)));
}

// Takes every room found on the page shown in one step. Rooms the conversion refuses are named in
// the question, and rooms already taken are passed over. Nothing is added until the user answers
// Yes.
void FloorPlanWindow::takeAllClick()
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan || !drawingOpen()) return;
    const platform::Outcome<std::vector<FoundRoom>> found = DrawnRoomsOf(*file_, *plan, page_);
    if (!found || found->empty()) {
        platform::Show(found ? QStringLiteral("There is no room on this page to take.")
                             : QStringLiteral("No rooms can be taken: %1.").arg(found.Why()),
                       Title, platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    std::vector<TakenRoom> rooms;
    QStringList refused;
    double area = 0;
    for (const FoundRoom& f : *found) {
        const platform::Outcome<TakenRoom> t = TakeFoundRoom(f, plan->feetPerUnit, page_);
        if (!t) {
            refused << (f.name.isEmpty() ? QStringLiteral("a room without a name") : f.name);
            continue;
        }
        bool already = false;
        // A room counts as taken already when a taken room is on the same page and has exactly the
        // same ring. Such rooms are left out of both the count and the area.
        for (const TakenRoom& r : RoomsTaken().rooms)
            already = already || (r.place.page == t->place.page && r.ring == t->ring);
        if (already) continue;
        area += TakenArea(*t);
        rooms.push_back(*t);
    }
    const bool model = file_->Kind() == PlanKind::Model;
    if (rooms.empty()) {
        platform::Show(QStringLiteral("Every room of this page is taken already."), Title, platform::Buttons::Ok,
                       platform::Icon::Information);
        return;
    }
    // Example: three new spaces on a model storey ask "Take the 3 spaces of <storey name> (<area>
    // of floor in all)?", while a drawing says "rooms of the drawing".
    QString text = QStringLiteral("Take the %1 %2 of %3 (%4 of floor in all)?")
                       .arg(rooms.size())
                       .arg(model ? (rooms.size() == 1 ? QStringLiteral("space") : QStringLiteral("spaces"))
                                  : (rooms.size() == 1 ? QStringLiteral("room") : QStringLiteral("rooms")),
                            model ? file_->Vector()->PageName(page_) : QStringLiteral("the drawing"),
                            AreaShown(store::Wk(), area));
    // Example: two refused rooms named Hall and Store add " 2 rooms cannot be taken: Hall, Store."
    if (!refused.isEmpty())
        text += QStringLiteral(" %1 cannot be taken: %2.")
                    .arg(refused.size() == 1 ? QStringLiteral("One room") : QStringLiteral("%1 rooms").arg(refused.size()),
                         refused.join(QStringLiteral(", ")));
    if (platform::Show(text, Title, platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes) return;
    // The rooms are moved into the taken list only after Yes. refresh then updates LabTaken, whose
    // text starts the note below.
    for (TakenRoom& r : rooms) RoomsTaken().rooms.push_back(std::move(r));
    refresh();
    redraw();
    LabNote->setText(QStringLiteral("%1. Zones from Plan\u2026 makes the zoning's zones of them.").arg(LabTaken->text()));
}

}  // namespace floorplan
