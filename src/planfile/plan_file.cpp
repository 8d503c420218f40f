/*
 * Opens a floor plan file and draws it. FromBytes picks the kind by content: DXF drawings and IFC
 * models become a VectorPlan, PDFs are kept in PlanReaders and drawn in separate reader processes,
 * and images are decoded, large scans reduced. Every drawing goes through render, which checks the
 * page and zoom, clips the asked region to the page, draws by kind and pads with white beyond the
 * page. A PDF page that misses its deadline, crashes the reader or runs out of memory is stored in
 * refused_ and not asked for again; later requests report the stored reason. Hidden layers and
 * refusals change through const methods and are guarded by their own mutexes.
 */
#include "planfile/plan_file.h"
#include "planfile/reader/shared_pixels.h"
#include "platform/records.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QCryptographicHash>
#include <QFile>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <atomic>
#include <cstring>
#include <functional>

#include "platform/folder_lock.h"

#include <cmath>
#include <sys/stat.h>

#include "planfile/dxf_rooms.h"
#include "planfile/ifc_rooms.h"
#include "planfile/reader/plan_grey.h"
#include "planfile/reader/plan_ink.h"
#include "planfile/reader/plan_reader_client.h"
#include "planfile/reduced_png.h"
#include "planfile/plan_file_kinds.h"
#include "planfile/vector_plan.h"
#include "planfile/reader/plan_workers.h"

