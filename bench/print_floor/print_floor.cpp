// The print floor: the least a process spends on the proposal's pages with
// the program's PDF printer. `print_floor MODULES CALLS OUT.pdf` makes the
// calls kept in CALLS (print_calls.h) on the program's PDF printer (its
// outline and pictures module from the folder MODULES), as the batch command
// does on the offscreen platform, and ends at once; `print_floor CALLS`
// maps the same calls and makes them on a printer that draws nothing, the
// start and reading the other run has to be told from.
#include "print_calls.h"

#include "platform/heap.h"
#include "platform/modules.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <exception>

namespace {

// A printer that draws nothing: the calls read and made, no page.
class NoPrinter : public platform::Printer {
public:
    double TwipsWidth() const override { return 12240; }
    double TwipsHeight() const override { return 15840; }
    QString DeviceName() const override { return QString(); }
    QString Port() const override { return QString(); }
    platform::ColorMode ColorMode() const override { return platform::ColorMode::Color; }
    int PrintQuality() const override { return 600; }

protected:
    double TextWidthTwips(const QString&) const override { return 0; }
    double TextHeightTwips(const QString&) const override { return 0; }
    void DoText(double, double, const QString&) override {}
    void DoLine(double, double, double, double, const QColor&) override {}
    void DoBox(double, double, double, double, const QColor&, bool) override {}
    void DoCircle(double, double, double, const QColor&) override {}
    void DoPicture(const QImage&, double, double, double, double) override {}
    void DoCls() override {}
    void DoOrientation(platform::PrinterOrientation) override {}
    void DoEndDoc() override {}
    void DoNewPage() override {}
    void DoSheetPage(const std::optional<QSizeF>&) override {}
};

// The calls file mapped whole (its pages read in at once), or empty.
QByteArray MapCalls(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    void* at = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (qint64(1) << 31))
        at = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    // kept mapped for the process's life: the pictures are read where they are
    return at == MAP_FAILED ? QByteArray() : QByteArray::fromRawData(static_cast<const char*>(at), qsizetype(st.st_size));
}

} // namespace

int main(int argc, char** argv)
{
    platform::TuneHeap();
    if (argc != 2 && argc != 4) {
        std::fputs("usage: print_floor [MODULES] CALLS [OUT.pdf]\n", stderr);
        return 2;
    }
    const QByteArray calls = MapCalls(argv[argc == 2 ? 1 : 2]);
    if (calls.isEmpty()) {
        std::fprintf(stderr, "print_floor: %s cannot be read\n", argv[argc == 2 ? 1 : 2]);
        return 1;
    }
    if (argc == 2) {
        NoPrinter none;
        return benchprint::Replay(calls, none) ? 0 : 1;
    }
    platform::SetModuleFolder(QFile::decodeName(argv[1]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QFile::decodeName(argv[3]);
    try {
        platform::SetPdfFolder(QFileInfo(out).absolutePath());
        platform::SetNextPdfFile(QFileInfo(out).absoluteFilePath());
        const std::unique_ptr<platform::QtPrinter> prn = platform::QtPrinter::Pdf();
        if (!benchprint::Replay(calls, *prn)) {
            std::fprintf(stderr, "print_floor: %s holds no whole printout\n", argv[2]);
            return 1;
        }
        prn->EndDoc();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "print_floor: %s\n", e.what());
        return 1;
    }
    platform::EndProcessNow(0);
    return 0;
}
