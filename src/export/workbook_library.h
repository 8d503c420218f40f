#pragma once
// libxlsxwriter and libzip as the program reaches them: through the workbook
// module (libsoundmask-workbook.so, src/modules/workbook_module.cpp: libxlsxwriter,
// loaded by the first workbook written) and the workbook reader module
// (libsoundmask-workbook-reader.so, src/modules/workbook_reader_module.cpp: libzip,
// loaded by the first workbook read). The program includes the libraries'
// headers for their types and constants only and calls every function
// through the table a module hands over, so neither library (nor the
// minizip libxlsxwriter brings) is mapped by a run that makes no workbook,
// and writing one maps neither libzip nor the bzip2 library it brings.
// libxlsxwriter itself needs OpenSSL's libcrypto (for the digests of the
// pictures it embeds): writing a workbook maps it.
//
//   const exporting::WorkbookLibrary& xl = exporting::Xlsx();   // throws WorkbookError
//   lxw_workbook* book = xl.workbook_new(path);
//   const exporting::WorkbookReaderLibrary* zip = exporting::TryXlsxReader(&why);
//
// A function the program comes to need is one more name in the list below;
// the module and the program are built from the same list, and the table
// carries its size, so a module of another build is refused.
#include <cstddef>

#include <xlsxwriter.h>
#include <zip.h>

// Every library function the program calls.
#define SOUNDMASK_WORKBOOK_FUNCTIONS(X)                                                                               \
    X(workbook_new)                                                                                                   \
    X(workbook_new_opt)                                                                                               \
    X(workbook_add_format)                                                                                            \
    X(workbook_add_worksheet)                                                                                         \
    X(workbook_validate_sheet_name)                                                                                   \
    X(workbook_close)                                                                                                 \
    X(lxw_workbook_free)                                                                                              \
    X(lxw_strerror)                                                                                                   \
    X(format_set_bold)                                                                                                \
    X(format_set_num_format)                                                                                          \
    X(format_set_unlocked)                                                                                            \
    X(worksheet_write_string)                                                                                         \
    X(worksheet_write_number)                                                                                         \
    X(worksheet_write_formula_num)                                                                                    \
    X(worksheet_write_datetime)                                                                                       \
    X(worksheet_set_column)                                                                                           \
    X(worksheet_set_selection)                                                                                        \
    X(worksheet_activate)                                                                                             \
    X(worksheet_freeze_panes)                                                                                         \
    X(worksheet_protect)

// Every library function the reader calls.
#define SOUNDMASK_WORKBOOK_READER_FUNCTIONS(X)                                                                        \
    X(zip_open)                                                                                                       \
    X(zip_discard)                                                                                                    \
    X(zip_get_num_entries)                                                                                            \
    X(zip_get_name)                                                                                                   \
    X(zip_name_locate)                                                                                                \
    X(zip_stat_init)                                                                                                  \
    X(zip_stat)                                                                                                       \
    X(zip_fopen)                                                                                                      \
    X(zip_fread)                                                                                                      \
    X(zip_fclose)

class QString;

namespace exporting {

struct WorkbookLibrary {
    std::size_t size = sizeof(WorkbookLibrary);
#define SOUNDMASK_WORKBOOK_MEMBER(name) decltype(&::name) name = nullptr;
    SOUNDMASK_WORKBOOK_FUNCTIONS(SOUNDMASK_WORKBOOK_MEMBER)
#undef SOUNDMASK_WORKBOOK_MEMBER
};

struct WorkbookReaderLibrary {
    std::size_t size = sizeof(WorkbookReaderLibrary);
#define SOUNDMASK_WORKBOOK_MEMBER(name) decltype(&::name) name = nullptr;
    SOUNDMASK_WORKBOOK_READER_FUNCTIONS(SOUNDMASK_WORKBOOK_MEMBER)
#undef SOUNDMASK_WORKBOOK_MEMBER
};

inline constexpr const char* WorkbookModuleFile = "libsoundmask-workbook.so";
inline constexpr const char* WorkbookModuleFunction = "soundmask_workbook_library";
inline constexpr const char* WorkbookReaderModuleFile = "libsoundmask-workbook-reader.so";
inline constexpr const char* WorkbookReaderModuleFunction = "soundmask_workbook_reader_library";
// A module's one function: the table of its library's functions.
using WorkbookLibraryFunction = const WorkbookLibrary* (*)();
using WorkbookReaderLibraryFunction = const WorkbookReaderLibrary* (*)();

// The table, the module loaded on first use (platform/modules.h). Throws
// WorkbookError ("the program's module libsoundmask-workbook.so cannot be
// loaded (...)") when the module is missing or of another build.
const WorkbookLibrary& Xlsx();
// The same, or nullptr and the reason in *why.
const WorkbookLibrary* TryXlsx(QString* why);
// libzip's table, the reader module loaded on first use; nullptr and the
// reason in *why ("the program's module libsoundmask-workbook-reader.so
// cannot be loaded (...)") when it is missing or of another build.
const WorkbookReaderLibrary* TryXlsxReader(QString* why);

} // namespace exporting
