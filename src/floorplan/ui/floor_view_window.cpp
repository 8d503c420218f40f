#include "floorplan/ui/floor_view_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "plans/layout_dxf.h"
#include "planfile/reader/plan_reader_client.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_scale.h"
#include "floorplan/plan_underlay.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "plans/floor_view_page.h"
#include "plans/sheet_print.h"
#include "store/project_write.h"
#include "store/store.h"
#include "units/units.h"

namespace floorplan {

using platform::PlaceTw;

void FloorCanvas::wheelEvent(QWheelEvent* e)
{
    if (!Wheel) return PictureBox::wheelEvent(e);
    const QPointF at = e->position();
    if (width() <= 0 || height() <= 0) return;
    const double x = ScaleLeft() + at.x() / width() * ScaleWidth(), y = ScaleTop() + at.y() / height() * ScaleHeight();
    const int delta = e->angleDelta().y();
    e->accept();
    if (delta != 0) platform::Fire([this, delta, x, y] { Wheel(delta, x, y); });
}

namespace {

const QColor WindowGrey(192, 192, 192);
// the plan on screen keeps this much of its darkness, as on paper
constexpr int Veil = int(255 * (1 - UnderlayDarkness) * 0.85);

platform::CommandButton* button(const QString& caption, const char* name, QWidget* parent, int l, int w)
{
    return platform::NamedTw(new platform::CommandButton(caption, parent), name, l, 120, w, 375);
}

} // namespace

FloorViewWindow::FloorViewWindow()
{
    setWindowTitle(QStringLiteral("Floor View"));
    platform::SetBackColour(this, WindowGrey);
    setFont(platform::WindowFont(9.75, true));

    LabPage = platform::NamedTw(new platform::Label(QStringLiteral("Page"), this), "LabPage", 120, 180, 600, 300);
    CboPage = platform::NamedTw(new platform::ComboBox(this), "CboPage", 720, 120, 1800, 375);
    CmdFit = button(QStringLiteral("&Fit"), "CmdFit", this, 2700, 900);
    CmdFit->setToolTip(QStringLiteral("Show the whole page"));
    CmdZoomIn = button(QStringLiteral("Zoom &In"), "CmdZoomIn", this, 3720, 1200);
    CmdZoomOut = button(QStringLiteral("Zoom &Out"), "CmdZoomOut", this, 5040, 1200);
    CmdRack = button(QStringLiteral("Place &Rack"), "CmdRack", this, 6360, 1500);
    CmdRack->setToolTip(QStringLiteral("Click on the plan where the equipment rack stands"));
    CmdPrint = button(QStringLiteral("&Print"), "CmdPrint", this, 8280, 1200);
    CmdSheet = button(QStringLiteral("Print on &Sheet\u2026"), "CmdSheet", this, 9600, 2000);
    CmdSheet->setToolTip(QStringLiteral("Print the layout on the plan's sheet at its own scale"));
    CmdDxf = button(QStringLiteral("Export Layout D&XF\u2026"), "CmdDxf", this, 11720, 2300);
    CmdDxf->setToolTip(QStringLiteral("Save the layout as a DXF drawing for the installer"));
    CmdDone = button(QStringLiteral("&Done"), "CmdDone", this, 14760, 1200);
    // the cable controls, a second row
    auto row2 = [this](const QString& caption, const char* name, int l, int w, const QString& tip) {
        auto* b = platform::NamedTw(new platform::CommandButton(caption, this), name, l, PicTopTw - 480, w, 375);
        b->setToolTip(tip);
        return b;
    };
    CmdAddPoint = row2(QStringLiteral("&Add Point"), "CmdAddPoint", 120, 1560,
                       QStringLiteral("Click next on a run to the rack: a point it passes (a riser, a corridor, a chase)"));
    CmdRemovePoint = row2(QStringLiteral("Remo&ve Point"), "CmdRemovePoint", 1800, 1800,
                          QStringLiteral("Click next on a point of a run to remove it"));
    CmdRegion = row2(QStringLiteral("Plenum Re&gion"), "CmdRegion", 3720, 1800,
                     QStringLiteral("Drag next a rectangle over an air-handling plenum; click inside one to unmark it"));
    CmdZone = row2(QStringLiteral("Plenum &Zone"), "CmdZone", 5640, 1680,
                   QStringLiteral("Click next on a zone to mark or unmark it as in an air-handling plenum"));
    CmdUndo = row2(QStringLiteral("&Undo"), "CmdUndo", 7440, 1080, QStringLiteral("Undo the last cable change (Ctrl+Z)"));
    CmdRedo = row2(QStringLiteral("R&edo"), "CmdRedo", 8640, 1080, QStringLiteral("Redo the cable change undone (Ctrl+Y)"));
    LabNote = platform::NamedTw(new platform::NoteLabel(this), "LabNote", 120, 8760 + PicTopTw - 600, 12840, 600);
    PicFloor = platform::NamedTw(new FloorCanvas(this), "PicFloor", 120, PicTopTw, 12840, 8640 - PicTopTw);
    PicFloor->SetMousePointer(platform::MousePointer::Crosshair);
    PicFloor->SetKeyboardPointer(true);

    SetCancelButton(CmdDone);
    SetPrintButton(CmdPrint);

    CboPage->Click = [this] {
        const int i = CboPage->ListIndex();
        if (i >= 0 && CboPage->ItemData(i) != page_) showPage(CboPage->ItemData(i));
    };
    CmdFit->Click = [this] {
        map_ = FitView(view_.pageUnits, area());
        fitted_ = true;
        redraw();
    };
    CmdZoomIn->Click = [this] { zoomBy(1.25, area().center()); };
    CmdZoomOut->Click = [this] { zoomBy(1 / 1.25, area().center()); };
    CmdRack->Click = [this] { choose(Tool::Rack, QStringLiteral("Click on the plan where the equipment rack stands.")); };
    CmdAddPoint->Click = [this] {
        choose(Tool::AddPoint, QStringLiteral("Click on a run to the rack where it should pass."));
    };
    CmdRemovePoint->Click = [this] { choose(Tool::RemovePoint, QStringLiteral("Click on the point to remove.")); };
    CmdRegion->Click = [this] {
        choose(Tool::Region, QStringLiteral("Drag a rectangle over the air-handling plenum, or click inside a "
                                            "plenum region to unmark it."));
    };
    CmdZone->Click = [this] {
        choose(Tool::Zone, QStringLiteral("Click on the zone to mark or unmark as in an air-handling plenum."));
    };
    CmdUndo->Click = [this] { undoCable(true); };
    CmdRedo->Click = [this] { undoCable(false); };
    CmdPrint->Click = [this] { printPage(); };
    CmdSheet->Click = [this] { printOnSheet(); };
    CmdDxf->Click = [this] { exportDxf(); };
    CmdDone->Click = [this] { Unload(); };

    PicFloor->Wheel = [this](int delta, double x, double y) { zoomBy(WheelFactor(delta), QPointF(x, y)); };
    PicFloor->MouseDown = [this](int button, int, double x, double y) {
        if (button == platform::MouseLeft && file_) pictureDown(x, y);
    };
    PicFloor->MouseMove = [this](int, int, double x, double y) { pictureMove(x, y); };
    PicFloor->MouseUp = [this](int, int, double x, double y) { pictureUp(x, y); };
}

void FloorViewWindow::onActivate()
{
    DisableMainWindow();
    if (!file_) loadPlan();
}

void FloorViewWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    if (!PicFloor) return;
    using platform::TwipsToPixels;
    const QPointF middle = area().center();
    const int side = TwipsToPixels(120), top = TwipsToPixels(PicTopTw), note = TwipsToPixels(600);
    const QSize room = platform::LaidOutSize(*this);
    const int picHeight = std::max(1, room.height() - top - note - TwipsToPixels(360));
    PicFloor->setGeometry(side, top, std::max(1, room.width() - 2 * side), picHeight);
    LabNote->setGeometry(side, top + picHeight + TwipsToPixels(120), std::max(1, room.width() - 2 * side), note);
    // at the end of the first row, or of the second in a narrow window
    const int row = room.width() >= TwipsToPixels(FullRowTw) ? CmdPrint->y() : CmdUndo->y();
    CmdDone->move(room.width() - side - CmdDone->width(), row);
    if (!file_) return;
    // the whole page stays fitted, or the point in the middle of the view stays there
    if (fitted_) map_ = FitView(view_.pageUnits, area());
    else map_.offset += area().center() - middle;
    redraw();
}