namespace floorplan {

namespace {

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

// Every message about a file starts with its quoted file name; callers pass the rest, starting
// with a verb.
QString say(const QString& path, const QString& what)
{
    return QStringLiteral("The plan file \"%1\" %2").arg(nameOf(path), what);
}


ReaderReply callReader(PlanReaders& readers, std::uint32_t kind, const QByteArray& payload, int deadlineMs,
                       Lane lane = Lane::Background, const std::function<bool()>& stop = {})
{
    ReaderReply reply;
    // reply is captured by reference and returned after OffTheWindowThread returns, so the call
    // must have finished by then.
    OffTheWindowThread([&] { reply = readers.Call(kind, payload, deadlineMs, lane, stop); });
    return reply;
}

QString readerMissing()
{
    return QStringLiteral("cannot be shown: the program's plan reader (%1) cannot be started; install the program "
                          "again.")
        .arg(QFileInfo(PlanReaderProgram()).fileName());
}

// A PDF plan's page sizes from its reader's answer to Open, or why not
// (what follows the file's name).
platform::Outcome<std::vector<QSizeF>> pdfPages(const ReaderReply& r)
{
    using Pages = platform::Outcome<std::vector<QSizeF>>;
    if (r.outcome == ReaderReply::Outcome::NotStarted) return Pages::Failed(readerMissing());
    if (r.outcome == ReaderReply::Outcome::Deadline)
        return Pages::Failed(
            QStringLiteral("cannot be read within %1 seconds; it is not used.").arg(OpenDeadlineMs / 1000));
    // A reader that died on a fault is told apart from one that died without one; the latter is
    // reported as the memory limit.
    if (r.outcome == ReaderReply::Outcome::Died && r.crashed)
        return Pages::Failed(
            QStringLiteral("cannot be read: the plan reader stopped on a fault while reading it (the file "
                           "is damaged, or of a kind the reader cannot read); it is not used."));
    if (r.outcome == ReaderReply::Outcome::Died)
        return Pages::Failed(QStringLiteral("needs more than the %1 MB of memory a plan is read with; it is not used.")
                                 .arg(ReaderMemoryMB));
    if (r.kind == reader::Failed) {
        reader::FailedBody f;
        // The fault read from a Failed answer selects the message; unknown faults read as a
        // damaged file.
        reader::Read(r.payload, 0, &f);
        switch (f.fault) {
        case reader::Locked:
            return Pages::Failed(QStringLiteral("is an encrypted PDF file protected by a password; "
                                                "save an unprotected copy of the drawing and choose that."));
        case reader::NoPages: return Pages::Failed(QStringLiteral("is a PDF file without any page."));
        case reader::BadPage:
            return Pages::Failed(QStringLiteral("is a damaged PDF file: page %1 cannot be read.").arg(f.page + 1));
        default: return Pages::Failed(QStringLiteral("is a damaged PDF file that cannot be read."));
        }
    }
    // The reader's answer is checked as any input: a count, then each
    // page's size.
    std::int32_t count = 0;
    // The payload must be exactly a count and two doubles per page: 3 pages need 4 + 3 × 16 = 52
    // bytes. More pages than 100000 are refused.
    if (r.kind != reader::Pages || !reader::Read(r.payload, 0, &count) || count <= 0 || count > 100000 ||
        r.payload.size() != qsizetype(sizeof count) + qsizetype(count) * 2 * qsizetype(sizeof(double)))
        return Pages::Failed(QStringLiteral("is a damaged PDF file that cannot be read."));
    // Every page must have a size the renderer can use.
    std::vector<QSizeF> pages;
    for (int i = 0; i < count; ++i) {
        double w = 0, h = 0;
        const qsizetype at = qsizetype(sizeof count) + qsizetype(i) * 2 * qsizetype(sizeof(double));
        reader::Read(r.payload, at, &w);
        reader::Read(r.payload, at + qsizetype(sizeof(double)), &h);
        const QSizeF sz(w, h);
        // Written so NaN fails too; sizes are in PDF units and must lie between 1 and 100000.
        if (!(sz.width() >= 1 && sz.height() >= 1 && sz.width() < 1e5 && sz.height() < 1e5))
            return Pages::Failed(QStringLiteral("is a damaged PDF file: page %1 has no usable size.").arg(i + 1));
        pages.push_back(sz);
    }
    return pages;
}

// The resolution an image records (0: none). Believed between 10 and 10000
// dpi; Qt's default of 96 dpi for a file that records none is no
// resolution. Files keep it in dots per metre (whole numbers): 150 dpi
// comes back as 150.01, taken as the whole number it stands for.
double recordedDpi(int dotsPerMetre)
{
    // 5906 dots per metre gives 150.01, rounded to 150. 3780 gives 96.01, rounded to 96, and reads
    // as no resolution. 0 reads as none.
    double dpi = dotsPerMetre * 0.0254;
    if (std::abs(dpi - std::round(dpi)) < 0.05) dpi = std::round(dpi);
    const bool recorded = dotsPerMetre > 0 && std::abs(dpi - 96) > 0.05;
    return recorded && dpi >= 10 && dpi <= 10000 ? dpi : 0;
}

}  // namespace

std::optional<PlanKind> KindOfName(const QString& path)
{
    // Goes by the extension only, case-insensitively; unknown extensions give nullopt. FromBytes
    // ignores this and goes by content.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf")) return PlanKind::Pdf;
    static const QStringList images = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp")};
    if (images.contains(ext)) return PlanKind::Image;
    if (ext == QLatin1String("dxf")) return PlanKind::Dxf;
    if (ext == QLatin1String("ifc")) return PlanKind::Model;
    return std::nullopt;
}

QString PlanFileFilter()
{
    // Label and pattern list alternate, separated by bars.
    return QStringLiteral("Floor Plans|*.PDF;*.DXF;*.IFC;*.PNG;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP|PDF Files|*.PDF|"
                          "CAD Drawings|*.DXF|Building Models|*.IFC|Images|*.PNG;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP");
}

QString PathProblem(const QString& path)
{
    struct stat st {};
    // stat follows links, so a link loop fails here and gets its own message; an empty path counts
    // as not found.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return say(path, platform::IsLinkLoop(path) ? platform::LinkLoopText() + QStringLiteral("; choose the plan itself.")
                                                    : QStringLiteral("cannot be found."));
    if (S_ISDIR(st.st_mode)) return say(path, QStringLiteral("is a folder, not a file."));
    // Pipes and devices are refused before anything tries to read them whole.
    if (!S_ISREG(st.st_mode))
        return say(path, QStringLiteral("is not an ordinary file (a pipe or a device); choose the plan itself."));
    if (qint64(st.st_size) > MaxPlanFileBytes)
        return say(path, QStringLiteral("is larger than %1 MB; plans up to that size are read.")
                             .arg(MaxPlanFileBytes / (1024 * 1024)));
    // An empty string means the path can be opened as a plan.
    return {};
}

