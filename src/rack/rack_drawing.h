#pragma once
// The rack elevation and the schematic drawn on a drawing surface (the
// window's picture box, or a recording surface in tests). Both draw exactly
// what the rules return (rack_elevation.h, schematic.h) and report a failing
// surface as the message to show.
#include <optional>

#include "platform/message.h"
#include "rack/rack_elevation.h"
#include "rack/schematic.h"

#include <QRectF>
#include <vector>

namespace platform { class Drawing; class Printer; }

namespace rack {

// Clears the surface, sets its scale to 10 across and the rack units down,
// and draws every box with its inner lines and its labels (the text centred
// in the label's width, at the label's top). A rack of 0 units leaves the
// surface clear. A failure gives the "Drawing Error" message; what was
// drawn before it stays.
std::optional<platform::Message> DrawRack(platform::Drawing& d, const Elevation& e);

// Clears the surface, sets the scale (0, 0)-(10000, 11500), prints the
// legend from the top left corner in 8 point, then draws the boxes, lines,
// nodes and dots and the labels. A failure gives the "Program Error"
// message of the schematic.
std::optional<platform::Message> DrawSchematic(platform::Drawing& d, const scheme::Schematic& s);
// What DrawSchematic draws, in the surface's current scale, without
// clearing it, its texts `fontPoints` high; a failure is thrown.
void DrawSchematicItems(platform::Drawing& d, const scheme::Schematic& s, double fontPoints = 8);
// "<description> occurred in attempting to draw a schemeatic." under "Program Error".
platform::Message SchematicFailure(const QString& description);

// The schematic on a printed page, inside a print job already started (the
// proposal's): portrait, the page frame, the caption 14 point bold centred
// on the page at y 1500, then the drawing fitted into SchematicArea with one unit the
// same size across and down; the default scale again at the end. The page
// frame's failure goes to `frameMessages`, any other failure is thrown.
constexpr double SchematicTitleY = 1500;
inline const QRectF SchematicArea{600, 2100, 10300, 12600};  // on Letter
// The area on the printer's page: SchematicArea, its right edge no further
// than 100 twips inside the page frame.
QRectF SchematicAreaOn(const platform::Printer& prn);
void DrawSchematicPage(platform::Printer& prn, const scheme::Schematic& s, const std::optional<paper::PageFrameSource>& frame,
                       std::vector<platform::Message>& frameMessages);

} // namespace rack
