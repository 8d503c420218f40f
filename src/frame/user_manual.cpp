#include "frame/user_manual.h"

#include <QDir>

#include "platform/documents.h"
#include "store/store.h"

namespace frame {

std::optional<platform::Message> TryOpenUserManual(const QString& appFolder)
{
    const QString path = QDir(appFolder).filePath(UserManualFile);
    if (platform::OpenDocument(path)) return std::nullopt;
    return platform::Message{QStringLiteral("A document viewer may not be available, or the User Manual (") +
                                 UserManualFile + QStringLiteral(") was not found in ") + appFolder +
                                 QStringLiteral("."),
                             QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information};
}

} // namespace frame
