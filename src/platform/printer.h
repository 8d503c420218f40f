#pragma once
// The printer as the printouts draw on it: one page per print job, every
// position and length in twips (1440 to the inch), measured from the top left
// of the printable area, y downwards.
//
// A printout is written against the printer's drawing interface (drawing.h):
//
//   void PrintMyReport(platform::Printer& p) {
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
// Drawing state (drawing.h): lines, box outlines and circle outlines use
// ForeColor (black unless set) or the colour passed to the call, DrawWidth
// device pixels wide in DrawStyle. Box outlines and circles are filled with
// FillColor when FillStyle is solid; `FilledBox` fills with the line colour.
// Every state item keeps its value across EndDoc for the whole run; EndDoc
// sets the current position back to (0, 0). The printouts keep the default
// scale (twips); ScaleWidth and ScaleHeight are then the printable area.
//
// A print job may hold more than one page: `NewPage()` ends the page drawn so
// far and the drawing goes on on a fresh page of the same job; it sets the
// current position back to (0, 0) and keeps the rest of the state. A
// NewPage with nothing drawn on the page starts no page.
//
// Errors: every operation may throw PrinterError (no printer, the device
// refused the page, the PDF file could not be written); its what() is the
// description the printouts put before their own words in their message.
// EndDoc with nothing drawn since the previous EndDoc produces no page.
//
// The current printer, `Prn()`, and the printer list are the window layer's
// (printer_list.h): printouts take the printer they draw on as a parameter.
// Tests install a RecordingPrinter (recording_printer.h) with `SetPrinter`.
//
// -------- Printer --------
// A `Drawing` whose surface is the printable area of the page, in twips unless a scale
// is set (the printouts keep twips), plus orientation, the printer list items and end
// of document; one page per job, unless a printout asks for a further page of the
// same job with `NewPage` (recorded as a "newpage" line). `Cls` on a printer throws `PrinterError` (a
// `DrawingError`): paper cannot be cleared. `Prn()` is the current printer,
//
// of document; one page per job. `Cls` on a printer throws `PrinterError` (a
// `DrawingError`): paper cannot be cleared. `Prn()` (`printer_list.h`, window layer
// only) is the current printer,
// chosen from `PrinterNames()` (the installed printers, then "PDF file", so a machine
// without printers still prints: each job becomes its own PDF file in `PdfFolder()`).
// The PDF printer draws each job into memory (`QPdfWriter` over a `QBuffer`); its end
// is one sequence in `QtPrinter::FinishPdfJob`: the finished bytes, then the
// post-processing of the whole document (`PostProcessPdf`), then `WriteNewFile` under a
// new name (`new_files.h`; every write checked, the disk not waited for), so a full disk
// is a `PrinterError` with the system's reason and no cut file stays. `PdfFolder()` is the user's documents folder, made when missing;
// a folder that cannot be written is never replaced by another: `Printer::CannotStart`
// gives the reason and `RunPrintJob` reports it once without drawing (the print
// buttons' zone loops stop there too). The windows put `PdfWrittenNote` (the full path
// of the files written since `PdfFilesWritten()` was taken) into their note; the
// schematic, which has none, shows it in a box.
// "Times New Roman" is substituted by the metric-compatible Liberation Serif. The
// `RecordingPrinter` records every operation as a line of text (golden files in
// `tests/data/`), has fixed text metrics and can fail at any operation or at the end
// of the document; a change of scale is recorded but is no drawing (it makes no page
// and no fault hits it). `Bookmark(title, level)` marks an outline entry on the page
// being drawn: recorded as a "bookmark" line (no drawing, no fault), collected by the
// PDF printer and added to the finished file with `AddPdfOutline` (`pdf_outline.h`,
// libqpdf). The `MeasuringPrinter` draws nothing and counts pages with another
// printer's paper and fonts (the proposal's "of N"). Dotted and dashed lines keep
// a pattern of a fixed size in points on every surface (`DashPatternPoints`: dots
// 0.75 pt every 3 pt, dashes 3 pt every 4.5 pt), so a dotted grid prints dotted at
// 600 dots per inch as it shows dotted on screen.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/drawing.h"

namespace platform {

// A printer failure; what() is the description.
class PrinterError : public DrawingError {
public:
    explicit PrinterError(const QString& description);
};

// The printer's colour mode as the printer list shows it.
enum class ColorMode : int16_t { Monochrome = 1, Color = 2 };

// The printer is a drawing surface (drawing.h) whose size is the printable
// area of the page; its default scale is twips.
class Printer : public Drawing {
public:
    // Orientation of the next page (and of ScaleWidth/ScaleHeight).
    PrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(PrinterOrientation o);

    // What the printer list shows of the printer.
    virtual QString DeviceName() const = 0;
    virtual QString Port() const = 0;
    virtual platform::ColorMode ColorMode() const = 0;
    virtual int PrintQuality() const = 0;  // dots per inch

    // Why a print job cannot start now (the PDF printer's folder cannot be
    // written), or nullopt; nullopt while a job is open. RunPrintJob asks
    // before it draws: a job that cannot start is reported once, not drawn.
    virtual std::optional<QString> CannotStart() { return std::nullopt; }

    // The page of the print jobs from the next one on: `points` wide and high
    // as drawn (wider than high: landscape) with no margins, the whole page the
    // printable area, for a drawing printed at its own size; nullopt gives the
    // printer its own paper, margins and portrait back. A printer that
    // cannot take such a page throws PrinterError and keeps its paper.
    void SetSheetPage(const std::optional<QSizeF>& points);
    // Ends the print job: the page drawn since the previous EndDoc goes to
    // the printer; nothing happens when nothing was drawn.
    void EndDoc();
    // Ends the page and goes on on a new page of the same print job.
    void NewPage();
    // Marks an outline entry (a bookmark) on the page being drawn, or on the
    // page the next drawing starts: level 0 a section, level 1 an entry
    // under the section before it. The PDF printer writes them into the
    // file's outline; a paper printer has no use for them. Draws nothing.
    void Bookmark(const QString& title, int level = 0);
    // The title of the print job about to start (a PDF file's Title, the
    // job's name in a print queue); set before the job's first drawing, it
    // holds until the job ends. Draws nothing.
    void SetDocumentTitle(const QString& title) { documentTitle_ = title; }
    // The last EndDoc failed (the page or file did not reach its place): a
    // loop of print jobs stops there rather than fail once per job.
    bool LastEndDocFailed() const { return endDocFailed_; }
    QString DocumentTitle() const { return documentTitle_; }

protected:
    virtual void DoOrientation(PrinterOrientation o) = 0;
    virtual void DoEndDoc() = 0;
    virtual void DoNewPage() = 0;
    virtual void DoBookmark(const QString& title, int level);
    // The page of SetSheetPage in portrait (width <= height), or nullopt for
    // the printer's own; the base refuses a sheet page.
    virtual void DoSheetPage(const std::optional<QSizeF>& portraitPoints);
    // What is printed stays printed: Cls throws PrinterError.
    void DoCls() override;

private:
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
    QString documentTitle_;
    bool endDocFailed_ = false;
};

// ---- The installed printer -----------------------------------------------

// Installs `p` as the current printer (not owned); nullptr goes back to the
// one chosen in the printer list (printer_list.h). Tests install a
// RecordingPrinter this way.
void SetPrinter(Printer* p);
// The printer installed with SetPrinter (nullptr when none is).
Printer* InstalledPrinter();

// "Times New Roman" and the other fonts the printouts name resolve to the
// metric-compatible Liberation fonts. Safe to call more than once.
void InstallFontSubstitutions();

} // namespace platform
