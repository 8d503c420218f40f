#include "platform/documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

DocumentOpener& Opener()
{
    static DocumentOpener opener;
    return opener;
}

} // namespace

bool OpenDocument(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    if (Opener()) return Opener()(info.absoluteFilePath());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

} // namespace platform
