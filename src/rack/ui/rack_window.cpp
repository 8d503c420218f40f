#include "rack/ui/rack_window.h"

#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <exception>

#include "platform/ui/dialogs.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_list.h"
#include "platform/vbarray.h"
#include "rack/rack_drawing.h"
#include "rack/rack_elevation.h"
#include "paper/page_frame.h"
#include "store/codes.h"
#include "store/done_path.h"
#include "store/store.h"

namespace rack {

namespace {

constexpr int PicLeft = 120, PicTop = 40, PicHeight = 4185;

platform::Label* MakeLabel(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h,
                           bool heading = false)
{
    auto* lab = platform::NewLabel(parent, text, {l, t, w, h}, name);
    if (heading) lab->setFont(platform::WindowFont(9.75, true));
    return lab;
}

platform::CommandButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& tip, int l,
                                    int t, int w, int h)
{
    auto* b = platform::NewButton(parent, text, {l, t, w, h}, tip, name);
    b->setFont(platform::WindowFont(9.75, true));
    return b;
}

// A rule that stopped on a value of the design it cannot use (a sum beyond
// 16 bits, a row outside its table): the message the window shows.
platform::Message LayoutFailure(const std::exception& e)
{
    return platform::Message{QString::fromUtf8(e.what()) + " occurred in laying out the rack.",
                             QStringLiteral("Rack Layout Error"), platform::Buttons::Ok, platform::Icon::Critical};
}

void ShowAll(const std::vector<platform::Message>& boxes)
{
    for (const auto& m : boxes) platform::Show(m);
}

} // namespace

RackWindow::RackWindow() { buildWindow(); }

void RackWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Rack Layout"));
    platform::SetBackColour(this, QColor(192, 192, 192));
    const QFont bold = platform::WindowFont(9.75, true);

    ListRack = platform::NewControl<platform::ListBox>(this, {2160, 45, 5415, 1740}, "ListRack");
    ListRack->setFont(bold);
    ListRack->Click = [this] { guarded([this] { rackListClick(); }); };
    // A click on the line that is current already (the list made its first
    // line current when it took the focus) chooses that line too.
    connect(ListRack, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const store::ProjectRecord& wk = store::Wk();
        const int row = ListRack->row(item) + 1;
        if (wk.RackRow != row || wk.MountClass != store::MountClassRack)
            platform::Fire([this] { guarded([this] { rackListClick(); }); });
    });

    ChkDoor =
        platform::NewCheckBox(this, QStringLiteral("Add Door to Rack Cabinet"), {2400, 1860, 3135, 315}, "ChkDoor");
    ChkDoor->setFont(bold);
    ChkDoor->Click = [this] { guarded([this] { doorClick(); }); };

    LabRack = MakeLabel(this, "LabRack", QStringLiteral("Rack Units"), 2580, 2205, 1515, 285, true);
    LabRack->setToolTip(QStringLiteral("Each rack unit is 1.75 inches"));
    LabRack1 = MakeLabel(this, "LabRack1", QStringLiteral("Need"), 2460, 2520, 915, 285, true);
    DatRack1 = MakeLabel(this, "DatRack1", QString(), 3480, 2520, 435, 285, true);
    LabRack2 = MakeLabel(this, "LabRack2", QStringLiteral("Have"), 2460, 2880, 915, 285, true);
    DatRack2 = MakeLabel(this, "DatRack2", QString(), 3480, 2880, 435, 285, true);
    LabModel = MakeLabel(this, "LabModel", QStringLiteral("Rack Model"), 4140, 2220, 1515, 270, true);
    DatModel = MakeLabel(this, "DatModel", QString(), 4140, 2520, 1455, 285, true);
    LabWt = MakeLabel(this, "LabWt", QStringLiteral("Rack Weight, lbs"), 5820, 1860, 1875, 285, true);
    LabWt1 = MakeLabel(this, "LabWt1", QStringLiteral("Empty"), 6000, 2145, 855, 270, true);
    DatWt = MakeLabel(this, "DatWt", QString(), 6900, 2145, 855, 285, true);
    LabWt2 = MakeLabel(this, "LabWt2", QStringLiteral("Filled"), 6060, 2505, 795, 330, true);
    DatWt2 = MakeLabel(this, "DatWt2", QString(), 6900, 2520, 855, 285, true);
    LabWt3 = MakeLabel(this, "LabWt3", QStringLiteral("Equipment"), 5700, 2880, 1155, 255, true);
    DatWt3 = MakeLabel(this, "DatWt3", QString(), 6900, 2880, 855, 285, true);
    for (platform::Label* l : {LabWt1, LabWt2, LabWt3}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    LabNote = platform::NewControl<platform::NoteLabel>(this, {2220, 3210, 5535, 675}, "LabNote");
    LabNote1 = platform::NewControl<platform::NoteLabel>(this, {2220, 3960, 5535, 495}, "LabNote1");
    LabNote1->setAlignment(Qt::AlignCenter);

    CmdMonAdd = MakeButton(this, "CmdMonAdd", QStringLiteral("Add Monitor Panel"), QString(), 2160, 4500, 2175, 375);
    CmdMonAdd->Click = [this] { guarded([this] { monitorAddClick(); }); };
    CmdMonChg = MakeButton(this, "CmdMonChg", QStringLiteral("Change Monitor"), QString(), 2160, 4920, 2175, 375);
    CmdMonChg->Click = [this] { showMonitorList(); };
    CmdPrint = MakeButton(this, "CmdPrint", QStringLiteral("Print Rack"), QStringLiteral("Print the rack design"), 4380,
                          4500, 1935, 375);
    CmdPrint->Click = [this] { printClick(); };
    CmdRack = MakeButton(this, "CmdRack", QStringLiteral("Delete the Rack"),
                         QStringLiteral("Rack and Door will be removed from equipment list"), 4380, 4920, 1935, 375);
    CmdRack->Click = [this] { guarded([this] { rackButtonClick(); }); };
    CmdCancel = MakeButton(this, "CmdCancel", QStringLiteral("Cancel"), QStringLiteral("Exit without saving data"), 6840,
                           4500, 915, 375);
    CmdCancel->Click = [this] {
        CancelPressed = true;
        Unload();
    };
    CmdDone = MakeButton(this, "CmdDone", QStringLiteral("Done"), QStringLiteral("Save data and exit"), 6840, 4920,
                         915, 375);
    CmdDone->Click = [this] {
        CancelPressed = false;
        Unload();
    };

    // The monitor list lies over the monitor buttons while it is open.
    ListMonitor = platform::NewControl<platform::ListBox>(this, platform::ByLayout, "ListMonitor");
    ListMonitor->setFont(bold);
    placeMonitorList();
    ListMonitor->hide();
    ListMonitor->Click = [this] { guarded([this] { monitorListClick(); }); };
    connect(ListMonitor, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (ListMonitor->isVisible()) platform::Fire([this] { guarded([this] { monitorListClick(); }); });
    });

    PicRack = platform::NewControl<platform::PictureBox>(this, {PicLeft, PicTop, PictureWidth, PicHeight}, "PicRack");
}

void RackWindow::placeMonitorList()
{
    // Whole lines: three at least (840 twips showed two and a half, with a
    // scroll bar across).
    platform::PlaceTw(ListMonitor, 2160, 4260, 4275, 840);
    const int row = std::max(ListMonitor->sizeHintForRow(0), ListMonitor->fontMetrics().height());
    const int frame = 2 * ListMonitor->frameWidth();
    const int lines = std::max(3, (ListMonitor->height() - frame + row - 1) / std::max(row, 1));
    const int height = frame + lines * row;
    // As wide as its longest line with the scroll bar beside it, so no
    // scroll bar across takes a line's room; moved left as far as the
    // window's edge needs.
    const bool scrolls = row * ListMonitor->count() > height - frame;
    const int bar = scrolls ? ListMonitor->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::max(ListMonitor->width(), ListMonitor->sizeHintForColumn(0) + frame + bar);
    const int left = std::clamp(this->width() - width - platform::TwipsToPixels(60), 0, ListMonitor->x());
    // Over the monitor buttons, below the notes (a taller list would cover
    // the second note).
    const int top = std::max(ListMonitor->y(), LabNote1->geometry().bottom() + 1 + platform::TwipsToPixels(45));
    ListMonitor->setGeometry(left, top, width, height);
}