QRectF FloorViewWindow::area() const { return QRectF(0, 0, PicFloor->width(), PicFloor->height()); }

void FloorViewWindow::loadPlan()
{
    CboPage->Clear();
    const std::optional<PlanRecord> plan = PlanOf(store::Prj());
    QString why = QStringLiteral("The project has no floor plan.");
    if (plan) file_ = OpenedPlan(*plan, &why);
    for (QWidget* w : std::initializer_list<QWidget*>{CboPage, CmdFit, CmdZoomIn, CmdZoomOut, CmdRack, CmdPrint, CmdSheet, CmdDxf,
                                                      CmdAddPoint, CmdRemovePoint, CmdRegion, CmdZone})
        w->setEnabled(file_ != nullptr);
    showCableButtons();
    if (!file_) {
        LabNote->setText(why);
        PicFloor->Cls();
        return;
    }
    for (int p : FloorViewPages(*plan, file_->PageCount()))
        CboPage->AddItem(QStringLiteral("Page %1").arg(p + 1), p);
    const int first = CboPage->ListCount() > 0 ? CboPage->ItemData(0) : 0;
    showPage(first);
}

void FloorViewWindow::showPage(int page)
{
    const std::optional<PlanRecord> plan = PlanOf(store::Prj());
    if (!plan || !file_ || !file_->HasPage(page)) return;
    page_ = page;
    for (int i = 0; i < CboPage->ListCount(); ++i)
        if (CboPage->ItemData(i) == page && CboPage->ListIndex() != i) CboPage->SetListIndex(i);
    view_ = BuildFloorView(store::Prj(), *plan, page, file_->PageUnits(page));
    map_ = FitView(view_.pageUnits, area());
    fitted_ = true;
    const bool metric = units::ProjectSystem(store::Prj()) == units::System::Metric;
    QString note = QStringLiteral("%1 zone(s) on this page.").arg(view_.zones.size());
    if (plan->sheetFeetPerInch > 0) note += QStringLiteral(" Scale ") + ScaleInWords(plan->sheetFeetPerInch, metric) + '.';
    LabNote->setText(note + QStringLiteral(" Wheel to zoom, drag to move."));
    redraw();
}

