#include "config/config_windows.h"
#include "config/system_size_window.h"
#include "platform/form.h"

namespace config {

void OpenSystemSizeWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<SystemSizeWindow>(), 10000, 6300);
}

} // namespace config
