/*
 * Prints one page of the project's floor plan at its own scale, either on a single page of the
 * sheet's size or tiled onto A3 or Letter pages. LayOutSheetPrint turns the sheet's plan units
 * into the page size, the area on each page in twips, the twips per plan unit and the tiles,
 * listed row by row. PrintOnSheet opens the plan and checks the page and its scale, builds that
 * layout and the floor view, and uses the page's vector shapes when the reader gives them and its
 * picture otherwise. It then runs one print job that calls drawTile for each tile. drawTile places
 * the tile's part in the area, draws the background and the floor items, and on tiled output
 * whites out the spill and adds the marks and note.
 */
#include "plans/sheet_print.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "floorplan/floor_view.h"
#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "floorplan/plan_record.h"
#include "floorplan/plan_underlay.h"
#include "floorplan/plan_window_rules.h"
#include "platform/print_job.h"
#include "platform/text_fit.h"
#include "plans/plan_printouts.h"

namespace plans {

using platform::Message;
using platform::Printer;

namespace {

constexpr double TwipsPerPoint = 20;
constexpr double TwipsPerInch = 1440;
constexpr double LargestPagePoints = 14400;  // 200 inches

QSizeF portraitPoints(SheetPaper paper)
{
    // A3 is 297 x 420 mm
    if (paper == SheetPaper::A3) return QSizeF(297 / 25.4 * 72, 420 / 25.4 * 72);
    // Letter portrait, 8.5 x 11 inches in points; Sheet never reaches here because
    // LayOutSheetPrint returns before asking.
    return QSizeF(612, 792);
}

// Rounds up with a 1e-9 allowance so an exact multiple gains no page: 1080 over 540 gives 2, 1081
// gives 3; always at least 1.
int pagesAlong(double sheet, double area) { return std::max(1, int(std::ceil(sheet / area - 1e-9))); }

// The most pixels one drawing of the sheet's picture holds: a sheet is drawn
// in bands of rows (an A1 sheet at 150 dpi is 17 million pixels; drawn at
// once it passed the reader's memory or deadline on a busy machine and was
// printed without its drawing).
constexpr double SheetBandPixels = 4e6;

// The part of the page at the underlays' resolution, greyed and lightened,
// drawn band by band; null when it cannot be made.
QImage partPicture(const floorplan::PlanFile& file, int page, const QRectF& part, double unitsPerInch)
{
    // Pixels per plan unit; the test rejects zero, negative, NaN and infinite scales before any
    // image is made.
    const double zoom = floorplan::UnderlayDpi / unitsPerInch;  // pixels a plan unit
    if (!(zoom > 0) || !std::isfinite(zoom) || part.isEmpty()) return {};
    // toAlignedRect rounds outward to whole pixels, so the picture covers the whole part.
    const QRect region = QRectF(part.topLeft() * zoom, part.bottomRight() * zoom).toAlignedRect();
    if (region.isEmpty() || region.width() > floorplan::MaxRenderSide || region.height() > floorplan::MaxRenderSide)
        return {};
    QImage whole(region.size(), QImage::Format_Grayscale8);
    if (whole.isNull()) return {};
    // Rows per band keep each render near 4 million pixels: a 5000-pixel-wide region draws 800
    // rows at a time, and the last band takes only the rows left.
    const int rows = std::max(1, int(SheetBandPixels / region.width()));
    for (int y = 0; y < region.height(); y += rows) {
        const QRect band(region.left(), region.top() + y, region.width(), std::min(rows, region.height() - y));
        const QImage grey = file.RenderForPaper(page, zoom, band);
        // One failed or mismatched band makes the whole picture null, so no half-drawn background
        // is printed.
        if (grey.isNull() || grey.size() != band.size() || grey.format() != QImage::Format_Grayscale8) return {};
        // Copied row by row, width bytes each (one byte a pixel in Grayscale8), because QImage
        // pads its scan lines.
        for (int r = 0; r < band.height(); ++r)
            std::memcpy(whole.scanLine(y + r), grey.constScanLine(r), std::size_t(band.width()));
    }
    return whole;
}

// The marks round a tile's area: corner marks to trim at, outside the area;
// an alignment mark (a circle and a cross) at the middle of each edge that
// meets another tile.
void drawMarks(Printer& p, const SheetPrintLayout& l, const SheetTile& t)
{
    const QRectF a = l.area;
    const double gap = 0.05 * TwipsPerInch, len = 0.3 * TwipsPerInch;
    const QColor black(Qt::black);
    p.SetDrawWidth(1);
    for (double x : {a.left(), a.right()})
        for (double y : {a.top(), a.bottom()}) {
            // Left and top corners get -1 and right and bottom +1, so each mark starts 0.05 in
            // from the corner and runs 0.3 in away from the area.
            const double sx = x == a.left() ? -1 : 1, sy = y == a.top() ? -1 : 1;
            p.Line(x + sx * gap, y, x + sx * (gap + len), y, black);
            p.Line(x, y + sy * gap, x, y + sy * (gap + len), black);
        }
    const double r = 0.12 * TwipsPerInch;
    // Circle of radius 0.12 in with a cross whose arms reach 1.6 radii from the centre.
    auto alignment = [&](double x, double y) {
        p.SetFillStyle(platform::FillStyle::Transparent);
        p.Circle(x, y, r, black);
        p.Line(x - 1.6 * r, y, x + 1.6 * r, y, black);
        p.Line(x, y - 1.6 * r, x, y + 1.6 * r, black);
    };
    // Only edges that meet a neighbour get a mark: on 2 rows by 3 columns, tile (0,1) gets left,
    // right and bottom marks.
    if (t.col > 0) alignment(a.left(), a.center().y());
    if (t.col < l.cols - 1) alignment(a.right(), a.center().y());
    if (t.row > 0) alignment(a.center().x(), a.top());
    if (t.row < l.rows - 1) alignment(a.center().x(), a.bottom());
}

// What the tile shows of the sheet: its drawing in vectors when the plan
// reader gave them, else its picture.
struct SheetDrawing {
    // A reference, so the drawing must not outlive the file; PrintOnSheet keeps its shared_ptr
    // alive through the whole job.
    const floorplan::PlanFile& file;
    int page = 0;
    double unitsPerInch = 0;
    // When set, each tile paints these vectors; when empty, each tile renders its own picture.
    std::optional<platform::Shapes> shapes;  // greyed and lightened
};

void drawTile(Printer& p, const SheetPrintLayout& l, const SheetTile& t, const floorplan::FloorView& view,
              const SheetDrawing& drawing, const QString& sheetName)
{
    floorplan::ViewMap map;
    map.scale = l.twipsPerUnit;
    // The offset puts the part's top-left on the area's top-left: area at (720,720) twips, part at
    // (1000,0) units and 20 twips a unit give (-19280,720).
    map.offset = l.area.topLeft() - t.part.topLeft() * map.scale;
    const QRectF shown = map.Map(t.part);
    if (drawing.shapes) {
        p.PaintShapes(*drawing.shapes, t.part, shown.left(), shown.top(), shown.width(), shown.height());
    } else {
        const QImage picture = partPicture(drawing.file, drawing.page, t.part, drawing.unitsPerInch);
        // A picture that cannot be made leaves the tile without its background, but the floor
        // items are still drawn.
        if (!picture.isNull()) p.PaintPicture(picture, shown.left(), shown.top(), shown.width(), shown.height());
    }
    floorplan::DrawFloorItems(p, view, map, floorplan::PaperFloorStyle());
    // A sheet-sized layout has one tile at the page's origin and is printed bare; a tiled layout
    // that fits one page still has its area inset by the band, so it gets marks and a note.
    const bool tiled = l.tiles.size() > 1 || l.area.top() > 0;
    if (!tiled) return;
    // What spills past the tile's part is its neighbour's: the band is cleared.
    const double W = p.ScaleWidth(), H = p.ScaleHeight();
    const QColor white(Qt::white);
    // The area is clipped to the shown size, so the shorter parts of the last row or column are
    // edged at their real end.
    const QRectF a(l.area.topLeft(), shown.size().boundedTo(l.area.size()));
    // These four boxes cover everything outside the area; they come before the marks and note,
    // which would otherwise be whitened.
    p.FilledBox(0, 0, W, a.top(), white);
    p.FilledBox(0, a.bottom(), W, H, white);
    p.FilledBox(0, a.top(), a.left(), a.bottom(), white);
    p.FilledBox(a.right(), a.top(), W, a.bottom(), white);
    p.SetFillStyle(platform::FillStyle::Transparent);
    drawMarks(p, l, t);
    p.SetFontName(QStringLiteral("Times New Roman"));
    p.SetFontBold(false);
    p.SetFontSize(8);
    // the note in the bottom band, between the corner mark and the alignment mark
    const QRectF band(QPointF(l.area.left() + 0.45 * TwipsPerInch, l.area.bottom() + 0.08 * TwipsPerInch),
                      QPointF(l.area.center().x() - 0.3 * TwipsPerInch, l.area.bottom() + 0.45 * TwipsPerInch));
    // The note sits 0.08 to 0.45 in below the area, from 0.45 in right of its left edge to 0.3 in
    // left of its centre.
    platform::PrintFitted(p, band, TileNote(l, t, sheetName), platform::FitAlign::Left, 5);
}

}  // namespace

std::optional<SheetPaper> ParseSheetPaper(const QString& text)
{
    // Only an exact match after trimming and lower-casing counts; any other text is nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("sheet")) return SheetPaper::Sheet;
    if (t == QLatin1String("a3")) return SheetPaper::A3;
    if (t == QLatin1String("letter")) return SheetPaper::Letter;
    return std::nullopt;
}

QString SheetPaperCaption(SheetPaper paper)
{
    switch (paper) {
    case SheetPaper::Sheet: return QStringLiteral("Sheet size");
    case SheetPaper::A3: return QStringLiteral("A3");
    case SheetPaper::Letter: return QStringLiteral("Letter");
    }
    // Reached only by a value outside the enum.
    return QString();
}

platform::Outcome<SheetPrintLayout> LayOutSheetPrint(QSizeF sheetUnits, double unitsPerInch, SheetPaper paper)
{
    using Out = platform::Outcome<SheetPrintLayout>;
    // Zero, negative, NaN or infinite scale or size is refused before any division.
    if (!(unitsPerInch > 0) || !std::isfinite(unitsPerInch) || !(sheetUnits.width() > 0) ||
        !(sheetUnits.height() > 0) || !std::isfinite(sheetUnits.width()) || !std::isfinite(sheetUnits.height()))
        return Out::Failed(QStringLiteral("The plan has no size on paper: it cannot be printed at its own scale."));
    // 72 points an inch: 2592 x 1728 units at 72 units an inch is 2592 x 1728 points, a 36 x 24 in
    // sheet.
    const QSizeF sheetPoints = sheetUnits * (72 / unitsPerInch);
    if (sheetPoints.width() > LargestPagePoints || sheetPoints.height() > LargestPagePoints)
        return Out::Failed(QStringLiteral("The sheet is larger than 200 inches a side: it cannot be printed."));
    SheetPrintLayout l;
    l.twipsPerUnit = TwipsPerInch / unitsPerInch;
    // The whole page is the area, without margins, and one tile covers the whole sheet, so rows
    // and cols stay 1.
    if (paper == SheetPaper::Sheet) {
        l.pagePoints = sheetPoints;
        l.area = QRectF(QPointF(0, 0), sheetPoints * TwipsPerPoint);
        l.tiles.push_back(SheetTile{0, 0, QRectF(QPointF(0, 0), sheetUnits)});
        return l;
    }
    const QSizeF portrait = portraitPoints(paper);
    int best = 0;
    // Portrait is tried, then landscape; fewer pages wins, and a tie goes to the orientation that
    // matches the sheet. The 36 x 24 in sheet on Letter needs 5 x 3 = 15 portrait pages against 4
    // x 4 = 16 landscape, so portrait is kept.
    for (bool landscape : {false, true}) {
        const QSizeF pagePts = landscape ? portrait.transposed() : portrait;
        // The band is taken from both sides: Letter portrait 612 x 792 points leaves 540 x 720.
        const QSizeF areaPts(pagePts.width() - 2 * TileBandPoints, pagePts.height() - 2 * TileBandPoints);
        const int cols = pagesAlong(sheetPoints.width(), areaPts.width());
        const int rows = pagesAlong(sheetPoints.height(), areaPts.height());
        const bool sheetWide = sheetPoints.width() > sheetPoints.height();
        if (best == 0 || rows * cols < best || (rows * cols == best && landscape == sheetWide)) {
            best = rows * cols;
            l.pagePoints = pagePts;
            l.rows = rows;
            l.cols = cols;
            l.area = QRectF(QPointF(TileBandPoints, TileBandPoints) * TwipsPerPoint, areaPts * TwipsPerPoint);
        }
    }
    // A full part in plan units: 540 points make 10800 twips, which at 20 twips a unit is 540
    // units.
    const QSizeF partUnits = l.area.size() / l.twipsPerUnit;
    const QRectF sheet(QPointF(0, 0), sheetUnits);
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.cols; ++c)
            l.tiles.push_back(SheetTile{
                r, c, QRectF(QPointF(c * partUnits.width(), r * partUnits.height()), partUnits).intersected(sheet)});
    return l;
}