void FloorViewWindow::redraw()
{
    PicFloor->Cls();
    if (!file_) return;
    const QRectF a = area();
    if (a.isEmpty()) return;
    const double ratio = PicFloor->Ratio();
    QImage picture(QSize(int(std::ceil(a.width() * ratio)), int(std::ceil(a.height() * ratio))),
                   QImage::Format_RGB32);
    picture.fill(QColor(160, 160, 160));
    {
        QPainter painter(&picture);
        painter.scale(ratio, ratio);
        painter.translate(map_.offset);
        painter.scale(map_.scale, map_.scale);
        const QRectF visible = QRectF(map_.Unmap(a.topLeft()), map_.Unmap(a.bottomRight()));
        const QRectF page(QPointF(0, 0), view_.pageUnits);
        painter.fillRect(page, Qt::white);
        painter.setClipRect(page);  // the tiles along the page's edges reach past it
        missing_ = tiles_.Paint(painter, *file_, page_, visible, map_.scale * ratio, false);
        tiles_.TakeLanded(*file_, page_);  // this view repaints whole as they land
        // lightened as on paper, so the zones stand out
        painter.fillRect(page.intersected(visible), QColor(255, 255, 255, Veil));
    }
    PicFloor->Scale(0, 0, a.width(), a.height());
    PicFloor->PaintPicture(picture, 0, 0, a.width(), a.height());
    DrawFloorItems(*PicFloor, view_, map_, ScreenFloorStyle());
    drawCableMarks();
    if (missing_ == 0) return;
    // drawn off this thread; painted again from the cache as they land, once a frame
    const QPointer<FloorViewWindow> self(this);
    tiles_.RequestMissing(file_, [self](const QString& why) {
        if (!self) return;
        if (!why.isEmpty()) self->LabNote->setText(why);
        if (self->redrawSoon_) return;
        self->redrawSoon_ = true;
        QTimer::singleShot(16, self.data(), [self] {
            self->redrawSoon_ = false;
            self->redraw();
        });
    });
}

