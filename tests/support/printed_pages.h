#pragma once
// A print job recorded by the recording printer, split into its pages, and
// the texts of one page in the order they were printed.
#include <QStringList>
#include <vector>

#include "platform/recording_printer.h"

namespace testsupport {

inline std::vector<std::vector<platform::PrintOp>> PagesOf(const std::vector<platform::PrintOp>& job)
{
    std::vector<std::vector<platform::PrintOp>> pages(1);
    for (const platform::PrintOp& op : job) {
        if (op.kind == platform::PrintOp::NewPage) pages.emplace_back();
        else pages.back().push_back(op);
    }
    return pages;
}

inline QStringList TextsOf(const std::vector<platform::PrintOp>& page)
{
    QStringList out;
    for (const platform::PrintOp& op : page)
        if (op.kind == platform::PrintOp::Text) out << op.text;
    return out;
}

} // namespace testsupport
