#pragma once
// The user manual: HalvexMan.html in the program folder, opened in the
// desktop's document viewer.
#include <QString>
#include <optional>

#include "platform/message.h"

namespace frame {

inline const QString UserManualFile = QStringLiteral("HalvexMan.html");

// Opens the manual of `appFolder`; the message to show when it could not be
// opened.
std::optional<platform::Message> TryOpenUserManual(const QString& appFolder);

} // namespace frame
