// libsoundmask-workbook.so: the module that carries libxlsxwriter
// (export/workbook_library.h). The program loads it with the first workbook
// it writes, so a run that makes no workbook never maps it.
#include "export/workbook_library.h"

namespace {

const exporting::WorkbookLibrary library = [] {
    exporting::WorkbookLibrary lib;
#define SOUNDMASK_WORKBOOK_ENTRY(name) lib.name = &::name;
    SOUNDMASK_WORKBOOK_FUNCTIONS(SOUNDMASK_WORKBOOK_ENTRY)
#undef SOUNDMASK_WORKBOOK_ENTRY
    return lib;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) const exporting::WorkbookLibrary* soundmask_workbook_library()
{
    return &library;
}
