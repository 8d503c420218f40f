#include "platform/ui/qt_printer.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>

#include "platform/new_files.h"
#include "platform/records.h"
#include "platform/shapes.h"

namespace platform {

namespace {

constexpr double TwipsPerPoint = 20.0;
constexpr double TwipsPerInch = 1440.0;
constexpr int PdfResolution = 600;

QPageSize QtPageSize(PaperSize paper)
{
    return QPageSize(paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
}

QPageLayout::Orientation QtOrientation(PrinterOrientation o)
{
    return o == PrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

namespace detail {

QString NextPdfFile(const QString& folder)
{
    static int counter = 0;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QString path;
    do {
        ++counter;
        path = QDir(folder).filePath(QStringLiteral("Printout %1 %2.pdf").arg(stamp).arg(counter));
    } while (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    return path;
}

} // namespace detail

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter()
{
    // A page still open when the program ends is sent rather than lost.
    if (painter_ && painter_->isActive()) {
        const bool ok = painter_->end();
        painter_.reset();
        if (pdf_) {
            try {
                FinishPdfJob(ok);
            } catch (...) {
                // nobody is left to tell; no cut file is written
            }
        }
    }
}

std::unique_ptr<QtPrinter> QtPrinter::Installed(const QString& name)
{
    InstallFontSubstitutions();
    std::unique_ptr<QtPrinter> p(new QtPrinter());
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    p->printer_ = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    p->printer_->setPrinterName(name);
    p->printer_->setFullPage(false);
    p->dev_ = p->printer_.get();
    p->name_ = name;
    p->port_ = info.isNull() || info.location().isEmpty() ? name : info.location();
    p->DoOrientation(PrinterOrientation::Portrait);
    return p;
}

std::unique_ptr<QtPrinter> QtPrinter::Pdf(PaperSize paper)
{
    InstallFontSubstitutions();
    std::unique_ptr<QtPrinter> p(new QtPrinter());
    p->pdf_ = true;
    // The page settings on a writer that is never painted on (no file, no
    // print service): the job's own writer takes them when it starts.
    p->settingsBytes_ = std::make_unique<QBuffer>();
    p->pdfSettings_ = std::make_unique<QPdfWriter>(p->settingsBytes_.get());
    p->pdfSettings_->setResolution(PdfResolution);
    p->pdfSettings_->setPageLayout(QPageLayout(QtPageSize(paper), QPageLayout::Portrait,
                                               QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    p->pdfSettings_->setCreator(QStringLiteral("Sound masking design"));
    p->dev_ = p->pdfSettings_.get();
    p->name_ = PdfPrinterName();
    return p;
}

void QtPrinter::SetPaper(PaperSize paper)
{
    // the open job keeps its page; the next one starts on the new paper
    if (JobOpen()) return;
    if (pdf_) {
        const QPageLayout l = dev_->pageLayout();
        dev_->setPageLayout(QPageLayout(QtPageSize(paper), l.orientation(), l.margins(), l.units()));
    } else {
        printer_->setPageSize(QtPageSize(paper));
    }
}

void QtPrinter::DoSheetPage(const std::optional<QSizeF>& portraitPoints)
{
    if (JobOpen()) throw PrinterError(QStringLiteral("Printer error (the page size changed during a print job)"));
    if (!portraitPoints) {
        if (paperLayout_) {
            if (printer_) printer_->setFullPage(false);
            dev_->setPageLayout(*paperLayout_);
            paperLayout_.reset();
        }
        return;
    }
    if (!paperLayout_) paperLayout_ = std::make_unique<QPageLayout>(dev_->pageLayout());
    const QPageSize size(*portraitPoints, QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (printer_) printer_->setFullPage(true);
    if (!dev_->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point))) {
        if (printer_) printer_->setFullPage(false);
        dev_->setPageLayout(*paperLayout_);
        paperLayout_.reset();
        throw PrinterError(QStringLiteral("Printer error (this printer cannot print a page of the sheet's size)"));
    }
}

bool QtPrinter::JobOpen() const { return painter_ && painter_->isActive(); }

QFont QtPrinter::CurrentFont() const
{
    QFont f(FontName());
    f.setPointSizeF(FontSize() > 0 ? FontSize() : 1.0);
    f.setBold(FontBold());
    return f;
}

// ---- Fonts and their metrics -------------------------------------------------

struct QtPrinter::MeasuredFont {
    MeasuredFont(const QString& n, double s, bool b, const QFont& f, QPaintDevice* dev)
        : name(n), size(s), bold(b), font(f), metrics(f, dev), ascent(metrics.ascent()),
          lineSpacing(metrics.lineSpacing())
    {
    }
    QString name;  // the font asked for: name, size and weight
    double size;
    bool bold;
    QFont font;
    QFontMetricsF metrics;
    double ascent;       // device units
    double lineSpacing;  // device units
    QHash<QString, double> widths;  // device units, by text
};

namespace {

// Fonts and texts kept at most: a print job uses a few fonts and a few
// thousand different texts; a printer used all day forgets and starts again.
constexpr qsizetype MaxFonts = 256;
constexpr qsizetype MaxWidthsPerFont = 16384;

QString FontKey(const QString& name, double size, bool bold)
{
    QString key = name;
    key += QLatin1Char('\x1f');
    // the exact size: 9.5 and 9.50000001 are different fonts to Qt too
    key += QString::number(size, 'g', 17);
    key += bold ? QLatin1Char('b') : QLatin1Char('r');
    return key;
}

} // namespace

QtPrinter::MeasuredFont& QtPrinter::Measured() const
{
    const QString name = FontName();
    const double size = FontSize();
    const bool bold = FontBold();
    if (lastFont_ && lastFont_->size == size && lastFont_->bold == bold && lastFont_->name == name) return *lastFont_;
    const QString key = FontKey(name, size, bold);
    auto it = fonts_.constFind(key);
    if (it == fonts_.constEnd()) {
        if (fonts_.size() >= MaxFonts) fonts_.clear();
        it = fonts_.insert(key, std::make_shared<MeasuredFont>(name, size, bold, CurrentFont(), dev_));
    }
    lastFont_ = *it;
    return *lastFont_;
}

int QtPrinter::Resolution() const { return printer_ ? printer_->resolution() : pdfSettings_->resolution(); }

double QtPrinter::Dev(double twips) const { return twips * Resolution() / TwipsPerInch; }

double QtPrinter::TextWidthTwips(const QString& text) const
{
    MeasuredFont& f = Measured();
    auto it = f.widths.constFind(text);
    if (it == f.widths.constEnd()) {
        if (f.widths.size() >= MaxWidthsPerFont) f.widths.clear();
        it = f.widths.insert(text, f.metrics.horizontalAdvance(text));
    }
    return *it * TwipsPerInch / Resolution();
}

double QtPrinter::TextHeightTwips(const QString&) const
{
    return Measured().lineSpacing * TwipsPerInch / Resolution();
}

double QtPrinter::TwipsWidth() const
{
    QPageLayout l = dev_->pageLayout();
    l.setOrientation(QtOrientation(Orientation()));
    return l.paintRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double QtPrinter::TwipsHeight() const
{
    QPageLayout l = dev_->pageLayout();
    l.setOrientation(QtOrientation(Orientation()));
    return l.paintRect(QPageLayout::Point).height() * TwipsPerPoint;
}

QString QtPrinter::DeviceName() const { return name_; }

QString QtPrinter::Port() const { return pdf_ ? PdfFolder() : port_; }

platform::ColorMode QtPrinter::ColorMode() const
{
    if (pdf_) return platform::ColorMode::Color;
    return printer_->colorMode() == QPrinter::Color ? platform::ColorMode::Color : platform::ColorMode::Monochrome;
}

int QtPrinter::PrintQuality() const { return Resolution(); }

QPainter& QtPrinter::Painter()
{
    if (painter_ && painter_->isActive()) return *painter_;
    dev_->setPageOrientation(QtOrientation(Orientation()));
    if (!pdf_) printer_->setDocName(DocumentTitle());
    QPaintDevice* device = pdf_ ? &StartPdfJob() : static_cast<QPaintDevice*>(printer_.get());
    painted_.clear();
    standIns_.clear();
    pictures_.clear();
    finishable_.reset();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        pdfJob_.reset();
        pdfBytes_.reset();
        throw PrinterError(QStringLiteral("Printer error"));
    }
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    return *painter_;
}

QPagedPaintDevice& QtPrinter::JobDevice()
{
    if (pdf_ && pdfJob_) return *pdfJob_;
    return *dev_;
}

// ---- The PDF job ---------------------------------------------------------

namespace {

PrinterError FolderError(const QString& folder, const QString& why)
{
    return PrinterError(QStringLiteral("Printer error (cannot write in %1: %2)")
                            .arg(QDir::toNativeSeparators(folder), why));
}

} // namespace

std::optional<QString> QtPrinter::CannotStart()
{
    if (!pdf_ || JobOpen()) return std::nullopt;
    QString why;
    if (detail::UsablePdfFolder(&why).isEmpty()) return FolderError(PdfFolder(), why).description();
    return std::nullopt;
}

QPagedPaintDevice& QtPrinter::StartPdfJob()
{
    QString why;
    jobFolder_ = detail::UsablePdfFolder(&why);
    if (jobFolder_.isEmpty()) throw FolderError(PdfFolder(), why);
    // The pages are made in memory; the file is written at the end.
    pdfBytes_ = std::make_unique<QBuffer>();
    pdfBytes_->open(QIODevice::WriteOnly);
    pdfJob_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
    pdfJob_->setResolution(pdfSettings_->resolution());
    pdfJob_->setPageLayout(pdfSettings_->pageLayout());
    pdfJob_->setCreator(pdfSettings_->creator());
    pdfJob_->setTitle(DocumentTitle());
    return *pdfJob_;
}

void QtPrinter::FinishPdfJob(bool painterEnded)
{
    // 1. The finished bytes.
    pdfJob_.reset();
    QByteArray bytes = pdfBytes_ ? pdfBytes_->buffer() : QByteArray();
    pdfBytes_.reset();
    if (!painterEnded || bytes.isEmpty()) throw PrinterError(QStringLiteral("Printer error (the PDF could not be made)"));
    // 2. Post-processing of the whole document.
    bytes = PostProcessPdf(std::move(bytes));
    // 3. The file, whole or not at all.
    detail::SetLastPdfFile(WritePdfFile(jobFolder_, bytes));
}

QByteArray QtPrinter::PostProcessPdf(QByteArray bytes)
{
    // The finished document, before it is written: the bookmarks the job
    // marked become the file's outline.
    return WithOutline(bytes);
}

QString QtPrinter::WritePdfFile(const QString& folder, const QByteArray& bytes)
{
    // A name the user chose: written whole in place of any file there.
    if (const QString chosen = detail::TakeNextPdfFile(); !chosen.isEmpty()) {
        QString why;
        if (!WriteFileAtomically(chosen, bytes, &why))
            throw PrinterError(QStringLiteral("Printer error (cannot write %1: %2)")
                                   .arg(QDir::toNativeSeparators(chosen), why));
        return chosen;
    }
    for (int tries = 0; tries < 100; ++tries) {
        const QString path = detail::NextPdfFile(folder);
        // Every write is checked; the disk is not waited for (a printout is
        // made again in a moment, and six lists in a row stay quick).
        const int err = WriteNewFile(path, bytes, false);
        if (err == 0) return path;
        // A file that took the name meanwhile stays; the next name is taken.
        if (err == EEXIST) continue;
        throw PrinterError(QStringLiteral("Printer error (cannot write %1: %2)")
                               .arg(QDir::toNativeSeparators(path), SystemErrorText(err)));
    }
    throw FolderError(folder, SystemErrorText(EEXIST));
}

void QtPrinter::UsePen(const QColor& colour)
{
    QPen pen(colour, DrawWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dots and dashes of a fixed size in points: Qt's own patterns count
    // in pen widths, which at 600 dots per inch print as a solid line.
    const std::vector<double> dashes = DashPattern(DrawStyle(), Resolution() / 72.0, DrawWidth());
    if (!dashes.empty()) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    }
    painter_->setPen(pen);
}

void QtPrinter::DoText(double x, double y, const QString& text)
{
    if (text.isEmpty()) return;
    QPainter& p = Painter();
    const MeasuredFont& f = Measured();
    p.setFont(f.font);
    p.setPen(ForeColor());
    p.drawText(QPointF(Dev(TwipsX(x)), Dev(TwipsY(y)) + f.ascent), text);
}

void QtPrinter::DoLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    QPainter& p = Painter();
    UsePen(colour);
    p.drawLine(QPointF(Dev(TwipsX(x1)), Dev(TwipsY(y1))), QPointF(Dev(TwipsX(x2)), Dev(TwipsY(y2))));
}

void QtPrinter::DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled)
{
    QPainter& p = Painter();
    UsePen(colour);
    if (filled)
        p.setBrush(colour);
    else if (FillStyle() == platform::FillStyle::Solid)
        p.setBrush(FillColor());
    else
        p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(Dev(TwipsX(x1)), Dev(TwipsY(y1))), QPointF(Dev(TwipsX(x2)), Dev(TwipsY(y2)))).normalized());
    p.setBrush(Qt::NoBrush);
}

void QtPrinter::DoCircle(double cx, double cy, double radius, const QColor& colour)
{
    QPainter& p = Painter();
    const double r = Dev(std::abs(radius * TwipsPerUnitX()));
    const QPointF centre(Dev(TwipsX(cx)), Dev(TwipsY(cy)));
    if (FillStyle() == platform::FillStyle::Solid && FillColor() == colour && DrawStyle() == platform::DrawStyle::Solid) {
        // A disc (filled in its outline's colour): a round dot as wide as
        // the disc and its outline, the same shape on paper, and in a PDF
        // two points instead of the ellipse's four curves (a floor's
        // speakers are thousands of them)
        p.setPen(QPen(colour, 2 * r + DrawWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPoint(centre);
        return;
    }
    UsePen(colour);
    p.setBrush(FillStyle() == platform::FillStyle::Solid ? QBrush(FillColor()) : QBrush(Qt::NoBrush));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::NoBrush);
}

namespace {

// Pictures kept converted for the open job, and the largest converted: a
// larger one goes as it is (the writer converts it for a moment itself).
constexpr std::size_t MaxPaintedPictures = 4;
constexpr qint64 MaxPaintedPixels = 4 * 1024 * 1024;  // 16 MB as 32-bit RGB

} // namespace

const QImage& QtPrinter::PaintedPicture(const QImage& picture)
{
    const QImage::Format f = picture.format();
    // 32-bit pictures, pictures with alpha and bitmaps go as they are
    if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || picture.hasAlphaChannel() || picture.depth() == 1 ||
        qint64(picture.width()) * picture.height() > MaxPaintedPixels)
        return picture;
    const qint64 key = picture.cacheKey();
    for (auto it = painted_.begin(); it != painted_.end(); ++it)
        if (it->first == key) {
            std::rotate(it, it + 1, painted_.end());  // the latest last
            return painted_.back().second;
        }
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return picture;  // no memory for it: the writer converts it itself
    if (painted_.size() >= MaxPaintedPictures) painted_.erase(painted_.begin());
    painted_.emplace_back(key, std::move(rgb));
    return painted_.back().second;
}

const QImage* QtPrinter::StandIn(const QImage& picture)
{
    // without the module that puts them in, every picture is Qt's
    if (!finishable_) finishable_ = CanFinishPdfPictures();
    if (!*finishable_) return nullptr;
    const qint64 key = picture.cacheKey();
    auto it = standIns_.find(key);
    if (it == standIns_.end()) {
        StandInPicture made;
        if (std::optional<PdfPicture> lossless = LosslessPdfPicture(picture, std::uint32_t(pictures_.size()))) {
            made.image = StandInImage(*lossless);
            if (!made.image.isNull()) {
                made.picture = int(pictures_.size());
                pictures_.push_back(std::move(*lossless));
            }
        }
        it = standIns_.insert(key, std::move(made));
    }
    return it->picture >= 0 ? &it->image : nullptr;
}

void QtPrinter::DoPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull()) throw PrinterError(QStringLiteral("Invalid picture"));
    QPainter& p = Painter();
    const QRectF target(Dev(TwipsX(x)), Dev(TwipsY(y)), Dev(width * TwipsPerUnitX()), Dev(height * TwipsPerUnitY()));
    if (pdf_)
        if (const QImage* standIn = StandIn(picture)) {
            // the stand-in's few pixels go in losslessly, to be found again
            p.setRenderHint(QPainter::LosslessImageRendering, true);
            p.drawImage(target, *standIn);
            p.setRenderHint(QPainter::LosslessImageRendering, false);
            return;
        }
    p.drawImage(target, PaintedPicture(picture));
}

