#include "floorplan/plan_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <poppler-qt6.h>

#include "platform/folder_lock.h"

#include <cmath>
#include <sys/stat.h>

namespace floorplan {

namespace {

QString nameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString say(const QString& path, const QString& what)
{
    return QStringLiteral("The plan file \"%1\" %2").arg(nameOf(path), what);
}

}  // namespace

std::optional<PlanKind> KindOfName(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf")) return PlanKind::Pdf;
    static const QStringList images = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp")};
    if (images.contains(ext)) return PlanKind::Image;
    return std::nullopt;
}

QString PlanFileFilter()
{
    return QStringLiteral("Floor Plans|*.PDF;*.PNG;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP|PDF Files|*.PDF|"
                          "Images|*.PNG;*.JPG;*.JPEG;*.TIF;*.TIFF;*.BMP");
}

QString PathProblem(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return say(path, platform::IsLinkLoop(path) ? platform::LinkLoopText() + QStringLiteral("; choose the plan itself.")
                                                    : QStringLiteral("cannot be found."));
    if (S_ISDIR(st.st_mode)) return say(path, QStringLiteral("is a folder, not a file."));
    if (!S_ISREG(st.st_mode))
        return say(path, QStringLiteral("is not an ordinary file (a pipe or a device); choose the plan itself."));
    if (qint64(st.st_size) > MaxPlanFileBytes)
        return say(path, QStringLiteral("is larger than %1 MB; plans up to that size are read.")
                             .arg(MaxPlanFileBytes / (1024 * 1024)));
    return {};
}

QByteArray FileSha256(const QString& path)
{
    if (!PathProblem(path).isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result();
}

PlanFile::~PlanFile() = default;

std::unique_ptr<PlanFile> PlanFile::Open(const QString& path, QString* reason)
{
    const QString problem = PathProblem(path);
    if (!problem.isEmpty()) {
        if (reason) *reason = problem;
        return nullptr;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (reason) *reason = say(path, QStringLiteral("cannot be read: %1").arg(f.errorString()));
        return nullptr;
    }
    // Read at most one byte past the limit: a file that grew since it was
    // looked at is refused, not read without end.
    const QByteArray bytes = f.read(MaxPlanFileBytes + 1);
    if (bytes.size() > MaxPlanFileBytes) {
        if (reason) *reason = say(path, QStringLiteral("is larger than %1 MB; plans up to that size are read.")
                                            .arg(MaxPlanFileBytes / (1024 * 1024)));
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
    p->sha256_ = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // The content decides, whatever the name says.
    const bool isPdf = bytes.left(1024).contains("%PDF-");
    if (isPdf) {
        p->kind_ = PlanKind::Pdf;
        p->pdf_ = Poppler::Document::loadFromData(bytes);
        if (!p->pdf_) return fail(QStringLiteral("is a damaged PDF file that cannot be read."));
        if (p->pdf_->isLocked())
            return fail(QStringLiteral("is an encrypted PDF file protected by a password; "
                                       "save an unprotected copy of the drawing and choose that."));
        if (p->pdf_->numPages() <= 0) return fail(QStringLiteral("is a PDF file without any page."));
        p->pdf_->setRenderHint(Poppler::Document::Antialiasing, true);
        p->pdf_->setRenderHint(Poppler::Document::TextAntialiasing, true);
        // Every page must have a size the renderer can use.
        for (int i = 0; i < p->pdf_->numPages(); ++i) {
            std::unique_ptr<Poppler::Page> page = p->pdf_->page(i);
            if (!page) return fail(QStringLiteral("is a damaged PDF file: page %1 cannot be read.").arg(i + 1));
            const QSizeF sz = page->pageSizeF();
            if (!(sz.width() >= 1 && sz.height() >= 1 && sz.width() < 1e5 && sz.height() < 1e5))
                return fail(QStringLiteral("is a damaged PDF file: page %1 has no usable size.").arg(i + 1));
        }
        return p;
    }
    p->kind_ = PlanKind::Image;
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    reader.setAllocationLimit(MaxImageMegabytes);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return fail(QStringLiteral("is neither a PDF file nor an image this program reads (PNG, JPEG, TIFF, BMP)."));
    const QSize size = reader.size();
    if (size.isValid() && double(size.width()) * size.height() * 4 > double(MaxImageMegabytes) * 1024 * 1024)
        return fail(QStringLiteral("is an image of %1 x %2 pixels, too large to open: images up to %3 MB "
                                   "decoded (about %4 million pixels) are read. Save it at a lower resolution.")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(MaxImageMegabytes)
                        .arg(MaxImageMegabytes / 4));
    QImage img = reader.read();
    if (img.isNull()) {
        if (reader.error() == QImageReader::InvalidDataError && size.isValid() &&
            reader.errorString().contains(QLatin1String("limit"), Qt::CaseInsensitive))
            return fail(QStringLiteral("is an image too large to open: images up to %1 MB decoded are read.")
                            .arg(MaxImageMegabytes));
        return fail(QStringLiteral("is a damaged image that cannot be read (%1).").arg(reader.errorString()));
    }
    p->image_ = img.convertToFormat(QImage::Format_RGB32);
    const double dpm = img.dotsPerMeterX();
    // A resolution is believed between 10 and 10000 dpi; Qt's default of
    // 96 dpi for a file that records none is no resolution.
    // Files keep it in dots per metre (whole numbers): 150 dpi comes back as
    // 150.01, taken as the whole number it stands for.
    double dpi = dpm * 0.0254;
    if (std::abs(dpi - std::round(dpi)) < 0.05) dpi = std::round(dpi);
    const bool recorded = dpm > 0 && std::abs(dpi - 96) > 0.05;
    if (recorded && dpi >= 10 && dpi <= 10000) p->imageDpi_ = dpi;
    return p;
}

int PlanFile::PageCount() const { return kind_ == PlanKind::Pdf ? (pdf_ ? pdf_->numPages() : 0) : 1; }

QSizeF PlanFile::PageUnits(int page) const
{
    if (!HasPage(page)) return {};
    if (kind_ == PlanKind::Image) return QSizeF(image_.size());
    std::unique_ptr<Poppler::Page> p = pdf_->page(page);
    return p ? p->pageSizeF() : QSizeF();
}

std::optional<double> PlanFile::UnitsPerInch() const
{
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
    return QSize(int(std::ceil(u.width() * zoom - 1e-6)), int(std::ceil(u.height() * zoom - 1e-6)));
}

QImage PlanFile::Render(int page, double zoom, const QRect& region, QString* reason) const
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
    if (!(zoom > 0) || !std::isfinite(zoom) || zoom > 1000) return fail(QStringLiteral("The plan's zoom is out of range."));
    const QRect whole(QPoint(0, 0), PixelSize(page, zoom));
    const QRect r = region.intersected(whole);
    if (r.isEmpty()) return fail(QStringLiteral("The part of the plan asked for is off the page."));
    if (r.width() > MaxRenderSide || r.height() > MaxRenderSide)
        return fail(QStringLiteral("The part of the plan asked for is too large to draw at once."));
    QImage out;
    if (kind_ == PlanKind::Pdf) {
        std::unique_ptr<Poppler::Page> p = pdf_->page(page);
        if (p) out = p->renderToImage(72.0 * zoom, 72.0 * zoom, r.x(), r.y(), r.width(), r.height());
        if (out.isNull()) return fail(QStringLiteral("Page %1 of the plan cannot be drawn.").arg(page + 1));
        if (out.format() != QImage::Format_RGB32 && out.format() != QImage::Format_ARGB32_Premultiplied)
            out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        out = QImage(r.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 1);
        painter.translate(-r.x(), -r.y());
        painter.scale(zoom, zoom);
        painter.drawImage(QPointF(0, 0), image_);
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

QImage PlanFile::Thumbnail(int page, int maxSide) const
{
    const QSizeF u = PageUnits(page);
    if (u.isEmpty() || maxSide <= 0) return {};
    const double zoom = double(maxSide) / std::max(u.width(), u.height());
    return Render(page, zoom, QRect(QPoint(0, 0), PixelSize(page, zoom)));
}

}  // namespace floorplan
