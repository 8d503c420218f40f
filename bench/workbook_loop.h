#pragma once
// The workbook benchmarks' loop: the lists made from the rows the caller
// gives, written into a temporary folder once an iteration (the opener does
// nothing), the file removed again outside the timing.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "export/export_lists.h"

namespace benchworkbook {

inline void ExportLoop(benchmark::State& state, const QString& baseName,
                       const std::function<exporting::ListRows()>& rows,
                       exporting::ExportSettings s = exporting::ExportSettings())
{
    QTemporaryDir dir;
    s.folder = dir.path();
    s.baseName = baseName;
    s.open = [](const QString&) { return true; };
    for (auto _ : state) {
        const exporting::ExportResult r = exporting::ExportLists(rows(), s);
        if (r.failed || !r.messages.empty()) {
            state.SkipWithError("export failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(r.path);
        state.ResumeTiming();
    }
}

} // namespace benchworkbook