QByteArray FileSha256(const QString& path)
{
    if (!PathProblem(path).isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The hash is fed from the file itself, not from a copy in memory; any failure gives an empty
    // array.
    if (!h.addData(&f)) return {};
    return h.result();
}

PlanFile::~PlanFile() = default;

std::unique_ptr<PlanFile> PlanFile::Open(const QString& path, QString* reason)
{
    // Read, hashed and loaded (a drawing's entities, a model's spaces, a
    // PDF's pages) off the window's thread.
    std::unique_ptr<PlanFile> opened;
    QString why;
    OffTheWindowThread([&] { opened = openHere(path, &why); });
    // reason is written only on failure.
    if (!opened && reason) *reason = why;
    return opened;
}

std::unique_ptr<PlanFile> PlanFile::openHere(const QString& path, QString* reason)
{
    const QString problem = PathProblem(path);
    if (!problem.isEmpty()) {
        if (reason) *reason = problem;
        return nullptr;
    }
    // Read into a buffer of the file's own size; a file that grew past the
    // limit since it was looked at is refused, not read without end.
    QByteArray bytes;
    QString error;
    bool refused = false;
    // MaxPlanFileBytes is passed again, so a file grown since PathProblem looked at it is refused.
    if (!platform::ReadWholeFile(path, &bytes, &error, &refused, MaxPlanFileBytes)) {
        if (reason)
            *reason = refused ? say(path, QStringLiteral("is larger than %1 MB; plans up to that size are read.")
                                              .arg(MaxPlanFileBytes / (1024 * 1024)))
                              : say(path, QStringLiteral("cannot be read: %1").arg(error));
        return nullptr;
    }
    return FromBytes(bytes, path, reason);
}

std::unique_ptr<PlanFile> PlanFile::FromBytes(const QByteArray& bytes, const QString& path, QString* reason)
{
    auto fail = [&](const QString& why) {
        if (reason) *reason = say(path, why);
        return std::unique_ptr<PlanFile>();
    };
    if (bytes.isEmpty()) return fail(QStringLiteral("is empty."));
    std::unique_ptr<PlanFile> p(new PlanFile);
    p->path_ = path;
    // The hash of the whole content is the base of CacheKey.
    p->sha256_ = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // The content decides, whatever the name says.
    const RoomSourceKind source = RoomSourceKindOf(bytes.left(512));
    if (source == RoomSourceKind::Dxf) {
        p->kind_ = PlanKind::Dxf;
        platform::Outcome<DxfDrawing> d = ReadDxfDrawing(bytes);
        if (!d) return fail(QStringLiteral("cannot be used: %1.").arg(d.Why()));
        platform::Outcome<VectorPlan> v = VectorPlan::FromDxf(std::move(*d));
        if (!v) return fail(QStringLiteral("cannot be used: %1.").arg(v.Why()));
        p->vector_ = std::make_shared<const VectorPlan>(std::move(*v));
        return p;
    }
    if (source == RoomSourceKind::Ifc) {
        p->kind_ = PlanKind::Model;
        platform::Outcome<RoomsRead> m = ReadIfcRoomsFromBytes(bytes);
        if (!m) return fail(QStringLiteral("cannot be used: %1.").arg(m.Why()));
        platform::Outcome<VectorPlan> v = VectorPlan::FromModel(std::move(*m));
        if (!v) return fail(QStringLiteral("cannot be used: %1.").arg(v.Why()));
        p->vector_ = std::make_shared<const VectorPlan>(std::move(*v));
        return p;
    }
    const bool isPdf = bytes.left(1024).contains("%PDF-");
    if (isPdf) {
        p->kind_ = PlanKind::Pdf;
        // The readers get the file's bytes; page sizes are asked for at once, so a PDF that cannot
        // be read fails here rather than when drawn.
        p->readers_ = std::make_unique<PlanReaders>(bytes);
        platform::Outcome<std::vector<QSizeF>> pages =
            pdfPages(callReader(*p->readers_, reader::Open, {}, OpenDeadlineMs));
        if (!pages) return fail(pages.Why());
        p->pages_ = std::move(*pages);
        return p;
    }
    p->kind_ = PlanKind::Image;
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    // The limit is in megabytes and bounds what one decode may allocate; autotransform applies an
    // image's recorded orientation.
    reader.setAllocationLimit(MaxImageMegabytes);
    reader.setAutoTransform(true);
    // A zipped model is named only when the bytes are not a readable image.
    if (!reader.canRead() && IsZippedModel(bytes.left(512), path))
        return fail(QStringLiteral("is a zipped building model (ifcZIP); unzip it and choose the .ifc file inside."));
    if (!reader.canRead())
        return fail(QStringLiteral("is neither a PDF file nor an image this program reads (PNG, JPEG, TIFF, BMP), "
                                   "nor a CAD drawing (DXF) or building model (IFC)."));
    const QSize size = reader.size();
    const qint64 limit = qint64(MaxImageMegabytes) * 1024 * 1024;
    // Four bytes per pixel as RGB32: a 20000 × 15000 scan needs 1.2e9 bytes and takes this path
    // whenever the limit is below that.
    if (size.isValid() && double(size.width()) * size.height() * 4 > double(limit)) {
        // A large scan is read reduced within the bound, its units kept the
        // file's pixels (a scale and rooms taken on it stay where they were).
        QImage reduced;
        QString why;
        const int k = ReductionFor(size, limit);
        // PNG is decoded reduced by its own reader; JPEG is read at a scaled size only when the
        // reduction is at most 8. Any other format, or a failed reduction, falls through to the
        // size error below.
        if (reader.format() == "png") {
            reduced = ReadReducedPng(bytes, limit, &why);
        } else if (reader.format() == "jpeg" && k <= 8) {
            reader.setScaledSize(QSize(size.width() / k, size.height() / k));
            reduced = reader.read();
        }
        if (!reduced.isNull()) {
            // imageUnits_ keeps the file's full size, so PageUnits, scales and rooms stay in the
            // file's own pixels.
            p->imageUnits_ = size;
            p->image_ = reduced.convertToFormat(QImage::Format_RGB32);
            p->imageDpi_ = recordedDpi(reduced.dotsPerMeterX());
            return p;
        }
    }
    // Reached with a too-large image only when reading it reduced failed or was not tried.
    if (size.isValid() && double(size.width()) * size.height() * 4 > double(limit))
        return fail(QStringLiteral("is an image of %1 x %2 pixels, too large to open: images up to %3 MB "
                                   "decoded (about %4 million pixels) are read. Save it at a lower resolution.")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxImageMegabytes)
                        .arg(MaxImageMegabytes / 4));
    QImage img = reader.read();
    if (img.isNull()) {
        // The allocation limit shows only in the error string, so "limit" in it is taken as the
        // too-large case.
        if (reader.error() == QImageReader::InvalidDataError && size.isValid() &&
            reader.errorString().contains(QLatin1String("limit"), Qt::CaseInsensitive))
            return fail(QStringLiteral("is an image too large to open: images up to %1 MB decoded are read.")
                            .arg(MaxImageMegabytes));
        return fail(QStringLiteral("is a damaged image that cannot be read (%1).").arg(reader.errorString()));
    }
    p->image_ = img.convertToFormat(QImage::Format_RGB32);
    // An image read whole has units equal to its own pixels.
    p->imageUnits_ = p->image_.size();
    p->imageDpi_ = recordedDpi(img.dotsPerMeterX());
    return p;
}

