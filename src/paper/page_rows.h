#pragma once
// The rows of a printout, page after page: a list longer than the page goes
// on on a further page of the same print job, and every page starts again
// with its head (the page frame, the titles, the column headings). No row is
// printed below RowsBottom, so nothing runs into the owner footer of the
// page frame or past its border.
#include <functional>

#include "platform/printer.h"

namespace paper {

constexpr int RowStep = 300;
// A row at y takes its line down to y + RowStep; the owner footer of the
// page frame (8 point, ending on the border's bottom) starts below this: on
// Letter 14700, on any page RowsBottomOn(printer) (page_frame.h).
constexpr int RowsBottom = 14700;

// The rows of a printout, page after page. `startPage` draws the page frame,
// the titles and the headings of a page (the first one too); the first row
// of a page stands RowStep below `headY`.
class PageRows {
public:
    PageRows(platform::Printer& p, std::function<void()> startPage, int headY);

    // Draws the first page's head.
    void Begin();
    // The y of the next row; when the row, with `below` twips of further
    // lines that must stay on its page, would pass the page's rows bottom, the page is
    // ended and the next one started first.
    int Next(double below = 0);
    // The y of the next row of `lines` lines (at least one), RowStep apart:
    // the row goes to the next page when its last line would pass
    // RowsBottom, and the row after it stands below its last line.
    int NextLines(int lines);
    int Pages() const { return pages_; }

private:
    platform::Printer& p_;
    std::function<void()> startPage_;
    int headY_;
    int y_;
    int pages_ = 0;
};

} // namespace paper
