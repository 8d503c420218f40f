#include "platform/print_picture.h"

#include <exception>
#include <stdexcept>

namespace platform {

std::optional<Message> PrintPicture(Printer& prn, const QImage& pic, float fraction)
{
    try {
        if (pic.isNull() || pic.width() <= 0 || pic.height() <= 0)
            throw PrinterError(QStringLiteral("Invalid picture"));

        prn.SetOrientation(pic.height() >= pic.width() ? PrinterOrientation::Portrait
                                                       : PrinterOrientation::Landscape);
        const double picRatio = static_cast<double>(pic.width()) / static_cast<double>(pic.height());

        const double pageW = prn.ScaleWidth();
        const double pageH = prn.ScaleHeight();
        if (pageW <= 0 || pageH <= 0) throw std::domain_error("Division by zero");
        const double pageRatio = pageW / pageH;

        double w = 0;
        double h = 0;
        if (picRatio >= pageRatio) {
            w = pageW;
            h = pageW / picRatio;
        } else {
            h = pageH;
            w = pageH * picRatio;
        }
        w *= fraction;
        h *= fraction;
        prn.PaintPicture(pic, (pageW - w) / 2, (pageH - h) / 2, w, h);
    } catch (const std::exception& e) {
        return Message{QString::fromUtf8(e.what()) +
                           QStringLiteral(" occurred in PrintPicture module. Most likely the printer was off or not found."),
                       QStringLiteral("Print Error"), Buttons::Ok, Icon::Critical};
    }
    return std::nullopt;
}

} // namespace platform