int PlanFile::PageCount() const
{
    // A vector plan counts its own pages; otherwise a PDF has its page list and an image one page.
    if (vector_) return vector_->PageCount();
    return kind_ == PlanKind::Pdf ? int(pages_.size()) : 1;
}

QByteArray PlanFile::CacheKey() const
{
    const QStringList hidden = HiddenLayers();
    if (hidden.isEmpty()) return sha256_;
    // The hidden names are joined with NUL, so ["ab","c"] and ["a","bc"] give different keys. With
    // sorted names, the same set always gives the same key.
    return sha256_ + QCryptographicHash::hash(hidden.join(QChar(0)).toUtf8(), QCryptographicHash::Sha256);
}

void PlanFile::SetHiddenLayers(const QStringList& layers) const
{
    QStringList sorted = layers;
    // Sorting makes the key independent of the order the layers were given in.
    sorted.sort();
    sorted.removeDuplicates();
    const std::lock_guard<std::mutex> lock(hiddenMutex_);
    hidden_ = sorted;
}

QStringList PlanFile::HiddenLayers() const
{
    const std::lock_guard<std::mutex> lock(hiddenMutex_);
    return hidden_;
}

QSizeF PlanFile::PageUnits(int page) const
{
    if (!HasPage(page)) return {};
    // A vector plan gives one size for all its pages.
    if (vector_) return vector_->PageUnits();
    // A reduced image reports the file's pixel size, not the reduced one.
    if (kind_ == PlanKind::Image) return QSizeF(imageUnits_.isValid() ? imageUnits_ : image_.size());
    return pages_[std::size_t(page)];
}

