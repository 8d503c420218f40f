#include "acoustics/measurement_csv.h"

#include <QFile>
#include <QFileInfo>

#include "platform/csv_cell.h"
#include "platform/records.h"

#include <QRegularExpression>

#include <cmath>

namespace acoustics {

namespace {

QString RowColumn(int row, int column)
{
    return QStringLiteral("Row %1, column %2").arg(row).arg(column);
}

// Splits one line into fields. A field may be quoted ("a, b"), with a
// doubled quote for a quote inside; blanks around an unquoted field and
// around the quotes are dropped. Returns false with a message on a
// malformed quote. Unquoted fields are cut out whole, not built up a
// character at a time: a meter's file of thousands of rows reads quickly.
bool SplitFields(QStringView line, int row, QStringList& fields, QString& error)
{
    fields.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        qsizetype j = i;
        while (j < n && line[j].isSpace()) ++j;
        if (j < n && line[j] == u'"') {
            QString field;
            ++j;
            while (true) {
                const qsizetype q = line.indexOf(u'"', j);
                if (q < 0) {
                    error = RowColumn(row, int(fields.size()) + 1) + QStringLiteral(": a quote is not closed.");
                    return false;
                }
                field += line.mid(j, q - j);
                if (q + 1 < n && line[q + 1] == u'"') {
                    field += u'"';
                    j = q + 2;
                    continue;
                }
                j = q + 1;
                break;
            }
            while (j < n && line[j].isSpace()) ++j;
            if (j < n && line[j] != u',') {
                error = RowColumn(row, int(fields.size()) + 1) + QStringLiteral(": text after the closing quote.");
                return false;
            }
            fields.append(field);
            if (j >= n) return true;
            i = j + 1;
            continue;
        }
        qsizetype c = line.indexOf(u',', i);
        if (c < 0) c = n;
        fields.append(line.mid(i, c - i).trimmed().toString());
        if (c >= n) return true;
        i = c + 1;
    }
}

} // namespace

QString MeasurementHeader()
{
    QString h = QStringLiteral("location");
    for (int hz : NominalCentres)
        h += u',' + QString::number(hz);
    return h;
}

