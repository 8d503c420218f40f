#pragma once
// A floor plan file: an architect's PDF (one or more pages), a scanned
// image (PNG, JPEG, TIFF, BMP), a CAD drawing (DXF: its model space, one
// page) or a building model (IFC: a page a storey), opened once and
// rendered on demand. A drawing or model is drawn from its lines
// (vector_plan.h): its plan units are those of the plan's frame, it has no
// paper size, and a drawing's layers may be hidden (SetHiddenLayers).
//
// Plan coordinates are the page's own units: PostScript points (1/72 in) on
// a PDF page, pixels on an image; (0,0) is the top left corner, y grows
// downwards. A PDF page always has a physical size; an image has one when it
// records its resolution (dots per inch).
//
//   QString why;
//   auto plan = floorplan::PlanFile::Open(path, &why);   // nullptr: why says it
//   plan->PageCount(); plan->PageUnits(0); plan->PageInches(0);
//   QImage img = plan->Render(0, 2.0, QRect(0, 0, 800, 600), &why);  // 2 px a unit
//
// Every file is read whole into memory first (its SHA-256 is taken from the
// same bytes), so a file that changes while it is open does not matter.
// A PDF is opened and drawn by the plan reader's processes
// (plan_reader_client.h), within their memory and each drawing's deadline;
// a page that passes either is refused from then on (Refusal), with a
// message naming the file, and everything else of the plan goes on. Render
// may be called from any thread.
// Bad input is refused with a message in the user's terms: a folder, a pipe
// or device in place of the file, an empty or unreadable file, a damaged,
// encrypted or empty PDF, an image whose decoded size passes the limit.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/outcome.h"
#include "platform/shapes.h"

namespace floorplan {

enum class PlanKind { Pdf, Image, Dxf, Model };

// The largest plan file read (bytes), and the largest image decoded: its
// pixels at 4 bytes each (QImageReader's allocation limit, in megabytes).
constexpr qint64 MaxPlanFileBytes = qint64(512) * 1024 * 1024;
constexpr int MaxImageMegabytes = 256;
// The largest picture one Render call makes (pixels on a side).
constexpr int MaxRenderSide = 16384;

// The kind a file name's extension announces (nullopt: not a plan file).
std::optional<PlanKind> KindOfName(const QString& path);
// The file dialog's filter of plan files ("Description|*.PDF;*.PNG|...").
QString PlanFileFilter();

class PlanReaders;
struct ReaderReply;
class VectorPlan;
enum class Lane;

class PlanFile {
public:
    ~PlanFile();
    PlanFile(const PlanFile&) = delete;
    PlanFile& operator=(const PlanFile&) = delete;

    // Opens a plan file; nullptr with the reason when it cannot be used.
    // Called in the program's main thread, the reading runs on a worker
    // thread while the main thread goes on with its events (user input
    // waits) under a busy pointer.
    static std::unique_ptr<PlanFile> Open(const QString& path, QString* reason);
    // The same from bytes already read (path names the file in messages).
    static std::unique_ptr<PlanFile> FromBytes(const QByteArray& bytes, const QString& path, QString* reason);

    PlanKind Kind() const { return kind_; }
    QString Path() const { return path_; }
    QByteArray Sha256() const { return sha256_; }  // raw 32 bytes
    // What the pictures drawn are kept under: the SHA-256, and for a drawing
    // the layers hidden when they were drawn.
    QByteArray CacheKey() const;
    // A drawing's or model's lines (nullptr for a PDF or an image).
    const VectorPlan* Vector() const { return vector_.get(); }
    // A drawing's layers left out of its pictures from now on (names as the
    // drawing has them); the pictures drawn before are kept under another key.
    void SetHiddenLayers(const QStringList& layers) const;
    QStringList HiddenLayers() const;
    int PageCount() const;
    bool HasPage(int page) const { return page >= 0 && page < PageCount(); }
    // The page's size in plan units (empty size for a page it does not have).
    QSizeF PageUnits(int page) const;
    // Plan units per inch of paper (72 for a PDF, the image's resolution);
    // nullopt for an image that does not record one.
    std::optional<double> UnitsPerInch() const;
    // The page's paper size in inches when known.
    std::optional<QSizeF> PageInches(int page) const;

