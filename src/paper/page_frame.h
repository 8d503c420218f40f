#pragma once
// The page frame every printed report page starts with: the border, the
// owner's name as title, the print date (with the project file and its
// design date when the project has one) and the owner's address footer.
//
// Nothing here opens a dialog: a failure comes back as the message the
// caller shows, and the caller goes on drawing.
//
//   std::vector<platform::Message> msgs;
//   // prn: the printer the window hands over (platform::Prn())
//   if (auto m = paper::PrintPageFrame(prn)) msgs.push_back(*m);
//   ... the report's own drawing ...
//   prn.EndDoc();
#include <QDate>
#include <QImage>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/message.h"
#include "platform/printer.h"

namespace store {
struct ProjectRecord;
} // namespace store

namespace paper {

// Starts a report page on `prn` (neither starts nor ends the print job): the
// border box FrameBox(prn) - (500, 720)-(11000, 15000) on Letter -, the owner's company name 14 point
// bold centred on the printable width at y 900, the date line at (600, 1020)
// - "PRINT DATE: " and `today` as "mmm d yyyy", and when the project has a
// design date "  FILE NAME: ", the project file name, "  FILE DATE: " and
// the design date - and the owner's address footer 8 point centred with its
// bottom on the border's bottom. Leaves "Times New Roman" 8 point, not bold, fill style
// transparent. On a printer failure it returns the "Printer Error" message
// (the caller shows it and goes on drawing). The owner and the design date
// are the project data prj's, the file name is the project file's.
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn, const store::ProjectRecord& prj,
                                                const QString& fileName, const QDate& today);
// The same for the store's project data (store::Prj()) and open file.
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn, const QDate& today);
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn);  // today

// What a page frame prints, for a printout that draws its own frame: the
// project data, the file name and the print date.
struct PageFrameSource {
    const store::ProjectRecord& prj;
    QString fileName;
    QDate today;
};
// The store's project data and open file, printed on `today`.
PageFrameSource StorePageFrame(const QDate& today = QDate::currentDate());
std::optional<platform::Message> PrintPageFrame(platform::Printer& prn, const PageFrameSource& frame);

// Page numbers: while a PageNumbering lives, every page frame printed
// (counted from 1) adds PageOfText(n, pages) at the right end of its footer
// line, ending on FrameTextRight (x 10900 on Letter). One print job at a
// time numbers its pages.
class PageNumbering {
public:
    // With a revision letter, each footer also carries RevisionText at its
    // left end (x RevisionEdge). With a logo, each frame prints it in its
    // top right corner (paper::CornerLogoBox), the title and date line kept
    // clear of it.
    explicit PageNumbering(int pages, const QString& revision = QString(), const QImage& logo = QImage());
    ~PageNumbering();
    PageNumbering(const PageNumbering&) = delete;
    PageNumbering& operator=(const PageNumbering&) = delete;
};
// "Page n of N".
QString PageOfText(int page, int pages);
// "Rev B": printed at the frame's left, on the line of the page number.
QString RevisionText(const QString& revision);
constexpr int RevisionInset = 100;

// The date line of the page frame.
QString PageFrameDateLine(const store::ProjectRecord& prj, const QString& fileName, const QDate& today);
QString PageFrameDateLine(const QDate& today);  // the store's project data and open file

// The border every report page is drawn in, on US Letter with quarter-inch
// margins (printable 11520 x 15120 twips).
constexpr double FrameLeft = 500, FrameTop = 720, FrameRight = 11000, FrameBottom = 15000;
// The border on a page whose printable area is `width` x `height` twips:
// left and top as on Letter, the bottom 120 twips above the printable
// area's bottom and the right 520 twips inside its right edge, never further
// right than on Letter (the columns of the printouts are laid out for it).
// On Letter exactly the box above; on A4 (11180 x 16120) (500, 720)-(10660,
// 16000).
QRectF FrameBox(double width, double height);
// The border on the page `prn` prints on (its printable area in twips, in
// its orientation, whatever scale is set).
QRectF FrameBox(const platform::Printer& prn);
// The border the page would have in portrait, whatever the orientation set.
QRectF PortraitFrameBox(const platform::Printer& prn);
// The right end of the page numbers and of the texts that end inside the
// border: 100 twips inside it (10900 on Letter).
double FrameTextRight(const platform::Printer& prn);
// The lowest y a row of a list may reach: 300 twips above the border's
// bottom, clear of the owner footer (14700 on Letter).
double RowsBottomOn(const platform::Printer& prn);
// A band of the page from `top`, `height` high, centred on the page and 100
// twips clear of the border: where a centred text of a report page fits
// (platform::PrintFitted).
QRectF FrameTextBand(const platform::Printer& prn, double top, double height);

// The project file's name as the page frame and the cover print it: the
// open file's own name as the file system spells it (two files may differ
// only in case), or the stored name when no path is known.
QString PrintedFileName();

// Half of a printer length as the layouts take it: rounded to a whole
// number (halves to even), then halved dropping the remainder.
int32_t HalfTwips(double v);

} // namespace paper
