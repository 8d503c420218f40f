#pragma once
// The calls the lists make on their workbook, kept as bytes and made again
// on another workbook: the workbook floor (workbook_floor.cpp) writes with
// them exactly the workbook `soundmask --export-workbook` writes, through the
// same writer and library, in a process that does nothing else.
//
//   CallLog log;                                  // a Workbook: give it to ExportLists
//   ... ExportLists(rows, settings with makeWorkbook returning a CallLog) ...
//   QByteArray calls = log.Bytes();
//   std::unique_ptr<Workbook> book = XlsxWorkbook::Make(path);
//   if (!Replay(calls, *book)) ...                // false: the bytes are damaged
//
// Each call is an operation byte and its arguments in QDataStream's form;
// a sheet is named by its position (from 1). Only a benchmark's own files
// are read, yet every position and count is checked where it is read.
#include "export/workbook.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>

#include <memory>
#include <vector>

namespace benchworkbook {

enum class Call : quint8 { AddSheet = 1, Text, Number, Width, Select, Activate, Close };

// A workbook that keeps its calls (and writes nothing).
class CallLog : public exporting::Workbook {
public:
    explicit CallLog(std::shared_ptr<QByteArray> into) : bytes_(std::move(into)), out_(bytes_.get(), QIODevice::WriteOnly)
    {
    }

    exporting::Sheet& addSheet(const QString& name) override
    {
        out_ << quint8(Call::AddSheet) << name;
        sheets_.push_back(std::make_unique<LogSheet>(*this, int(sheets_.size()) + 1, name));
        return *sheets_.back();
    }
    int sheetCount() const override { return int(sheets_.size()); }
    exporting::Sheet& sheet(int position) override
    {
        if (position < 1 || position > sheetCount()) throw exporting::WorkbookError("no such sheet");
        return *sheets_[std::size_t(position - 1)];
    }
    void activateSheet(int position) override { out_ << quint8(Call::Activate) << qint32(position); }
    void close() override { out_ << quint8(Call::Close); }

private:
    class LogSheet : public exporting::Sheet {
    public:
        LogSheet(CallLog& log, int position, QString name) : log_(log), position_(position), name_(std::move(name)) {}
        QString name() const override { return name_; }
        void writeText(int row, int col, const QString& text, exporting::TextStyle style) override
        {
            log_.out_ << quint8(Call::Text) << qint32(position_) << qint32(row) << qint32(col) << text
                      << quint8(style == exporting::TextStyle::Bold);
        }
        void writeNumber(int row, int col, const exporting::NumberCell& c) override
        {
            log_.out_ << quint8(Call::Number) << qint32(position_) << qint32(row) << qint32(col) << c.value << c.format
                      << c.shown << c.formula;
        }
        void setColumnWidth(int col, double width) override
        {
            log_.out_ << quint8(Call::Width) << qint32(position_) << qint32(col) << width;
        }
        void selectCell(int row, int col) override
        {
            log_.out_ << quint8(Call::Select) << qint32(position_) << qint32(row) << qint32(col);
        }

    private:
        CallLog& log_;
        int position_;
        QString name_;
    };

    std::shared_ptr<QByteArray> bytes_;
    QDataStream out_;
    std::vector<std::unique_ptr<LogSheet>> sheets_;
};

// Makes the calls of `calls` on `book`, up to and with its close; false when
// the bytes end early, name a sheet not added or hold an unknown call.
inline bool Replay(const QByteArray& calls, exporting::Workbook& book)
{
    QDataStream in(calls);
    std::vector<exporting::Sheet*> sheets;
    const auto sheetAt = [&](qint32 position) -> exporting::Sheet* {
        return position >= 1 && std::size_t(position) <= sheets.size() ? sheets[std::size_t(position - 1)] : nullptr;
    };
    while (!in.atEnd()) {
        quint8 op = 0;
        qint32 position = 0, row = 0, col = 0;
        in >> op;
        switch (Call(op)) {
        case Call::AddSheet: {
            QString name;
            in >> name;
            if (in.status() != QDataStream::Ok) return false;
            sheets.push_back(&book.addSheet(name));
            break;
        }
        case Call::Text: {
            QString text;
            quint8 bold = 0;
            in >> position >> row >> col >> text >> bold;
            exporting::Sheet* s = sheetAt(position);
            if (in.status() != QDataStream::Ok || !s) return false;
            s->writeText(row, col, text, bold ? exporting::TextStyle::Bold : exporting::TextStyle::Plain);
            break;
        }
        case Call::Number: {
            exporting::NumberCell c;
            in >> position >> row >> col >> c.value >> c.format >> c.shown >> c.formula;
            exporting::Sheet* s = sheetAt(position);
            if (in.status() != QDataStream::Ok || !s) return false;
            s->writeNumber(row, col, c);
            break;
        }
        case Call::Width: {
            double width = 0;
            in >> position >> col >> width;
            exporting::Sheet* s = sheetAt(position);
            if (in.status() != QDataStream::Ok || !s) return false;
            s->setColumnWidth(col, width);
            break;
        }
        case Call::Select: {
            in >> position >> row >> col;
            exporting::Sheet* s = sheetAt(position);
            if (in.status() != QDataStream::Ok || !s) return false;
            s->selectCell(row, col);
            break;
        }
        case Call::Activate:
            in >> position;
            if (in.status() != QDataStream::Ok || !sheetAt(position)) return false;
            book.activateSheet(position);
            break;
        case Call::Close:
            book.close();
            return in.atEnd();
        default:
            return false;
        }
    }
    return false;  // never closed
}

} // namespace benchworkbook