// ---------------------------------------------------------------- lifecycle

void RackWindow::onLoad()
{
    FormReady = false;
    CancelPressed = false;
    IndexFailed = false;
    Session = RackSession{};
    store::CopyToEditBuffer();
}

void RackWindow::onActivate()
{
    DisableMainWindow();
    store::ProjectRecord& wk = store::Wk();
    const store::ProductCatalogue& cat = store::Cat();
    setWindowTitle(RackCaption(store::Prj().ClientData[1]));

    FormReady = false;
    ListRack->setEnabled(true);
    ListRack->Clear();
    for (const QString& line : RackListLines(cat)) ListRack->AddItem(line);
    placeMonitorList();
    ListMonitor->hide();
    ListMonitor->Clear();
    for (const QString& line : MonitorListLines(cat)) ListMonitor->AddItem(line);
    LabWt->setText(WeightHeading(units::ProjectSystem(wk)));

    RackActivation a;
    // A later activation of the same opening (after another window was in
    // front) keeps what this opening's removal cleared, for the restoration.
    const std::optional<RemovedRack> removedHere = Session.Removed;
    try {
        a = ActivateRack(Session, wk, cat);
        if (removedHere && !Session.Removed) Session.Removed = removedHere;
    } catch (const std::exception& e) {
        a.IndexError = LayoutFailure(e);
    }
    if (a.IndexError) {
        IndexFailed = true;
        FormReady = true;
        disableAllButCancel();
        platform::Show(*a.IndexError);
        return;
    }
    ShowAll(a.Boxes);
    applyButtonTexts(a.Texts);
    DatRack1->setText(a.Need);
    if (wk.MountClass != store::MountClassUndecided) {
        selectRackLine(a.SelectRow);
        setDoorTick(a.DoorTicked);
        applyMonitorButtons();
    }
    ListRack->setEnabled(a.RackListEnabled);
    ChkDoor->setEnabled(a.DoorEnabled);
    CmdPrint->setEnabled(a.PrintEnabled);
    CmdDone->setEnabled(a.DoneEnabled);
    if (a.Note) LabNote->setText(*a.Note);
    if (a.EquipmentWeight) {
        showRemoved(*a.EquipmentWeight);
        applyButtonTexts(a.Texts);
        LabNote->setText(QString());
    }
    if (a.ShowPicture) PicRack->show();
    if (a.Draw) drawElevation();
    FormReady = true;
}

void RackWindow::onUnload(bool& cancel)
{
    store::ProjectRecord& wk = store::Wk();
    if (IndexFailed) {
        ReleaseMainWindow();
        return;
    }
    if (CancelPressed) {
        if (CheckRackChange(store::Prj(), wk) && platform::Show(CancelQuestion()) == platform::Answer::Cancel) {
            cancel = true;
            return;
        }
        ReleaseMainWindow();
        return;
    }
    // A rack too small for the equipment is kept only when the user says so.
    if (auto q = TooSmallDoneQuestion(Session, wk)) {
        if (platform::Show(*q) != platform::Answer::Ok) {
            cancel = true;
            return;
        }
    }
    const bool changed = CheckRackChange(store::Prj(), wk);
    store::CommitDone(store::StageRack, store::StageRule::RaiseOrReset, changed);
    store::AskAndSave([](const platform::Message& m) { return platform::Show(m); });
    ReleaseMainWindow();
}

// ---------------------------------------------------------------- handlers

void RackWindow::rackListClick()
{
    if (!FormReady) return;
    const int idx = ListRack->ListIndex();
    if (idx < 0) return;
    const RackChoice c = ChooseRack(Session, store::Wk(), store::Cat(), int16_t(idx + 1));
    applyButtonTexts(c.Texts);
    DatWt->setText(c.EmptyWeight);
    DatWt2->setText(c.FilledWeight);
    applyRelayout(c.Layout);
}

void RackWindow::doorClick()
{
    if (!FormReady) return;
    const DoorChoice d = ChooseDoor(store::Wk(), store::Cat(), ChkDoor->isChecked());
    if (!d.EmptyWeight.isEmpty()) DatWt->setText(d.EmptyWeight);
    if (!d.FilledWeight.isEmpty()) DatWt2->setText(d.FilledWeight);
    LabNote1->setText(d.Note1);
}