std::optional<double> PlanFile::UnitsPerInch() const
{
    // PDF units are points, 72 to the inch; otherwise a recorded resolution, else no inch size is
    // known.
    if (kind_ == PlanKind::Pdf) return 72.0;
    if (imageDpi_ > 0) return imageDpi_;
    return std::nullopt;
}

std::optional<QSizeF> PlanFile::PageInches(int page) const
{
    const std::optional<double> upi = UnitsPerInch();
    if (!upi || !HasPage(page)) return std::nullopt;
    return PageUnits(page) / *upi;
}

QSize PlanFile::PixelSize(int page, double zoom) const
{
    const QSizeF u = PageUnits(page);
    if (u.isEmpty() || !(zoom > 0)) return {};
    // The 1e-6 keeps rounding noise from adding a pixel: 100 × 1.5 = 150.0000001 gives 150, and
    // 100.4 × 1 gives 101.
    return QSize(int(std::ceil(u.width() * zoom - 1e-6)), int(std::ceil(u.height() * zoom - 1e-6)));
}

QImage PlanFile::Render(int page, double zoom, const QRect& region, QString* reason) const
{
    return Render(page, zoom, region, reason, Lane::Background);
}

QImage PlanFile::Render(int page, double zoom, const QRect& region, QString* reason, Lane lane,
                        const std::function<bool()>& stop) const
{
    return render(page, zoom, region, reason, lane, stop, false);
}

QImage PlanFile::RenderForPaper(int page, double zoom, const QRect& region, QString* reason) const
{
    return render(page, zoom, region, reason, Lane::Paper, {}, true);
}

QImage PlanFile::render(int page, double zoom, const QRect& region, QString* reason, Lane lane,
                        const std::function<bool()>& stop, bool paper) const
{
    auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return QImage();
    };
    if (!HasPage(page))
        return fail(QStringLiteral("The plan \"%1\" has %2 page(s); page %3 is not in it.")
                        .arg(nameOf(path_))
                        .arg(PageCount())
                        .arg(page + 1));
    // Written so NaN fails; zoom must lie in (0, 1000].
    if (!(zoom > 0) || !std::isfinite(zoom) || zoom > 1000) return fail(QStringLiteral("The plan's zoom is out of range."));
    const QRect whole(QPoint(0, 0), PixelSize(page, zoom));
    // The region may reach past the page; only the clipped part is drawn, and its size is checked
    // against MaxRenderSide.
    const QRect r = region.intersected(whole);
    if (r.isEmpty()) return fail(QStringLiteral("The part of the plan asked for is off the page."));
    if (r.width() > MaxRenderSide || r.height() > MaxRenderSide)
        return fail(QStringLiteral("The part of the plan asked for is too large to draw at once."));
    QImage out;
    if (kind_ == PlanKind::Pdf) {
        out = renderPdf(page, zoom, r, reason, lane, stop, paper);
        // renderPdf sets its own reason.
        if (out.isNull()) return out;
    } else if (vector_) {
        out = vector_->Render(page, zoom, r, HiddenLayers());
        if (out.isNull()) return fail(QStringLiteral("The part of the plan asked for is too large to draw at once."));
        // For paper, the vector drawing is mapped to lightened greys.
        if (paper) out = MappedGrey8(out, LightenedGreys());
    } else {
        out = QImage(r.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
        // The image is drawn at the page's origin shifted by the region, so only r's part lands in
        // out.
        painter.translate(-r.x(), -r.y());
        // (a picture read reduced is drawn over the file's own pixels)
        const double sx = imageUnits_.isValid() ? double(imageUnits_.width()) / image_.width() : 1;
        const double sy = imageUnits_.isValid() ? double(imageUnits_.height()) / image_.height() : 1;
        painter.scale(zoom * sx, zoom * sy);
        painter.drawImage(QPointF(0, 0), image_);
        painter.end();
        if (paper) out = MappedGrey8(out, LightenedGreys());
    }
    // A grey picture is padded by copying rows into a white grey image, so it stays 8-bit.
    if (region != r && out.format() == QImage::Format_Grayscale8) {
        // The asked-for region reaches past the page: white beyond it.
        QImage full(region.size(), QImage::Format_Grayscale8);
        if (full.isNull()) return fail(QStringLiteral("The part of the plan asked for is too large to draw at once."));
        full.fill(255);
        full.setColorSpace(out.colorSpace());
        // r lies inside region, so the offset is never negative: region (-10, -5) and r (0, 0)
        // give (10, 5).
        const QPoint at = r.topLeft() - region.topLeft();
        for (int y = 0; y < out.height(); ++y)
            std::memcpy(full.scanLine(at.y() + y) + at.x(), out.constScanLine(y), std::size_t(out.width()));
        return full;
    }
    if (region != r) {
        // The asked-for region reaches past the page: white beyond it.
        QImage full(region.size(), QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::white);
        QPainter painter(&full);
        painter.drawImage(r.topLeft() - region.topLeft(), out);
        return full;
    }
    return out;
}

