#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The printer list and the current printer: the printer chosen in the list
// (`PrinterNames`, `SelectPrinter`), by default the system's default printer,
// or the PDF printer when none is installed. The choice and the orientation
// last for the run and are not saved. The windows hand `Prn()` to the
// printouts.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/paper_size.h"
#include "platform/printer.h"

namespace platform {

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

// The paper the printouts go on. A paper chosen (Default Data's) is set on
// every printer made from now on and on the current one; with none chosen
// an installed printer keeps its own paper and the PDF printer takes the
// default printer's when that is A4 or Letter, else Letter.
void SetPaperChoice(std::optional<PaperSize> paper);
// The default printer's paper when it is A4 or Letter (nullopt without a
// printer, or for another size).
std::optional<PaperSize> DefaultPrinterPaper();
// The paper of the PDF printer as things stand.
PaperSize PdfPaper();

// Tests: pretend these are the installed printers (nullopt: ask the system).
void SetInstalledPrintersOverride(std::optional<QStringList> names);

// The folder the PDF printer writes its files to: by default the user's
// documents folder, made when it is missing; a folder that cannot be
// written stops the print job with the reason (nothing is printed
// elsewhere). Each print job becomes its own new file
// "Printout yyyy-MM-dd hh-mm-ss N.pdf".
QString PdfFolder();
void SetPdfFolder(const QString& folder);
// The file the PDF printer wrote last ("" before the first one), full path.
QString LastPdfFile();

// Where a print went, for the window's note:
//   const int mark = platform::PdfFilesWritten();
//   ... print ...
//   if (const QString n = platform::PdfWrittenNote(mark); !n.isEmpty()) LabNote->setText(n);
// PdfFilesWritten is the number of PDF files written in this run;
// PdfWrittenNote names the files written since `mark` with their full path
// ("PDF file written: /home/u/Documents/Printout ... 1.pdf"; for several,
// their folder, first and last name), "" when none was written.
int PdfFilesWritten();
QString PdfWrittenNote(int mark);

} // namespace platform
