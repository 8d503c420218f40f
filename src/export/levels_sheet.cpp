#include "export/levels_sheet.h"

#include <cmath>
#include <exception>

namespace exporting {

namespace {

NumberCell Number(double value, int decimals)
{
    const double p = std::pow(10.0, decimals);
    NumberCell c;
    c.value = std::round(value * p) / p;
    c.format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    c.shown = QString::number(c.value, 'f', decimals);
    return c;
}

} // namespace

QString PredictedLevelsSheetName() { return QStringLiteral("Predicted Levels"); }

std::optional<platform::Message> WritePredictedLevelsSheet(Workbook& book,
                                                           const std::vector<acoustics::ZoneLevelRow>& rows)
{
    int row = 1;
    try {
        Sheet& s = book.addSheet(PredictedLevelsSheetName());
        const QStringList head = acoustics::ZoneLevelHeadings();
        const double widths[] = {6, 28, 10, 12, 12, 10, 16, 40};
        for (int c = 0; c < head.size(); ++c) {
            s.writeText(1, c + 1, head[c], TextStyle::Bold);
            s.setColumnWidth(c + 1, widths[c]);
        }
        for (const acoustics::ZoneLevelRow& r : rows) {
            ++row;
            s.writeNumber(row, 1, Number(r.zone, 0));
            s.writeText(row, 2, r.name.simplified());
            if (!r.ok) {
                s.writeText(row, 8, r.note);
                continue;
            }
            const double mean = std::round(r.stats.mean * 10) / 10, lo = std::round(r.stats.min * 10) / 10,
                         hi = std::round(r.stats.max * 10) / 10;
            s.writeNumber(row, 3, Number(mean, 1));
            s.writeNumber(row, 4, Number(lo, 1));
            s.writeNumber(row, 5, Number(hi, 1));
            s.writeNumber(row, 6, Number(hi - lo, 1));  // the shown maximum less the shown minimum
            s.writeNumber(row, 7, Number(r.stats.withinOneDbPct, 0));
        }
        s.selectCell(1, 1);
    } catch (const std::exception& e) {
        return platform::Message{QStringLiteral("The sheet \"%1\" stopped at row %2: %3")
                                     .arg(PredictedLevelsSheetName())
                                     .arg(row)
                                     .arg(QString::fromUtf8(e.what())),
                                 QStringLiteral("Spreadsheet"), platform::Buttons::Ok, platform::Icon::Information};
    }
    return std::nullopt;
}

} // namespace exporting
