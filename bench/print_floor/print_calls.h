#pragma once
// The calls a printout makes on its printer, kept as bytes and made again on
// another printer: the print floor (print_floor.cpp) draws with them exactly
// the pages `soundmask --print-pdf` draws, on the program's own PDF printer,
// in a process that does nothing else.
//
//   auto measure = platform::QtPrinter::Pdf(paper);   // the fonts and page the log measures with
//   CallLog log(*measure);                            // a Printer: give it to the printout
//   documents::DrawBatchDocument(log); log.EndDoc();
//   QByteArray calls = log.Bytes();
//   ...
//   if (!Replay(calls, pdfPrinter)) ...               // false: the bytes are damaged
//
// Each call is an operation byte and its arguments in QDataStream's form.
// The drawing state (font, pens, fill, scale) goes before a drawing call
// whenever it changed. A picture goes in once, by its key, with its pixels
// as they are in memory (no encoding for the floor to undo); a picture drawn
// again is named by its number, and made again as one picture, so the
// printer puts it in the file once, as it does for the printout. Only a
// benchmark's own files are read, yet every count is checked where it is read.
#include "platform/printer.h"

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstring>
#include <memory>
#include <vector>

namespace benchprint {

// Where a picture's pixels start in the bytes (a multiple of this).
constexpr qint64 PixelAlignment = 16;

enum class Call : quint8 {
    State = 1, Text, Line, Box, Circle, Picture, Orientation, EndDoc, NewPage, Bookmark, SheetPage, Title
};

// The state a drawing call reads from the printer.
struct DrawState {
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    qint16 drawWidth = 1;
    qint16 drawStyle = 0;
    qint16 fillStyle = 0;
    QColor fillColor;
    QColor foreColor;
    bool userScale = false;
    double left = 0, top = 0, width = 1, height = 1;
    bool operator==(const DrawState&) const = default;
};

inline QDataStream& operator<<(QDataStream& s, const DrawState& d)
{
    return s << d.fontName << d.fontSize << d.fontBold << d.drawWidth << d.drawStyle << d.fillStyle << d.fillColor
             << d.foreColor << d.userScale << d.left << d.top << d.width << d.height;
}
inline QDataStream& operator>>(QDataStream& s, DrawState& d)
{
    return s >> d.fontName >> d.fontSize >> d.fontBold >> d.drawWidth >> d.drawStyle >> d.fillStyle >> d.fillColor >>
           d.foreColor >> d.userScale >> d.left >> d.top >> d.width >> d.height;
}

// A printer that keeps its calls and draws nothing. Its page and its texts'
// widths are those of `measure` (the printer the printout would draw on), so
// the printout lays out its pages as it does there.
class CallLog : public platform::Printer {
public:
    explicit CallLog(platform::Printer& measure) : measure_(measure), out_(&bytes_, QIODevice::WriteOnly) {}

    const QByteArray& Bytes() const { return bytes_; }
    // A call the log cannot keep was made (a drawing in vectors).
    bool Incomplete() const { return incomplete_; }

