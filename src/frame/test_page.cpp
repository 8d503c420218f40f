#include "frame/test_page.h"

#include <exception>

#include "platform/numbers.h"

namespace frame {

QString TestPageText() { return QStringLiteral("This is a test print to check printer connection."); }

std::optional<platform::Message> PrintTestPage(platform::Printer& prn)
{
    try {
        prn.SetFontSize(14);
        const QString text = TestPageText();
        const int32_t halfWidth = platform::CLng(prn.TextWidth(text) / 2);
        const int32_t halfHeight = platform::CLng(prn.TextHeight(text) / 2);
        prn.PrintAt(prn.ScaleWidth() / 2 - halfWidth, prn.ScaleHeight() / 2 - halfHeight, text);
        prn.EndDoc();
    } catch (const std::exception& e) {
        const platform::Message m{QString::fromUtf8(e.what()) + QStringLiteral(" occurred. Could not complete test print."),
                                  QStringLiteral("Print Error"), platform::Buttons::Ok, platform::Icon::Information};
        // The job is ended once more; when that fails too the test page stops
        // here instead of reporting again.
        try {
            prn.EndDoc();
        } catch (const std::exception&) {
        }
        return m;
    }
    return std::nullopt;
}

} // namespace frame