platform::Outcome<platform::Shapes> PlanFile::PageShapes(int page) const
{
    using Out = platform::Outcome<platform::Shapes>;
    // Only PDF pages can be answered as shapes, by their reader.
    if (kind_ != PlanKind::Pdf || !readers_) return Out::Failed(QStringLiteral("only a PDF page is drawn in vectors"));
    if (!HasPage(page)) return Out::Failed(QStringLiteral("the plan has no page %1").arg(page + 1));
    // A page refused when drawn is not asked for again.
    if (const std::optional<QString> refused = Refusal(page)) return Out::Failed(*refused);
    std::optional<Out> out;
    OffTheWindowThread([&] {
        // out is set on every path of the lambda, so the move below finds it filled.
        const ReaderReply reply = readers_->Call(reader::VectorPage, reader::Bytes(std::int32_t(page)), ShapesDeadlineMs);
        if (reply.outcome == ReaderReply::Outcome::NotStarted) out = Out::Failed(say(path_, readerMissing()));
        else if (reply.outcome != ReaderReply::Outcome::Answered || reply.kind != reader::ShapeList)
            out = Out::Failed(QStringLiteral("page %1 cannot be drawn in vectors").arg(page + 1));
        else
            out = platform::DecodeShapes(reply.payload);
    });
    return std::move(*out);
}

void PlanFile::PrepareReader() const { PrepareReader(Lane::Background); }

void PlanFile::PrepareReader(Lane lane) const
{
    // A plan with no readers (anything but PDF) has nothing to prepare or hold.
    if (readers_) readers_->Prepare(lane);
}

std::shared_ptr<void> PlanFile::HoldReaders(Lane lane) const { return readers_ ? readers_->Hold(lane) : nullptr; }

std::optional<QString> PlanFile::Refusal(int page) const
{
    const std::lock_guard<std::mutex> lock(refusedMutex_);
    const auto it = refused_.find(page);
    if (it == refused_.end()) return std::nullopt;
    return it->second;
}

std::vector<QString> PlanFile::Refusals() const
{
    const std::lock_guard<std::mutex> lock(refusedMutex_);
    std::vector<QString> out;
    for (const auto& [page, why] : refused_) out.push_back(why);
    return out;
}

QString PlanFile::refuse(int page, const QString& why) const
{
    const std::lock_guard<std::mutex> lock(refusedMutex_);
    // emplace keeps the first reason when a page is already refused and returns the stored one, so
    // every caller reports the same text.
    return refused_.emplace(page, why).first->second;
}