    double TwipsWidth() const override { return measure_.TwipsWidth(); }
    double TwipsHeight() const override { return measure_.TwipsHeight(); }
    QString DeviceName() const override { return measure_.DeviceName(); }
    QString Port() const override { return measure_.Port(); }
    platform::ColorMode ColorMode() const override { return measure_.ColorMode(); }
    int PrintQuality() const override { return measure_.PrintQuality(); }

protected:
    double TextWidthTwips(const QString& text) const override { return Measure().TextWidth(text); }
    double TextHeightTwips(const QString& text) const override { return Measure().TextHeight(text); }
    void DoText(double x, double y, const QString& text) override
    {
        Put(Call::Text) << x << y << text;
    }
    void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) override
    {
        Put(Call::Line) << x1 << y1 << x2 << y2 << colour;
    }
    void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) override
    {
        Put(Call::Box) << x1 << y1 << x2 << y2 << colour << filled;
    }
    void DoCircle(double cx, double cy, double radius, const QColor& colour) override
    {
        Put(Call::Circle) << cx << cy << radius << colour;
    }
    void DoPicture(const QImage& picture, double x, double y, double width, double height) override
    {
        const qint64 key = picture.cacheKey();
        const auto known = pictures_.constFind(key);
        const bool first = known == pictures_.constEnd();
        const qint32 number = first ? qint32(pictures_.size()) : *known;
        Put(Call::Picture) << number << x << y << width << height << first;
        if (!first) return;
        pictures_.insert(key, number);
        out_ << qint32(picture.width()) << qint32(picture.height()) << qint32(picture.format())
             << qint32(picture.bytesPerLine()) << picture.colorTable();
        // the pixels in one block, where a 32-bit pixel can be read in place
        const qint64 at = out_.device()->pos() + qint64(sizeof(quint32));
        const quint32 pad = quint32((PixelAlignment - at % PixelAlignment) % PixelAlignment);
        out_ << pad;
        out_.writeRawData("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", int(pad));
        out_.writeRawData(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes()));
    }
    void DoShapes(const platform::Shapes&, const QRectF&, double, double, double, double) override
    {
        incomplete_ = true;
    }
    void DoCls() override { incomplete_ = true; }
    void DoOrientation(platform::PrinterOrientation o) override
    {
        measure_.SetOrientation(o);
        out_ << quint8(Call::Orientation) << qint16(o);
    }
    void DoEndDoc() override { out_ << quint8(Call::EndDoc); }
    void DoNewPage() override { out_ << quint8(Call::NewPage); }
    void DoBookmark(const QString& title, int level) override
    {
        out_ << quint8(Call::Bookmark) << title << qint32(level);
    }
    void DoSheetPage(const std::optional<QSizeF>& portraitPoints) override
    {
        measure_.SetSheetPage(portraitPoints);
        out_ << quint8(Call::SheetPage) << bool(portraitPoints) << portraitPoints.value_or(QSizeF());
    }

private:
    DrawState Now() const
    {
        return {FontName(), FontSize(), FontBold(), DrawWidth(), qint16(DrawStyle()), qint16(FillStyle()),
                FillColor(), ForeColor(), HasUserScale(), ScaleLeft(), ScaleTop(), ScaleWidth(), ScaleHeight()};
    }
    // The stream after the title and state a drawing call needs, and the call.
    QDataStream& Put(Call c)
    {
        if (DocumentTitle() != title_) out_ << quint8(Call::Title) << (title_ = DocumentTitle());
        if (const DrawState now = Now(); !(now == state_)) out_ << quint8(Call::State) << (state_ = now);
        return out_ << quint8(c);
    }
    // The measuring printer in this log's font (its scale twips, as the
    // base class asks for twips).
    platform::Printer& Measure() const
    {
        measure_.SetFontName(FontName());
        measure_.SetFontSize(FontSize());
        measure_.SetFontBold(FontBold());
        return measure_;
    }

    platform::Printer& measure_;
    QByteArray bytes_;
    QDataStream out_;
    DrawState state_;
    QString title_;
    QHash<qint64, qint32> pictures_;  // by key: the number each went in as
    bool incomplete_ = false;
};

// A picture of a log made again: read where it is in `calls` (which must
// outlive it, and start at an address aligned as PixelAlignment).
inline QImage ReadPicture(const QByteArray& calls, QDataStream& in)
{
    qint32 w = 0, h = 0, format = 0, rowBytes = 0;
    quint32 pad = 0;
    QList<QRgb> colours;
    in >> w >> h >> format >> rowBytes >> colours >> pad;
    if (in.status() != QDataStream::Ok || w <= 0 || h <= 0 || w > 20000 || h > 20000 || format <= 0 ||
        format >= QImage::NImageFormats || rowBytes <= 0 || rowBytes > 4 * 20000 || pad >= PixelAlignment ||
        in.skipRawData(int(pad)) != int(pad))
        return {};
    const qint64 at = in.device()->pos(), size = qint64(rowBytes) * h;
    if (size > calls.size() - at || in.skipRawData(int(size)) != int(size)) return {};
    QImage picture(reinterpret_cast<const uchar*>(calls.constData() + at), w, h, rowBytes, QImage::Format(format));
    if (!colours.isEmpty()) picture.setColorTable(colours);
    return picture;
}

