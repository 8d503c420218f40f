/*
 * Hands a PDF's bytes, its outline entries and its pictures to a function in a loaded module, and
 * returns the file the module writes. Entries and pictures become plain C structs that point into
 * Qt buffers, which have to live until the single call returns. The module allocates the result
 * with malloc; it is copied into a QByteArray and freed. A module that fails to load, a bad page
 * and a module error all throw PrinterError.
 */
#include "platform/pdf_outline.h"

#include <cstdlib>
#include <limits>

#include "platform/modules.h"
#include "platform/pdf_outline_module.h"
#include "platform/printer.h"

namespace platform {

namespace {

[[noreturn]] void outlineFailure(const QString& reason)
{
    // Every module failure shares this wording, with the module's own reason in brackets.
    throw PrinterError(QStringLiteral("Printer error (PDF outline: %1)").arg(reason));
}

// The module's function; throws PrinterError when the module cannot be loaded.
FinishPdfFunction loadModule()
{
    QString why;
    void* f = ModuleFunction(OutlineModuleFile, FinishPdfModuleFunction, &why);
    if (!f) outlineFailure(why);
    return reinterpret_cast<FinishPdfFunction>(f);
}

} // namespace

bool CanFinishPdfPictures()
{
    QString why;
    // Only checks that the function can be found; the reason is dropped.
    return ModuleFunction(OutlineModuleFile, FinishPdfModuleFunction, &why) != nullptr;
}

QByteArray AddPdfOutline(const QByteArray& pdf, const std::vector<OutlineEntry>& entries)
{
    // Returns without loading the module, so a file with no entries needs no module.
    if (entries.empty()) return pdf;
    return FinishPdf(pdf, entries, {});
}

QByteArray FinishPdf(const QByteArray& pdf, const std::vector<OutlineEntry>& entries,
                     const std::vector<PdfPicture>& pictures)
{
    if (entries.empty() && pictures.empty()) return pdf;
    const FinishPdfFunction finish = loadModule();
    std::vector<QByteArray> titles;
    titles.reserve(entries.size());
    std::vector<OutlineModuleEntry> plain;
    plain.reserve(entries.size());
    for (const OutlineEntry& e : entries) {
        // Titles are held as UTF-8 in `titles`, so the pointers kept in `plain` stay live through
        // the call.
        titles.push_back(e.title.toUtf8());
        plain.push_back({titles.back().constData(), e.level, e.page});
    }
    char* out = nullptr;
    std::size_t outSize = 0;
    int badPage = 0, pageCount = 0;
    std::vector<PictureModuleEntry> pics;
    pics.reserve(pictures.size());
    for (const PdfPicture& p : pictures)
        pics.push_back({p.marker.constData(), std::size_t(p.marker.size()), p.width, p.height, p.grey ? 1 : 0,
                        p.palette.constData(), std::size_t(p.palette.size()), p.bits, p.transparentIndex,
                        p.data.constData(), std::size_t(p.data.size())});
    // The module writes its reason here, within the size passed. It is read as UTF-8 only on
    // failure.
    char error[512] = {};
    const int status = finish(pdf.constData(), static_cast<std::size_t>(pdf.size()), plain.data(), plain.size(),
                              pics.data(), pics.size(), &out, &outSize, &badPage, &pageCount, error, sizeof error);
    if (status == OutlineModuleBadPage)
        throw PrinterError(QStringLiteral("Outline entry on page %1 of %2").arg(qint64(badPage) + 1).arg(pageCount));
    if (status != OutlineModuleDone || !out) {
        std::free(out);
        outlineFailure(QString::fromUtf8(error));
    }
    // Keeps the length within what the QByteArray constructor below can hold.
    if (outSize > std::size_t(std::numeric_limits<qsizetype>::max())) {
        std::free(out);
        outlineFailure(QStringLiteral("the file is too large"));
    }
    QByteArray result(out, qsizetype(outSize));
    std::free(out);
    return result;
}

} // namespace platform
