#pragma once
// The outline (bookmarks) of a PDF file. Qt's PDF writer has none, so the
// PDF printer collects the entries while a job is drawn and adds them to
// the finished file's bytes with libqpdf before the file is put in place.
// libqpdf is reached through a module loaded with the first outline
// (pdf_outline_module.h), found in the modules' folder (platform/modules.h).
//
//   std::vector<platform::OutlineEntry> marks{{"Cover", 0, 0}, {"Zone Plans", 0, 6}, {"Zone 1", 1, 6}};
//   QByteArray out = platform::AddPdfOutline(pdfBytes, marks);   // throws PrinterError
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/pdf_pictures.h"

namespace platform {

// One entry: its title, its level (0 a top entry, 1 under the top entry
// before it; a deeper level is taken as the deepest one open) and the page
// it opens (0 the first page).
struct OutlineEntry {
    QString title;
    int level = 0;
    int page = 0;
    bool operator==(const OutlineEntry&) const = default;
};

// `pdf` with its outline replaced by `entries` (in order), shown when the
// file is opened. No entries: `pdf` unchanged. A file that cannot be read,
// or an entry on a page the file does not have, throws PrinterError.
// A module that cannot be loaded throws PrinterError too.
QByteArray AddPdfOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries);

// `pdf` finished in one pass: its outline replaced by `entries` (none: the
// outline left as it is) and each of `pictures` put in for its stand-in
// (pdf_pictures.h). Neither: `pdf` unchanged. Fails as AddPdfOutline does.
QByteArray FinishPdf(const QByteArray& pdf, const std::vector<OutlineEntry>& entries,
                     const std::vector<PdfPicture>& pictures);

// Whether FinishPdf can put pictures in (its module loads): the PDF printer
// leaves every picture to Qt when it cannot.
bool CanFinishPdfPictures();

} // namespace platform
