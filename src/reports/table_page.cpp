#include "reports/table_page.h"

#include "reports/report_page.h"

namespace reports {

namespace {

constexpr int TableTitleY = 1300;
constexpr int HeadY = 1800;
constexpr int TableRuleY = 2050;

} // namespace

TablePage::TablePage(platform::Printer& p, const paper::PageFrameSource& frame,
                     std::vector<platform::Message>& frameMessages, QString title, std::vector<TableColumn> columns)
    : p_(p), frame_(frame), frameMessages_(frameMessages), title_(std::move(title)), columns_(std::move(columns)),
      rows_(p, [this] { head(); }, TableRuleY - 150)
{
    p_.SetOrientation(platform::PrinterOrientation::Portrait);
    p_.SetFontName(QStringLiteral("Times New Roman"));
    rows_.Begin();
}

void TablePage::head()
{
    if (auto m = paper::PrintPageFrame(p_, frame_)) frameMessages_.push_back(*m);
    p_.SetFontSize(14);
    p_.SetFontBold(true);
    PrintCentred(p_, TitleCentre, TableTitleY, title_);
    p_.SetFontSize(8);
    for (const TableColumn& c : columns_) {
        if (c.right) PrintRight(p_, c.x, HeadY, c.heading);
        else PrintLeft(p_, c.x, HeadY, c.heading);
    }
    const int left = columns_.empty() ? 0 : columns_.front().x;
    p_.Line(left, TableRuleY, paper::FrameTextRight(p_), TableRuleY);
    p_.SetFontBold(false);
}

int TablePage::Row(const QStringList& cells)
{
    const int y = rows_.Next();
    for (qsizetype k = 0; k < cells.size() && std::size_t(k) < columns_.size(); ++k) {
        const TableColumn& c = columns_[std::size_t(k)];
        if (c.right) PrintRight(p_, c.x, y, cells[k]);
        else PrintLeft(p_, c.x, y, cells[k]);
    }
    return y;
}

} // namespace reports
