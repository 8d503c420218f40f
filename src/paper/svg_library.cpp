#include "paper/svg_library.h"

#include "platform/modules.h"

namespace paper {

const SvgLibrary* TrySvg(QString* why)
{
    const auto entry = reinterpret_cast<SvgLibraryFunction>(platform::ModuleFunction(SvgModuleFile, SvgModuleFunction, why));
    if (!entry) return nullptr;
    const SvgLibrary* lib = entry();
    if (!lib || lib->size != sizeof(SvgLibrary)) {
        if (why) *why = platform::ModuleOfAnotherVersion(SvgModuleFile);
        return nullptr;
    }
    return lib;
}

} // namespace paper
