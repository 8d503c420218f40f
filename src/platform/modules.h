#pragma once
// The program's modules: shared libraries of its own, beside the executable,
// that carry a library most runs never use (the workbook's libxlsxwriter and
// libzip, Qt Svg for an SVG logo). The program links none of those
// libraries; a module is mapped by the first use of what it carries, so a
// run that never writes a workbook or prints an SVG logo never maps them.
// A module's one entry point is a plain C function looked up by name.
//
//   QString why;
//   auto* f = reinterpret_cast<LibraryFunction>(platform::ModuleFunction("libsoundmask-x.so", "entry", &why));
//   if (!f) fail(why);     // "the program's module libsoundmask-x.so cannot be loaded (...)"
//
// The tests and benchmarks, whose executables live elsewhere, name the build's
// program folder with SetModuleFolder.
#include <QString>

namespace platform {

// The folder the modules are loaded from: `folder`, or (empty) the executable's.
void SetModuleFolder(const QString& folder);
QString ModuleFolder();

// The function `function` of the module `file`, loading the module on first
// use (the loader keeps it; a later call finds it loaded). nullptr, and the
// reason in *why, when the module is missing or is not the program's.
void* ModuleFunction(const char* file, const char* function, QString* why);

} // namespace platform
