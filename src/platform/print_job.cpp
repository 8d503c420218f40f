#include "platform/print_job.h"

#include <exception>

namespace platform {

std::vector<Message> RunPrintJob(Printer& prn, const std::function<void(Printer&)>& draw,
                                 const PrintFailureText& failure)
{
    std::vector<Message> out;
    // A job that cannot start says so once and draws nothing.
    if (const std::optional<QString> why = prn.CannotStart()) {
        out.push_back(failure(*why));
        return out;
    }
    bool failed = false;
    try {
        if (draw) draw(prn);
    } catch (const std::exception& e) {
        failed = true;
        out.push_back(failure(QString::fromUtf8(e.what())));
    }
    try {
        prn.EndDoc();
    } catch (const std::exception& e) {
        if (!failed) out.push_back(failure(QString::fromUtf8(e.what())));
    }
    return out;
}

} // namespace platform
