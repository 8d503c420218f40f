/*
 * Records drawing calls as PrintOp values instead of sending them to a device, and writes them out
 * as a text transcript. Each Do method gets its op from NewOp, which counts the op, can throw an
 * injected failure and copies the current pen and fill state; the method then fills in its own
 * fields and passes the op to Record. DoEndDoc moves the open ops into a finished page only when
 * something was drawn, and can be made to fail a set number of times. The caller sets the
 * printable size and text metrics, which drive the scale and text measurements.
 */
#include "platform/recording_printer.h"

namespace platform {

namespace {

// Twips as the transcript writes them: whole numbers plainly, fractions with
// up to three decimals.
QString N(double v)
{
    // The value is rounded to three decimals and then trimmed. 12.5 gives "12.500", then "12.5";
    // 1440 gives "1440.000", then "1440"; -0.0004 gives "-0.000", then "-0", then "0". The zero
    // loop stops at the point, so zeros before it stay.
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Pt(double x, double y) { return N(x) + QLatin1Char(',') + N(y); }

QString Colour(const QColor& c) { return c.name(QColor::HexRgb); }

QString Pen(const PrintOp& op)
{
    QString s = QStringLiteral(" width %1 ").arg(op.drawWidth);
    switch (op.drawStyle) {
    case DrawStyle::Solid: s += QStringLiteral("solid"); break;
    case DrawStyle::Dash: s += QStringLiteral("dash"); break;
    case DrawStyle::Dot: s += QStringLiteral("dot"); break;
    }
    // Black is the default colour and is left out, so only a non-black pen adds " colour #rrggbb".
    if (op.colour != QColor(Qt::black)) s += QStringLiteral(" colour ") + Colour(op.colour);
    return s;
}

QString Fill(const PrintOp& op)
{
    // Only a solid fill is written; any other fill style adds nothing.
    if (op.fillStyle == FillStyle::Solid) return QStringLiteral(" fill ") + Colour(op.fillColor);
    return QString();
}

} // namespace

QString PrintOp::ToString() const
{
    switch (kind) {
    case Text: {
        QString s = QStringLiteral("text %1 \"%2\" %3").arg(Pt(x1, y1), fontName, N(fontSize));
        if (fontBold) s += QStringLiteral(" bold");
        if (colour != QColor(Qt::black)) s += QStringLiteral(" colour ") + Colour(colour);
        return s + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    case Line:
        return QStringLiteral("line %1 %2").arg(Pt(x1, y1), Pt(x2, y2)) + Pen(*this);
    case Box:
        return QStringLiteral("box %1 %2").arg(Pt(x1, y1), Pt(x2, y2)) + Pen(*this) + Fill(*this);
    case FilledBox:
        // A filled box carries no fill field: its kind already says it is filled.
        return QStringLiteral("filledbox %1 %2").arg(Pt(x1, y1), Pt(x2, y2)) + Pen(*this);
    case Circle:
        // The circle's radius is kept in x2.
        return QStringLiteral("circle %1 r %2").arg(Pt(x1, y1), N(x2)) + Pen(*this) + Fill(*this);
    case Picture:
        // x2 and y2 hold the drawn width and height; after them comes the source image's own size.
        return QStringLiteral("picture %1 size %2x%3 image %4x%5")
            .arg(Pt(x1, y1), N(x2), N(y2))
            .arg(pictureSize.width())
            .arg(pictureSize.height());
    case Orientation:
        return orientation == PrinterOrientation::Landscape ? QStringLiteral("orientation landscape")
                                                            : QStringLiteral("orientation portrait");
    }
    // Reached only for a kind that none of the cases above handles.
    return QString();
}

RecordingPrinter::RecordingPrinter() = default;

void RecordingPrinter::SetPrintableSize(double portraitWidth, double portraitHeight)
{
    width_ = portraitWidth;
    height_ = portraitHeight;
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

void RecordingPrinter::ClearFaults()
{
    // The failure texts stay, but with both counters at zero neither failure can fire.
    failAt_ = 0;
    endDocFailures_ = 0;
}

void RecordingPrinter::ClearRecord()
{
    // Restarting the count makes a later FailAtOperation(n) count from the next op.
    opCount_ = 0;
    endDocs_ = 0;
    open_.clear();
    pages_.clear();
}

QString RecordingPrinter::Transcript() const
{
    QString out;
    for (const auto& page : pages_) {
        // Each finished page ends with an "enddoc" line. The ops still open follow without one.
        for (const PrintOp& op : page) out += op.ToString() + QLatin1Char('\n');
        out += QStringLiteral("enddoc\n");
    }
    for (const PrintOp& op : open_) out += op.ToString() + QLatin1Char('\n');
    return out;
}

double RecordingPrinter::TextWidth(const QString& text) const
{
    // For example, "abc" at font size 10 with charWidth_ 0.5 measures 3 × 10 × 0.5 = 15.
    return static_cast<double>(text.size()) * FontSize() * charWidth_;
}

double RecordingPrinter::TextHeight(const QString&) const { return FontSize() * lineHeight_; }

double RecordingPrinter::ScaleWidth() const
{
    // In landscape the portrait width and height swap.
    return Orientation() == PrinterOrientation::Landscape ? height_ : width_;
}

double RecordingPrinter::ScaleHeight() const
{
    return Orientation() == PrinterOrientation::Landscape ? width_ : height_;
}

PrintOp RecordingPrinter::NewOp(PrintOp::Kind kind)
{
    ++opCount_;
    // Ops are counted from 1, and failAt_ 0 turns the failure off. The count rises before the
    // throw, so the failing op is counted and only that one op fails.
    if (failAt_ > 0 && opCount_ == failAt_) throw PrinterError(failText_);
    PrintOp op;
    op.kind = kind;
    // The current drawing state is copied first. DoLine, DoBox and DoCircle then set the colour
    // they were given.
    op.colour = ForeColor();
    op.drawWidth = DrawWidth();
    op.drawStyle = DrawStyle();
    op.fillStyle = FillStyle();
    op.fillColor = FillColor();
    return op;
}

void RecordingPrinter::DoText(double x, double y, const QString& text)
{
    PrintOp op = NewOp(PrintOp::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.fontName = FontName();
    op.fontSize = FontSize();
    op.fontBold = FontBold();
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
    // The picture is checked after NewOp, so a null picture still uses up an op number, and an
    // injected failure at that number wins over this error.
    if (picture.isNull()) throw PrinterError(QStringLiteral("Invalid picture"));
    op.x1 = x;
    op.y1 = y;
    op.x2 = width;
    op.y2 = height;
    op.pictureSize = picture.size();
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
    // A negative count fails every call. A positive one counts down, so FailAtEndDoc(text, 2)
    // fails twice and then succeeds. A failed call does not count as an end of document.
    if (endDocFailures_ != 0) {
        if (endDocFailures_ > 0) --endDocFailures_;
        throw PrinterError(endDocFailText_);
    }
    ++endDocs_;
    // Only drawing makes a page; orientation changes alone carry over to the
    // next page.
    bool drawn = false;
    // drawn becomes true at the first op that is not an orientation change.
    for (const PrintOp& op : open_) drawn = drawn || op.kind != PrintOp::Orientation;
    if (drawn) {
        pages_.push_back(std::move(open_));
        // clear() makes sure open_ is empty whatever the move left in it.
        open_.clear();
    }
}

} // namespace platform
