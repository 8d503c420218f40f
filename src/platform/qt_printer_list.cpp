// The printer list and the current printer.
#include "platform/printer_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

#include "platform/qt_printer.h"

namespace platform {

// ---- The printer list -----------------------------------------------------

namespace {

// The process-wide printer state: the chosen printer, owned here; its position in PrinterNames(),
// or -1 while none is chosen; an optional list used in place of the system's printer names; the
// PDF folder set by SetPdfFolder (empty means the default); and the last PDF path.
struct Registry {
    std::unique_ptr<Printer> chosen;
    int index = -1;
    std::optional<QStringList> fakeInstalled;
    QString pdfFolder;
    QString lastPdf;
};

void ReleasePrinter();

Registry& Reg()
{
    static Registry r;
    static bool hooked = false;
    // The release hook is added on the first call made once an application object exists, so an
    // early call before it leaves this to a later one.
    if (!hooked && QCoreApplication::instance()) {
        // The chosen printer goes with the application object, while the
        // toolkit it prints through is still there.
        hooked = true;
        qAddPostRoutine(ReleasePrinter);
    }
    return r;
}

// Dropping the printer and resetting the index makes the next Prn() build a printer again from
// CurrentPrinterIndex().
void ReleasePrinter()
{
    Reg().chosen.reset();
    Reg().index = -1;
}

QStringList InstalledNames()
{
    if (Reg().fakeInstalled) return *Reg().fakeInstalled;
    return QPrinterInfo::availablePrinterNames();
}

std::unique_ptr<Printer> MakePrinter(const QStringList& names, int index)
{
    // The last name is the PDF entry that PrinterNames() appends: with {"A", "B", "PDF file"},
    // index 2 gives the PDF printer and index 1 the installed "B".
    if (index == names.size() - 1) return QtPrinter::Pdf();
    return QtPrinter::Installed(names.at(index));
}

} // namespace

QString PdfPrinterName() { return QStringLiteral("PDF file"); }

QStringList PrinterNames()
{
    QStringList names = InstalledNames();
    names.append(PdfPrinterName());
    return names;
}

int CurrentPrinterIndex()
{
    Registry& r = Reg();
    // With no choice yet, the system default is used when it is in the list. For {"A", "B", "PDF
    // file"} with default "B" this gives 1. With no default, or with the override active, it gives
    // 2, the PDF entry.
    if (r.index < 0) {
        const QStringList names = PrinterNames();
        const QString def = r.fakeInstalled ? QString() : QPrinterInfo::defaultPrinterName();
        const int i = def.isEmpty() ? -1 : static_cast<int>(names.indexOf(def));
        return i >= 0 && i < names.size() - 1 ? i : static_cast<int>(names.size() - 1);
    }
    return r.index;
}

void SelectPrinter(int index)
{
    const QStringList names = PrinterNames();
    if (index < 0 || index >= names.size()) throw PrinterError(QStringLiteral("Subscript out of range"));
    Registry& r = Reg();
    // The new printer is built and set to portrait before it replaces the old one, so a throw here
    // keeps the previous choice and index.
    std::unique_ptr<Printer> p = MakePrinter(names, index);
    p->SetOrientation(PrinterOrientation::Portrait);
    r.chosen = std::move(p);
    r.index = index;
}

Printer& Prn()
{
    Registry& r = Reg();
    if (Printer* installed = InstalledPrinter()) return *installed;
    if (!r.chosen) {
        const int index = CurrentPrinterIndex();
        r.chosen = MakePrinter(PrinterNames(), index);
        r.index = index;
    }
    return *r.chosen;
}

void SetInstalledPrintersOverride(std::optional<QStringList> names)
{
    Registry& r = Reg();
    r.fakeInstalled = std::move(names);
    // The old index refers to the previous list, so the choice is dropped with it.
    r.chosen.reset();
    r.index = -1;
}

QString PdfFolder()
{
    Registry& r = Reg();
    // The order is: an explicitly set folder, then the documents folder if it is an existing
    // writable directory, then the system temporary folder.
    if (!r.pdfFolder.isEmpty()) return r.pdfFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir() && QFileInfo(docs).isWritable()) return docs;
    return QDir::tempPath();
}

void SetPdfFolder(const QString& folder) { Reg().pdfFolder = folder; }

QString LastPdfFile() { return Reg().lastPdf; }

namespace detail {

void SetLastPdfFile(const QString& path) { Reg().lastPdf = path; }

} // namespace detail

} // namespace platform
