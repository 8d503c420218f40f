#pragma once
// The first print after the program starts, in a process of its own: the
// benchmark (proposal_first_print_bench.cpp) runs this executable again as
//   soundmask_bench --first-print proposal|sections <sheet.pdf> <folder>
// and bench_main hands such a run to RunFirstPrint, which makes the design,
// prints the proposal (or its sections alone) once to PDF files in <folder>
// and writes "<wall ms> <cpu ms>" of that print on standard output; a
// failure is a line on standard error and status 1.
//
//   soundmask_bench --thirty-zones <folder>
// writes the proposal benchmarks' floor sheet (floor.pdf) and the 30-zone
// design placed on it (THIRTY.RCK) into <folder>, for running and profiling
// `soundmask --print-pdf` on them by hand.
namespace benchfirst {

bool IsFirstPrintRun(int argc, char** argv);
int RunFirstPrint(int argc, char** argv);
bool IsThirtyZonesRun(int argc, char** argv);
int WriteThirtyZones(int argc, char** argv);

} // namespace benchfirst
