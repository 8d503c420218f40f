#include "paper/page_rows.h"

#include "paper/page_frame.h"

#include <utility>

namespace paper {

PageRows::PageRows(platform::Printer& p, std::function<void()> startPage, int headY)
    : p_(p)
    , startPage_(std::move(startPage))
    , headY_(headY)
    , y_(headY)
{
}

void PageRows::Begin()
{
    pages_ = 1;
    y_ = headY_;
    startPage_();
}

int PageRows::Next(double below)
{
    if (pages_ == 0) Begin();
    int y = y_ + RowStep;
    if (y + RowStep + below > RowsBottomOn(p_) && y_ > headY_) {
        p_.NewPage();
        ++pages_;
        startPage_();
        y = headY_ + RowStep;
    }
    y_ = y;
    return y;
}

int PageRows::NextLines(int lines)
{
    const int more = lines > 1 ? (lines - 1) * RowStep : 0;
    const int y = Next(more);
    y_ += more;
    return y;
}

} // namespace paper