// Makes the calls of `calls` on `prn`; false when the bytes end early, name
// a picture not kept or hold an unknown call. The pictures are read where
// they are in `calls`, which must start at an address aligned as
// PixelAlignment (a mapped file's does).
inline bool Replay(const QByteArray& calls, platform::Printer& prn)
{
    QDataStream in(calls);
    std::vector<QImage> pictures;
    while (!in.atEnd()) {
        quint8 op = 0;
        in >> op;
        double a = 0, b = 0, c = 0, d = 0;
        QColor colour;
        switch (Call(op)) {
        case Call::Title: {
            QString title;
            in >> title;
            prn.SetDocumentTitle(title);
            break;
        }
        case Call::State: {
            DrawState s;
            in >> s;
            prn.SetFontName(s.fontName);
            prn.SetFontSize(s.fontSize);
            prn.SetFontBold(s.fontBold);
            prn.SetDrawWidth(s.drawWidth);
            prn.SetDrawStyle(platform::DrawStyle(s.drawStyle));
            prn.SetFillStyle(platform::FillStyle(s.fillStyle));
            prn.SetFillColor(s.fillColor);
            prn.SetForeColor(s.foreColor);
            if (in.status() != QDataStream::Ok) return false;
            if (s.userScale) prn.Scale(s.left, s.top, s.left + s.width, s.top + s.height);
            else prn.ScaleTwips();
            break;
        }
        case Call::Text: {
            QString text;
            in >> a >> b >> text;
            prn.PrintAt(a, b, text, false);
            break;
        }
        case Call::Line:
            in >> a >> b >> c >> d >> colour;
            prn.Line(a, b, c, d, colour);
            break;
        case Call::Box: {
            bool filled = false;
            in >> a >> b >> c >> d >> colour >> filled;
            if (filled) prn.FilledBox(a, b, c, d, colour);
            else prn.Box(a, b, c, d, colour);
            break;
        }
        case Call::Circle:
            in >> a >> b >> c >> colour;
            prn.Circle(a, b, c, colour);
            break;
        case Call::Picture: {
            qint32 number = 0;
            bool first = false;
            in >> number >> a >> b >> c >> d >> first;
            if (in.status() != QDataStream::Ok) return false;
            if (first) {
                if (number != qint32(pictures.size())) return false;
                pictures.push_back(ReadPicture(calls, in));
                if (pictures.back().isNull()) return false;
            }
            if (number < 0 || std::size_t(number) >= pictures.size()) return false;
            prn.PaintPicture(pictures[std::size_t(number)], a, b, c, d);
            break;
        }
        case Call::Orientation: {
            qint16 o = 0;
            in >> o;
            if (o != qint16(platform::PrinterOrientation::Portrait) && o != qint16(platform::PrinterOrientation::Landscape))
                return false;
            prn.SetOrientation(platform::PrinterOrientation(o));
            break;
        }
        case Call::EndDoc: prn.EndDoc(); break;
        case Call::NewPage: prn.NewPage(); break;
        case Call::Bookmark: {
            QString title;
            qint32 level = 0;
            in >> title >> level;
            prn.Bookmark(title, level);
            break;
        }
        case Call::SheetPage: {
            bool sheet = false;
            QSizeF size;
            in >> sheet >> size;
            prn.SetSheetPage(sheet ? std::optional<QSizeF>(size) : std::nullopt);
            break;
        }
        default: return false;
        }
        if (in.status() != QDataStream::Ok) return false;
    }
    return true;
}

} // namespace benchprint
