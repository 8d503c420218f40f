#include "frame/ui/qt_batch.h"
#include "frame/batch_command.h"
#include "frame/capabilities.h"

#include <memory>

#include "planfile/reader/plan_reader_client.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"

namespace frame {

namespace {

// A batch run asks nothing: should any code try a box, the box is not
// shown, its text is kept as the run's failure and the answer is the one
// that changes nothing.
class RefusingDialogs : public platform::Dialogs {
public:
    platform::Answer show(const platform::Message& m) override
    {
        if (first.isEmpty()) first = m.text.trimmed().section(QLatin1Char('\n'), 0, 0);
        switch (m.buttons) {
        case platform::Buttons::YesNo:
        case platform::Buttons::YesNoCancel: return platform::Answer::No;
        default: return platform::Answer::Cancel;
        }
    }
    QString openFile(const platform::FileDialogRequest&) override { return QString(); }
    QString saveFile(const platform::FileDialogRequest&) override { return QString(); }
    void setBusy(bool) override {}
    QString first;
};

// Draws on a new PDF printer on `paper` writing into folder (BatchSession::
// printPdf).
bool printPdfIn(const QString& folder, platform::PaperSize paper, const PdfDraw& draw,
                std::vector<platform::Message>* messages, QString* made, QString* why)
{
    platform::SetPdfFolder(folder);
    try {
        std::unique_ptr<platform::QtPrinter> prn = platform::QtPrinter::Pdf(paper);
        *messages = draw(*prn);
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return false;
    }
    *made = platform::LastPdfFile();
    return true;
}

} // namespace

int RunBatch(const CommandLine& c, const QString& appFolder)
{
    RegisterCapabilities();  // before the project file is read
    floorplan::SetClicksExpected(false);  // a plan's readers: no clicks' own among them
    RefusingDialogs refusing;
    platform::SetDialogs(&refusing);
    struct Restore {
        ~Restore() { platform::SetDialogs(nullptr); }
    } restore;

    const BatchCommand* command = c.action == CommandLine::Action::Batch ? FindBatchCommand(c.command) : nullptr;
    if (!command) return UsageStatus;
    BatchSession session;
    session.appFolder = appFolder;
    session.refused = [&refusing] { return refusing.first; };
    session.printPdf = printPdfIn;
    return command->run(c, session);
}

} // namespace frame
