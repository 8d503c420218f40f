#pragma once
// The scale of a floor plan: how many feet of the building one plan unit
// (a PDF point, an image pixel) stands for.
//
// Two ways to know it: two points clicked on a dimension of known length
// (CalibrateByPoints), or the scale printed on a PDF sheet typed in
// ("1/8 in = 1 ft", "1:100"), which with the page's physical size needs no
// click (SheetScale). Both are shown in words and as feet per inch of paper;
// when both are known and differ by more than 2 % the plan is not to the
// printed scale (PlanScaleNote).
//
// The plan's scale is the designer's drawing scale for dimensions measured on
// a drawing: DrawingReferenceFor gives the reference the designer keeps
// (RefInches + RefFraction inches of drawing = RefFeet feet).
#include <QPointF>
#include <QString>

#include <optional>

#include "platform/message.h"

namespace floorplan {

// Two clicked points closer than this on the screen are refused.
constexpr double MinCalibrationPixels = 20;
// Scales that differ by more than this fraction are noted.
constexpr double ScaleTolerance = 0.02;

struct CalibrationResult {
    std::optional<double> feetPerUnit;
    std::optional<platform::Message> message;  // why it was refused
};
// a, b: the points in plan units; screenPixels: their distance on the screen
// when clicked; feet and inches: the length typed.
CalibrationResult CalibrateByPoints(QPointF a, QPointF b, double screenPixels, double feet, double inches);

// A typed sheet scale read as feet of building per inch of paper:
// "1/8 in = 1 ft", "1/8\" = 1'-0\"", "3/16 in = 1 ft", "1 in = 20 ft",
// "1:100", "1 : 96". nullopt with the reason when it cannot be read.
std::optional<double> ParseSheetScale(const QString& text, QString* reason = nullptr);
// Feet per plan unit from feet per inch of paper and the plan's units an inch.
double FeetPerUnit(double feetPerInch, double unitsPerInch);

// The scale in words: the architect's or engineer's scale it matches within
// 0.5 % ("1/8 in = 1 ft", "1 in = 20 ft"), else "1 in = 8.03 ft"; in a metric
// project the ratio, whole within 0.05 % ("1 : 100"), else with a decimal
// ("1 : 100.1": a mistyped length shows).
QString ScaleInWords(double feetPerInch, bool metric = false);
// "8 ft per inch" (up to 3 decimals, trailing zeros dropped).
QString FeetPerInchText(double feetPerInch);
// The same scale as a metric project shows it: "1 m per cm of paper"
// (up to 3 decimals), so a scale 0.1 % off its ratio shows "1.001 m".
QString MetresPerCentimetreText(double feetPerInch);
// The note when both scales are known and differ by more than 2 % ("" none).
QString PlanScaleNote(double calibratedFeetPerInch, double sheetFeetPerInch);

// The designer's drawing reference for a scale: RefFeet whole feet to
// RefInches whole inches and RefFraction sixteenths (in inches), the one
// nearest the scale with the fewest feet (an exact one when there is).
struct DrawingReference {
    float inches = 0;
    float fraction = 0;
    float feet = 0;
    bool operator==(const DrawingReference&) const = default;
};
DrawingReference DrawingReferenceFor(double feetPerInch);
// The feet per inch of a reference (0 when it has none).
double FeetPerInchOf(const DrawingReference& r);

}  // namespace floorplan