MeasurementRead ParseMeasurements(const QByteArray& content)
{
    std::vector<MeasuredLocation> out;
    QString error;
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines end with LF, CRLF or (an older spreadsheet's export) CR alone.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineEnd);
    int columns = BandCount + 1;
    int first = 1;            // the column of the 100 Hz band, from 0
    bool noteColumn = false;  // a note column after 8000

    QStringList fields;
    bool headerSeen = false;
    for (int n = 0; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        const int row = n + 1;
        if (line.trimmed().isEmpty())
            continue;  // blank lines (and the end of the file) are skipped
        if (!SplitFields(line, row, fields, error))
            return MeasurementRead::Failed(error);

        if (!headerSeen) {
            headerSeen = true;
            if (fields.value(0).compare(QStringLiteral("location"), Qt::CaseInsensitive) != 0)
                return MeasurementRead::Failed(RowColumn(row, 1) + QStringLiteral(": the header must begin with \"location\"."));
            for (int c = 1; c < fields.size(); ++c)
                for (int before = 0; before < c; ++before)
                    if (fields[c].compare(fields[before], Qt::CaseInsensitive) == 0)
                        return MeasurementRead::Failed(RowColumn(row, c + 1) + QStringLiteral(": duplicate column \"%1\".").arg(fields[c]));
            // A recording's readings: start_s, end_s and LAeq before the bands.
            first = 1;
            static const QStringList readingColumns = {QStringLiteral("start_s"), QStringLiteral("end_s"),
                                                       QStringLiteral("LAeq")};
            while (first < fields.size() && first - 1 < readingColumns.size() &&
                   fields[first].compare(readingColumns[first - 1], Qt::CaseInsensitive) == 0)
                ++first;
            if (first != 1 && first != 1 + readingColumns.size())
                return MeasurementRead::Failed(RowColumn(row, first + 1) + QStringLiteral(": \"%1\" where the header has %2.")
                                                             .arg(fields.value(first), readingColumns[first - 1]));
            for (int c = 0; c < BandCount; ++c) {
                if (first + c >= fields.size())
                    return MeasurementRead::Failed(RowColumn(row, first + c + 1) + QStringLiteral(": the band %1 Hz is missing from the header.").arg(NominalCentres[c]));
                if (fields[first + c] != QString::number(NominalCentres[c]))
                    return MeasurementRead::Failed(RowColumn(row, first + c + 1) + QStringLiteral(": \"%1\" where the header has the band %2 Hz.").arg(fields[first + c]).arg(NominalCentres[c]));
            }
            columns = first + BandCount;
            // The readings' note after the bands.
            if (fields.size() == columns + 1 && fields[columns].compare(QStringLiteral("note"), Qt::CaseInsensitive) == 0)
                noteColumn = true;
            else if (fields.size() > columns)
                return MeasurementRead::Failed(RowColumn(row, columns + 1) + QStringLiteral(": the header has a column after 8000."));
            continue;
        }

        if (fields.size() > columns + int(noteColumn))
            return MeasurementRead::Failed(RowColumn(row, columns + int(noteColumn) + 1) + QStringLiteral(": more columns than the header's %1.").arg(columns + int(noteColumn)));
        MeasuredLocation loc;
        loc.name = platform::CsvCellText(fields[0]);  // a guarded name ("'=A1") as it was
        loc.row = row;
        if (loc.name.isEmpty())
            return MeasurementRead::Failed(RowColumn(row, 1) + QStringLiteral(": the location has no name."));
        for (int c = first; c < columns; ++c) {
            const int hz = NominalCentres[c - first];
            if (c >= fields.size() || fields[c].isEmpty())
                return MeasurementRead::Failed(RowColumn(row, c + 1) + QStringLiteral(" (%1 Hz): the band level is missing.").arg(hz));
            QString cell = fields[c];
            const bool marked = cell.endsWith(u'*');
            if (marked) cell.chop(1);
            bool ok = false;
            const double v = cell.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return MeasurementRead::Failed(RowColumn(row, c + 1) + QStringLiteral(" (%1 Hz): \"%2\" is not a number.").arg(hz).arg(fields[c]));
            if (v < MinBandDb || v > MaxBandDb)
                return MeasurementRead::Failed(RowColumn(row, c + 1) + QStringLiteral(" (%1 Hz): %2 dB is outside 0 to 140 dB.").arg(hz).arg(cell));
            loc.bands[c - first] = v;
            loc.notValid[c - first] = marked;
        }
        if (noteColumn && columns < fields.size()) {
            loc.note = platform::CsvCellText(fields[columns]).trimmed();
            if (loc.note.size() > MaxReadingNoteLength)
                return MeasurementRead::Failed(RowColumn(row, columns + 1) + QStringLiteral(": the note is longer than %1 characters.").arg(MaxReadingNoteLength));
        }
        out.push_back(std::move(loc));
    }
    if (!headerSeen)
        return MeasurementRead::Failed(QStringLiteral("The file is empty."));
    if (out.empty())
        return MeasurementRead::Failed(QStringLiteral("The file has a header but no location rows."));
    return out;
}

MeasurementRead ReadMeasurementFile(const QString& path)
{
    // A regular file of a bounded size only: a named pipe or a device is
    // refused at once, never waited on or read without end.
    const QString name = QFileInfo(path).fileName();
    QByteArray content;
    QString error;
    bool refused = false;
    if (!platform::ReadWholeFile(path, &content, &error, &refused, MaxMeasurementFileBytes)) {
        if (!refused) return MeasurementRead::Failed(QStringLiteral("Cannot open %1: %2").arg(name, error));
        if (QFileInfo(path).isFile())
            return MeasurementRead::Failed(QStringLiteral("%1 is too large for a measurement file.").arg(name));
        return MeasurementRead::Failed(QStringLiteral("%1 is not a measurement file but a pipe, a device or a folder (%2).").arg(name, error));
    }
    return ParseMeasurements(content);
}

} // namespace acoustics