// The drawing's own lines on the page: sharp at the printer's resolution,
// every stroke at least a quarter of a point wide (a hairline of a 600 dpi
// printer is hardly seen).
void QtPrinter::DoShapes(const Shapes& shapes, const QRectF& part, double x, double y, double width, double height)
{
    QPainter& p = Painter();
    const QRectF target = QRectF(QPointF(Dev(TwipsX(x)), Dev(TwipsY(y))),
                                 QSizeF(Dev(width * TwipsPerUnitX()), Dev(height * TwipsPerUnitY())))
                              .normalized();
    platform::PaintShapes(p, shapes, part, target, Dev(TwipsPerInch / 72 / 4));
}

void QtPrinter::DoOrientation(PrinterOrientation o)
{
    // An open page keeps its orientation; the next page takes the new one.
    if (!JobOpen()) dev_->setPageOrientation(QtOrientation(o));
}

void QtPrinter::DoEndDoc()
{
    pageInJob_ = 0;
    painted_.clear();  // the next job's writer has none of them
    standIns_.clear();
    if (!JobOpen()) {
        outline_.clear();
        pictures_.clear();
        return;
    }
    const bool ok = painter_->end();
    painter_.reset();
    if (pdf_) {
        try {
            FinishPdfJob(ok);
        } catch (...) {
            outline_.clear();
            pictures_.clear();
            throw;
        }
    } else if (!ok) {
        throw PrinterError(QStringLiteral("Printer error"));
    }
}

void QtPrinter::DoNewPage()
{
    // Nothing drawn yet: the next drawing starts the page anyway.
    if (!JobOpen()) return;
    if (!JobDevice().newPage()) throw PrinterError(QStringLiteral("Printer error (cannot start a new page)"));
    ++pageInJob_;
}

// ---- The outline of a PDF job ----------------------------------------------

void QtPrinter::DoBookmark(const QString& title, int level)
{
    if (pdf_) outline_.push_back(OutlineEntry{title, level, pageInJob_});
}

QByteArray QtPrinter::WithOutline(const QByteArray& pdf)
{
    const std::vector<OutlineEntry> marks = std::move(outline_);
    outline_.clear();
    const std::vector<PdfPicture> pictures = std::move(pictures_);
    pictures_.clear();
    return FinishPdf(pdf, marks, pictures);
}

} // namespace platform
