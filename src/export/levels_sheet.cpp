/*
 * Adds a "Predicted Levels" sheet to the workbook: a bold heading row, then one row per zone with
 * its mean, minimum, maximum and spread in dB and the within-one-dB share. Below that come a note
 * of the reference drive and, when drives are given, a table of each channel's drive and equaliser
 * followed by its explanatory lines. Every number goes through LevelNumber, so its stored value,
 * number format and shown text agree. A std::exception stops the sheet and returns an information
 * message that names the row reached.
 */
#include "export/levels_sheet.h"

#include <cmath>
#include <exception>

namespace exporting {

namespace {

NumberCell LevelNumber(double value, int decimals)
{
    // Rounds to `decimals` places and builds the matching format code; for example, 3.14159 with 1
    // gives the value 3.1, the format "0.0" and the text "3.1", while 0 decimals gives the format
    // "0".
    const double p = std::pow(10.0, decimals);
    NumberCell c;
    c.value = std::round(value * p) / p;
    c.format = decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    c.shown = QString::number(c.value, 'f', decimals);
    return c;
}

// The drive that reaches the targets, from the row after `row` on; `row`
// ends on the last row written.
void WriteDrives(Sheet& s, int& row, const std::vector<acoustics::ChannelDrive>& drives)
{
    // Leaves one blank row below the last row written before the drive heading.
    row += 2;
    s.writeText(row, 1, QStringLiteral("To reach the zones' targets:"), TextStyle::Bold);
    ++row;
    QStringList head = {QStringLiteral("Channel"), QStringLiteral("Zones"), QStringLiteral("Output re rated dB"),
                        QStringLiteral("W a speaker"), QStringLiteral("Tap W"), QStringLiteral("Load W"),
                        QStringLiteral("Rated W")};
    // One equaliser column per band follows the seven fixed columns, so band b lands in column 8 +
    // b, as the rows below write it.
    for (int b = 0; b < acoustics::BandCount; ++b) head << QStringLiteral("EQ %1 Hz dB").arg(acoustics::NominalCentres[b]);
    for (int c = 0; c < head.size(); ++c) s.writeText(row, c + 1, head[c], TextStyle::Bold);
    for (const acoustics::ChannelDrive& d : drives) {
        ++row;
        QStringList zones;
        for (const acoustics::ZoneTrim& z : d.zones) zones << QString::number(z.zone);
        s.writeNumber(row, 1, LevelNumber(d.channel, 0));
        s.writeText(row, 2, zones.join(QStringLiteral(", ")));
        s.writeNumber(row, 3, LevelNumber(d.outputDb, 1));
        s.writeNumber(row, 4, LevelNumber(d.wattsPerSpeaker, 5));
        s.writeNumber(row, 5, LevelNumber(d.tapW, 0));
        s.writeNumber(row, 6, LevelNumber(d.loadW, 0));
        // A rated wattage that is not positive leaves its cell blank.
        if (d.ratedW > 0) s.writeNumber(row, 7, LevelNumber(d.ratedW, 0));
        for (int b = 0; b < acoustics::BandCount; ++b) s.writeNumber(row, 8 + b, LevelNumber(d.eqDb[b], 1));
    }
    // After the table, each drive's text lines are written trimmed, one per row in column 1,
    // skipping the first line and any equaliser line, whose values are already in the EQ columns.
    for (const acoustics::ChannelDrive& d : drives) {
        const QStringList lines = acoustics::ChannelDriveLines(d);
        for (const QString& line : lines.mid(1))
            if (!line.trimmed().startsWith(QStringLiteral("Equaliser"))) s.writeText(++row, 1, line.trimmed());
    }
}

} // namespace

QString PredictedLevelsSheetName() { return QStringLiteral("Predicted Levels"); }

std::optional<platform::Message> WritePredictedLevelsSheet(Workbook& book,
                                                           const std::vector<acoustics::ZoneLevelRow>& rows,
                                                           const std::vector<acoustics::ChannelDrive>& drives)
{
    // Tracks the last row begun, starting at the heading row; WriteDrives advances it by
    // reference, so the failure message quotes the row reached there too.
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
            s.writeNumber(row, 1, LevelNumber(r.zone, 0));
            s.writeText(row, 2, r.name.simplified());
            // A zone without a result gets only its note in column 8, with no statistics.
            if (!r.ok) {
                s.writeText(row, 8, r.note);
                continue;
            }
            // The statistics are rounded to 0.1 before the spread is taken, so the spread equals
            // the difference of the shown values: a maximum of 92.46 shows as 92.5 and a minimum
            // of 88.04 as 88.0, giving a spread of 4.5 rather than the 4.4 the raw values would
            // give.
            const double mean = std::round(r.stats.mean * 10) / 10, lo = std::round(r.stats.min * 10) / 10,
                         hi = std::round(r.stats.max * 10) / 10;
            s.writeNumber(row, 3, LevelNumber(mean, 1));
            s.writeNumber(row, 4, LevelNumber(lo, 1));
            s.writeNumber(row, 5, LevelNumber(hi, 1));
            s.writeNumber(row, 6, LevelNumber(hi - lo, 1));  // the shown maximum less the shown minimum
            s.writeNumber(row, 7, LevelNumber(r.stats.withinOneDbPct, 0));
        }
        // Leaves one blank row between the zone rows and the reference-drive note.
        row += 2;
        s.writeText(row, 1, QStringLiteral("Levels at the reference drive: %1.").arg(acoustics::ReferenceDriveText()));
        if (!drives.empty()) WriteDrives(s, row, drives);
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
