// The workbook floor: the least a process spends on the lists' workbook with
// the program's writer and library. `workbook_floor MODULES CALLS OUT.xlsx`
// makes the calls kept in CALLS (workbook_calls.h) on the program's .xlsx
// writer (its workbook module from the folder MODULES) and ends at once, as
// a batch command does; `workbook_floor` alone starts and ends, the start
// the other run has to be told from.
#include "workbook_calls.h"

#include "export/xlsx_workbook.h"
#include "platform/heap.h"
#include "platform/modules.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    platform::TuneHeap();
    if (argc == 1) return 0;
    if (argc != 4) {
        std::fputs("usage: workbook_floor [MODULES CALLS OUT.xlsx]\n", stderr);
        return 2;
    }
    platform::SetModuleFolder(QFile::decodeName(argv[1]));
    QFile file(QFile::decodeName(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "workbook_floor: %s cannot be read\n", argv[2]);
        return 1;
    }
    const QByteArray calls = file.readAll();
    try {
        const std::unique_ptr<exporting::Workbook> book = exporting::XlsxWorkbook::Make(QFile::decodeName(argv[3]));
        if (!book || !benchworkbook::Replay(calls, *book)) {
            std::fprintf(stderr, "workbook_floor: %s holds no whole workbook\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "workbook_floor: %s\n", e.what());
        return 1;
    }
    platform::EndProcessNow(0);
    return 0;
}
