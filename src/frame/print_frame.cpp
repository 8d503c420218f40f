#include "frame/print_frame.h"

#include <exception>
#include <stdexcept>

#include "platform/capture.h"
#include "platform/numbers.h"
#include "store/store.h"

namespace frame {

using platform::Message;
using platform::Printer;

namespace {

QString Description(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The design date as the frame prints it; a text that is no date prints as
// it stands.
QString LongDate(const QString& text)
{
    const QDate d = platform::ParseDateText(text.trimmed());
    return d.isValid() ? platform::DateTextLong(d) : text;
}

int32_t CheckedLong(int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX) throw platform::OverflowError();
    return static_cast<int32_t>(v);
}

// (pos x drawn length, rounded) \ room length, plus the plan's edge.
int32_t PlanPosition(float pos, int32_t drawn, int32_t room, int32_t edge)
{
    const int32_t scaled = platform::CLng(static_cast<double>(pos) * static_cast<double>(drawn));
    if (room == 0) throw std::domain_error("Division by zero");
    // in 64 bits: the lowest 32-bit value divided by -1 does not fit
    return CheckedLong(static_cast<int64_t>(scaled) / room + edge);
}

} // namespace

int32_t HalfTwips(double v) { return platform::CLng(v) / 2; }

QString PageFrameDateLine(const QDate& today)
{
    const store::ProjectRecord& prj = store::Prj();
    QString line = QStringLiteral("PRINT DATE: ") + platform::DateTextLong(today);
    const QString design = prj.ClientData[9];
    if (!design.isEmpty()) {
        line += QStringLiteral("  FILE NAME: ") + store::Run().ProjectFileName + QStringLiteral("  FILE DATE: ") +
                LongDate(design);
    }
    return line;
}

std::optional<Message> PrintPageFrame(Printer& prn, const QDate& today)
{
    try {
        const store::ProjectRecord& prj = store::Prj();

        prn.SetFillStyle(platform::FillStyle::Transparent);
        prn.Box(500, 720, 11000, 15000, QColor(Qt::black));

        const int32_t centre = HalfTwips(prn.ScaleWidth());

        prn.SetFontSize(14);
        prn.SetFontName(QStringLiteral("Times New Roman"));
        prn.SetFontBold(true);
        const QString title = prj.OwnerData[0];
        prn.PrintAt(centre - HalfTwips(prn.TextWidth(title)), 900 - HalfTwips(prn.TextHeight(title)), title);

        prn.SetFontBold(false);
        prn.SetFontSize(10);
        prn.PrintAt(600, 1020, PageFrameDateLine(today));

        prn.SetFontSize(8);
        const QString footer = prj.OwnerData[1] + QStringLiteral(", ") + prj.OwnerData[2] + QLatin1Char(' ') +
                               prj.OwnerData[3] + QLatin1Char(' ') + prj.OwnerData[4] + QStringLiteral(" Tel: ") +
                               prj.OwnerData[5];
        prn.PrintAt(centre - HalfTwips(prn.TextWidth(footer)), 15000 - prn.TextHeight(footer), footer);
    } catch (const std::exception& e) {
        return Message{Description(e) + QStringLiteral(" error occurred."), QStringLiteral("Printer Error"),
                       platform::Buttons::Ok, platform::Icon::Critical};
    }
    return std::nullopt;
}

std::optional<Message> PrintPageFrame(Printer& prn) { return PrintPageFrame(prn, QDate::currentDate()); }

std::optional<Message> PrintPageFrame() { return PrintPageFrame(platform::Prn()); }

QImage CopyFormImage(QWidget* frm) { return platform::CaptureWindow(frm); }

std::optional<Message> PrintPicture(Printer& prn, const QImage& pic, float fraction)
{
    try {
        if (pic.isNull() || pic.width() <= 0 || pic.height() <= 0)
            throw platform::PrinterError(QStringLiteral("Invalid picture"));

        prn.SetOrientation(pic.height() >= pic.width() ? platform::PrinterOrientation::Portrait
                                                       : platform::PrinterOrientation::Landscape);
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
        return Message{Description(e) +
                           QStringLiteral(" occurred in PrintPicture module. Most likely the printer was off or not found."),
                       QStringLiteral("Print Error"), platform::Buttons::Ok, platform::Icon::Critical};
    }
    return std::nullopt;
}

std::vector<Message> PrintScreen(QWidget* frm, Printer& prn, float fraction)
{
    std::vector<Message> out;
    auto failed = [&out](const std::exception& e) {
        out.push_back(Message{Description(e) + QStringLiteral(" occurred during printing."),
                              QStringLiteral("Print Error"), platform::Buttons::Ok, platform::Icon::Critical});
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

void MarkDeletedSpkr(Printer& prn, int16_t zone, int32_t left, int32_t top, int32_t drawLeng, int32_t drawWidth,
                     int32_t x, int32_t y)
{
    const store::ProjectRecord& wk = store::Wk();
    const int16_t n = wk.DelSpkrCount[zone];
    bool found = false;
    for (int k = 1; k <= n && !found; ++k) {
        const int32_t px = PlanPosition(wk.DelSpkrX[zone][k], drawLeng, wk.RoomLeng[zone], left);
        const int32_t py = PlanPosition(wk.DelSpkrY[zone][k], drawWidth, wk.RoomWidth[zone], top);
        const int64_t X = x;
        const int64_t Y = y;
        found = X - 100 <= px && px <= X + 100 && Y - 100 <= py && py <= Y + 100;
    }
    if (!found) return;
    const double X = x;
    const double Y = y;
    prn.SetDrawWidth(8);
    prn.Line(X - 200, Y - 200, X + 200, Y + 200, QColor(Qt::black));
    prn.Line(X - 200, Y + 200, X + 200, Y - 200, QColor(Qt::black));
    prn.SetDrawWidth(1);
}

} // namespace frame
