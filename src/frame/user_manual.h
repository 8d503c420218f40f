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
// The same at a section of the manual (its anchor; "" for the top).
std::optional<platform::Message> TryOpenUserManualAt(const QString& appFolder, const QString& section);

// The manual's section on a window, by the window's class name
// ("arrays::SpkrArrayWindow" -> "designer"); "" for a window it has none for.
QString ManualSectionOf(const QString& windowClass);

} // namespace frame