void RackWindow::monitorAddClick()
{
    if (store::Wk().MonitorQty <= 0) {
        showMonitorList();
        return;
    }
    applyRelayout(DeleteMonitor(Session, store::Wk(), store::Cat()));
    CmdDone->setEnabled(true);
}

void RackWindow::showMonitorList()
{
    CmdDone->setEnabled(false);
    // A fresh choice: the line chosen last time can be chosen again.
    const bool ready = FormReady;
    FormReady = false;
    ListMonitor->SetListIndex(-1);
    FormReady = ready;
    placeMonitorList();
    ListMonitor->show();
    ListMonitor->raise();
    ListMonitor->setFocus(Qt::OtherFocusReason);
}

void RackWindow::monitorListClick()
{
    if (!FormReady) return;
    const int idx = ListMonitor->ListIndex();
    if (idx < 0) return;
    ListMonitor->hide();
    applyRelayout(ChooseMonitor(Session, store::Wk(), store::Cat(), int16_t(idx + 1)));
}

void RackWindow::rackButtonClick()
{
    store::ProjectRecord& wk = store::Wk();
    switch (wk.MountClass) {
    case store::MountClassUndecided:
        ListRack->setEnabled(true);
        ListRack->setFocus(Qt::OtherFocusReason);
        LabNote->setText(ChooseRackNote());
        break;
    case store::MountClassRack:
        CmdDone->setEnabled(true);
        CmdPrint->setEnabled(false);
        showRemoved(RemoveRack(Session, wk, store::Cat(), false));
        applyButtonTexts(ButtonTexts(RackMoment::Removal, wk));
        LabNote->setText(QString());
        break;
    default:
        CmdDone->setEnabled(true);
        CmdPrint->setEnabled(true);
        RestoreRack(Session, wk, store::Cat());
        showRestored();
        break;
    }
}

void RackWindow::printClick()
{
    if (const auto missing = RackPrintMissing(store::Wk())) {
        platform::Show(*missing);
        return;
    }
    LabNote->setText(PrintingNote());
    platform::Dlg().setBusy(true);
    const int mark = platform::PdfFilesWritten();
    std::vector<platform::Message> msgs;
    try {
        const RackPrintLayout layout =
            BuildRackPrintLayout(store::Wk(), store::Cat(), paper::PortraitFrameBox(platform::Prn()).bottom());
        msgs = PrintRack(platform::Prn(), layout, paper::StorePageFrame());
    } catch (const std::exception& e) {
        msgs.push_back(platform::Message{QString::fromUtf8(e.what()) + " occurred in printing the rack layout.",
                                         QStringLiteral("Print Error"), platform::Buttons::Ok,
                                         platform::Icon::Information});
    }
    platform::Dlg().setBusy(false);
    ShowAll(msgs);
    LabNote->setText(platform::PdfWrittenNote(mark));
}

// ---------------------------------------------------------------- helpers

void RackWindow::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        FormReady = true;
        platform::Show(LayoutFailure(e));
    }
}

void RackWindow::applyRelayout(const Relayout& r)
{
    DatRack1->setText(platform::Format(Session.NeededUnits, "##"));
    ShowAll(r.Boxes);
    if (r.TooSmall) return;
    LabNote->setText(Session.Note);
    if (r.Draw) {
        PicRack->show();
        drawElevation();
    }
    CmdPrint->setEnabled(true);
    CmdDone->setEnabled(true);
    applyMonitorButtons();
}

