#pragma once
// The tags of the project file's sections registered so far, in tag order
// (frame::RegisterCapabilities registers the program's).
#include <QByteArray>
#include <vector>

namespace store::ext {

std::vector<QByteArray> RegisteredSectionTags();

} // namespace store::ext
