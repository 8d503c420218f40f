#include "config/config_windows.h"

#include "config/zoning_window.h"
#include "platform/form.h"

namespace config {

void OpenZoningWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<ZoningWindow>(), ZoningWindow::WidthTw, ZoningWindow::HeightTw);
}

} // namespace config
