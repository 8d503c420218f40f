#pragma once
// On the PDF printer a document (the proposal, the commissioning report) is
// a file of its own: its name and folder are asked in a save box titled
// `title` offering `fileName` in the documents folder, and a file that
// exists already is overwritten only when the user says so. The file chosen
// is the next PDF file the printer writes.
//
// Returns false when nothing is to be printed (no name chosen, the existing
// file kept); true otherwise, and always on a printer other than PDF.
#include <QString>

namespace platform {

bool AskPdfFile(const QString& title, const QString& fileName);

} // namespace platform
