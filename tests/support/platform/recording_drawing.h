#pragma once
// A drawing surface for tests: it records every operation as one line of
// text, with its positions in user units, its colours and its pen, and
// draws nothing. RecordingPrinter (recording_printer.h) records the same way.
//
//   platform::RecordingDrawing rec;                 // 5200 x 3900 twips
//   rec.Scale(0, 0, 40, 30);
//   DrawPlan(rec, ...);
//   EXPECT_EQ(rec.Transcript(),
//             "scale 0,0 40,30\n"
//             "filledbox 4,4 6,6 width 1 solid\n"
//             "line 5,5 15,5 width 1 solid colour #5050ff\n");
//
// Lines: "text X,Y "font" size [bold] [colour #rrggbb] "text"",
// "line X1,Y1 X2,Y2 width W solid|dash|dot [colour #rrggbb]",
// "box X1,Y1 X2,Y2 <pen> [fill #rrggbb]" (fill when FillStyle is solid),
// "filledbox X1,Y1 X2,Y2 <pen>", "circle X,Y r R <pen> [fill #rrggbb]",
// "picture X,Y size WxH image PWxPH", "shapes X,Y size WxH part PX,PY
// PWxPH items N" (a drawing in vectors, shapes.h: its part shown and how
// many of its items it holds), "cls", "scale X1,Y1 X2,Y2" (the user
// scale's corners after every change; "scale twips" for the default),
// "newpage" (printers only: a further page of the same print job),
// "bookmark LEVEL "title"" (printers only: an outline entry on the page).
// Black colours are left out. Numbers are written with up to three
// decimals.
//
// Text metrics are fixed: a text is (characters) x FontSize x 10 twips wide
// and FontSize x 23 twips high (SetTextMetrics changes the factors), then
// converted to user units.
#include <QSize>
#include <vector>

#include "platform/drawing.h"

namespace platform {

// One recorded operation.
struct DrawOp {
    enum Kind { Text, Line, Box, FilledBox, Circle, Picture, Orientation, Cls, Scale, NewPage, Bookmark, SheetPage, Shapes };
    Kind kind = Text;
    // Text, picture: (x1, y1) top left; line, boxes and scale: from (x1, y1)
    // to (x2, y2); circle: centre (x1, y1), radius x2; picture: width x2,
    // height y2. User units.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    QColor colour;  // text, line or outline colour
    int16_t drawWidth = 1;
    platform::DrawStyle drawStyle = platform::DrawStyle::Solid;
    platform::FillStyle fillStyle = platform::FillStyle::Transparent;
    QColor fillColor;
    QSize pictureSize;
    QRectF part;          // shapes: the part of the drawing shown (its units)
    int shapeItems = 0;   // shapes: the items the drawing holds
    PrinterOrientation orientation = PrinterOrientation::Portrait;  // printers only
    bool defaultScale = false;  // scale: back to twips
    int bookmarkLevel = 0;      // bookmark: 0 a section, 1 under it

    QString ToString() const;
};

// The state of `d` as a new operation of `kind` records it.
DrawOp NewDrawOp(const Drawing& d, DrawOp::Kind kind);

class RecordingDrawing : public Drawing {
public:
    RecordingDrawing();

    void SetTwipsSize(double width, double height);
    void SetTextMetrics(double charWidthPerPoint, double lineHeightPerPoint);

    const std::vector<DrawOp>& Ops() const { return ops_; }
    // Every operation, one per line.
    QString Transcript() const;
    void ClearRecord() { ops_.clear(); }

    double TwipsWidth() const override { return width_; }
    double TwipsHeight() const override { return height_; }

protected:
    double TextWidthTwips(const QString& text) const override;
    double TextHeightTwips(const QString& text) const override;
    void DoText(double x, double y, const QString& text) override;
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override;
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override;
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override;
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DoShapes(const platform::Shapes& shapes, const QRectF& part, double x, double y, double width,
                  double height) override;
    void DoCls() override;
    void ScaleChanged() override;

private:
    double width_ = 5200;
    double height_ = 3900;
    double charWidth_ = 10;
    double lineHeight_ = 23;
    std::vector<DrawOp> ops_;
};

} // namespace platform
