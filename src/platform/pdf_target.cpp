#include "platform/pdf_target.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString PdfTargetPath(const QString& chosen, const QString& folder)
{
    const QString name = chosen.trimmed();
    if (name.isEmpty()) return QString();
    QString path = QDir::isAbsolutePath(name) ? name : QDir(folder).filePath(name);
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    return QDir::cleanPath(path);
}

} // namespace platform
