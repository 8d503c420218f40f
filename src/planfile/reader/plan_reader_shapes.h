#pragma once
// The plan reader's drawing of a PDF page in vectors (platform/shapes.h):
// Poppler draws the page on a painter whose engine keeps every path, clip
// and picture instead of pixels, in the page's points. Part of the plan
// reader only (src/planfile/reader/plan_reader_main.cpp); the program reads the bytes back with
// platform::DecodeShapes.
#include <QByteArray>

namespace Poppler {
class Page;
}

namespace plan_reader {

// The page's shapes as bytes (platform::EncodeShapes); empty when the page
// could not be drawn or its drawing passes platform::MaxShapeBytes.
// The first call makes the reader's GUI application (Poppler draws a PDF's
// fonts through Qt's), on the offscreen platform.
QByteArray PageShapes(const Poppler::Page& page);

}  // namespace plan_reader
