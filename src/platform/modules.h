#pragma once
// The program's modules: shared libraries of its own, beside the executable,
// that carry a library most runs never use (the PDF outline's libqpdf, the
// recordings' libsndfile, the microphones' Qt Multimedia, the workbook's
// libxlsxwriter and libzip, Qt Svg for an SVG logo). The program links none
// of those libraries; a module is mapped by the first use of what it
// carries, so a run that never reads a recording or writes a workbook never
// maps them. Every module is loaded here, found by its file name in one
// folder; its one entry point is a plain C function looked up by name.
//
//   QString why;
//   auto* f = reinterpret_cast<LibraryFunction>(platform::ModuleFunction("libsoundmask-x.so", "entry", &why));
//   if (!f) fail(why);     // "the program's module libsoundmask-x.so cannot be loaded (...)"
//   if (f()->version != 1) fail(platform::ModuleOfAnotherVersion("libsoundmask-x.so"));
//
// The tests and benchmarks, whose executables live elsewhere, name the build's
// program folder with SetModuleFolder: one call for every module.
#include <QString>

namespace platform {

// The folder the modules are loaded from: `folder`, or (empty) the executable's.
void SetModuleFolder(const QString& folder);
QString ModuleFolder();
// The full name of the module `file` in that folder.
QString ModulePath(const char* file);

// The function `function` of the module `file`, loading the module on first
// use (the loader keeps it; a later call finds it loaded). nullptr, and the
// reason in *why, when the module is missing or is not the program's:
//   "the program's module <file> cannot be loaded (<the loader's reason>)"
//   "<path> is not the program's module <file>"
void* ModuleFunction(const char* file, const char* function, QString* why);

// Whether the module `file` of the modules' folder is mapped in this process
// (the loader's own record: nothing is loaded by asking).
bool ModuleLoaded(const char* file);

// The reason given when a module's entry point answers with a table of
// another build: "the program's module <file> is of another version".
QString ModuleOfAnotherVersion(const char* file);

} // namespace platform
