#pragma once
// The plan under printed pages: a zone's printed array plan shows the part
// of the floor plan its room covers, and the floor view's page the whole
// plan page, both greyed and lightened so the array stays the darkest
// thing on the page.
//
//   if (auto layer = floorplan::PrintedUnderlay(wk, zone)) layers.under.insert(layers.under.begin(), *layer);
//
// The zone's underlay is drawn through the printed plan's transform from
// the room's corner (0, 0) to (L, W) feet, so it is at the printout's scale
// and never reaches past the room's frame; a room turned on the plan is
// turned back, so the plan lies under the array as the room is printed.
// The option "floorplan.underlay" of the program's settings (Default Data)
// turns it off: the printed plans are then as without a plan.
//
// The plan file is the one the windows show (OpenedPlan, open_plan.h); a
// plan that is missing, changed since its scale was set, or cannot be read
// gives no underlay: the page prints without it. Pictures are made once per
// room, place and size and kept with the plan they were made from.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "arrays/plan_drawing.h"
#include "floorplan/open_plan.h"
#include "planfile/plan_file.h"
#include "planfile/reader/plan_grey.h"
#include "floorplan/plan_record.h"
#include "platform/shapes.h"
#include "store/store.h"

namespace floorplan {

// The settings key and its value (on unless set off).
QString UnderlaySettingKey();  // "floorplan.underlay"
bool PrintedUnderlayOn();
void SetPrintedUnderlayOn(bool on);

// The resolution of the printed underlays, dots per inch of paper.
constexpr double UnderlayDpi = 150;

// The picture greyed (8-bit grey) and lightened: a grey g becomes
// 255 - (255 - g) x UnderlayDarkness (plan_grey.h). Every plan drawn under
// an array is so: the designer's room picture goes through it, and a plan
// file's picture for paper comes so (PlanFile::RenderForPaper). A picture
// in 8-bit grey already is lightened in its own pixels when it holds them
// alone (pass it moved).
QImage GreyedAndLightened(QImage picture);
// The same for a drawing in vectors: every stroke's and fill's colour takes
// the grey its pixel would (its transparency kept), every picture in it is
// greyed and lightened (a transparent one stays so). The sheet's print
// draws a PDF page so.
platform::Shapes GreyedAndLightened(platform::Shapes shapes);

// Whom a plan's picture is drawn for: a window, or a printed page (the PDF
// plan's lines and fills without antialiasing, PlanFile::RenderForPaper).
// The pictures kept are kept apart by it.
enum class UnderlayFor { Screen, Paper };
constexpr UnderlayFor UnderlayForScreen = UnderlayFor::Screen;
constexpr UnderlayFor UnderlayForPaper = UnderlayFor::Paper;

// The room (0,0)-(L,W) feet placed on the plan: its part of the page at
// `pixels` (the room's proportions, its length across), turned back so the
// room's length runs to the right, greyed and lightened. Null when the room
// lies wholly off its page, the scale is unknown or the picture would be too
// large. Every plan drawn under a room comes from it: the designer's and
// the printed zone plan's.
QImage RoomUnderlay(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W,
                    QSize pixels, UnderlayFor medium = UnderlayForScreen);
// The same, made once and kept with the open plan (a part of the session).
QImage KeptRoomUnderlay(const PlanFile& plan, const Placement& place, double feetPerUnit, double L, double W,
                        QSize pixels, UnderlayFor medium = UnderlayForScreen);
// The same for a window: the kept picture at once; else a null image now,
// the picture drawn off the window's thread and kept, and `ready` called in
// the window's thread when it is (not when it could not be drawn). For the screen.
QImage KeptRoomUnderlayLater(const std::shared_ptr<const PlanFile>& plan, const Placement& place, double feetPerUnit,
                             double L, double W, QSize pixels, std::function<void()> ready);

// The printed picture under zone z's room (L x W feet): KeptRoomUnderlay
// for paper at `pixelsAlong` pixels along the length; a null image when it cannot be
// made or the zone has no place on the plan.
QImage ZoneUnderlayImage(const PlanFile& file, const PlanRecord& plan, int zone, double L, double W,
                         int pixelsAlong);

// The layer that draws a room's picture over the room (0,0)-(L,W) feet
// through the plan's transform; a surface that mirrors the room mirrors the
// picture too.
arrays::PlanLayer RoomPictureLayer(const QImage& picture, double L, double W);

// The whole page `page` at `pixelsWide` pixels across for paper, greyed
// and lightened; a null image when it cannot be made.
QImage PageUnderlayImage(const PlanFile& file, int page, int pixelsWide);

// The layer that draws zone z's underlay under its printed plan, or nullopt
// (the option off, no plan, the zone not placed, no room, the file missing,
// changed or unreadable).
std::optional<arrays::PlanLayer> PrintedUnderlay(const store::ProjectRecord& wk, int z);

// The printed underlays of `zones` (PrintedUnderlay's pictures) not kept
// yet started on the plan's worker threads, side by side in the plan's
// readers: a printout of many zone plans asks for them before it lays out
// its first page, and each page then takes its picture made, or waits for
// the drawing under way (KeptRoomUnderlay). Window thread only.
void PrepareUnderlays(const store::ProjectRecord& wk, const std::vector<int>& zones);

}  // namespace floorplan
