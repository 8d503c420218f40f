#pragma once
// What the program and its plan reader (the helper program that opens and
// draws PDF plans, src/planfile/reader/plan_reader_main.cpp) say to each other over one socket:
// messages of a fixed header and a payload.
//
//   program -> reader   Open    the PDF file's bytes
//   reader -> program   Pages   the page count, then each page's width and height (points)
//   program -> reader   Render  page, dots per inch, region x, y, width, height (pixels),
//                               then optionally the drawing's flags (int32, RenderFlags;
//                               a request without them is drawn for the screen)
//   reader -> program   Image   width, height, QImage format, bytes a line, the pixels
//                               (to a Render request flagged AsGrey: Format_Grayscale8,
//                               each row padded to a multiple of four bytes, in the
//                               greys a printed plan has, plan_grey.h)
//   reader -> program   SharedImage  (to a Render request flagged SharedPixels) the Image's head
//                               alone; its pixels (bytes a line x height) in a memory file
//                               sealed against any change of size or content, whose
//                               descriptor comes with the message (SCM_RIGHTS). The pixels
//                               then cross no socket: the reader writes them once and the
//                               program maps them. A reader that cannot make the file
//                               answers with an Image.
//   reader -> program   Ink     (to a Render request flagged AsInk) width, height, then the
//                               picture's ink a bit a pixel, each row whole bytes (plan_ink.h)
//   reader -> program   Failed  a Fault and a page number (to Open or Render)
//   program -> reader   DxfOpen      a DXF drawing's bytes (instead of Open: the reader then holds no PDF)
//   reader -> program   DxfEntities  the drawing's units, closed polylines and texts (dxf_entities.h)
//   program -> reader   Words        a page (int32) of the PDF held
//   reader -> program   WordList     its words: int32 count, each double x, y, width, height (points,
//                                    from the page's top left) and its text (int32 bytes, UTF-8)
//   program -> reader   VectorPage   a page (int32) of the PDF held
//   reader -> program   ShapeList    the page drawn in vectors (platform/shapes.h: EncodeShapes)
//
// Both ends run on one machine from one build: numbers go in the machine's
// own byte order. The program trusts nothing it reads back: every count and
// size is checked where it is read (plan_reader_client.cpp).
#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace floorplan::reader {

enum Kind : std::uint32_t { Open = 1, Pages = 2, Render = 3, Image = 4, Failed = 5, DxfOpen = 6, DxfEntities = 7, Words = 8, WordList = 9,
            VectorPage = 10, ShapeList = 11, Ink = 12, SharedImage = 13 };

// Why the reader could not do what it was asked.
enum Fault : std::int32_t { Damaged = 1, Locked = 2, NoPages = 3, BadPage = 4, NotDrawn = 5, OutOfMemory = 6 };

struct Header {
    std::uint32_t kind = 0;
    std::uint32_t spare = 0;
    std::uint64_t length = 0;  // payload bytes
};
static_assert(sizeof(Header) == 16);

// The largest payload either end reads (the program's largest plan file and
// the largest picture, with room to spare).
constexpr std::uint64_t MaxPayload = std::uint64_t(1100) * 1024 * 1024;

// The reader's command line: the program starts it as `<reader> --serve <MB>`,
// MB the address space it may use (set before it reads anything), and
// `--clicks` after it for the reader that serves the user's clicks.
constexpr const char* ServeArgument = "--serve";
constexpr const char* ClicksArgument = "--clicks";
// The reader's scheduling priority (nice value): below the program's own;
// the clicks' reader keeps the program's (the user waits for its answer).
constexpr int ReaderNice = 5;
// The reader's exit status when it ran out of memory where it could not say
// so in a reply (the message's buffer, an exception no one caught).
constexpr int ExitOutOfMemory = 4;

struct RenderRequest {
    std::int32_t page = 0;
    double dpi = 72;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// What a Render request's flags say. Paper: lines and fills drawn without
// antialiasing (text still smoothed): a picture printed at 150 dpi and
// greyed needs no soft edges, and Poppler's antialiased drawing costs
// about twice the time. Ink: the drawing answered as its ink (an Ink
// message) instead of its picture: what the room finder reads of it.
// Grey: the picture answered in 8-bit grey, Qt's own grey of each colour
// (a printed plan is grey; a quarter of the bytes cross the socket), each
// grey then as a printed plan has it (plan_grey.h: LightenedGreys).
// SharedPixels: the picture answered as a SharedImage.
enum RenderFlags : std::int32_t { ForScreen = 0, ForPaper = 1, AsInk = 2, AsGrey = 4, SharedPixels = 8 };

struct InkHead {
    std::int32_t width = 0, height = 0;
};

struct ImageHead {
    std::int32_t width = 0, height = 0, format = 0, bytesPerLine = 0;
};

struct FailedBody {
    std::int32_t fault = 0;
    std::int32_t page = -1;
};

// A plain struct as bytes, and back (false when the bytes are too few).
template <class T>
QByteArray Bytes(const T& v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof(T));
}
template <class T>
bool Read(const QByteArray& bytes, qsizetype at, T* v)
{
    if (at < 0 || bytes.size() - at < qsizetype(sizeof(T))) return false;
    std::memcpy(v, bytes.constData() + at, sizeof(T));
    return true;
}

}  // namespace floorplan::reader
