#include "reports/report_page.h"
#include "costing/money.h"

#include <algorithm>
#include <cmath>

#include "paper/page_frame.h"
#include "platform/text_fit.h"

#include <exception>
#include <utility>

#include "platform/print_job.h"

namespace reports {

using platform::Message;
using platform::Printer;

ReportSource EditBufferReport()
{
    return {costing::Costs(), store::Wk(), store::Cat(), costing::CurrencySymbol(), store::Prj().ClientData[1],
            QDate::currentDate()};
}

QString HeadingRule() { return QString(84, u'='); }

void PrintColumnHeadings(Printer& p, int heading1Y, int heading2Y, int ruleY, const QString& moneyWord)
{
    const bool money = !moneyWord.isEmpty();
    if (money) {
        PrintLeft(p, UnitEdge - CaptionOffset, heading1Y, QStringLiteral("UNIT"));
        PrintLeft(p, SubEdge - CaptionOffset, heading1Y, QStringLiteral(" SUB-"));
    }
    PrintLeft(p, QtyX, heading2Y, QStringLiteral("QTY"));
    PrintLeft(p, ModelX, heading2Y, QStringLiteral("MODEL"));
    PrintLeft(p, NameX, heading2Y, QStringLiteral("NAME"));
    if (money) {
        PrintLeft(p, UnitEdge - CaptionOffset, heading2Y, moneyWord);
        PrintLeft(p, SubEdge - CaptionOffset, heading2Y, QStringLiteral("TOTAL"));
    }
    PrintLeft(p, QtyX, ruleY, HeadingRule());
}

void PrintRowCells(Printer& p, int y, const RowCells& c, bool money, const QStringList& nameLines)
{
    PrintLeft(p, QtyX, y, c.qty);
    // A quantity wider than its column (a length in metres with centimetres)
    // pushes the model a space further, never under it.
    const double qtyEnd = QtyX + p.TextWidth(c.qty + QLatin1Char(' '));
    PrintLeft(p, int(std::max<double>(ModelX, std::ceil(qtyEnd))), y, c.model);
    for (int i = 0; i < nameLines.size(); ++i) PrintLeft(p, NameX, y + i * RowStep, nameLines[i]);
    if (money) {
        PrintRight(p, UnitEdge, y, c.unit);
        PrintRight(p, SubEdge, y, c.ext);
    }
}

QStringList WrapText(Printer& p, const QString& text, double width)
{
    if (p.TextWidth(text) <= width) return {text};
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (p.TextWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        // a word wider than the column is cut where it must be
        QString rest = word;
        while (rest.size() > 1 && p.TextWidth(rest) > width) {
            int n = 1;
            while (n + 1 < rest.size() && p.TextWidth(rest.left(n + 1)) <= width) ++n;
            lines << rest.left(n);
            rest = rest.mid(n);
        }
        line = rest;
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

QStringList NameLines(Printer& p, const QString& name, bool money)
{
    return WrapText(p, name, (money ? NameEdgeMoney : NameEdgeText) - NameX);
}

void PrintLeft(Printer& p, double x, double y, const QString& text)
{
    if (text.isEmpty()) return;
    p.PrintAt(x, y, text);
}

void PrintRight(Printer& p, double edge, double y, const QString& text)
{
    if (text.isEmpty()) return;
    // single precision, as the position is kept
    const float x = static_cast<float>(edge - p.TextWidth(text));
    p.PrintAt(x, y, text);
}

void PrintCentred(Printer& p, double centre, double y, const QString& text, double height)
{
    // inside the page frame, 100 twips clear of its border on the nearer side
    const QRectF frame = paper::FrameBox(p);
    const double half = std::max(0.0, std::min(centre - (frame.left() + 100), (frame.right() - 100) - centre));
    const QRectF band(centre - half, y, 2 * half, height > 0 ? height : p.TextHeight(text));
    platform::PrintFitted(p, band, text, platform::FitAlign::Centre, 10);
}

// ---- The print job ----------------------------------------------------------

Message PrintErrorMessage(const QString& description)
{
    return Message{description + QStringLiteral(" error occurred."), QStringLiteral("Print Error"),
                   platform::Buttons::Ok, platform::Icon::Critical};
}

namespace {

// Adds `m` unless the same failure was reported already: a printer that has
// stopped fails the page frame and then the page with the same description,
// and it is one failure.
void AddOnce(std::vector<Message>& out, const Message& m)
{
    for (const Message& seen : out)
        if (seen.text == m.text) return;
    out.push_back(m);
}

} // namespace

std::vector<Message> RunReport(Printer& prn,
                               const std::function<void(Printer&, std::vector<Message>&)>& draw)
{
    std::vector<Message> frameMessages;
    const std::vector<Message> jobMessages = platform::RunPrintJob(
        prn, [&](Printer& p) { draw(p, frameMessages); }, PrintErrorMessage);
    std::vector<Message> out;
    for (const Message& m : frameMessages) AddOnce(out, m);
    for (const Message& m : jobMessages) AddOnce(out, m);
    return out;
}

} // namespace reports
