#pragma once
// Opening a file in the desktop's default application for its type (the
// user manual, the workbook), through Qt and never through a shell.
//
//   if (!platform::OpenDocument(manualPath)) ... show the failure message ...
//
// Tests replace the opener with SetDocumentOpener and record the request
// instead of launching anything.
#include <QString>
#include <functional>

namespace platform {

// Opens `path`. False when the file does not exist or the desktop could not
// open it.
bool OpenDocument(const QString& path);

// The opener OpenDocument uses once the file is known to exist; it returns
// whether opening worked. An empty function goes back to the desktop's.
using DocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(DocumentOpener opener);

} // namespace platform
