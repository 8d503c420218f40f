// The Floor Plan window's view: the page drawn from the tile cache, the
// zone's array and the clicked points over it, zoom with the wheel, pan and
// move by dragging, and the page chooser's thumbnails.
#include "floorplan/ui/floor_plan_window.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "planfile/plan_file.h"
#include "floorplan/plan_render_later.h"
#include "floorplan/plan_tiles.h"
#include "floorplan/plan_view.h"
#include "floorplan/plan_window_rules.h"
#include "platform/ui/screen_fit.h"
#include "store/store.h"

namespace floorplan {

using platform::PlaceTw;

namespace {
constexpr double MinZoom = 0.005, MaxZoom = 64;  // device pixels a plan unit
const QColor MarkColour(220, 0, 0);
const QColor TakenColour(0, 110, 200);
const QColor OffThePage(128, 128, 128);
constexpr int PatchesAFrame = 4;  // parts of the view mended in one frame
constexpr double MendPixelsAFrame = 160000;  // and their pixels at most (a few milliseconds' drawing)
}  // namespace

void FloorPlanWindow::buildPages()
{
    FramPages = new platform::Frame(QStringLiteral("Choose the Page"), this);
    PlaceTw(FramPages, 3780, 60, 8100, 8235);
    FramPages->setTitleColour(QColor(0, 0, 255));
    platform::SetBackColour(FramPages, QColor(192, 192, 192));
    FramPages->setAutoFillBackground(true);
    for (int k = 1; k <= ThumbCount; ++k) {
        const int col = (k - 1) % 4, row = (k - 1) / 4;
        const int left = 60 + col * 1995, top = 270 + row * 3480;
        auto* pic = PicThumb.set(k, new platform::PictureBox(FramPages));
        PlaceTw(pic, left, top, 1935, 2940);
        pic->Click = [this, k] { thumbClick(k); };
        auto* lab = LabThumb.set(k, new platform::Label(QString(), FramPages));
        PlaceTw(lab, left, top + 2970, 1935, 300);
        lab->setAlignment(Qt::AlignCenter);
        platform::SetForeColour(lab, Qt::black);
    }
    CmdPrevPages = new platform::CommandButton(QStringLiteral("Previous"), FramPages);
    PlaceTw(CmdPrevPages, 120, 7740, 1200, 375);
    CmdNextPages = new platform::CommandButton(QStringLiteral("Next"), FramPages);
    PlaceTw(CmdNextPages, 1380, 7740, 1200, 375);
    CmdCancelPages = new platform::CommandButton(QStringLiteral("Cancel"), FramPages);
    PlaceTw(CmdCancelPages, 6780, 7740, 1200, 375);
    QFont title(QStringLiteral("MS Sans Serif"), 10);
    title.setBold(true);
    FramPages->setFont(title);
    for (QWidget* c : FramPages->findChildren<QWidget*>()) c->setFont(font());
    CmdPrevPages->Click = [this] { showThumbs(std::max(0, firstThumb_ - ThumbCount)); };
    CmdNextPages->Click = [this] { showThumbs(firstThumb_ + ThumbCount); };
    CmdCancelPages->Click = [this] { FramPages->hide(); };
    FramPages->hide();
}

void FloorPlanWindow::pagesClick()
{
    if (file_ && file_->PageCount() > 1) showThumbs((page_ / ThumbCount) * ThumbCount);
}

void FloorPlanWindow::showThumbs(int first)
{
    if (!file_) return;
    const int count = file_->PageCount();
    firstThumb_ = std::clamp(first, 0, std::max(0, count - 1));
    for (int k = 1; k <= ThumbCount; ++k) {
        const int page = firstThumb_ + k - 1;
        platform::PictureBox& pic = PicThumb[k];
        const bool there = page < count;
        pic.setVisible(there);
        LabThumb[k].setVisible(there);
        if (!there) continue;
        LabThumb[k].setText(page == page_ ? QStringLiteral("Page %1 (shown)").arg(page + 1)
                                          : QStringLiteral("Page %1").arg(page + 1));
        pic.Cls();
        pic.ScaleTwips();
        // Drawn off the window's thread; shown when it lands, if this set
        // of thumbnails is still the one shown.
        const QPointer<FloorPlanWindow> self(this);
        const int first = firstThumb_;
        const std::shared_ptr<const PlanFile> file = file_;
        ThumbnailLater(file_, page, int(std::max(pic.Image().width(), pic.Image().height())), file,
                       [self, k, first, file](const QImage& img, const QString& why) {
                           if (!self || self->file_ != file || self->firstThumb_ != first || !self->FramPages->isVisible())
                               return;
                           platform::PictureBox& pic = self->PicThumb[k];
                           if (img.isNull()) {
                               if (!why.isEmpty()) self->LabNote->setText(why);
                               return;
                           }
                           // The page fitted in the box, centred.
                           const double boxW = pic.TwipsWidth(), boxH = pic.TwipsHeight();
                           const double s = std::min(boxW / img.width(), boxH / img.height());
                           const double w = img.width() * s, h = img.height() * s;
                           pic.PaintPicture(img, (boxW - w) / 2, (boxH - h) / 2, w, h);
                       });
        pic.SetMousePointer(platform::MousePointer::Crosshair);
    }
    CmdPrevPages->setEnabled(firstThumb_ > 0);
    CmdNextPages->setEnabled(firstThumb_ + ThumbCount < count);
    FramPages->show();
    FramPages->raise();
}

void FloorPlanWindow::thumbClick(int k)
{
    const int page = firstThumb_ + k - 1;
    FramPages->hide();
    pageChosen(page);
    LabNote->setText(QStringLiteral("Page %1 is shown. Set the plan's scale, then take the room.").arg(page + 1));
}

void FloorPlanWindow::layOut()
{
    // The controls keep their column at the left; the picture, and the page
    // chooser over it, take the rest of the window.
    const int left = platform::TwipsToPixels(3780), top = platform::TwipsToPixels(60);
    const QSize size = platform::LaidOutSize(*this);
    const QRect room(left, top, std::max(1, size.width() - left - platform::TwipsToPixels(120)),
                     std::max(1, size.height() - top - platform::TwipsToPixels(105)));
    // (a shown picture box fits its image to its size at once)
    if (PicPlan->geometry() != room) PicPlan->setGeometry(room);
    // the view's pixels made with the window's size, not while a plan sharpens
    if (viewPixels_.size() != PicPlan->Image().size()) {
        viewPixels_ = QImage(PicPlan->Image().size(), QImage::Format_RGB32);
        viewPixels_.fill(OffThePage);
    }
    FramPages->setGeometry(room);
    FramZones->setGeometry(room);
    const int buttonsTop = room.height() - platform::TwipsToPixels(495);
    CmdPrevPages->move(platform::TwipsToPixels(120), buttonsTop);
    CmdNextPages->move(platform::TwipsToPixels(1380), buttonsTop);
    CmdCancelPages->move(room.width() - platform::TwipsToPixels(1320), buttonsTop);
}

void FloorPlanWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    if (!PicPlan) return;
    // The plan point at the middle of the view stays there (the whole page
    // stays fitted when it was).
    const QPointF middle = Visible().center();
    layOut();
    if (fitted_) {
        fit();
    } else {
        const QSize px = PicPlan->Image().size();
        topLeft_ = middle - QPointF(px.width() / zoom_, px.height() / zoom_) / 2;
    }
    redraw();
}

