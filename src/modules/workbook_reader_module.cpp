// libsoundmask-workbook-reader.so: the module that carries libzip
// (export/workbook_library.h). The program loads it with the first workbook
// it reads, so a run that reads none never maps libzip.
#include "export/workbook_library.h"

namespace {

const exporting::WorkbookReaderLibrary library = [] {
    exporting::WorkbookReaderLibrary lib;
#define SOUNDMASK_WORKBOOK_ENTRY(name) lib.name = &::name;
    SOUNDMASK_WORKBOOK_READER_FUNCTIONS(SOUNDMASK_WORKBOOK_ENTRY)
#undef SOUNDMASK_WORKBOOK_ENTRY
    return lib;
}();

} // namespace

extern "C" __attribute__((visibility("default"))) const exporting::WorkbookReaderLibrary* soundmask_workbook_reader_library()
{
    return &library;
}
