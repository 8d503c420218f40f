#pragma once
// The edit buffer as bytes (the record as a project file writes it), for a
// window to tell whether its data changed since it opened
// (platform/ui/opened_state.h). std::nullopt when the buffer holds a value
// no file can hold: that counts as changed.
#include <QByteArray>

#include <optional>

namespace store {

std::optional<QByteArray> EditBufferBytes();

} // namespace store
