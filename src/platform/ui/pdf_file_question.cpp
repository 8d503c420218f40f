/*
 * Asks for the file the next printout goes to, but only when the current printer is a QtPrinter in
 * PDF mode. A save dialog opens in the usable documents folder. An empty choice or a refused
 * overwrite returns false; otherwise the path goes to SetNextPdfFile.
 */
#include "platform/ui/pdf_file_question.h"

#include <QFileInfo>

#include "platform/new_files.h"
#include "platform/pdf_target.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"

namespace platform {

bool AskPdfFile(const QString& title, const QString& fileName)
{
    const auto* qt = dynamic_cast<QtPrinter*>(&Prn());
    // Any other printer, or a QtPrinter not set to PDF, prints without asking.
    if (!qt || !qt->IsPdf()) return true;
    QString why;
    FileDialogRequest req;
    req.title = title;
    req.startFolder = UsableDocumentsFolder(&why);
    req.fileName = fileName;
    req.filter = QStringLiteral("PDF Files |*.pdf");
    req.defaultExt = QStringLiteral("pdf");
    // The dialog's answer goes through PdfTargetPath together with the start folder; an empty
    // result counts as no file chosen.
    const QString target = PdfTargetPath(Dlg().saveFile(req), req.startFolder);
    if (target.isEmpty()) return false;
    if (QFileInfo::exists(target) &&
        Show(QStringLiteral("The file already exists.  OverWrite?"), QStringLiteral("File conflict"), Buttons::YesNo) !=
            Answer::Yes)
        return false;
    SetNextPdfFile(target);
    return true;
}

} // namespace platform