    // The part `region` of the page drawn at `zoom` pixels a plan unit
    // (region in those pixels, 0,0 the page's corner; a PDF page at zoom 2
    // is rendered at 144 dpi). A null image with the reason when the page
    // does not exist, the region is empty, off the page or too large, or the
    // renderer fails. A PDF's drawing for a click the user waits for goes in
    // the plan readers' Click lane (plan_reader_client.h): ahead of the tiles.
    QImage Render(int page, double zoom, const QRect& region, QString* reason = nullptr) const;
    // `stop` (looked at while a PDF's drawing is awaited) ends it early.
    QImage Render(int page, double zoom, const QRect& region, QString* reason, Lane lane,
                  const std::function<bool()>& stop = {}) const;
    // The same for paper (a printed page's picture): a PDF page's lines and
    // fills drawn without antialiasing, its text smoothed as on the screen
    // (at a printer's resolution soft edges only grey the lines; the drawing
    // takes about half the time), greyed and lightened as a printed plan is
    // (Format_Grayscale8: Qt's own grey of each colour, each grey then
    // plan_grey.h's LightenedGreys). Other plans are drawn as by Render,
    // then greyed and lightened so.
    QImage RenderForPaper(int page, double zoom, const QRect& region, QString* reason = nullptr) const;
    // The ink of the part `region` as Render draws it (plan_ink.h: a byte a
    // pixel, 1 for ink, row by row) appended to `ink`; false with the reason
    // as Render gives it. A PDF's reader answers with the ink alone (a bit a
    // pixel), not the picture.
    bool RenderInk(int page, double zoom, const QRect& region, std::vector<std::uint8_t>& ink, QString* reason,
                   Lane lane, const std::function<bool()>& stop = {}) const;
    // A PDF page in vectors (platform/shapes.h, in points), for a print
    // sharp at any size: drawn by the plan reader within ShapesDeadlineMs
    // and its memory, read back with every count checked. Refused with the
    // reason for an image, a drawing or model (no paper size), a page
    // refused before or one the reader cannot draw so; a page refused here
    // is still drawn as a picture.
    platform::Outcome<platform::Shapes> PageShapes(int page) const;
    // The whole page fitted in a square of maxSide pixels (thumbnails).
    QImage Thumbnail(int page, int maxSide) const;
    // The page's size in pixels at zoom (rounded up).
    QSize PixelSize(int page, double zoom) const;

    // The words of a PDF page with their boxes in plan units (points from
    // the page's top left), as the plan reader finds them; empty with the
    // reason for an image or a page it cannot read. (plan_file_words.cpp)
    struct Word {
        QRectF box;
        QString text;
    };
    std::vector<Word> Words(int page, QString* reason = nullptr) const;
    std::vector<Word> Words(int page, QString* reason, Lane lane) const;

    // One more plan reader started and the plan loaded in it, when fewer
    // run than may (nothing for an image; for Lane::Click the clicks' own
    // reader when it does not run); it waits for the loading: call it on a
    // worker thread.
    void PrepareReader() const;
    void PrepareReader(Lane lane) const;
    // While the answer lives, the plan's readers drawing what is less
    // weighty than `lane`'s calls wait stopped (PlanReaders::Hold): the
    // processors are the user's while this thread works out a click's
    // room. Keep it no longer than the plan.
    std::shared_ptr<void> HoldReaders(Lane lane) const;

    // Why page `page` is no longer drawn (it passed the reader's deadline or
    // memory), or nullopt; and every such reason, by page.
    std::optional<QString> Refusal(int page) const;
    std::vector<QString> Refusals() const;

private:
    PlanFile() = default;
    static std::unique_ptr<PlanFile> openHere(const QString& path, QString* reason);
    PlanKind kind_ = PlanKind::Pdf;
    QString path_;
    QByteArray sha256_;
    QImage render(int page, double zoom, const QRect& region, QString* reason, Lane lane,
                  const std::function<bool()>& stop, bool paper) const;
    QImage renderPdf(int page, double zoom, const QRect& r, QString* reason, Lane lane,
                     const std::function<bool()>& stop, bool paper) const;
    // A PDF's drawing asked of its reader with `flags` (reader::RenderFlags):
    // its reply when it answers `answer`, else nullopt with the reason (the
    // page refused from then on when the fault is the page's).
    std::optional<ReaderReply> askDrawing(int page, double zoom, const QRect& r, QString* reason, Lane lane,
                                          const std::function<bool()>& stop, std::int32_t flags,
                                          std::uint32_t answer) const;
    QString refuse(int page, const QString& why) const;

    std::unique_ptr<PlanReaders> readers_;
    std::vector<QSizeF> pages_;  // a PDF's page sizes (points)
    mutable std::mutex refusedMutex_;
    mutable std::map<int, QString> refused_;
    QImage image_;
    QSize imageUnits_;     // the file's own size in pixels (image_ may be read reduced)
    double imageDpi_ = 0;  // 0: not recorded
    std::shared_ptr<const VectorPlan> vector_;
    mutable std::mutex hiddenMutex_;
    mutable QStringList hidden_;
};

// A file's SHA-256 (raw 32 bytes), empty when it cannot be read.
QByteArray FileSha256(const QString& path);

// Why a path cannot be a plan file before anything is read ("" when it is a
// regular file that can be opened): missing, a folder, a pipe or device.
QString PathProblem(const QString& path);

}  // namespace floorplan
