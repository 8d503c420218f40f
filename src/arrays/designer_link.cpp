#include "arrays/designer_link.h"

#include <map>

namespace arrays {

namespace {
platform::Form* g_designer = nullptr;
std::map<int, platform::Form*>& callers()
{
    static std::map<int, platform::Form*> m;
    return m;
}
} // namespace

platform::Form* DesignerWindow() { return g_designer; }
void SetDesignerWindow(platform::Form* designer) { g_designer = designer; }

platform::Form* CallerWindow(int callerCode)
{
    auto it = callers().find(callerCode);
    return it == callers().end() ? nullptr : it->second;
}

void SetCallerWindow(int callerCode, platform::Form* window)
{
    if (window) callers()[callerCode] = window;
    else callers().erase(callerCode);
}

} // namespace arrays
