#pragma once
// The six printouts of the System Costs window (reseller, customer and
// materials lists, summary and detailed each) of one report source, printed
// to any printer, and the pages they take.
#include <benchmark/benchmark.h>

#include "platform/recording_printer.h"
#include "reports/cost_breakdowns.h"
#include "reports/equipment_lists.h"

namespace benchreports {

// The six printed in the window's order; the number of messages they gave
// (0 when all printed).
inline std::size_t PrintSix(const reports::ReportSource& s, platform::Printer& prn)
{
    std::size_t messages = 0;
    for (int16_t kind : {1, 2}) {
        messages += reports::PrintResellerList(kind, s, prn).size();
        messages += reports::PrintCustomerList(kind, s, prn).size();
        messages += reports::PrintMaterialsList(kind, s, prn).size();
    }
    return messages;
}

// The pages the six take together.
inline std::size_t SixPages(const reports::ReportSource& s)
{
    platform::RecordingPrinter prn;
    PrintSix(s, prn);
    return prn.Pages().size();
}

} // namespace benchreports
