/*
 * Stands in for a drawing surface by recording every drawing call as a DrawOp in ops_. NewDrawOp
 * copies the drawing's current colour, pen, fill and font into each op, and Transcript renders the
 * ops one text line each through DrawOp::ToString. Text sizes come from the character-width and
 * line-height factors set by SetTextMetrics, multiplied by the font size. ScaleChanged records
 * each scale change so readers of the ops can map user coordinates back to twips.
 */
#include "platform/recording_drawing.h"

#include "platform/shapes.h"

namespace platform {

namespace {

// Numbers as the transcript writes them: whole numbers plainly, fractions
// with up to three decimals.
QString N(double v)
{
    // Trailing zeros and the point are cut from a three-decimal rendering, and "-0" becomes "0".
    // For example, 2.5 gives "2.500" and then "2.5"; 100 gives "100.000" and then "100"; -0.0004
    // gives "-0.000", then "-0", then "0". Zeros before the point stay, because the loop stops at
    // the point.
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString Pt(double x, double y) { return N(x) + QLatin1Char(',') + N(y); }

// Written as #rrggbb, so any alpha is left out of the transcript.
QString Colour(const QColor& c) { return c.name(QColor::HexRgb); }

QString Pen(const DrawOp& op)
{
    // A solid black pen of width 1 becomes " width 1 solid". A colour is appended only when it is
    // not black, which keeps the common lines short.
    QString s = QStringLiteral(" width %1 ").arg(op.drawWidth);
    switch (op.drawStyle) {
    case DrawStyle::Solid: s += QStringLiteral("solid"); break;
    case DrawStyle::Dash: s += QStringLiteral("dash"); break;
    case DrawStyle::Dot: s += QStringLiteral("dot"); break;
    }
    if (op.colour != QColor(Qt::black)) s += QStringLiteral(" colour ") + Colour(op.colour);
    return s;
}

QString Fill(const DrawOp& op)
{
    // Only a solid fill is written. Every other fill style adds nothing.
    if (op.fillStyle == FillStyle::Solid) return QStringLiteral(" fill ") + Colour(op.fillColor);
    return QString();
}

} // namespace

QString DrawOp::ToString() const
{
    switch (kind) {
    case Text: {
        // The font name and text are quoted. Bold and a non-black colour go between the size and
        // the text.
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
        // A filled box carries no fill suffix. Only the plain box reports the fill state.
        return QStringLiteral("filledbox %1 %2").arg(Pt(x1, y1), Pt(x2, y2)) + Pen(*this);
    case Circle:
        // For circles, x2 holds the radius set by DoCircle.
        return QStringLiteral("circle %1 r %2").arg(Pt(x1, y1), N(x2)) + Pen(*this) + Fill(*this);
    case Picture:
        return QStringLiteral("picture %1 size %2x%3 image %4x%5")
            .arg(Pt(x1, y1), N(x2), N(y2))
            .arg(pictureSize.width())
            .arg(pictureSize.height());
    case Shapes:
        // The shapes line records the target area, the part of the shapes drawn, and the item
        // count, not the shapes themselves.
        return QStringLiteral("shapes %1 size %2x%3 part %4 %5x%6 items %7")
            .arg(Pt(x1, y1), N(x2), N(y2), Pt(part.left(), part.top()), N(part.width()), N(part.height()))
            .arg(shapeItems);
    case Orientation:
        return orientation == PrinterOrientation::Landscape ? QStringLiteral("orientation landscape")
                                                            : QStringLiteral("orientation portrait");
    case Cls:
        return QStringLiteral("cls");
    case Scale:
        if (defaultScale) return QStringLiteral("scale twips");
        return QStringLiteral("scale %1 %2").arg(Pt(x1, y1), Pt(x2, y2));
    case NewPage:
        return QStringLiteral("newpage");
    case Bookmark:
        return QStringLiteral("bookmark %1 \"%2\"").arg(bookmarkLevel).arg(text);
    case SheetPage:
        // a sheet page's portrait size in points, or the printer's own paper
        if (x1 <= 0) return QStringLiteral("sheetpage paper");
        return QStringLiteral("sheetpage %1 x %2 pt").arg(N(x1), N(y1));
    }
    // Reached only for a kind outside the enumeration.
    return QString();
}

// Snapshots the drawing's current state, so later changes to colour or font do not alter ops
// already recorded.
DrawOp NewDrawOp(const Drawing& d, DrawOp::Kind kind)
{
    DrawOp op;
    op.kind = kind;
    op.colour = d.ForeColor();
    op.drawWidth = d.DrawWidth();
    op.drawStyle = d.DrawStyle();
    op.fillStyle = d.FillStyle();
    op.fillColor = d.FillColor();
    op.fontName = d.FontName();
    op.fontSize = d.FontSize();
    op.fontBold = d.FontBold();
    return op;
}

// ---- RecordingDrawing -------------------------------------------------------

RecordingDrawing::RecordingDrawing() = default;

void RecordingDrawing::SetTwipsSize(double width, double height)
{
    width_ = width;
    height_ = height;
}

void RecordingDrawing::SetTextMetrics(double charWidthPerPoint, double lineHeightPerPoint)
{
    charWidth_ = charWidthPerPoint;
    lineHeight_ = lineHeightPerPoint;
}

QString RecordingDrawing::Transcript() const
{
    QString out;
    for (const DrawOp& op : ops_) out += op.ToString() + QLatin1Char('\n');
    return out;
}

double RecordingDrawing::TextWidthTwips(const QString& text) const
{
    // The width is proportional to the character count: "Total" at 10 pt with a factor of 10 is 5
    // x 10 x 10 = 500 twips.
    return static_cast<double>(text.size()) * FontSize() * charWidth_;
}

// The height ignores the text: 10 pt with a factor of 23 gives 230 twips.
double RecordingDrawing::TextHeightTwips(const QString&) const { return FontSize() * lineHeight_; }

void RecordingDrawing::DoText(double x, double y, const QString& text)
{
    DrawOp op = NewDrawOp(*this, DrawOp::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    ops_.push_back(op);
}

void RecordingDrawing::DoLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    DrawOp op = NewDrawOp(*this, DrawOp::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    // The colour passed by the caller replaces the ForeColor copied by NewDrawOp.
    op.colour = colour;
    ops_.push_back(op);
}

void RecordingDrawing::DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled)
{
    // The filled flag chooses the kind, and with it the transcript word.
    DrawOp op = NewDrawOp(*this, filled ? DrawOp::FilledBox : DrawOp::Box);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    ops_.push_back(op);
}

void RecordingDrawing::DoCircle(double cx, double cy, double radius, const QColor& colour)
{
    DrawOp op = NewDrawOp(*this, DrawOp::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.colour = colour;
    ops_.push_back(op);
}

void RecordingDrawing::DoPicture(const QImage& picture, double x, double y, double width, double height)
{
    // A null image throws before anything is recorded, so ops_ is left unchanged.
    if (picture.isNull()) throw DrawingError(QStringLiteral("Invalid picture"));
    DrawOp op = NewDrawOp(*this, DrawOp::Picture);
    op.x1 = x;
    op.y1 = y;
    op.x2 = width;
    op.y2 = height;
    op.pictureSize = picture.size();
    ops_.push_back(op);
}

void RecordingDrawing::DoShapes(const platform::Shapes& shapes, const QRectF& part, double x, double y, double width,
                                double height)
{
    DrawOp op = NewDrawOp(*this, DrawOp::Shapes);
    op.x1 = x;
    op.y1 = y;
    op.x2 = width;
    op.y2 = height;
    op.part = part;
    // Only the number of items is kept, which is what the transcript prints.
    op.shapeItems = int(shapes.items.size());
    ops_.push_back(op);
}

void RecordingDrawing::DoCls() { ops_.push_back(NewDrawOp(*this, DrawOp::Cls)); }

void RecordingDrawing::ScaleChanged()
{
    DrawOp op = NewDrawOp(*this, DrawOp::Scale);
    // The scale is stored as two corners. With no user scale the op prints as "scale twips". A
    // scale with left 0, top 0, width 100 and height 50 stores x2 = 100 and y2 = 50 and prints
    // "scale 0,0 100,50".
    op.defaultScale = !HasUserScale();
    op.x1 = ScaleLeft();
    op.y1 = ScaleTop();
    op.x2 = ScaleLeft() + ScaleWidth();
    op.y2 = ScaleTop() + ScaleHeight();
    ops_.push_back(op);
}

} // namespace platform
