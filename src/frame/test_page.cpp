#include "frame/test_page.h"

#include "platform/numbers.h"
#include "platform/print_job.h"

namespace frame {

QString TestPageText() { return QStringLiteral("This is a test print to check printer connection."); }

std::optional<platform::Message> PrintTestPage(platform::Printer& prn)
{
    const auto msgs = platform::RunPrintJob(
        prn,
        [](platform::Printer& p) {
            p.SetFontSize(14);
            const QString text = TestPageText();
            const int32_t halfWidth = platform::CLng(p.TextWidth(text) / 2);
            const int32_t halfHeight = platform::CLng(p.TextHeight(text) / 2);
            p.PrintAt(p.ScaleWidth() / 2 - halfWidth, p.ScaleHeight() / 2 - halfHeight, text);
        },
        [](const QString& description) {
            return platform::Message{description + QStringLiteral(" occurred. Could not complete test print."),
                                     QStringLiteral("Print Error"), platform::Buttons::Ok,
                                     platform::Icon::Information};
        });
    if (msgs.empty()) return std::nullopt;
    return msgs.front();
}

} // namespace frame
