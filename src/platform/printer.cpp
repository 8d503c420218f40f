// The printer's shared behaviour (current position, state) and the printer
// list with the current printer.
#include "platform/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

#include "platform/qt_printer.h"

namespace platform {

PrinterError::PrinterError(const QString& description)
    : DrawingError(description)
{
}

// ---- Printer -------------------------------------------------------------

void Printer::DoCls()
{
    throw PrinterError(QStringLiteral("A printed page cannot be cleared"));
}

void Printer::SetOrientation(PrinterOrientation o)
{
    if (o != PrinterOrientation::Portrait && o != PrinterOrientation::Landscape)
        throw PrinterError(QStringLiteral("Invalid property value"));
    const PrinterOrientation old = orientation_;
    orientation_ = o;
    try {
        DoOrientation(o);
    } catch (...) {
        orientation_ = old;
        throw;
    }
}

void Printer::EndDoc()
{
    DoEndDoc();
    SetCurrentX(0);
    SetCurrentY(0);
}

void Printer::NewPage()
{
    DoNewPage();
    SetCurrentX(0);
    SetCurrentY(0);
}

// ---- Fonts ---------------------------------------------------------------

void InstallFontSubstitutions()
{
    static bool done = false;
    if (done) return;
    done = true;
    // The reports are laid out with the widths of these fonts; the Liberation
    // fonts have the same metrics.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // The windows are laid out for the narrow sans serif of their captions;
    // Liberation Sans keeps their texts inside the boxes made for them.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// ---- The printer list -----------------------------------------------------

namespace {

struct Registry {
    std::unique_ptr<Printer> chosen;
    int index = -1;
    Printer* installed = nullptr;  // SetPrinter
    std::optional<QStringList> fakeInstalled;
    QString pdfFolder;
    QString lastPdf;
};

void ReleasePrinter();

Registry& Reg()
{
    static Registry r;
    static bool hooked = false;
    if (!hooked && QCoreApplication::instance()) {
        // The chosen printer goes with the application object, while the
        // toolkit it prints through is still there.
        hooked = true;
        qAddPostRoutine(ReleasePrinter);
    }
    return r;
}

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
    std::unique_ptr<Printer> p = MakePrinter(names, index);
    p->SetOrientation(PrinterOrientation::Portrait);
    r.chosen = std::move(p);
    r.index = index;
}

Printer& Prn()
{
    Registry& r = Reg();
    if (r.installed) return *r.installed;
    if (!r.chosen) {
        const int index = CurrentPrinterIndex();
        r.chosen = MakePrinter(PrinterNames(), index);
        r.index = index;
    }
    return *r.chosen;
}

void SetPrinter(Printer* p) { Reg().installed = p; }

void SetInstalledPrintersOverride(std::optional<QStringList> names)
{
    Registry& r = Reg();
    r.fakeInstalled = std::move(names);
    r.chosen.reset();
    r.index = -1;
}

QString PdfFolder()
{
    Registry& r = Reg();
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