QString TileNote(const SheetPrintLayout& l, const SheetTile& t, const QString& sheetName)
{
    // Counted row by row from 1: row 1, column 2 on a 3-column layout is tile 6.
    const int n = t.row * l.cols + t.col + 1;
    return QStringLiteral("Tile %1 of %2 (row %3 of %4, column %5 of %6), %7 at its own size: trim at the corner "
                          "marks, join at the alignment marks.")
        .arg(n)
        .arg(l.rows * l.cols)
        .arg(t.row + 1)
        .arg(l.rows)
        .arg(t.col + 1)
        .arg(l.cols)
        .arg(sheetName);
}

Message SheetSizeQuestion(QSizeF sheetInches, bool metric)
{
    auto n = [](double v) { return QString::number(v, 'f', 0); };
    // Millimetres are rounded to whole numbers; inches keep up to four significant digits.
    const QString size = metric ? QStringLiteral("%1 x %2 mm").arg(n(sheetInches.width() * 25.4), n(sheetInches.height() * 25.4))
                                : QStringLiteral("%1 x %2 in").arg(QString::number(sheetInches.width(), 'g', 4),
                                                                   QString::number(sheetInches.height(), 'g', 4));
    return Message{QStringLiteral("Print the layout on a page of the sheet's own size (%1), at the sheet's scale?\n\n"
                                  "Press No to tile the sheet at its scale onto A3 or Letter pages with trim and "
                                  "alignment marks.")
                       .arg(size),
                   QStringLiteral("Print on Sheet"), platform::Buttons::YesNoCancel, platform::Icon::Question};
}