void RackWindow::drawElevation()
{
    const store::ProjectRecord& wk = store::Wk();
    std::optional<platform::Message> failure;
    try {
        const Elevation e = BuildElevation(wk, store::Cat());
        // A taller rack makes the window taller; a short one leaves it as opened.
        if (e.PictureHeight > 0) {
            platform::PlaceTw(PicRack, PicLeft, PicTop, PictureWidth, e.PictureHeight);
            const int heightPx = platform::TwipsToPixels(std::max(e.WindowHeight, HeightTw));
            if (heightPx > height()) {
                setFixedHeight(heightPx);
                keepOnScreen();
            }
        }
        failure = DrawRack(*PicRack, e);
    } catch (const std::exception&) {
        failure = platform::Message{QStringLiteral("There was an error in creating the rack drawing."),
                                    QStringLiteral("Drawing Error"), platform::Buttons::Ok,
                                    platform::Icon::Information};
    }
    PicRack->update();
    if (failure) {
        platform::Show(*failure);
        return;
    }
    const RackDisplays d = DisplaysAfterDrawing(Session, wk);
    LabRack1->setToolTip(d.Units.NeedTip);
    LabRack->setToolTip(d.Units.UnitTip);
    DatRack2->setText(d.Units.Have);
    LabRack2->setToolTip(d.Units.HaveTip);
    LabNote->setText(d.Units.Expansion);
    DatModel->setText(d.Model);
    DatWt->setText(d.EmptyWeight);
    DatWt2->setText(d.FilledWeight);
    DatWt3->setText(d.EquipmentWeight);
}

void RackWindow::keepOnScreen()
{
    const QScreen* sc = screen();
    if (!sc) return;
    // Moved up as far as its taller frame needs, never above the screen's top.
    const QRect area = sc->availableGeometry();
    const int frameExtra = frameGeometry().height() - height();
    const int top = std::max(area.top(), std::min(y(), area.bottom() + 1 - height() - frameExtra));
    if (top != y()) move(x(), top);
}

void RackWindow::applyButtonTexts(const RackButtonTexts& t)
{
    if (!t.Caption.isEmpty()) CmdRack->setText(t.Caption);
    if (t.Width > 0) platform::PlaceTw(CmdRack, 4380, 4920, t.Width, 375);
    if (t.Tooltip) CmdRack->setToolTip(*t.Tooltip);
    if (t.Note1) LabNote1->setText(*t.Note1);
}

void RackWindow::applyMonitorButtons()
{
    const MonitorButtons b = SetMonitorButtons(store::Wk());
    CmdMonAdd->setEnabled(b.AddEnabled);
    CmdMonChg->setEnabled(b.ChangeEnabled);
    if (b.AddCaption) CmdMonAdd->setText(*b.AddCaption);
}

void RackWindow::showRemoved(const QString& equipmentWeight)
{
    const bool ready = FormReady;
    FormReady = false;
    ListRack->setEnabled(false);
    PicRack->hide();
    ChkDoor->setChecked(false);
    ChkDoor->setEnabled(false);
    DatRack2->setText(QString());
    DatModel->setText(QString());
    DatWt->setText(QString());
    DatWt2->setText(QString());
    DatWt3->setText(equipmentWeight);
    ListMonitor->hide();
    applyMonitorButtons();
    FormReady = ready;
}

void RackWindow::showRestored()
{
    const store::ProjectRecord& wk = store::Wk();
    const RestoredTexts t = RestorationTexts(Session, wk);
    const bool ready = FormReady;
    FormReady = false;
    ListRack->setEnabled(true);
    selectRackLine(wk.RackRow);
    PicRack->show();
    applyMonitorButtons();
    ChkDoor->setEnabled(true);
    ChkDoor->setChecked(wk.DoorAdded);
    FormReady = ready;
    DatRack1->setText(t.Need);
    DatRack2->setText(t.Have);
    DatModel->setText(t.Model);
    DatWt->setText(t.EmptyWeight);
    DatWt2->setText(t.FilledWeight);
    applyButtonTexts(t.Texts);
    LabNote->setText(t.Note);
}

void RackWindow::setDoorTick(bool on)
{
    const bool ready = FormReady;
    FormReady = false;
    ChkDoor->setChecked(on);
    FormReady = ready;
}

void RackWindow::selectRackLine(int16_t row)
{
    const bool ready = FormReady;
    FormReady = false;
    ListRack->SetListIndex(row > 0 && row <= ListRack->ListCount() ? row - 1 : -1);
    FormReady = ready;
}

void RackWindow::disableAllButCancel()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ListRack, ChkDoor, CmdMonAdd, CmdMonChg, CmdPrint, CmdRack,
                                                      CmdDone})
        w->setEnabled(false);
    ListMonitor->hide();
}

void OpenRackWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<RackWindow>(), RackWindow::WidthTw, RackWindow::HeightTw);
}

} // namespace rack
