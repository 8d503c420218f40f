#pragma once
// Folders of this build and its sources, for tests and benchmarks. They are
// compiled into one file only (test_paths.cpp), so the command lines of every
// other test file are the same in any checkout and the compiler cache serves
// them across checkouts.
#include <QString>

namespace testpaths {

QString DataDir();    // tests/data of the sources
QString SourceDir();  // the top of the sources
QString BuildDir();   // the top of the build
QString AppDir();     // the program's folder in the build

}  // namespace testpaths