std::optional<ReaderReply> PlanFile::askDrawing(int page, double zoom, const QRect& r, QString* reason, Lane lane,
                                                const std::function<bool()>& stop, std::int32_t flags,
                                                std::uint32_t answer) const
{
    auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return std::nullopt;
    };
    // A page already refused fails at once with its stored reason.
    if (const std::optional<QString> refused = Refusal(page)) return fail(*refused);
    reader::RenderRequest req;
    req.page = page;
    // PDF units are points, so the resolution is 72 × zoom: zoom 2 asks for 144 dpi.
    req.dpi = 72.0 * zoom;
    req.x = r.x();
    req.y = r.y();
    req.width = r.width();
    req.height = r.height();
    // The request is the render request's bytes followed by the flags.
    const QByteArray request = reader::Bytes(req) + reader::Bytes(flags);
    // A page refused meanwhile (another drawing of it missed its deadline
    // while this one waited for a reader) is not drawn again.
    const auto wanted = [&] { return !(stop && stop()) && !Refusal(page); };
    ReaderReply reply = callReader(*readers_, reader::Render, request, RenderDeadlineMs, lane, [&] { return !wanted(); });
    switch (reply.outcome) {
    case ReaderReply::Outcome::NotStarted: return fail(say(path_, readerMissing()));
    case ReaderReply::Outcome::Stopped:
        // Stopped because the page was refused meanwhile reports that refusal; otherwise the
        // caller stopped it.
        if (const std::optional<QString> refused = Refusal(page)) return fail(*refused);
        return fail(QStringLiteral("The drawing was no longer wanted."));  // (no fault of the page)
    case ReaderReply::Outcome::Deadline:
        return fail(refuse(page, say(path_, QStringLiteral("cannot be drawn: page %1 takes longer than %2 seconds to "
                                                           "draw. The plan is shown and printed without that page's "
                                                           "drawing.")
                                                .arg(page + 1)
                                                .arg(RenderDeadlineMs / 1000))));
    case ReaderReply::Outcome::Died:
        if (reply.crashed)
            return fail(refuse(page, say(path_, QStringLiteral("cannot be drawn: the plan reader stopped on a fault "
                                                               "while drawing page %1 (the page is damaged, or of a "
                                                               "kind the reader cannot draw). The plan is shown and "
                                                               "printed without that page's drawing.")
                                                    .arg(page + 1))));
        // A reader that died without a fault goes on to the memory refusal below.
        break;
    case ReaderReply::Outcome::Answered:
        // a picture may come through a memory file instead (SharedImage)
        if (reply.kind == answer || (answer == reader::Image && reply.kind == reader::SharedImage)) return reply;
        if (reply.kind == reader::Failed) {
            reader::FailedBody f;
            reader::Read(reply.payload, 0, &f);
            // A Failed answer for any fault but OutOfMemory fails without refusing the page;
            // OutOfMemory goes on to the memory refusal.
            if (f.fault != reader::OutOfMemory) return fail(QStringLiteral("Page %1 of the plan cannot be drawn.").arg(page + 1));
        }
        break;
    }
    return fail(refuse(page, say(path_, QStringLiteral("cannot be drawn: page %1 needs more than the %2 MB of memory "
                                                       "a plan page is drawn with. The plan is shown and printed "
                                                       "without that page's drawing.")
                                            .arg(page + 1)
                                            .arg(ReaderMemoryMB))));
}

