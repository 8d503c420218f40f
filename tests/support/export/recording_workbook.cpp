#include "export/recording_workbook.h"

#include "platform/vbarray.h"

namespace exporting {

RecordingWorkbook::RSheet::RSheet(RecordingWorkbook& book, int position, const QString& name)
    : book_(book), position_(position), name_(name)
{
}

void RecordingWorkbook::RSheet::writeText(int row, int col, const QString& text, TextStyle style)
{
    const bool bold = style == TextStyle::Bold;
    book_.record(QStringLiteral("%1 write R%2C%3 %4\"%5\"")
                     .arg(position_).arg(row).arg(col)
                     .arg(bold ? QStringLiteral("bold ") : QString(), text));
    if (row < 1 || col < 1) throw WorkbookError("Cell outside the sheet");
    Cell& c = cells[{row, col}];
    c = Cell();
    c.text = text;
    c.bold = bold;
}

void RecordingWorkbook::RSheet::writeNumber(int row, int col, const NumberCell& cell)
{
    book_.record(QStringLiteral("%1 write R%2C%3 \"%4\"").arg(position_).arg(row).arg(col).arg(cell.shown));
    if (row < 1 || col < 1) throw WorkbookError("Cell outside the sheet");
    cells[{row, col}] = Cell{cell.shown, false, true, cell.value, cell.format, cell.formula};
}

void RecordingWorkbook::RSheet::setColumnWidth(int col, double width)
{
    book_.record(QStringLiteral("%1 width C%2 %3").arg(position_).arg(col).arg(width));
    widths[col] = width;
}

void RecordingWorkbook::RSheet::selectCell(int row, int col)
{
    book_.record(QStringLiteral("%1 select R%2C%3").arg(position_).arg(row).arg(col));
    selRow = row;
    selCol = col;
}

void RecordingWorkbook::record(const QString& op)
{
    if (closed) throw WorkbookError("The workbook is closed");
    log << op;
    if (failWhen && failWhen(op)) throw WorkbookError(failText.toStdString());
}

Sheet& RecordingWorkbook::addSheet(const QString& name)
{
    record(QStringLiteral("add \"%1\"").arg(name));
    sheets_.push_back(std::make_unique<RSheet>(*this, int(sheets_.size()) + 1, name));
    return *sheets_.back();
}

Sheet& RecordingWorkbook::sheet(int position)
{
    if (position < 1 || position > int(sheets_.size())) throw platform::SubscriptError();
    return *sheets_[std::size_t(position - 1)];
}

void RecordingWorkbook::activateSheet(int position)
{
    record(QStringLiteral("activate %1").arg(position));
    if (position < 1 || position > int(sheets_.size())) throw platform::SubscriptError();
    active = position;
}

void RecordingWorkbook::close()
{
    record(QStringLiteral("close"));
    closed = true;
}

const RecordingWorkbook::RSheet& RecordingWorkbook::at(int position) const
{
    if (position < 1 || position > int(sheets_.size())) throw platform::SubscriptError();
    return *sheets_[std::size_t(position - 1)];
}

QString RecordingWorkbook::text(int position, int row, int col) const
{
    const auto& c = at(position).cells;
    const auto it = c.find({row, col});
    return it == c.end() ? QString() : it->second.text;
}

bool RecordingWorkbook::written(int position, int row, int col) const
{
    return at(position).cells.count({row, col}) > 0;
}

bool RecordingWorkbook::isNumber(int position, int row, int col) const
{
    const auto& c = at(position).cells;
    const auto it = c.find({row, col});
    return it != c.end() && it->second.number;
}

int RecordingWorkbook::lastRow(int position) const
{
    int last = 0;
    for (const auto& [rc, cell] : at(position).cells) last = std::max(last, rc.first);
    return last;
}

} // namespace exporting
