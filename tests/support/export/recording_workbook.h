#pragma once
// A workbook that records what is done to it, for tests: every operation
// becomes one line of `log`, and the cells, widths, selections and the
// active sheet can be read back. `failWhen` makes an operation fail: it is
// asked with the operation's line before the operation is carried out.
//
//   RecordingWorkbook book;
//   book.failWhen = [](const QString& op) { return op.startsWith("4 write R5"); };
//   ... run the writers ...
//   EXPECT_EQ(book.text(1, 2, 3), "Masker");
//
// Lines: add "Name" | activate 6 | close | <sheet> width C<col> <width> |
// <sheet> write R<row>C<col> [bold ]"text" | <sheet> select R<row>C<col>
// A number cell's line is that of a text cell with the text it shows; its
// value and format code are kept with the cell.
#include "export/workbook.h"

#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace exporting {

class RecordingWorkbook : public Workbook {
public:
    struct Cell {
        QString text;         // what the cell shows
        bool bold = false;
        bool number = false;  // a number cell: value and format below
        double value = 0;
        QString format;
        QString formula;      // a number cell that computes its value
    };
    class RSheet : public Sheet {
    public:
        RSheet(RecordingWorkbook& book, int position, const QString& name);
        QString name() const override { return name_; }
        void writeText(int row, int col, const QString& text, TextStyle style) override;
        void writeNumber(int row, int col, const NumberCell& cell) override;
        void setColumnWidth(int col, double width) override;
        void selectCell(int row, int col) override;

        std::map<std::pair<int, int>, Cell> cells;  // (row, col): every cell written, "" included
        std::map<int, double> widths;
        int selRow = 0, selCol = 0;

    private:
        RecordingWorkbook& book_;
        int position_;
        QString name_;
    };

    QStringList log;
    std::function<bool(const QString& operation)> failWhen;
    QString failText = QStringLiteral("Workbook failure");
    bool closed = false;
    int active = 0;

    Sheet& addSheet(const QString& name) override;
    int sheetCount() const override { return int(sheets_.size()); }
    Sheet& sheet(int position) override;
    void activateSheet(int position) override;
    void close() override;

    // The recorded sheet at a position (1-based); throws when there is none.
    const RSheet& at(int position) const;
    // The text written at (row, col) of a sheet (a number cell's shown
    // text); "" when none was written.
    QString text(int position, int row, int col) const;
    // True when something (also "") was written at (row, col).
    bool written(int position, int row, int col) const;
    // True when a number was written at (row, col).
    bool isNumber(int position, int row, int col) const;
    // The highest row written on a sheet (0 none).
    int lastRow(int position) const;

private:
    friend class RSheet;
    void record(const QString& op);
    std::vector<std::unique_ptr<RSheet>> sheets_;
};

} // namespace exporting
