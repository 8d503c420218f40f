/*
 * Gets the function tables that the two workbook modules hand over. Each Try function looks up the
 * module's single entry function and calls it. It accepts the table only when the table's recorded
 * size matches this build's struct. Xlsx turns a refusal into a WorkbookError.
 */
#include "export/workbook_library.h"

#include <QString>

#include "export/workbook.h"
#include "platform/modules.h"

namespace exporting {

const WorkbookLibrary* TryXlsx(QString* why)
{
    const auto entry =
        reinterpret_cast<WorkbookLibraryFunction>(platform::ModuleFunction(WorkbookModuleFile, WorkbookModuleFunction, why));
    if (!entry) return nullptr;
    const WorkbookLibrary* lib = entry();
    // A table of another size has a different member list, so calling through its slots would
    // reach the wrong functions.
    if (!lib || lib->size != sizeof(WorkbookLibrary)) {
        if (why) *why = platform::ModuleOfAnotherVersion(WorkbookModuleFile);
        return nullptr;
    }
    return lib;
}

const WorkbookReaderLibrary* TryXlsxReader(QString* why)
{
    const auto entry = reinterpret_cast<WorkbookReaderLibraryFunction>(
        platform::ModuleFunction(WorkbookReaderModuleFile, WorkbookReaderModuleFunction, why));
    if (!entry) return nullptr;
    const WorkbookReaderLibrary* lib = entry();
    if (!lib || lib->size != sizeof(WorkbookReaderLibrary)) {
        if (why) *why = platform::ModuleOfAnotherVersion(WorkbookReaderModuleFile);
        return nullptr;
    }
    return lib;
}

const WorkbookLibrary& Xlsx()
{
    QString why;
    const WorkbookLibrary* lib = TryXlsx(&why);
    if (!lib) throw WorkbookError(why.toStdString());
    return *lib;
}

} // namespace exporting
