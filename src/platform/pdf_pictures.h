#pragma once
// Pictures the PDF printer puts into its files itself, losslessly and
// cheaply. Qt's PDF writer turns every picture into 24-bit colour and
// compresses it as JPEG; a greyed floor plan or a level map of a dozen
// colours then costs the JPEG encoder three bytes a pixel and comes out with
// its edges blurred. Such a picture is written here instead: a grey picture
// as 8-bit DeviceGray, one of at most 256 colours (opaque, or opaque and
// fully transparent pixels) over a palette of its colours with 1, 2, 4 or 8
// bits a pixel, the transparent pixels masked by their palette index; both
// Flate-compressed. A picture with more colours or with partial
// transparency is left to Qt (nullopt).
//
// The PDF printer draws a small stand-in image in the picture's place (its
// pixels: PdfPictureMarker) and, when the file is finished, the stand-in's
// image object becomes the picture (pdf_outline.h, FinishPdf): the page
// shows the picture in the same rectangle, since a PDF image always fills
// the unit square its transformation maps onto the page.
//
//   std::optional<platform::PdfPicture> p = platform::LosslessPdfPicture(image, id);
//   if (p) painter.drawImage(rect, platform::StandInImage(*p));   // and p kept for FinishPdf
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>

namespace platform {

struct PdfPicture {
    int width = 0, height = 0;
    bool grey = false;        // DeviceGray, 8 bits; else indexed over `palette`
    QByteArray palette;       // indexed: the colours as R, G, B bytes (1 to 256 of them)
    int bits = 8;             // bits a pixel: 8 for grey; 1, 2, 4 or 8 indexed
    int transparentIndex = -1;  // indexed: the palette index not painted (-1: none)
    // The rows, each started on a byte and after a PNG "Up" filter byte (the
    // row less the row above it), zlib (Flate) compressed: the file's
    // /DecodeParms say /Predictor 12, /Colors 1, the bits and the width.
    QByteArray data;
    QByteArray marker;        // the stand-in's pixels as R, G, B bytes (PdfPictureMarker)
};

// The stand-in's pixels: four pixels, R, G, B each, the first two a fixed
// pattern, then two more bytes of it and the picture's number `id` in the
// job. A program's own 4 x 1 picture of exactly these colours is taken for a
// stand-in; no picture the program draws is one.
constexpr int PdfMarkerPixels = 4;
QByteArray PdfPictureMarker(std::uint32_t id);

// The picture written losslessly as the PDF printer's picture number `id`,
// or nullopt when it is left to Qt (see above) or is null.
std::optional<PdfPicture> LosslessPdfPicture(const QImage& picture, std::uint32_t id);

// `data` as a zlib stream (what a PDF's FlateDecode reads) of one block of
// deflate's fixed codes: a byte repeating the one before it three times or
// more is a run (a match at distance 1), any other a literal. A picture's
// filtered rows are runs nearly everywhere: this takes a few instructions
// a byte, where zlib's deflate takes tens even when it looks for runs only.
// Up to 4 GB of data (the checksum's reach).
QByteArray DeflateRuns(const QByteArray& data);

// The stand-in drawn in the picture's place: PdfMarkerPixels x 1 pixels,
// 32-bit RGB, the marker's colours.
QImage StandInImage(const PdfPicture& picture);

// The picture's pixels back as 32-bit ARGB (transparent where masked):
// for tests, and what a reader of the file sees.
QImage DecodedPdfPicture(const PdfPicture& picture);

} // namespace platform
