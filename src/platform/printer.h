#pragma once
// The printer as the printouts draw on it: one page per print job, every
// position and length in twips (1440 to the inch), measured from the top left
// of the printable area, y downwards.
//
// A printout is written the way the printer object of the original program
// was used:
//
//   platform::Printer& p = platform::Prn();
//   p.SetFontName("Times New Roman");
//   p.SetFontSize(10);
//   p.SetFontBold(false);
//   p.SetCurrentX(600);
//   p.SetCurrentY(1020);
//   p.Print("PRINT DATE: Dec 3 2026");     // top left of the text at (600, 1020)
//   p.Box(500, 720, 11000, 15000);         // outline; filled when FillStyle is solid
//   p.EndDoc();                            // the page goes to the printer
//
// Text position: `Print(text)` writes the text with its top left corner at
// (CurrentX, CurrentY) and ends the line: CurrentX becomes 0 and CurrentY
// moves down by TextHeight of the text in the current font. `Print(text,
// false)` stays on the line: CurrentX moves right by the text's width.
// `Line` and `Box` leave the current position at their end point (x2, y2);
// `Circle` leaves it at the centre. `PaintPicture` does not move it.
//
// Drawing state: lines, box outlines and circle outlines use ForeColor (black
// unless set) or the colour passed to the call, DrawWidth device pixels wide
// in DrawStyle. Box outlines and circles are filled with FillColor when
// FillStyle is solid; `FilledBox` fills with the line colour, like the
// original's "BF" box. Every state item keeps its value across EndDoc for
// the whole run; EndDoc sets the current position back to (0, 0).
//
// Errors: every operation may throw PrinterError (no printer, the device
// refused the page, the PDF file could not be written); its what() is the
// description the printouts put before their own words in their message.
// EndDoc with nothing drawn since the previous EndDoc produces no page.
//
// The current printer: `Prn()`. It is the printer chosen in the printer list
// (`PrinterNames`, `SelectPrinter`), by default the system's default printer,
// or the PDF printer when none is installed. The choice and the orientation
// last for the run and are not saved. Tests install a RecordingPrinter
// (recording_printer.h) with `SetPrinter`.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace platform {

// A printer failure; what() is the description.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& description);
    QString description() const { return QString::fromUtf8(what()); }
};

enum class PrinterOrientation : int16_t { Portrait = 1, Landscape = 2 };
enum class DrawStyle : int16_t { Solid = 0, Dash = 1, Dot = 2 };
enum class FillStyle : int16_t { Solid = 0, Transparent = 1 };
// The printer's colour mode as the printer list shows it.
enum class ColorMode : int16_t { Monochrome = 1, Color = 2 };

class Printer {
public:
    virtual ~Printer() = default;

    // Current position (twips, may carry a fraction).
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double x) { x_ = x; }
    void SetCurrentY(double y) { y_ = y; }

    // Font.
    QString FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool FontBold() const { return fontBold_; }
    void SetFontName(const QString& name) { fontName_ = name; }
    void SetFontSize(double points) { fontSize_ = points; }
    void SetFontBold(bool bold) { fontBold_ = bold; }

    // Width and height of a text in the current font (twips, fraction
    // included). The height is one text line of the font.
    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text) const = 0;

    // Pens and fills.
    int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int16_t pixels) { drawWidth_ = pixels < 1 ? int16_t(1) : pixels; }
    platform::DrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(platform::DrawStyle s) { drawStyle_ = s; }
    platform::FillStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(platform::FillStyle s) { fillStyle_ = s; }
    QColor FillColor() const { return fillColor_; }
    void SetFillColor(const QColor& c) { fillColor_ = c; }
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& c) { foreColor_ = c; }

    // Text at the current position (see the header comment).
    void Print(const QString& text, bool endLine = true);
    // Shorthand: CurrentX := x, CurrentY := y, then Print(text, endLine).
    void PrintAt(double x, double y, const QString& text, bool endLine = true);

    // A line from (x1, y1) to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    // A box outline with corners (x1, y1) and (x2, y2), filled with FillColor
    // when FillStyle is solid.
    void Box(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    // A box filled with the line colour.
    void FilledBox(double x1, double y1, double x2, double y2, std::optional<QColor> colour = {});
    // A circle by centre and radius, filled with FillColor when FillStyle is solid.
    void Circle(double cx, double cy, double radius, std::optional<QColor> colour = {});
    // The picture scaled into the rectangle (x, y, width, height).
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    // Orientation of the next page (and of ScaleWidth/ScaleHeight).
    PrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(PrinterOrientation o);

    // Printable width and height of the page in twips, in the current orientation.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // What the printer list shows of the printer.
    virtual QString DeviceName() const = 0;
    virtual QString Port() const = 0;
    virtual platform::ColorMode ColorMode() const = 0;
    virtual int PrintQuality() const = 0;  // dots per inch

    // Ends the print job: the page drawn since the previous EndDoc goes to
    // the printer; nothing happens when nothing was drawn.
    void EndDoc();

protected:
    // What a back-end does; positions in twips. The base class keeps the
    // state and moves the current position.
    virtual void DoText(double x, double y, const QString& text) = 0;
    virtual void DoLine(double x1, double y1, double x2, double y2, const QColor& colour) = 0;
    // filled: the original's "BF" box, filled with `colour`; otherwise an
    // outline in `colour` filled by FillStyle/FillColor.
    virtual void DoBox(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) = 0;
    virtual void DoCircle(double cx, double cy, double radius, const QColor& colour) = 0;
    virtual void DoPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    virtual void DoOrientation(PrinterOrientation o) = 0;
    virtual void DoEndDoc() = 0;

private:
    double x_ = 0;
    double y_ = 0;
    QString fontName_ = QStringLiteral("Times New Roman");
    double fontSize_ = 10;
    bool fontBold_ = false;
    int16_t drawWidth_ = 1;
    platform::DrawStyle drawStyle_ = platform::DrawStyle::Solid;
    platform::FillStyle fillStyle_ = platform::FillStyle::Transparent;
    QColor fillColor_ = Qt::black;
    QColor foreColor_ = Qt::black;
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
};

// ---- The current printer and the printer list -----------------------------

// The entry of the PDF printer in the printer list.
QString PdfPrinterName();  // "PDF file"

// The printers the user can choose: the installed printers in the
// platform's order, then the PDF printer (always present, so an install
// without printers still prints).
QStringList PrinterNames();
// Position of the current printer in PrinterNames().
int CurrentPrinterIndex();
// Makes entry `index` of PrinterNames() the current printer, in portrait.
// Throws PrinterError for an index outside the list.
void SelectPrinter(int index);

// The current printer. While a printer is installed with SetPrinter (tests),
// that one.
Printer& Prn();
// Installs `p` as the current printer (not owned); nullptr goes back to the
// chosen one.
void SetPrinter(Printer* p);

// Tests: pretend these are the installed printers (nullopt: ask the system).
void SetInstalledPrintersOverride(std::optional<QStringList> names);

// The folder the PDF printer writes its files to: by default the user's
// documents folder, or the temporary folder when there is none. Each print
// job becomes its own file "Printout yyyy-MM-dd hh-mm-ss N.pdf".
QString PdfFolder();
void SetPdfFolder(const QString& folder);
// The file the PDF printer wrote last ("" before the first one).
QString LastPdfFile();

// "Times New Roman" and the other fonts the printouts name resolve to the
// metric-compatible Liberation fonts. Safe to call more than once.
void InstallFontSubstitutions();

} // namespace platform