QRectF FloorPlanWindow::Visible() const
{
    const QSize px = PicPlan->Image().size();
    return QRectF(topLeft_, QSizeF(px.width() / zoom_, px.height() / zoom_));
}

void FloorPlanWindow::fit()
{
    fitted_ = true;
    const QSize px = PicPlan->Image().size();
    if (!file_ || px.isEmpty()) {
        zoom_ = 1;
        topLeft_ = QPointF();
        return;
    }
    const QSizeF units = file_->PageUnits(page_);
    if (units.isEmpty()) return;
    zoom_ = std::clamp(std::min(px.width() / units.width(), px.height() / units.height()), MinZoom, MaxZoom);
    topLeft_ = QPointF((units.width() - px.width() / zoom_) / 2, (units.height() - px.height() / zoom_) / 2);
}

bool FloorPlanWindow::zonePlacedHere(Placement* p) const
{
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (!plan || !(plan->feetPerUnit > 0)) return false;
    const auto at = plan->zones.find(caller_.zone);
    if (at == plan->zones.end() || at->second.page != page_) return false;
    if (p) *p = at->second;
    return true;
}

void FloorPlanWindow::DrawOverlay(platform::Drawing& d) const
{
    Placement place;
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (plan && zonePlacedHere(&place)) {
        const arrays::PlanGeometry g = caller_.geometry ? caller_.geometry() : arrays::PlanGeometry{};
        const double symbol = caller_.symbolFeet ? caller_.symbolFeet() : 1.0;
        DrawArrayOnPlan(d, g, arrays::PlanValuesOf(store::Wk(), caller_.zone), place, plan->feetPerUnit, symbol,
                        ZoneColour(store::Wk(), caller_.zone), ZoneWallsOnPlan(store::Wk(), caller_.zone));
    }
    DrawTakenRooms(d, RoomsTaken().rooms, page_, pending_, TakenColour, MarkColour);
    // Marks 6 screen pixels across whatever the zoom.
    const double half = 6 * PicPlan->Ratio() / zoom_;
    DrawClickMarks(d, clicks_, half, mode_ == Mode::Corners, MarkColour);
}

