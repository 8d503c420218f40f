#pragma once
// The speaker layout on the architect's sheet at its true scale: the plan's
// page printed at its own size, with every zone placed on it drawn over it
// as the floor view draws it (floorplan::DrawFloorItems: the rooms, the
// speakers, the cable runs once the rack has its place, the zones' labels),
// so a length on the sheet prints at the sheet's own length and the paper
// lays over the architect's print.
//
//   for (const auto& m : plans::PrintOnSheet(p, store::Prj(), page, plans::SheetPaper::Sheet)) platform::Show(m);
//
// On the sheet's own paper (SheetPaper::Sheet) the job is one page of the
// sheet's size without margins (landscape for a sheet wider than high). On
// A3 or Letter the sheet is tiled: each page shows its part of the sheet at
// the same true scale inside a half-inch band that holds the corner marks to
// trim at, the alignment marks where a tile meets its neighbour and the
// tile's note ("Tile 2 of 6 ..."), the pages row by row; the paper's
// orientation is the one that needs the fewer pages.
//
// A PDF sheet is drawn in vectors (PlanFile::PageShapes: its own lines,
// fills and pictures, sharp on any paper and as quick to print as the
// layout), every colour greyed and lightened as the underlays' pixels are
// (floorplan::GreyedAndLightened), so the layout stays the darkest thing on
// the paper. A sheet the plan reader cannot give so, and a scanned sheet,
// is drawn as its picture at the underlays' resolution, greyed and
// lightened the same way.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

#include "platform/message.h"
#include "platform/outcome.h"
#include "platform/printer.h"
#include "store/store.h"

namespace plans {

enum class SheetPaper { Sheet, A3, Letter };

// "sheet", "a3" or "letter" in any case, blanks around ignored.
std::optional<SheetPaper> ParseSheetPaper(const QString& text);
QString SheetPaperCaption(SheetPaper paper);  // "Sheet size", "A3", "Letter"

// The band round a tile for its marks and note (points).
constexpr double TileBandPoints = 36;

struct SheetTile {
    int row = 0, col = 0;  // from 0
    QRectF part;           // plan units: the part of the sheet on this page
};
struct SheetPrintLayout {
    QSizeF pagePoints;     // each page as printed (wider than high: landscape)
    QRectF area;           // twips: where a tile's part goes on its page
    double twipsPerUnit = 0;
    int rows = 1, cols = 1;
    std::vector<SheetTile> tiles;  // row by row
};
// The pages of a sheet of `sheetUnits` plan units at `unitsPerInch` on
// `paper`; refused for a sheet without a size on paper, or one too large.
platform::Outcome<SheetPrintLayout> LayOutSheetPrint(QSizeF sheetUnits, double unitsPerInch, SheetPaper paper);

// The tile's note: "Tile 2 of 6: row 1 of 2, column 2 of 3 ...".
QString TileNote(const SheetPrintLayout& l, const SheetTile& t, const QString& sheetName);

// One print job of plan page `page` of the project's plan with its layout:
// the plan opened (a missing, changed or unreadable plan, a page it does not
// have, a plan without its scale or without a size on paper is the message
// and nothing is printed), the pages, the end of the document; the printer's
// own paper is given back after it.
std::vector<platform::Message> PrintOnSheet(platform::Printer& p, const store::ProjectRecord& prj, int page,
                                            SheetPaper paper);

// The window's questions before it prints: the sheet's own size (Yes) or
// tiles (No); then A3 tiles (Yes) or Letter tiles (No). The size in
// millimetres in a metric project, in inches otherwise.
platform::Message SheetSizeQuestion(QSizeF sheetInches, bool metric);
platform::Message TilePaperQuestion();

// The message of a sheet that cannot be printed.
platform::Message SheetPrintFailure(const QString& reason);

}  // namespace plans