Message TilePaperQuestion()
{
    return Message{QStringLiteral("Tile the sheet onto A3 pages?\n\nPress No for Letter pages."),
                   QStringLiteral("Print on Sheet"), platform::Buttons::YesNoCancel, platform::Icon::Question};
}

Message SheetPrintFailure(const QString& reason)
{
    return Message{reason, QStringLiteral("Print on Sheet"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

std::vector<Message> PrintOnSheet(Printer& p, const store::ProjectRecord& prj, int page, SheetPaper paper)
{
    const std::optional<floorplan::PlanRecord> plan = floorplan::PlanOf(prj);
    // Each refusal returns one message and prints nothing.
    if (!plan) return {SheetPrintFailure(QStringLiteral("The project has no floor plan."))};
    QString why;
    const std::shared_ptr<const floorplan::PlanFile> file = floorplan::OpenedPlan(*plan, &why);
    if (!file) return {SheetPrintFailure(why)};
    // page counts from 0; the message shows it from 1.
    if (!file->HasPage(page)) return {SheetPrintFailure(QStringLiteral("The plan has no page %1.").arg(page + 1))};
    // A plan without a positive feet-per-unit (NaN fails too) is sent to be scaled first.
    if (!(plan->feetPerUnit > 0))
        return {SheetPrintFailure(floorplan::ScaleFirstText(*file, QStringLiteral("printing the layout on its sheet")))};
    const std::optional<double> upi = file->UnitsPerInch();
    const platform::Outcome<SheetPrintLayout> layout =
        LayOutSheetPrint(file->PageUnits(page), upi ? *upi : 0, paper);
    if (!layout) return {SheetPrintFailure(layout.Why())};
    const floorplan::FloorView view = floorplan::BuildFloorView(prj, *plan, page, file->PageUnits(page));
    // The page in vectors (sharp at any paper size) where the plan reader
    // can give them; else its picture, as the plan is shown.
    SheetDrawing drawing{*file, page, *upi, std::nullopt};
    // Shapes the reader cannot give leave drawing.shapes empty, and the tiles fall back to the
    // picture.
    if (platform::Outcome<platform::Shapes> shapes = file->PageShapes(page))
        drawing.shapes = floorplan::GreyedAndLightened(std::move(*shapes));
    // The file name comes from the path, or from the stored file when the path is empty, with the
    // page counted from 1.
    const QString name = QStringLiteral("%1, page %2")
                             .arg(QFileInfo(plan->path.isEmpty() ? plan->storedFile : plan->path).fileName())
                             .arg(page + 1);
    std::vector<Message> out = platform::RunPrintJob(
        p,
        [&](Printer& prn) {
            // Set once for the job: every tile prints on the same page size.
            prn.SetSheetPage(layout->pagePoints);
            bool first = true;
            for (const SheetTile& t : layout->tiles) {
                // Every tile after the first starts a new page.
                if (!first) prn.NewPage();
                first = false;
                drawTile(prn, *layout, t, view, drawing, name);
            }
        },
        PlanPrintFailure);
    // the next printout is on the printer's own paper
    try {
        // Done after RunPrintJob returns, so the paper is given back whatever the job reported.
        p.SetSheetPage(std::nullopt);
    } catch (const std::exception&) {
        // a printer that failed has been reported already
    }
    return out;
}

}  // namespace plans
