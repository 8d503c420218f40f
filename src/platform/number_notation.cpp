#include "platform/number_notation.h"

namespace platform {

CNumberNotation::CNumberNotation() : c_(newlocale(LC_ALL_MASK, "C", locale_t(nullptr)))
{
    if (c_) previous_ = uselocale(c_);
}

CNumberNotation::~CNumberNotation()
{
    if (!c_) return;
    uselocale(previous_);
    freelocale(c_);
}

} // namespace platform
