#pragma once
// A printed table of one row a line, in the page frame: the title 14 point
// bold centred on the page at y 1300, the columns' headings 8 point bold at
// y 1800 (each left at its x, or right to it as its edge), a rule under them
// at y 2050 from the first column to the frame's right; the rows 8 point
// from under the rule, a new page with the title and headings again when a
// page is full. Portrait, Times New Roman. The cable schedule and the labour
// build-up print through it.
//
//   TablePage t(p, frame, frameMessages, "CABLE SCHEDULE", {{800, false, "ZONE"}, {6300, true, "TOTAL"}});
//   t.Row({"1", "278.3"});
//   PrintLeft(p, 800, t.Rows().Next(), "a line of its own");
#include <QString>
#include <QStringList>

#include <vector>

#include "paper/page_frame.h"
#include "paper/page_rows.h"
#include "platform/message.h"
#include "platform/printer.h"

namespace reports {

struct TableColumn {
    int x = 0;           // the left of its texts, or the right edge when `right`
    bool right = false;
    QString heading;
};

class TablePage {
public:
    // Starts the first page (its frame, title and headings).
    TablePage(platform::Printer& p, const paper::PageFrameSource& frame, std::vector<platform::Message>& frameMessages,
              QString title, std::vector<TableColumn> columns);
    TablePage(const TablePage&) = delete;
    TablePage& operator=(const TablePage&) = delete;

    // The next row: a text a column, in the columns' order (fewer texts
    // leave the last columns empty); returns its y.
    int Row(const QStringList& cells);
    // The rows, for lines of their own.
    paper::PageRows& Rows() { return rows_; }

private:
    void head();

    platform::Printer& p_;
    const paper::PageFrameSource& frame_;
    std::vector<platform::Message>& frameMessages_;
    QString title_;
    std::vector<TableColumn> columns_;
    paper::PageRows rows_;
};

} // namespace reports