void FloorPlanWindow::redraw()
{
    patches_.clear();  // the whole view is drawn from the cache now
    if (!file_) {
        PicPlan->Cls();
        return;
    }
    const QSize px = PicPlan->Image().size();
    if (px.isEmpty()) return;
    const QRectF vis = Visible();
    // (the view's pixels kept from one drawing to the next: fresh memory
    // for every drawing cost more than the drawing)
    if (viewPixels_.size() != px) viewPixels_ = QImage(px, QImage::Format_RGB32);
    const int missing =
        PlanTiles().PaintView(viewPixels_, *file_, page_, topLeft_, zoom_, QRect(QPoint(0, 0), px), OffThePage);
    PicPlan->Scale(vis.left(), vis.top(), vis.right(), vis.bottom());
    PicPlan->PutPixels(viewPixels_, QPoint(0, 0));
    DrawOverlay(*PicPlan);
    PlanTiles().TakeLanded(*file_, page_);  // what landed so far is drawn: nothing of it to mend
    if (missing == 0) return;
    // The tiles the step drew from the overview are drawn off this thread;
    // the parts of the view they cover are mended from the cache as they
    // land (once a frame).
    const QPointer<FloorPlanWindow> self(this);
    PlanTiles().RequestMissing(file_, [self](const QString& why) {
        if (!self) return;
        if (!why.isEmpty()) self->LabNote->setText(why);
        if (!self->tilesLater_.isActive()) self->tilesLater_.start();
    });
}

void FloorPlanWindow::renderMissing()
{
    if (!file_ || !isVisible()) return;
    for (const QRectF& units : PlanTiles().TakeLanded(*file_, page_)) patches_.push_back(units);
    // A frame mends a few parts; the rest wait for the next one, so the
    // window's thread is never held long however many drawings landed.
    const QSize px = PicPlan->Image().size();
    int mended = 0;
    double pixels = 0;
    while (!patches_.empty() && mended < PatchesAFrame && pixels < MendPixelsAFrame) {
        QRect part = TileCache::ViewPixels(patches_.front(), topLeft_, zoom_, px);
        patches_.erase(patches_.begin());
        if (part.isEmpty()) continue;  // off the view since
        // A large part (an overview landed: the whole view) is mended a band
        // of rows a frame; the rest waits for the next frame.
        const int rows = std::max(1, int((MendPixelsAFrame - pixels) / part.width()));
        if (part.height() > rows) {
            const QRect rest(part.left(), part.top() + rows, part.width(), part.height() - rows);
            patches_.insert(patches_.begin(), QRectF(topLeft_ + QPointF(rest.topLeft()) / zoom_,
                                                     QSizeF(rest.size()) / zoom_));
            part.setHeight(rows);
        }
        pixels += double(part.width()) * part.height();
        if (viewPixels_.size() != px) viewPixels_ = QImage(px, QImage::Format_RGB32);
        // drawn in the kept view pixels' own memory
        QImage picture(viewPixels_.bits() + part.y() * viewPixels_.bytesPerLine() + part.x() * 4, part.width(),
                       part.height(), viewPixels_.bytesPerLine(), QImage::Format_RGB32);
        PlanTiles().PaintView(picture, *file_, page_, topLeft_, zoom_, part, OffThePage);
        PicPlan->ClipPixels(part);
        PicPlan->PutPixels(picture, part.topLeft());
        DrawOverlay(*PicPlan);
        PicPlan->ClipPixels(QRect());
        ++mended;
    }
    if (!patches_.empty()) tilesLater_.start();
    else if (roomsAfterView_ && PlanTiles().Pending() == 0) prepareRooms();
}

