// The printer list and the current printer.
#include "platform/ui/printer_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

#include "platform/new_files.h"
#include "platform/ui/qt_printer.h"

namespace platform {

// ---- The printer list -----------------------------------------------------

namespace {

struct Registry {
    std::unique_ptr<Printer> chosen;
    int index = -1;
    std::optional<QStringList> fakeInstalled;
    std::optional<PaperSize> paper;  // Default Data's choice
    QString pdfFolder;
    QStringList pdfFiles;  // written in this run, in order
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
    if (index == names.size() - 1) return QtPrinter::Pdf(PdfPaper());
    std::unique_ptr<QtPrinter> p = QtPrinter::Installed(names.at(index));
    if (Reg().paper) p->SetPaper(*Reg().paper);
    return p;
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
    if (Printer* installed = InstalledPrinter()) return *installed;
    if (!r.chosen) {
        const int index = CurrentPrinterIndex();
        r.chosen = MakePrinter(PrinterNames(), index);
        r.index = index;
    }
    return *r.chosen;
}

void SetPaperChoice(std::optional<PaperSize> paper)
{
    Registry& r = Reg();
    r.paper = paper;
    auto* chosen = dynamic_cast<QtPrinter*>(r.chosen.get());
    if (!chosen) return;
    if (paper) chosen->SetPaper(*paper);
    else if (chosen->IsPdf()) chosen->SetPaper(PdfPaper());  // an installed one keeps its own
}

std::optional<PaperSize> DefaultPrinterPaper()
{
    if (Reg().fakeInstalled) return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    const QSizeF s = info.defaultPageSize().size(QPageSize::Point);
    return PaperOfPage(s.width(), s.height());
}

PaperSize PdfPaper()
{
    if (Reg().paper) return *Reg().paper;
    return DefaultPrinterPaper().value_or(PaperSize::Letter);
}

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
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetPdfFolder(const QString& folder) { Reg().pdfFolder = folder; }

QString LastPdfFile() { return Reg().pdfFiles.isEmpty() ? QString() : Reg().pdfFiles.back(); }

int PdfFilesWritten() { return int(Reg().pdfFiles.size()); }

QString PdfWrittenNote(int mark)
{
    const QStringList& all = Reg().pdfFiles;
    if (mark < 0 || mark >= all.size()) return QString();
    const QStringList files = all.mid(mark);
    if (files.size() == 1) return QStringLiteral("PDF file written: %1").arg(QDir::toNativeSeparators(files.front()));
    const QFileInfo first(files.front()), last(files.back());
    return QStringLiteral("%1 PDF files written in %2: \"%3\" to \"%4\"")
        .arg(files.size())
        .arg(QDir::toNativeSeparators(first.absolutePath()), first.fileName(), last.fileName());
}

namespace detail {

void SetLastPdfFile(const QString& path) { Reg().pdfFiles.append(QFileInfo(path).absoluteFilePath()); }

QString UsablePdfFolder(QString* why)
{
    Registry& r = Reg();
    if (r.pdfFolder.isEmpty()) return UsableDocumentsFolder(why);
    const QString problem = FolderProblem(r.pdfFolder);
    if (problem.isEmpty()) return r.pdfFolder;
    if (why) *why = problem;
    return QString();
}

} // namespace detail

} // namespace platform
