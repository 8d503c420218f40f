#pragma once
// The drawing-scale converter of a metric project: a drawing at 1:50, 1:100
// or 1:200, millimetres measured on it against metres in the room. Lengths
// are read by units::ReadNumber (either decimal sign) and shown in the
// notation of the locale.
#include <QString>
#include <QStringList>
#include <optional>

#include "units/units.h"

namespace arrays::metricscale {

// The scales offered, in order: 50, 100, 200 (one drawing unit for so many real ones).
const std::vector<int>& Ratios();
QStringList RatioNames();  // "1:50", "1:100", "1:200"

// The keys the boxes take.
inline const QString Keys = QStringLiteral("0123456789.,");

struct Conversion {
    bool ok = false;
    QString text;     // the converted length with its unit ("12,50 m", "250 mm")
    QString message;  // why the entry was refused
};

// Millimetres on the drawing to metres in the room, to the centimetre.
Conversion DrawingToActual(const QString& drawingMillimetres, int ratio,
                           const units::Notation& n = units::LocaleNotation());
// Metres in the room to millimetres on the drawing, to a tenth of a millimetre.
Conversion ActualToDrawing(const QString& actualMetres, int ratio, const units::Notation& n = units::LocaleNotation());

// The largest entry: 100 km in the room, or its drawing length.
constexpr double MaxMetres = 100000;

} // namespace arrays::metricscale
