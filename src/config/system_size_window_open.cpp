#include "config/config_windows.h"
#include "config/system_size_window.h"
#include "platform/form.h"

namespace config {

void OpenSystemSizeWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<SystemSizeWindow>(), SystemSizeWindow::WidthTw,
                              SystemSizeWindow::HeightTw);
}

} // namespace config
