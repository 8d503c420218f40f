#include "platform/text_rules.h"

namespace platform {

int16_t CheckChars(const QString& text, const QString& allowed)
{
    const QString t = text.toUpper();
    if (t.isEmpty()) return 0;
    return allowed.contains(t.back(), Qt::CaseSensitive) ? 1 : 0;
}

} // namespace platform
