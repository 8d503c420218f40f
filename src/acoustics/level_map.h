#pragma once
// The predicted level of a zone as a picture over its plan: the colour map,
// its legend in 1 dB steps and the zone's figures. The designer's plan and
// the printed pages draw the same view through the plan drawing's under
// layer (arrays::PlanLayers), so screen and paper show the same map.
//
//   const acoustics::ZoneLevels levels = acoustics::PredictZoneLevels(wk, z);
//   const acoustics::LevelMapView view = acoustics::LevelMapOf(levels);
//   arrays::PlanLayers layers = arrays::ZonePlanLayers(wk, z);
//   if (view.shown) layers.under.push_back(acoustics::LevelMapLayer(view));
//   arrays::DrawPlan(surface, plan, style, layers);
//
// Colours: a viridis-like ramp from dark violet (quiet) through blue-green
// to yellow (loud), lightened towards white so black speaker symbols stay
// visible over it. Its luminance rises strictly from the lowest step to the
// highest, so the map reads in grey too, and it avoids the red-green
// contrast colour-blind readers cannot tell apart.
//
// Steps: one colour per whole decibel from the floor of the minimum to the
// ceiling of the maximum (a level exactly on a whole decibel belongs to the
// step above it, the maximum to the top step). A map spread over more than
// MaxLegendSteps dB keeps its top steps 1 dB wide and puts everything below
// them in its lowest step, labelled "below ...".
#include "acoustics/masking_mean.h"
#include "acoustics/privacy_figures.h"
#include "acoustics/zone_model.h"
#include "arrays/plan_drawing.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace acoustics {

constexpr int MaxLegendSteps = 12;

// The colour at t in 0 .. 1 of the ramp (t outside is taken at the ends).
QColor LevelRampColour(double t);
// The relative luminance of a colour (sRGB, 0 black .. 1 white).
double RelativeLuminance(const QColor& c);

struct LegendStep {
    double fromDb = 0, toDb = 0;  // this step holds fromDb <= level < toDb
    QColor colour;
    QString text;                 // "46 - 47 dBA", or "below 40 dBA"
};

struct LevelMapView {
    bool shown = false;   // false: no map (note says why)
    QString note;         // "No predicted level for zone 3: ..." when not shown
    int zone = 0;
    QString name;
    field::Grid grid;     // the map's cells, 1 ft, points at their centres
    QImage image;         // one pixel per cell, transparent outside the room
    std::vector<LegendStep> legend;  // lowest step first
    field::MapStats stats;
    QStringList figures;  // the five figures' lines, as the designer and the page show them
    ZoneLevels levels;    // what the map was made from (the level under a point)
    MaskingMean masking;  // of the prediction's band energies (speech privacy)
};

// The view of a prediction; a failed one gives no map and a note. The view
// keeps the levels (without their band energies and, for a failed one, with
// its error) for LevelAt and the what-if comparison.
LevelMapView LevelMapOf(const ZoneLevels& levels);

// The legend's step of a level (index into view.legend), or -1 without a legend.
int LegendStepOf(const std::vector<LegendStep>& legend, double dBA);
// The legend for levels from lo to hi dBA.
std::vector<LegendStep> LevelLegend(double lo, double hi);

// The predicted level at (x, y) ft of the plan, or none outside the room
// or without a map.
std::optional<double> LevelAt(const LevelMapView& view, double xFt, double yFt);
// "Level here: 47.6 dBA", or an empty text where there is no level.
QString LevelHereText(const LevelMapView& view, double xFt, double yFt);

// The five figures of a zone: mean (with the reference drive it holds at,
// channel_drive.h), minimum, maximum, spread, share within
// +-1 dBA of the mean.
QStringList LevelFigureLines(const field::MapStats& s);

// The plan layer that paints the map over the room's cells. The picture
// it paints has MapPictureFactor pixels a cell each way, so a PDF viewer
// that smooths a picture it enlarges blurs only the cells' edges, never
// into colours the legend does not have. On paper the picture is indexed
// (EnlargedMapPicture's `indexed`): a printer writes the same pixels.
arrays::PlanLayer LevelMapLayer(const LevelMapView& view, bool paper = false);
// The map's picture with each cell `factor` pixels each way (a factor below
// 1 is taken as 1): the cells' colours exactly, no blending. Indexed: the
// picture as Format_Indexed8 over the cells' colours, a byte a pixel
// instead of four, when they are 256 at most (else as without).
QImage EnlargedMapPicture(const QImage& cells, int factor, bool indexed = false);
// Pixels a cell for a map of nx x ny cells: the long side at least 600
// pixels, 1 to 16.
int MapPictureFactor(int nx, int ny);

// Draws the legend with its top left corner at (x, y) in the surface's
// units: per step, loudest first, a swatch `swatch` wide and `row` high
// outlined in black, its text beside it. Returns the y under the last row.
double DrawLevelLegend(platform::Drawing& d, const std::vector<LegendStep>& legend, double x, double y, double swatch,
                       double row);

// A level as shown: LevelText (privacy_figures.h), one decimal, "47.6".
// The spread as shown: the shown maximum less the shown minimum, so the
// three printed figures always agree.
double ShownSpread(const field::MapStats& s);

} // namespace acoustics
