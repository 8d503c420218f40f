#pragma once
// The file a document printed to PDF goes to: the name chosen in the save
// box, taken in the folder it offered when it is not a full path, with
// ".pdf" added when it has no extension. "" when no name was chosen.
#include <QString>

namespace platform {

QString PdfTargetPath(const QString& chosen, const QString& folder);

} // namespace platform
