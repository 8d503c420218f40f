#include "platform/screen_print.h"

#include <exception>

#include "platform/capture.h"
#include "platform/print_picture.h"

namespace platform {

QImage CopyFormImage(QWidget* frm) { return CaptureWindow(frm); }

std::vector<Message> PrintScreen(QWidget* frm, Printer& prn, float fraction)
{
    std::vector<Message> out;
    auto failed = [&out](const std::exception& e) {
        out.push_back(Message{QString::fromUtf8(e.what()) + QStringLiteral(" occurred during printing."),
                              QStringLiteral("Print Error"), Buttons::Ok, Icon::Critical});
    };
    try {
        const QImage pic = CopyFormImage(frm);
        if (auto m = PrintPicture(prn, pic, fraction)) out.push_back(*m);
    } catch (const std::exception& e) {
        failed(e);
    }
    // The job is ended also after a failure, so what was drawn is printed.
    try {
        prn.EndDoc();
    } catch (const std::exception& e) {
        failed(e);
    }
    return out;
}

} // namespace platform
