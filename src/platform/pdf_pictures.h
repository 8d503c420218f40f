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
// the unit square its transformation maps onto the page. The stand-in is a
// picture of a bit a pixel: Qt's writer puts such a picture in as it is,
// where any other makes it ask for the JPEG encoder and so load every image
// format plugin Qt has (about 25 ms of the first print of a program).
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
    QByteArray marker;        // the stand-in's pixels, a bit each (PdfPictureMarker)
};

// The stand-in's pixels: twelve bytes, a bit a pixel, the first eight a
// fixed pattern and then the picture's number `id` in the job. A 96 x 1
// picture of a bit a pixel with exactly these bits is taken for a stand-in;
// the program draws no other picture of a bit a pixel (LosslessPdfPicture
// leaves them to Qt, which is given them in 32-bit colour).
constexpr int PdfMarkerBytes = 12;
constexpr int PdfMarkerPixels = PdfMarkerBytes * 8;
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
QByteArray DeflateRuns(const std::uint8_t* data, std::size_t size);

// The stand-in drawn in the picture's place: PdfMarkerPixels x 1 pixels,
// Format_Mono over black (0) and white (1), the marker's bits.
QImage StandInImage(const PdfPicture& picture);

// The picture's pixels back as 32-bit ARGB (transparent where masked):
// for tests, and what a reader of the file sees.
QImage DecodedPdfPicture(const PdfPicture& picture);

} // namespace platform
