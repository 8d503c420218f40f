#pragma once
// Rules over typed text that the controls and the entry rules share.
#include <QString>
#include <cstdint>

namespace platform {

// 1 when the last character of text, upper-cased, is in allowed; else 0
// (also 0 for an empty text). Only the last character decides: the keystroke
// filter runs after every key, so the earlier characters passed already.
int16_t CheckChars(const QString& text, const QString& allowed);

} // namespace platform