void FloorViewWindow::FinishTiles()
{
    // every tile of the view landed (each drawing ends by its deadline)
    QElapsedTimer t;
    t.start();
    while (file_ && (tiles_.Pending() > 0 || redrawSoon_) && t.elapsed() < 4 * RenderDeadlineMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    if (file_) redraw();
}

void FloorViewWindow::zoomBy(double factor, QPointF at)
{
    if (!file_) return;
    map_ = ZoomAt(map_, factor, at, view_.pageUnits, area());
    fitted_ = false;
    redraw();
}

void FloorViewWindow::placeRack(QPointF planPoint)
{
    std::optional<PlanRecord> plan = PlanOf(store::Prj());
    if (!plan) return;
    const QRectF page(QPointF(0, 0), view_.pageUnits);
    if (!page.contains(planPoint)) {
        LabNote->setText(QStringLiteral("The rack's place must be on the plan's page."));
        return;
    }
    plan->rack = Placement{page_, planPoint, 0};
    const store::SoldGuard g = store::WriteProjectData([&plan](store::ProjectRecord& p) { SetPlan(p, plan); });
    // the view again: the cable runs go to the rack's new place
    if (const std::optional<PlanRecord> kept = PlanOf(store::Prj()))
        view_ = BuildFloorView(store::Prj(), *kept, page_, file_->PageUnits(page_));
    LabNote->setText(g.refused ? QStringLiteral("The rack's place is not changed.")
                               : QStringLiteral("The rack's place is kept with the project."));
    redraw();
    if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
}

void FloorViewWindow::printPage()
{
    if (!file_) return;
    const int mark = platform::PdfFilesWritten();
    for (const platform::Message& m : plans::PrintFloorView(platform::Prn(), plans::StoreFloorViewSource(), page_))
        platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

void FloorViewWindow::printOnSheet()
{
    if (!file_) return;
    const bool metric = units::ProjectSystem(store::Prj()) == units::System::Metric;
    const std::optional<QSizeF> inches = file_->PageInches(page_);
    plans::SheetPaper paper = plans::SheetPaper::Sheet;
    if (inches) {
        const platform::Answer a = platform::Show(plans::SheetSizeQuestion(*inches, metric));
        if (a == platform::Answer::Cancel) return;
        if (a == platform::Answer::No) {
            const platform::Answer t = platform::Show(plans::TilePaperQuestion());
            if (t == platform::Answer::Cancel) return;
            paper = t == platform::Answer::Yes ? plans::SheetPaper::A3 : plans::SheetPaper::Letter;
        }
    }
    const int mark = platform::PdfFilesWritten();
    for (const platform::Message& m : plans::PrintOnSheet(platform::Prn(), store::Prj(), page_, paper)) platform::Show(m);
    if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
}

void FloorViewWindow::exportDxf()
{
    if (!file_) return;
    const std::optional<PlanRecord> plan = PlanOf(store::Prj());
    const QString base = plan ? QFileInfo(plan->path).completeBaseName() : QStringLiteral("Layout");
    const QString start = plan && !plan->path.isEmpty() ? QFileInfo(plan->path).absolutePath() : QDir::homePath();
    const QString path = platform::Dlg().saveFile(platform::FileDialogRequest{
        QStringLiteral("Export Layout DXF"), start, QStringLiteral("%1 layout page %2.dxf").arg(base).arg(page_ + 1),
        QStringLiteral("DXF Drawings |*.dxf"), QStringLiteral("dxf")});
    if (path.isEmpty()) return;
    const platform::Outcome<QString> saved = plans::SaveLayoutDxf(store::Prj(), page_, path);
    if (!saved) {
        platform::Show(saved.FailureMessage(QStringLiteral("Export Layout DXF")));
        return;
    }
    LabNote->setText(QStringLiteral("The layout is saved as %1.").arg(QDir::toNativeSeparators(*saved)));
}

bool FloorViewAvailable() { return PlanOf(store::Prj()).has_value(); }

void OpenFloorView()
{
    platform::ShowFormResizable(*platform::FormInstance<FloorViewWindow>(), FloorViewWindow::OpenWidthTw,
                                FloorViewWindow::OpenHeightTw, FloorViewWindow::WidthTw, FloorViewWindow::HeightTw);
}

}  // namespace floorplan
