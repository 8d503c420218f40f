#include "platform/recording_printer.h"

#include "platform/shapes.h"

namespace platform {

namespace {
// Operations that put nothing on the page: alone they make no page.
bool NotDrawing(PrintOp::Kind k)
{
    return k == PrintOp::Orientation || k == PrintOp::Scale || k == PrintOp::Bookmark || k == PrintOp::SheetPage;
}
} // namespace

RecordingPrinter::RecordingPrinter() = default;

void RecordingPrinter::SetPrintableSize(double portraitWidth, double portraitHeight)
{
    width_ = portraitWidth;
    height_ = portraitHeight;
}

void RecordingPrinter::SetPaper(PaperSize paper)
{
    const QSizeF s = PrintableTwips(paper);
    SetPrintableSize(s.width(), s.height());
}

void RecordingPrinter::SetTextMetrics(double charWidthPerPoint, double lineHeightPerPoint)
{
    charWidth_ = charWidthPerPoint;
    lineHeight_ = lineHeightPerPoint;
}

void RecordingPrinter::FailAtOperation(int n, const QString& description)
{
    failAt_ = n;
    failText_ = description;
}

void RecordingPrinter::FailAtEndDoc(const QString& description, int times)
{
    endDocFailures_ = times;
    endDocFailText_ = description;
}

void RecordingPrinter::FailAtStart(const QString& description) { startFailText_ = description; }

std::optional<QString> RecordingPrinter::CannotStart()
{
    if (startFailText_.isEmpty() || !open_.empty()) return std::nullopt;
    return startFailText_;
}

void RecordingPrinter::ClearFaults()
{
    failAt_ = 0;
    endDocFailures_ = 0;
    startFailText_.clear();
}

void RecordingPrinter::ClearRecord()
{
    opCount_ = 0;
    endDocs_ = 0;
    open_.clear();
    pages_.clear();
}

QString RecordingPrinter::Transcript() const
{
    QString out;
    for (const auto& page : pages_) {
        for (const PrintOp& op : page) out += op.ToString() + QLatin1Char('\n');
        out += QStringLiteral("enddoc\n");
    }
    for (const PrintOp& op : open_) out += op.ToString() + QLatin1Char('\n');
    return out;
}

double RecordingPrinter::TextWidthTwips(const QString& text) const
{
    return static_cast<double>(text.size()) * FontSize() * charWidth_;
}

double RecordingPrinter::TextHeightTwips(const QString&) const { return FontSize() * lineHeight_; }

double RecordingPrinter::TwipsWidth() const
{
    return Orientation() == PrinterOrientation::Landscape ? height_ : width_;
}

double RecordingPrinter::TwipsHeight() const
{
    return Orientation() == PrinterOrientation::Landscape ? width_ : height_;
}

PrintOp RecordingPrinter::NewOp(PrintOp::Kind kind)
{
    ++opCount_;
    if (failAt_ > 0 && opCount_ == failAt_) throw PrinterError(failText_);
    return NewDrawOp(*this, kind);
}

void RecordingPrinter::DoText(double x, double y, const QString& text)
{
    PrintOp op = NewOp(PrintOp::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    Record(op);
}

void RecordingPrinter::DoLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    PrintOp op = NewOp(PrintOp::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    Record(op);
}

void RecordingPrinter::DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled)
{
    PrintOp op = NewOp(filled ? PrintOp::FilledBox : PrintOp::Box);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    Record(op);
}

void RecordingPrinter::DoCircle(double cx, double cy, double radius, const QColor& colour)
{
    PrintOp op = NewOp(PrintOp::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.colour = colour;
    Record(op);
}

void RecordingPrinter::DoPicture(const QImage& picture, double x, double y, double width, double height)
{
    PrintOp op = NewOp(PrintOp::Picture);
    if (picture.isNull()) throw PrinterError(QStringLiteral("Invalid picture"));
    op.x1 = x;
    op.y1 = y;
    op.x2 = width;
    op.y2 = height;
    op.pictureSize = picture.size();
    Record(op);
}

void RecordingPrinter::DoShapes(const platform::Shapes& shapes, const QRectF& part, double x, double y, double width,
                                double height)
{
    PrintOp op = NewOp(PrintOp::Shapes);
    op.x1 = x;
    op.y1 = y;
    op.x2 = width;
    op.y2 = height;
    op.part = part;
    op.shapeItems = int(shapes.items.size());
    Record(op);
}

void RecordingPrinter::DoSheetPage(const std::optional<QSizeF>& portraitPoints)
{
    PrintOp op = NewOp(PrintOp::SheetPage);
    if (portraitPoints) {
        op.x1 = portraitPoints->width();
        op.y1 = portraitPoints->height();
        if (!paper_) paper_ = QSizeF(width_, height_);
        width_ = portraitPoints->width() * 20;
        height_ = portraitPoints->height() * 20;
    } else if (paper_) {
        width_ = paper_->width();
        height_ = paper_->height();
        paper_.reset();
    }
    Record(op);
}

void RecordingPrinter::DoOrientation(PrinterOrientation o)
{
    PrintOp op = NewOp(PrintOp::Orientation);
    op.orientation = o;
    Record(op);
}

void RecordingPrinter::DoEndDoc()
{
    if (endDocFailures_ != 0) {
        if (endDocFailures_ > 0) --endDocFailures_;
        throw PrinterError(endDocFailText_);
    }
    ++endDocs_;
    // Only drawing makes a page; orientation and scale changes alone carry
    // over to the next page.
    bool drawn = false;
    for (const PrintOp& op : open_)
        drawn = drawn || !NotDrawing(op.kind);
    if (drawn) {
        pages_.push_back(std::move(open_));
        open_.clear();
    }
}

} // namespace platform

namespace platform {

void RecordingPrinter::DoNewPage()
{
    PrintOp op = NewOp(PrintOp::NewPage);
    // Only a page with drawing on it is ended; otherwise the drawing goes on
    // on the page already started.
    bool drawn = false;
    for (auto it = open_.rbegin(); it != open_.rend() && it->kind != PrintOp::NewPage; ++it)
        drawn = drawn || !NotDrawing(it->kind);
    if (drawn) Record(op);
}

void RecordingPrinter::DoBookmark(const QString& title, int level)
{
    // A bookmark draws nothing: recorded, not counted.
    PrintOp op = NewDrawOp(*this, PrintOp::Bookmark);
    op.text = title;
    op.bookmarkLevel = level;
    Record(op);
}

void RecordingPrinter::ScaleChanged()
{
    // A change of scale draws nothing: it is recorded, not counted.
    PrintOp op = NewDrawOp(*this, PrintOp::Scale);
    op.defaultScale = !HasUserScale();
    op.x1 = ScaleLeft();
    op.y1 = ScaleTop();
    op.x2 = ScaleLeft() + ScaleWidth();
    op.y2 = ScaleTop() + ScaleHeight();
    Record(op);
}

} // namespace platform