QImage PlanFile::renderPdf(int page, double zoom, const QRect& r, QString* reason, Lane lane,
                           const std::function<bool()>& stop, bool paper) const
{
    // a picture for paper comes grey and lightened, as it is printed; its
    // pixels in a memory file the reader made (SharedImage), else after the head
    const std::int32_t flags = (paper ? reader::ForPaper | reader::AsGrey : reader::ForScreen) | reader::SharedPixels;
    std::optional<ReaderReply> reply = askDrawing(page, zoom, r, reason, lane, stop, flags, reader::Image);
    if (!reply) return {};
    // The reader's picture is checked before it is believed.
    reader::ImageHead h;
    const qsizetype at = qsizetype(sizeof h);
    const bool read = reader::Read(reply->payload, 0, &h);
    const QImage::Format f = QImage::Format(h.format);
    const bool grey = paper && f == QImage::Format_Grayscale8;
    const bool colour = !paper && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                                   f == QImage::Format_ARGB32_Premultiplied);
    // The head must match the region asked for and the format asked for, with lines at least as
    // wide as the pixels and a multiple of 4 bytes.
    const bool shape = read && (grey || colour) && h.width == r.width() && h.height == r.height() &&
                       qint64(h.bytesPerLine) >= qint64(h.width) * (grey ? 1 : 4) && h.bytesPerLine % 4 == 0;
    // A shared picture's payload is only the head; its pixels are reached through the descriptor.
    if (shape && reply->kind == reader::SharedImage && reply->payload.size() == at && reply->descriptor) {
        QImage out = MappedPicture(*reply->descriptor, h);
        if (!out.isNull()) {
            if (out.format() == QImage::Format_ARGB32) out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (grey) out.setColorSpace(GreyOfPlainSpace());
            return out;
        }
    } else if (shape && reply->kind == reader::Image && qint64(h.bytesPerLine) * h.height == reply->payload.size() - at) {
        // the picture keeps the reply's bytes (megabytes) instead of a copy of them
        QImage out;
        auto owner = std::make_unique<QByteArray>(std::move(reply->payload));
        uchar* bits = reinterpret_cast<uchar*>(owner->data()) + at;
        // The buffer is adopted only when its pixels start aligned; the cleanup function then
        // deletes the QByteArray when the picture lets go of it.
        if (reinterpret_cast<quintptr>(bits) % alignof(QRgb) == 0) {
            out = QImage(
                bits, h.width, h.height, h.bytesPerLine, QImage::Format(h.format),
                [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, owner.get());
            if (!out.isNull()) owner.release();  // the picture's now
        }
        // The copy is made while owner still holds the bytes; owner frees them when it goes out of
        // scope.
        if (out.isNull()) out = QImage(bits, h.width, h.height, h.bytesPerLine, QImage::Format(h.format)).copy();
        // ARGB32 is converted to premultiplied, the form the other paths and padding use.
        if (out.format() == QImage::Format_ARGB32) out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (grey) out.setColorSpace(GreyOfPlainSpace());  // as Qt's own grey of the reader's picture has it
        return out;
    }
    if (reason) *reason = QStringLiteral("Page %1 of the plan cannot be drawn.").arg(page + 1);
    return {};
}

bool PlanFile::RenderInk(int page, double zoom, const QRect& region, std::vector<std::uint8_t>& ink, QString* reason,
                         Lane lane, const std::function<bool()>& stop) const
{
    const QRect whole(QPoint(0, 0), PixelSize(page, zoom));
    // A PDF's part inside the page comes from its reader as ink; anything
    // else is drawn and its ink read here.
    if (kind_ != PlanKind::Pdf || !HasPage(page) || !(zoom > 0) || !std::isfinite(zoom) || zoom > 1000 ||
        region.isEmpty() || !whole.contains(region) || region.width() > MaxRenderSide ||
        region.height() > MaxRenderSide) {
        const QImage img = Render(page, zoom, region, reason, lane, stop);
        // A drawing of another size than the region is not read as ink.
        if (img.isNull() || img.size() != region.size()) return false;
        AppendInk(img, ink);
        return true;
    }
    const std::optional<ReaderReply> reply = askDrawing(page, zoom, region, reason, lane, stop, reader::AsInk, reader::Ink);
    if (!reply) return false;
    // Checked as any answer: the size asked for and exactly its bytes.
    reader::InkHead h;
    // The head must give the region's size; UnpackInk then checks the bytes.
    if (reader::Read(reply->payload, 0, &h) && h.width == region.width() && h.height == region.height()) {
        try {
            if (UnpackInk(reply->payload, qsizetype(sizeof h), h.width, h.height, ink)) return true;
        } catch (const std::bad_alloc&) {
            // Unpacking can allocate a large buffer; running out of memory is reported instead of
            // thrown.
            if (reason) *reason = QStringLiteral("The plan's drawing could not be kept: the program is short of memory.");
            return false;
        }
    }
    if (reason) *reason = QStringLiteral("Page %1 of the plan cannot be drawn.").arg(page + 1);
    return false;
}

QImage PlanFile::Thumbnail(int page, int maxSide) const
{
    const QSizeF u = PageUnits(page);
    if (u.isEmpty() || maxSide <= 0) return {};
    // The longer side is fitted to maxSide: a 2000 × 1000 page with maxSide 200 gives zoom 0.1, a
    // 200 × 100 picture.
    const double zoom = double(maxSide) / std::max(u.width(), u.height());
    // The region is the whole page, so no padding is added.
    return Render(page, zoom, QRect(QPoint(0, 0), PixelSize(page, zoom)));
}

}  // namespace floorplan