bool FloorPlanWindow::Sharp() const
{
    if (!file_ || !patches_.empty() || tilesLater_.isActive() || PlanTiles().Pending() > 0) return false;
    // a drawing of the view from the cache would miss nothing (counted, not drawn)
    return PlanTiles().Missing(*file_, page_, Visible(), zoom_) == 0;
}

void FloorPlanWindow::zoomAt(double steps, QPointF at)
{
    if (!file_ || !std::isfinite(steps) || steps == 0) return;
    const double z = std::clamp(zoom_ * std::pow(2.0, steps / 4), MinZoom, MaxZoom);
    fitted_ = false;
    topLeft_ = at - (at - topLeft_) * (zoom_ / z);
    zoom_ = z;
    redraw();
}

void FloorPlanWindow::mouseDown(int button, double x, double y)
{
    if (!file_) return;
    const QPointF p(x, y);
    if (button == platform::MouseLeft && mode_ == Mode::Points) {
        clicks_.push_back(p);
        if (clicks_.size() == 2) {
            // The distance as the user saw it, in the screen's own pixels.
            clickPixels_ = std::hypot(clicks_[1].x() - clicks_[0].x(), clicks_[1].y() - clicks_[0].y()) * zoom_ /
                           PicPlan->Ratio();
            mode_ = Mode::Look;
            PicPlan->SetMousePointer(platform::MousePointer::Default);
            LabNote->setText(QStringLiteral("Type the length between the two points and press Set."));
            TxtLenFeet->setFocus();
        }
        redraw();
        return;
    }
    if (button == platform::MouseLeft && mode_ == Mode::Corners) {
        cornerClicked(p);
        return;
    }
    if (button == platform::MouseLeft && (mode_ == Mode::Inside || mode_ == Mode::Rooms)) {
        insideClicked(p);
        return;
    }
    grab_ = p;
    Placement place;
    const std::optional<PlanRecord> plan = PlanOf(store::Wk());
    if (button == platform::MouseLeft && plan && zonePlacedHere(&place)) {
        const arrays::PlanValues room = arrays::PlanValuesOf(store::Wk(), caller_.zone);
        if (RoomOnPlan(place, plan->feetPerUnit, room.RoomLeng, room.RoomWidth).contains(p)) {
            drag_ = Drag::Move;
            moveStart_ = place.origin;
            return;
        }
    }
    drag_ = Drag::Pan;
}

void FloorPlanWindow::mouseMove(int buttons, double x, double y)
{
    if (drag_ == Drag::None || buttons == 0) return;
    const QPointF p(x, y);
    if (drag_ == Drag::Pan) {
        // The point grabbed stays under the pointer.
        topLeft_ += grab_ - p;
        fitted_ = false;
        redraw();
        return;
    }
    std::optional<PlanRecord> plan = PlanOf(store::Wk());
    Placement place;
    if (!plan || !zonePlacedHere(&place)) return;
    Placement from = place;
    from.origin = moveStart_;
    plan->zones[caller_.zone] = MovedBy(from, p - grab_, file_->PageUnits(page_));
    SetPlan(store::Wk(), *plan);
    redraw();
}

void FloorPlanWindow::mouseUp(double x, double y)
{
    const Drag was = drag_;
    if (was != Drag::None) mouseMove(platform::MouseLeft, x, y);
    drag_ = Drag::None;
    if (was == Drag::Move && caller_.planChanged) caller_.planChanged();
}

}  // namespace floorplan
